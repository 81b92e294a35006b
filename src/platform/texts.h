#pragma once
// Text functions of the original runtime that the program's logic relies on.
#include <QString>

namespace platform
{

// Trim: the text without the blanks (spaces only, not tabs or line ends) at either end.
QString trimBlanks(const QString &text);

} // namespace platform
