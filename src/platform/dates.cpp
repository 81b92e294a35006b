/*
 * Parses and formats dates and times by hand, from a Locale's separators, AM/PM texts and formats,
 * and uses QLocale only for weekday and month names, the long date and the time text. toDate
 * splits on date separators and reads the parts year first or in the locale's day and month order.
 * toTime first strips a trailing AM/PM word, then splits on time separators. toDateTime tries a
 * time, then a date, then a date and a time split at the first blank. formatDateTime walks the
 * pattern in runs of one letter, ignoring case, and writes a field or a literal for each run.
 */
#include "platform/dates.h"

#include "platform/numberchars.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace platform
{

namespace
{

// Only ASCII digits count, and the length must lie within [minLen, maxLen], so an empty part fails
// whenever minLen is at least 1.
bool isDigits(QStringView s, qsizetype minLen, qsizetype maxLen)
{
    if (s.size() < minLen || s.size() > maxLen)
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool isDateSeparator(QChar c, const Locale &loc)
{
    // The three fixed separators always count; the locale's separator counts only when it is a
    // single character.
    return c == u'/' || c == u'-' || c == u'.' ||
           (loc.dateSeparator.size() == 1 && c == loc.dateSeparator[0]);
}

bool isTimeSeparator(QChar c, const Locale &loc)
{
    return c == u':' || (loc.timeSeparator.size() == 1 && c == loc.timeSeparator[0]);
}

QString trimmedBlanks(const QString &text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

// Empty parts are kept: "31//2000" gives "31", "" and "2000", and isDigits later rejects the empty
// one, while "31/12/" gives a trailing empty part.
template <typename IsSeparator> QStringList splitBy(const QString &text, IsSeparator isSep)
{
    QStringList parts;
    QString current;
    for (const QChar c : text) {
        if (isSep(c)) {
            parts.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.append(current);
    return parts;
}

// Three or four digits are taken as they are, so "0099" is year 99, which validOrNull then
// rejects. Shorter years are windowed: "5" is 2005, "29" is 2029 and "30" is 1930.
int windowedYear(QStringView digits)
{
    const int y = digits.toInt();
    if (digits.size() > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

// 1 for AM, 2 for PM, 0 for neither.
int meridiem(const QString &word, const Locale &loc)
{
    const QString w = word.toUpper();
    // The locale's marker is trimmed and upper-cased before comparing, and an empty marker never
    // matches.
    auto same = [&](const QString &marker) {
        return !marker.isEmpty() && w == trimmedBlanks(marker).toUpper();
    };
    if (same(loc.amText) || w == u"AM" || w == u"A")
        return 1;
    if (same(loc.pmText) || w == u"PM" || w == u"P")
        return 2;
    return 0;
}

QDate validOrNull(int y, int m, int d)
{
    const QDate date(y, m, d);
    // QDate's own check, plus the 0100–9999 range: QDate(2004, 2, 31) is invalid, so it gives a
    // null date.
    return isValidDate(date) ? date : QDate();
}

QLocale qlocaleOf(const Locale &loc)
{
    return QLocale(loc.name);
}

} // namespace

QDate firstValidDate()
{
    return QDate(100, 1, 1);
}

QDate lastValidDate()
{
    return QDate(9999, 12, 31);
}

bool isValidDate(const QDate &date)
{
    return date.isValid() && date >= firstValidDate() && date <= lastValidDate();
}

std::optional<QDate> addDays(const QDate &date, qint64 days)
{
    if (!isValidDate(date))
        return std::nullopt;
    // Refusing any shift longer than the whole range keeps huge counts out of QDate's arithmetic;
    // such a shift could never land inside the range anyway.
    const qint64 span = firstValidDate().daysTo(lastValidDate());
    if (days > span || days < -span)
        return std::nullopt;
    const QDate result = date.addDays(days);
    if (!isValidDate(result))
        return std::nullopt;
    return result;
}

std::optional<QDate> toDate(const QString &text, const Locale &loc, const QDate &today)
{
    // Direction marks are removed before trimming, so a mark at either end cannot hide the blanks
    // next to it.
    const QString t = trimmedBlanks(withoutDirectionMarks(text));
    QStringList parts = splitBy(t, [&](QChar c) { return isDateSeparator(c, loc); });
    // "31/12/" (a date box cut at its mask) has no year.
    if (parts.size() == 3 && parts[2].isEmpty())
        parts.removeLast();
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    QDate date;
    // Year first is read only with three parts and a first part of three or four digits, as in
    // "2000/12/31".
    if (parts.size() == 3 && isDigits(parts[0], 3, 4)) {
        if (!isDigits(parts[1], 1, 2) || !isDigits(parts[2], 1, 2))
            return std::nullopt;
        date = validOrNull(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    } else {
        if (!isDigits(parts[0], 1, 2) || !isDigits(parts[1], 1, 2))
            return std::nullopt;
        int year = today.year();
        if (parts.size() == 3) {
            if (!isDigits(parts[2], 1, 4))
                return std::nullopt;
            year = windowedYear(parts[2]);
        }
        const int first = parts[0].toInt();
        const int second = parts[1].toInt();
        // With dayFirst, "03/04/2001" is 3 April 2001; otherwise it is 4 March 2001.
        date = loc.dayFirst() ? validOrNull(year, second, first) : validOrNull(year, first, second);
    }
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> toTime(const QString &text, const Locale &loc)
{
    QString t = trimmedBlanks(text);
    // A trailing AM/PM marker, with or without a blank before it.
    int half = 0;
    qsizetype numEnd = t.size();
    // Scans back over everything that is neither a digit nor a time separator. In "2:05 PM",
    // numEnd stops after "5", and the trimmed tail "PM" gives half = 2.
    while (numEnd > 0 && !(t[numEnd - 1].isDigit() || isTimeSeparator(t[numEnd - 1], loc)))
        --numEnd;
    if (numEnd < t.size()) {
        half = meridiem(trimmedBlanks(t.mid(numEnd)), loc);
        // An unknown tail rejects the whole text, for example "14:05h".
        if (half == 0)
            return std::nullopt;
        t = trimmedBlanks(t.left(numEnd));
    }
    const QStringList parts = splitBy(t, [&](QChar c) { return isTimeSeparator(c, loc); });
    // A bare number is a time only with AM or PM: "3 PM" is accepted, "3" is not. An empty
    // remainder, as in "PM" alone, gives the single part "", which isDigits rejects.
    if (parts.size() > 3 || (parts.size() == 1 && half == 0))
        return std::nullopt;
    for (const QString &p : parts)
        if (!isDigits(p, 1, 2))
            return std::nullopt;
    int h = parts[0].toInt();
    const int m = parts.size() > 1 ? parts[1].toInt() : 0;
    const int s = parts.size() > 2 ? parts[2].toInt() : 0;
    if (half != 0) {
        if (h > 12)
            return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        h = h % 12 + (half == 2 ? 12 : 0);
    }
    // QTime rejects minutes or seconds above 59, as in "10:75", and hours above 23.
    const QTime time(h, m, s);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<DateTimeValue> toDateTime(const QString &text, const Locale &loc, const QDate &today)
{
    const QString t = trimmedBlanks(text);
    if (t.isEmpty())
        return std::nullopt;
    DateTimeValue v;
    // A text that both readings accept is taken as a time.
    if (auto time = toTime(t, loc)) {
        v.time = time;
        return v;
    }
    if (auto date = toDate(t, loc, today)) {
        v.date = date;
        return v;
    }
    // A date, blanks, then a time.
    qsizetype gap = 0;
    // Splits at the first blank, as in "31/12/2000 14:05", so the date part itself may hold no
    // blank.
    while (gap < t.size() && !isBlank(t[gap]))
        ++gap;
    if (gap == t.size())
        return std::nullopt;
    v.date = toDate(t.left(gap), loc, today);
    v.time = toTime(t.mid(gap), loc);
    if (!v.date || !v.time)
        return std::nullopt;
    return v;
}

QString formatDateTime(const QDate &date, const QTime &time, const QString &pattern, const Locale &loc)
{
    const QLocale ql = qlocaleOf(loc);
    // The 12-hour clock is decided once for the whole pattern: any AM/PM or A/P makes every hour
    // field run from 1 to 12.
    const bool twelveHour = pattern.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                            pattern.contains(QLatin1String("A/P"), Qt::CaseInsensitive);
    const bool haveDate = isValidDate(date);
    const bool haveTime = time.isValid();
    auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };

    QString out;
    bool lastWasHour = false;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        // The run counts letters equal to the first, ignoring case, so "ddMM" gives a run of 2 for
        // d.
        qsizetype run = 1;
        while (i + run < n && pattern[i + run].toLower() == lc)
            ++run;
        if (pattern.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            if (haveTime) {
                const bool am = time.hour() < 12;
                const QString marker = pattern.mid(i, 2);
                // Lower-case output requires the marker to begin exactly "am"; "Am/Pm" writes
                // "AM"/"PM".
                out += am ? (marker == u"am" ? QStringLiteral("am") : QStringLiteral("AM"))
                          : (marker == u"am" ? QStringLiteral("pm") : QStringLiteral("PM"));
            }
            i += 5;
            continue;
        }
        if (pattern.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            if (haveTime) {
                const bool lower = pattern[i] == u'a';
                const QChar mark = time.hour() < 12 ? QChar(u'A') : QChar(u'P');
                out += lower ? mark.toLower() : mark;
            }
            i += 3;
            continue;
        }
        if (lc == u'd') {
            if (haveDate) {
                if (run == 1)
                    out += QString::number(date.day());
                else if (run == 2)
                    out += two(date.day());
                else if (run == 3)
                    out += ql.dayName(date.dayOfWeek(), QLocale::ShortFormat);
                else if (run == 4)
                    out += ql.dayName(date.dayOfWeek(), QLocale::LongFormat);
                else if (run == 5)
                    out += shortDateText(date, loc);
                else
                    out += longDateText(date, loc);
            }
            lastWasHour = false;
        } else if (lc == u'm') {
            // "m"/"mm" right after an hour or before seconds are minutes.
            bool minutes = false;
            // Runs of one or two are minutes after an hour field, or when the next letter past any
            // non-letters is s. "hh:mm" and "mm:ss" give minutes; "dd/mm/yyyy" gives the month.
            if (run <= 2) {
                qsizetype j = i + run;
                while (j < n && !pattern[j].isLetter())
                    ++j;
                minutes = lastWasHour || (j < n && pattern[j].toLower() == u's');
            }
            if (minutes) {
                if (haveTime)
                    out += run == 1 ? QString::number(time.minute()) : two(time.minute());
            } else if (haveDate) {
                if (run == 1)
                    out += QString::number(date.month());
                else if (run == 2)
                    out += two(date.month());
                else if (run == 3)
                    out += ql.monthName(date.month(), QLocale::ShortFormat);
                else
                    out += ql.monthName(date.month(), QLocale::LongFormat);
            }
            lastWasHour = false;
        } else if (lc == u'y') {
            if (haveDate) {
                // Three or more y write the year padded to four digits, two write its last two
                // digits, and a single y writes the day of the year (1 February is "32").
                if (run >= 3)
                    out += QString::number(date.year()).rightJustified(4, u'0');
                else if (run == 2)
                    out += two(date.year() % 100);
                else
                    out += QString::number(date.dayOfYear());
            }
            lastWasHour = false;
        } else if (lc == u'h') {
            if (haveTime) {
                int h = time.hour();
                if (twelveHour) {
                    // Hour 0 becomes 12 and hour 13 becomes 1.
                    h %= 12;
                    if (h == 0)
                        h = 12;
                }
                out += run == 1 ? QString::number(h) : two(h);
            }
            lastWasHour = true;
        } else if (lc == u'n') {
            if (haveTime)
                out += run == 1 ? QString::number(time.minute()) : two(time.minute());
            lastWasHour = false;
        } else if (lc == u's') {
            if (haveTime)
                out += run == 1 ? QString::number(time.second()) : two(time.second());
            lastWasHour = false;
        } else if (lc == u't' && run == 5) {
            if (haveTime)
                out += timeText(time, loc);
        } else if (c == u'/') {
            out += loc.dateSeparator;
            run = 1;
        } else if (c == u':') {
            out += loc.timeSeparator;
            run = 1;
        } else if (c == u'\\' && i + 1 < n) {
            out += pattern[i + 1];
            run = 2;
        } else if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            // An unclosed quote runs to the end of the pattern: run then takes i past n, which
            // ends the loop.
            const qsizetype end = close < 0 ? n : close;
            out += pattern.mid(i + 1, end - i - 1);
            run = end + 1 - i;
        } else {
            // Any other run is copied as it stands, for example "x" or a blank.
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

QString formatDate(const QDate &date, const QString &pattern, const Locale &loc)
{
    return formatDateTime(date, QTime(), pattern, loc);
}

QString formatTime(const QTime &time, const QString &pattern, const Locale &loc)
{
    return formatDateTime(QDate(), time, pattern, loc);
}

QString shortDateText(const QDate &date, const Locale &loc)
{
    return formatDate(date, loc.shortDateFormat, loc);
}

QString longDateText(const QDate &date, const Locale &loc)
{
    // Dates outside the valid range give an empty text.
    if (!isValidDate(date))
        return QString();
    return qlocaleOf(loc).toString(date, QLocale::LongFormat);
}

QString timeText(const QTime &time, const Locale &loc)
{
    if (!time.isValid())
        return QString();
    // An empty locale format falls back to a 24-hour clock.
    const QString format = loc.timeFormat.isEmpty() ? QStringLiteral("HH:mm:ss") : loc.timeFormat;
    QString out = qlocaleOf(loc).toString(time, format);
    // Unicode data puts narrow blanks into AM/PM texts; the tape and Windows-1252 files want plain ones.
    out.replace(QChar(0x202F), u' ');
    out.replace(QChar(0x00A0), u' ');
    return out;
}

QString todayText(const Locale &loc)
{
    return shortDateText(QDate::currentDate(), loc);
}

QString nowTimeText(const Locale &loc)
{
    return timeText(QTime::currentTime(), loc);
}

} // namespace platform
