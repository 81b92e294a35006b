/*
 * Converts time mode's values between "h:mm:ss" text and a count of seconds, and turns time text
 * into the digit run that time mode types. ConvertTimeValue removes one leading "-" and picks a
 * direction by the presence of ":". Time text is read into seconds; a seconds number goes through
 * fromSeconds, which rounds first and then splits it into hours, minutes and seconds. timeDigits
 * joins a displayed time's digits, and copiedTimeDigits checks a pasted time strictly before
 * joining it.
 */
#include "calculator/timevalue.h"

#include "platform/numbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace calculator
{

using platform::formatNumber;
using platform::toNumber;

namespace
{

QString fromSeconds(double seconds, const platform::Locale &loc)
{
    // Whole seconds first: rounding after the minutes were cut could give ":60".
    const auto rounded = toNumber(formatNumber(seconds, QStringLiteral("0"), loc), loc);
    // If the rounded text cannot be read back, the result is empty and the caller returns only the
    // sign.
    if (!rounded)
        return QString();
    // The sign is added by the caller, so only the magnitude is split. For example, 5445 gives
    // rest 1845, hours 1, minutes 30 and seconds 45, shown as "01:30:45".
    const double whole = std::fabs(*rounded);
    const double rest = std::fmod(whole, 3600.0); // exact, so minutes and seconds stay 0-59
    const double hours = std::floor(whole / 3600.0);
    const double minutes = std::floor(rest / 60.0);
    const double secs = rest - minutes * 60.0;
    const QString two = QStringLiteral("00");
    return formatNumber(hours, two, loc) + u':' + formatNumber(minutes, two, loc) + u':' +
           formatNumber(secs, two, loc);
}

bool twoDigits(const QString &s)
{
    return s.size() == 2 && s[0].isDigit() && s[1].isDigit();
}

} // namespace

QString ConvertTimeValue(const QString &value, const platform::Locale &loc)
{
    QString s = value;
    QString sign;
    if (s.startsWith(u'-')) {
        s.remove(0, 1);
        sign = QStringLiteral("-");
    }
    const qsizetype colon = s.indexOf(u':');
    if (colon >= 0) {
        const auto hours = toNumber(s.left(colon), loc);
        // Minutes are the two characters after the first colon and seconds the last two. For
        // "1:30:45" that is 1*3600 + 30*60 + 45 = 5445.
        const auto minutes = toNumber(s.mid(colon + 1, 2), loc);
        const QString last = s.right(2);
        const auto secs = toNumber(last, loc);
        if (!hours || !minutes || !secs || !twoDigits(last))
            return sign;
        const double total = *hours * 3600 + *minutes * 60 + *secs;
        // Hours too large to hold give an infinite total, which is rejected like unreadable text.
        if (!std::isfinite(total))
            return sign;
        return sign + platform::numberText(total, loc);
    }
    const auto seconds = toNumber(s, loc);
    if (!seconds)
        return sign;
    // A second sign inside the number ("--5") folds into the first.
    if (*seconds < 0)
        sign = sign.isEmpty() ? QStringLiteral("-") : QString();
    const QString text = fromSeconds(*seconds, loc);
    if (text.isEmpty())
        return sign;
    return sign + text;
}

QString timeDigits(const QString &time)
{
    const qsizetype colon = time.indexOf(u':');
    if (colon < 0)
        return time;
    return time.left(colon) + time.mid(colon + 1, 2) + time.right(2);
}

std::optional<QString> copiedTimeDigits(const QString &text, const platform::Locale &loc)
{
    const QString t = text.trimmed();
    const bool negative = t.startsWith(u'-');
    QString rest = t.mid(negative ? 1 : 0);
    // Only a one-character locale time separator can be mapped to ":".
    if (loc.timeSeparator.size() == 1)
        rest.replace(loc.timeSeparator.front(), u':');
    const QStringList parts = rest.split(u':');
    // Two or three parts are accepted, and the hours part must not be empty; the hours may have
    // any number of digits.
    if (parts.size() < 2 || parts.size() > 3 || parts[0].isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (!std::all_of(part.cbegin(), part.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
            return std::nullopt;
        // Minutes and seconds must be exactly two digits starting 0-5, so 59 is the highest value.
        if (i > 0 && (part.size() != 2 || part[0] > u'5'))
            return std::nullopt;
    }
    // Without a seconds part, "00" is appended: "-1:30" gives "-13000".
    return (negative ? QStringLiteral("-") : QString()) + parts[0] + parts[1] +
           (parts.size() == 3 ? parts[2] : QStringLiteral("00"));
}

} // namespace calculator
