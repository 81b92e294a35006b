#pragma once
// Text functions of the original runtime that the program's logic relies on.
#include <QString>
#include <QStringList>

namespace platform
{

// Trim: the text without the blanks (spaces only, not tabs or line ends) at either end.
QString trimBlanks(const QString &text);

// Text from other programs ends its lines with LF, CR LF or a lone CR: the same text with CR LF
// after every line, as the program's own texts have them.
QString withCrLfLineEnds(const QString &text);
// The lines of such a text, without their ends; a final line end starts no new line, and an empty
// text has none.
QStringList textLines(const QString &text);
// Whether the text holds a line end of any of those kinds.
bool hasLineEnd(QStringView text);
// The text before its first line end of any of those kinds; the whole text when it has none.
QString firstLine(const QString &text);

} // namespace platform
