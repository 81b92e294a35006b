#pragma once
// What the parts of frmCheque share inside the library.
#include "documents/frmcheque.h"

namespace documents
{

inline const QString ChequeSection = QStringLiteral("Cheque");

} // namespace documents
