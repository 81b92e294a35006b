#include "calculator/tapeformat.h"

#include "platform/dates.h"

#include <algorithm>

namespace calculator
{

QString numberLine(const QString &value, const QString &symbol)
{
    const qsizetype pad = std::max<qsizetype>(0, TapeValueWidth - value.size());
    return QString(pad, u' ') + value + u' ' + symbol + CrLf;
}

QString totalBlock(const QString &counter, const QString &total)
{
    const QString counterLine = u' ' + counter + QString(22, u' ') + CrLf;
    const QString mark = total.size() >= 22 ? QStringLiteral("E") : QStringLiteral("T");
    return counterLine + numberLine(total.left(22), mark) + SeparatorLine;
}

QString datedHeaderLine(const QDate &date, const platform::Locale &loc)
{
    return u' ' + platform::shortDateText(date, loc) + QStringLiteral(" ==============") + CrLf;
}

} // namespace calculator
