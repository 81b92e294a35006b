/*
 * Stateless date arithmetic: it counts the 29 Februaries in a date range by stepping a cursor a
 * year at a time. It extends a period's end until that count settles, and converts between a
 * period of years, months, weeks and days and a plain day count.
 */
#include "tools/dates/datearithmetic.h"

#include "platform/dates.h"

#include <cmath>
#include <limits>

namespace dates
{

// A 29 February on the initial date itself is not counted, because a cursor past 28 February looks
// only at the next year's. Example: 1/3/2023 to 1/3/2024 counts 29/2/2024 once, steps 366 days to
// 1/3/2024, finds nothing more and stops.
int countLeapDays(const QDate &initial, const QDate &last)
{
    const QDate lastValid = platform::lastValidDate();
    QDate cursor = initial;
    int count = 0;
    while (cursor <= last) {
        const int year = cursor.year();
        const QDate feb28(year, 2, 28);
        if (feb28 > last)
            break;
        const int before = count;
        if (cursor <= feb28) {
            if (QDate::isLeapYear(year) && last >= QDate(year, 2, 29))
                ++count;
        } else if (last > cursor && year < lastValid.year() && QDate::isLeapYear(year + 1) &&
                   last >= QDate(year + 1, 2, 29)) {
            ++count;
        }
        // A year that held a counted 29 February is 366 days long, so while the range goes on the
        // cursor lands on the same day and month.
        const qint64 step = count > before ? 366 : 365;
        // A cursor past the last valid date would be past `last` too.
        if (cursor.daysTo(lastValid) < step)
            break;
        cursor = cursor.addDays(step);
    }
    return count;
}

std::optional<ExtendedEnd> extendOverLeapDays(const QDate &initial, qint64 days)
{
    const auto first = platform::addDays(initial, days);
    if (!first)
        return std::nullopt;
    int leapDays = countLeapDays(initial, *first);
    // Each pass adds the latest count to `days` and recounts up to the new end. Example: 1/3/2023
    // plus 365 days is 29/2/2024, which counts 1; plus 366 is 1/3/2024, still 1, so that end is
    // returned.
    for (;;) {
        const auto end = platform::addDays(initial, days + leapDays);
        if (!end)
            return std::nullopt;
        const int recount = countLeapDays(initial, *end);
        if (recount == leapDays)
            return ExtendedEnd{*end, leapDays};
        leapDays = recount;
    }
}

std::optional<qint32> periodDayCount(double years, double months, double weeks, double days)
{
    // Rounding happens after each part, not once at the end: 1.5 years give 547.5, which becomes
    // 548 before the months are added. A NaN or infinite part fails the finite test.
    double n = 0;
    for (const double part : {years * 365, months * 30, weeks * 7, days}) {
        // nearbyint rounds half to even in the default rounding mode.
        n = std::nearbyint(n + part);
        if (!std::isfinite(n) || n < std::numeric_limits<qint32>::min() ||
            n > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return qint32(n);
}

Breakdown breakDown(qint32 days, int index)
{
    Breakdown b;
    qint32 n = days;
    // Index 4 breaks down like 0. Indexes 1 and 2 take no years: 400 days on button 1 give 13
    // months, 1 week and 3 days.
    if (index == 0 || index == 4) {
        b.years = n / 365;
        n -= b.years * 365;
    }
    if (index <= 1 || index == 4) {
        // A 30-day month would turn 360 to 364 days into 12 months, while dividing by 31 gives 11.
        // The remainder still loses 30 per month, so 362 gives 11 months and 32 days, then 4 weeks
        // and 4 days.
        const qint32 divisor = (n > 359 && n < 365) ? 31 : 30;
        b.months = n / divisor;
        n -= b.months * 30;
    }
    if (index <= 2 || index == 4) {
        b.weeks = n / 7;
        n -= b.weeks * 7;
    }
    b.days = n;
    return b;
}

} // namespace dates
