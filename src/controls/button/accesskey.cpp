#include "controls/button/accesskey.h"

namespace controls
{

QChar accessKeyOf(const QString &caption)
{
    const qsizetype n = caption.size();
    if (n < 2)
        return QChar();
    const QChar amp = QLatin1Char('&');
    qsizetype i = caption.indexOf(amp);
    if (i < 0 || i >= n - 1)
        return QChar();
    if (caption.at(i + 1) != amp)
        return caption.at(i + 1).toLower();
    // A literal "&&": look once more, from the character after the pair.
    i = caption.indexOf(amp, i + 2);
    if (i < 0 || i >= n - 1 || caption.at(i + 1) == amp)
        return QChar();
    return caption.at(i + 1).toLower();
}

} // namespace controls
