#pragma once
// The promissory note's layout models: sections "Promissoria" to "Promissoria8", name key "Modelo",
// 12 Top and 15 Left keys. The date row and the creditor row keep one Top: the month and the year
// take the day's, the creditor's tax number the creditor's.
#include "documents/layoutmodels.h"

namespace documents
{

// The note window's own section, which also holds model 1.
inline const QString NoteSection = QStringLiteral("Promissoria");

const LayoutTable &noteLayout();

} // namespace documents
