#pragma once
// Dates and times as the original runtime read and wrote them: one parser driven by the
// locale's ShortDateFormat, pattern formatting ("dd/mm/yyyy", "dddd", "mmmm", "hh:mm:ss", ...)
// and the texts of today and of the current time. Nothing else in the program converts dates.
#include "platform/locale.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace platform
{

// Dates outside 01/01/0100 - 31/12/9999 are invalid everywhere.
QDate firstValidDate();
QDate lastValidDate();
bool isValidDate(const QDate &date);

// The date `days` days after `date`; nothing when either is outside the valid range.
std::optional<QDate> addDays(const QDate &date, qint64 days);

// A date text in the day/month order of loc.shortDateFormat: day, month and an optional year,
// separated by "/", "-", "." or the locale's date separator, blanks at either end and direction
// marks ignored.
// A year of one or two digits is 1930-2029, a missing year (also "31/12/") is `today`'s; four digits first
// ("2000/12/31") read year, month, day. No other order is tried: 31/02/2004 is not a date.
std::optional<QDate> toDate(const QString &text, const Locale &loc,
                            const QDate &today = QDate::currentDate());
inline bool isDate(const QString &text, const Locale &loc, const QDate &today = QDate::currentDate())
{
    return toDate(text, loc, today).has_value();
}

// A time of day: "h:mm" or "h:mm:ss" (the locale's time separator or ":"), optionally followed
// by the locale's AM/PM text or "AM"/"PM", "A"/"P"; a number with AM/PM alone is a whole hour.
std::optional<QTime> toTime(const QString &text, const Locale &loc);

// What a typed "date or time" holds: a date, a time, or a date followed by a time.
struct DateTimeValue {
    std::optional<QDate> date;
    std::optional<QTime> time;
};
std::optional<DateTimeValue> toDateTime(const QString &text, const Locale &loc,
                                        const QDate &today = QDate::currentDate());
inline bool isDateOrTime(const QString &text, const Locale &loc, const QDate &today = QDate::currentDate())
{
    return toDateTime(text, loc, today).has_value();
}

// Pattern formatting: d dd ddd dddd (day, weekday names), m mm mmm mmmm (month; minutes right
// after an hour or before seconds), yy yyyy, h hh, n nn, s ss, AM/PM (12-hour clock), ddddd
// (short date), dddddd (long date), ttttt (time); "/" writes the locale's date separator and
// ":" its time separator; "..." and \x are literals; anything else is written as it is.
// Date fields of an invalid date and time fields of an invalid time are left empty.
QString formatDateTime(const QDate &date, const QTime &time, const QString &pattern, const Locale &loc);
QString formatDate(const QDate &date, const QString &pattern, const Locale &loc);
QString formatTime(const QTime &time, const QString &pattern, const Locale &loc);

// The date in loc.shortDateFormat with the locale's date separator ("31/12/2000", "12/31/2000").
QString shortDateText(const QDate &date, const Locale &loc);
// The locale's long date ("domingo, 31 de dezembro de 2000").
QString longDateText(const QDate &date, const Locale &loc);
// A time as the runtime wrote the current time ("14:05:09", "2:05:09 PM").
QString timeText(const QTime &time, const Locale &loc);

// Today's date and the current time in those forms.
QString todayText(const Locale &loc);
QString nowTimeText(const Locale &loc);

} // namespace platform
