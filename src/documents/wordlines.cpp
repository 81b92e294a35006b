/*
 * Splits the amount in words across two lines at a blank and builds the asterisk fillers.
 */
#include "documents/wordlines.h"

namespace documents
{

WordLines splitWords(const QString &text, int limit, NoBlank rule)
{
    if (text.size() <= limit)
        return {text, QString()};
    // For example, with limit 10, "CEM REAIS E DEZ" splits at index 9 into "CEM REAIS " and "E
    // DEZ".
    const qsizetype blank = text.left(limit).lastIndexOf(QLatin1Char(' '));
    if (blank >= 0)
        return {text.left(blank + 1), text.mid(blank + 1)};
    if (rule == NoBlank::CutAtLimit)
        return {text.left(limit), text.mid(limit)};
    return {QString(), text};
}

QString firstLineFiller()
{
    return QStringLiteral("*") + QStringLiteral(" *").repeated(34);
}

QString secondLineFiller()
{
    return QStringLiteral(" *").repeated(37);
}

} // namespace documents
