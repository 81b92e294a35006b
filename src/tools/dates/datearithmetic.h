#pragma once
// The arithmetic of the date calculator: the 29 Februaries between two dates, the day count of a
// period and its breakdown into years, months (30 days) and weeks. Whole days, no widgets.
#include <QDate>
#include <optional>

namespace dates
{

// The 29 Februaries after `initial` and no later than `last`, counted a year at a time from the
// initial date. The count never steps past 31/12/9999: a range ending there is counted in full.
int countLeapDays(const QDate &initial, const QDate &last);

// The end of a period of `days` days (years given as 365 days each) that also spans every
// 29 February it crosses: the end moves on until the count of 29 Februaries up to it stops
// changing. Nothing when the end would pass the last valid date.
struct ExtendedEnd {
    QDate end;
    int leapDays = 0;
};
std::optional<ExtendedEnd> extendOverLeapDays(const QDate &initial, qint64 days);

// The day count of a period: years × 365 + months × 30 + weeks × 7 + days, each partial result
// rounded half to even; nothing when a partial result leaves 32 bits.
std::optional<qint32> periodDayCount(double years, double months, double weeks, double days);

// Days broken down for one of the five buttons (0 years, 1 months, 2 weeks, 3 days, 4 as 0).
// Months are 30 days, except that 360 to 364 remaining days are divided by 31, giving 11 months
// and 30 to 34 days rather than 12 months.
struct Breakdown {
    qint32 years = 0;
    qint32 months = 0;
    qint32 weeks = 0;
    qint32 days = 0;
};
Breakdown breakDown(qint32 days, int index);

} // namespace dates
