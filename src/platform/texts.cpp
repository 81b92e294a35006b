/*
 * Helpers that treat LF, CR LF and a lone CR alike as line ends, and trim only spaces.
 */
#include "platform/texts.h"

namespace platform
{

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString withCrLfLineEnds(const QString &text)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r' || ch == u'\n') {
            out += QLatin1String("\r\n");
            // A CR directly followed by LF is one line end, so a CR LF b CR c LF becomes a CR LF b
            // CR LF c CR LF.
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += ch;
        }
    }
    return out;
}

QStringList textLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QLatin1String crLf("\r\n");
    QString lines = withCrLfLineEnds(text);
    // Only one final CR LF is dropped: a CR LF CR LF gives the lines a and an empty one.
    if (lines.endsWith(crLf))
        lines.chop(crLf.size());
    return lines.split(crLf);
}

bool hasLineEnd(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

QString firstLine(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n')
            return text.left(i);
    }
    return text;
}

} // namespace platform
