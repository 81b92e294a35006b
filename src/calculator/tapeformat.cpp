/*
 * Builds the tape's fixed-width lines: number lines padded to 24 columns, total blocks, lines
 * marked as failed, and the dated header of a cleared tape.
 */
#include "calculator/tapeformat.h"

#include "platform/dates.h"

#include <algorithm>

namespace calculator
{

namespace
{
QString counterLine(const QString &counter)
{
    return u' ' + counter + QString(22, u' ') + CrLf;
}
} // namespace

QString numberLine(const QString &value, const QString &symbol)
{
    // A value longer than 24 is not cut: the pad becomes 0 and the line grows past 28 characters.
    const qsizetype pad = std::max<qsizetype>(0, TapeValueWidth - value.size());
    return QString(pad, u' ') + value + u' ' + symbol + CrLf;
}

QString totalBlock(const QString &counter, const QString &total)
{
    const QString mark = total.size() >= 22 ? QStringLiteral("E") : QStringLiteral("T");
    return counterLine(counter) + numberLine(total.left(22), mark) + SeparatorLine;
}

QString markedFailed(const QString &line)
{
    // Only a well-formed line gets the mark, which replaces its leading blank, so the length stays
    // 28.
    if (line.size() != TapeLineLength || !line.endsWith(CrLf) || line.front() != u' ')
        return line;
    return FailedMark + line.mid(1);
}

QString lineValue(QStringView line)
{
    QString value = line.left(TapeValueWidth).toString();
    // Puts back the blank that the mark replaced.
    if (value.startsWith(FailedMark))
        value[0] = u' ';
    return value;
}

QString failedTotalBlock(const QString &counter, const QString &word)
{
    return counterLine(counter) + markedFailed(numberLine(word.left(22), QStringLiteral("T"))) +
           SeparatorLine;
}

QString datedHeaderLine(const QDate &date, const platform::Locale &loc)
{
    return u' ' + platform::shortDateText(date, loc) + QStringLiteral(" ==============") + CrLf;
}

} // namespace calculator
