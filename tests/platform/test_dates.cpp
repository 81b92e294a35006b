/*
 * Checks the locale-aware date and time routines: reading typed text with toDate, isDate, toTime
 * and toDateTime, writing with pattern strings and fixed locale texts, and stepping days with
 * addDays. Each data function pairs a locale name with text and the expected value, and
 * Locale::fromName builds the locale for each row. The runtime-text and short-date tests format a
 * value and read it back through the same locale, so writing and reading must agree on order,
 * separator and padding. Valid dates run from 100-01-01 through 9999-12-31.
 */
#include "platform/dates.h"
#include "support/testregistry.h"

#include <QtTest>

using platform::Locale;
using namespace Qt::StringLiterals;

namespace
{
// A fixed today, so rows that leave out the year read the same on any run: "31/12" in pt_BR gives
// 2024-12-31.
const QDate kToday(2024, 3, 15);
}

class TestDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readDate_data();
    void readDate();
    void readTime_data();
    void readTime();
    void readDateOrTime_data();
    void readDateOrTime();
    void patterns_data();
    void patterns();
    void runtimeTexts_data();
    void runtimeTexts();
    void shortDateRoundTrip_data();
    void shortDateRoundTrip();
    void dayArithmetic();
};

void TestDates::readDate_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // null: not a date
    QTest::newRow("br full") << "pt_BR" << "31/12/2000" << QDate(2000, 12, 31);
    QTest::newRow("br blanks") << "pt_BR" << "  5/1/2000 " << QDate(2000, 1, 5);
    QTest::newRow("br dashes") << "pt_BR" << "05-01-2000" << QDate(2000, 1, 5);
    QTest::newRow("br points") << "pt_BR" << "05.01.2000" << QDate(2000, 1, 5);
    // These two rows bracket the two-digit year window: 29 reads as 2029 and 30 as 1930.
    QTest::newRow("br two-digit year 29") << "pt_BR" << "01/01/29" << QDate(2029, 1, 1);
    QTest::newRow("br two-digit year 30") << "pt_BR" << "01/01/30" << QDate(1930, 1, 1);
    QTest::newRow("br no year") << "pt_BR" << "31/12" << QDate(2024, 12, 31);
    // A trailing separator with nothing after it counts as a missing year, as when a mask is left
    // part filled, so kToday's 2024 is used.
    QTest::newRow("br cut at mask") << "pt_BR" << "31/12/" << QDate(2024, 12, 31);
    QTest::newRow("br three-digit year") << "pt_BR" << "1/2/200" << QDate(200, 2, 1);
    // A four-digit first part is read as the year even in pt_BR, whose order is otherwise day
    // first.
    QTest::newRow("br year first") << "pt_BR" << "2000/12/31" << QDate(2000, 12, 31);
    QTest::newRow("br leap day") << "pt_BR" << "29/02/2004" << QDate(2004, 2, 29);
    QTest::newRow("br no leap day") << "pt_BR" << "29/02/2003" << QDate();
    QTest::newRow("br impossible day") << "pt_BR" << "31/02/2004" << QDate();
    // There is no fallback to the other order: pt_BR reads month 31 here and fails rather than
    // swapping to 31 December.
    QTest::newRow("br month order refused") << "pt_BR" << "12/31/2000" << QDate();
    QTest::newRow("br first valid") << "pt_BR" << "01/01/0100" << QDate(100, 1, 1);
    // Four digits are never read as a two-digit year: 0099 stays year 99, below the first valid
    // year 100.
    QTest::newRow("br before range") << "pt_BR" << "31/12/0099" << QDate();
    QTest::newRow("br last valid") << "pt_BR" << "31/12/9999" << QDate(9999, 12, 31);
    QTest::newRow("br five-digit year") << "pt_BR" << "01/01/10000" << QDate();
    // Underscores left by an input mask make the year part unreadable, so this is not a date.
    QTest::newRow("br mask left") << "pt_BR" << "31/12/____" << QDate();
    QTest::newRow("br one part") << "pt_BR" << "31" << QDate();
    QTest::newRow("br four parts") << "pt_BR" << "1/2/3/4" << QDate();
    QTest::newRow("br empty part") << "pt_BR" << "31//2000" << QDate();
    QTest::newRow("br empty") << "pt_BR" << "" << QDate();
    QTest::newRow("br letters") << "pt_BR" << "ab/cd/efgh" << QDate();
    QTest::newRow("br signed") << "pt_BR" << "+1/2/2000" << QDate();
    QTest::newRow("us full") << "en_US" << "12/31/2000" << QDate(2000, 12, 31);
    QTest::newRow("us day order refused") << "en_US" << "31/12/2000" << QDate();
    QTest::newRow("us short") << "en_US" << "1/5/00" << QDate(2000, 1, 5);
    QTest::newRow("es full") << "es_ES" << "31/12/2000" << QDate(2000, 12, 31);
    QTest::newRow("de point separator") << "de_DE" << "31.12.2000" << QDate(2000, 12, 31);
    // ar_EG lays its short date out with invisible right-to-left marks; the day comes first.
    QTest::newRow("eg day first") << "ar_EG" << "16/12/2026" << QDate(2026, 12, 16);
    // Right-to-left marks between the parts are skipped, giving the same date as the plain text
    // above.
    QTest::newRow("eg marks ignored") << "ar_EG" << QString::fromUtf16(u"16\u200F/12\u200F/2026") << QDate(2026, 12, 16);
    QTest::newRow("eg month order refused") << "ar_EG" << "12/16/2026" << QDate();
    QTest::newRow("us marks ignored") << "en_US" << QString::fromUtf16(u"\u200E12/31/2000") << QDate(2000, 12, 31);
    // clang-format on
}

void TestDates::readDate()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const Locale loc = Locale::fromName(locale);
    const auto got = platform::toDate(text, loc, kToday);
    // The optional must be empty exactly where the row's date is null, and isDate must agree with
    // toDate on every row.
    QCOMPARE(got.has_value(), date.isValid());
    if (got)
        QCOMPARE(*got, date);
    QCOMPARE(platform::isDate(text, loc, kToday), date.isValid());
}

void TestDates::readTime_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time"); // null: not a time
    QTest::newRow("br seconds") << "pt_BR" << "14:05:09" << QTime(14, 5, 9);
    QTest::newRow("br minutes") << "pt_BR" << " 7:30 " << QTime(7, 30);
    QTest::newRow("br midnight") << "pt_BR" << "00:00:00" << QTime(0, 0);
    // Hours run 0 to 23; 24:00:00 is refused, not read as the next midnight.
    QTest::newRow("br hour 24") << "pt_BR" << "24:00:00" << QTime();
    QTest::newRow("br minute 60") << "pt_BR" << "10:60" << QTime();
    // Without a marker an hour alone is not a time; with one, as in 3PM below, it is.
    QTest::newRow("br hour alone") << "pt_BR" << "14" << QTime();
    QTest::newRow("br too many parts") << "pt_BR" << "1:2:3:4" << QTime();
    QTest::newRow("br three digits") << "pt_BR" << "100:00:00" << QTime();
    QTest::newRow("br empty") << "pt_BR" << "" << QTime();
    QTest::newRow("br unknown word") << "pt_BR" << "14:05 xyz" << QTime();
    QTest::newRow("us pm") << "en_US" << "2:05:09 PM" << QTime(14, 5, 9);
    // The twelve-hour rule: 12 AM is 00:00 and 12 PM stays 12:xx; the marker matches in lower case
    // too.
    QTest::newRow("us am noon rule") << "en_US" << "12:00 AM" << QTime(0, 0);
    QTest::newRow("us pm noon") << "en_US" << "12:30 pm" << QTime(12, 30);
    QTest::newRow("us hour with marker") << "en_US" << "3PM" << QTime(15, 0);
    // 13 with PM is refused rather than taken as 13:00 or 25:00.
    QTest::newRow("us 13 pm refused") << "en_US" << "13:00 PM" << QTime();
    QTest::newRow("us 24-hour") << "en_US" << "23:59:59" << QTime(23, 59, 59);
    // es_ES's marker has dots and a space inside it and still matches: 9 p. m. is 21:05.
    QTest::newRow("es marker") << "es_ES" << "9:05 p. m." << QTime(21, 5);
    // clang-format on
}

void TestDates::readTime()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QTime, time);
    const auto got = platform::toTime(text, Locale::fromName(locale));
    QCOMPARE(got.has_value(), time.isValid());
    if (got)
        QCOMPARE(*got, time);
}

void TestDates::readDateOrTime_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // valid is a column of its own, since a result may hold only a date or only a time.
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::newRow("br time") << "pt_BR" << "14:05:09" << true << QDate() << QTime(14, 5, 9);
    QTest::newRow("br date") << "pt_BR" << "31/12/2000" << true << QDate(2000, 12, 31) << QTime();
    QTest::newRow("br both") << "pt_BR" << "31/12/2000 14:05" << true << QDate(2000, 12, 31) << QTime(14, 5);
    QTest::newRow("us both") << "en_US" << "12/31/2000 2:05:09 PM" << true << QDate(2000, 12, 31) << QTime(14, 5, 9);
    // Empty text, as a cancelled input box leaves, is neither a date nor a time.
    QTest::newRow("br cancelled box") << "pt_BR" << "" << false << QDate() << QTime();
    QTest::newRow("br words") << "pt_BR" << "meio-dia" << false << QDate() << QTime();
    // A valid date does not rescue a bad time after it: the whole text fails instead of yielding a
    // date-only result.
    QTest::newRow("br bad time after date") << "pt_BR" << "31/12/2000 25:00" << false << QDate() << QTime();
    // clang-format on
}

void TestDates::readDateOrTime()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    const auto got = platform::toDateTime(text, Locale::fromName(locale), kToday);
    QCOMPARE(got.has_value(), valid);
    if (!got)
        return;
    // value_or turns an absent part into a null value, so a null column in the row means that part
    // must be missing.
    QCOMPARE(got->date.value_or(QDate()), date);
    QCOMPARE(got->time.value_or(QTime()), time);
}

void TestDates::patterns_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    // Sunday 5 March 2000, 09:07:03 in the afternoon's twin 21:07:03 where a 12-hour clock shows.
    QTest::newRow("br short") << "pt_BR" << "dd/mm/yyyy" << "05/03/2000";
    QTest::newRow("us short") << "en_US" << "mm/dd/yyyy" << "03/05/2000";
    // A / in the pattern prints as the locale's own date separator, so de_DE writes points.
    QTest::newRow("de separator") << "de_DE" << "dd/mm/yyyy" << "05.03.2000";
    QTest::newRow("br tape date") << "pt_BR" << "dd/mm/yy" << "05/03/00";
    QTest::newRow("us tape date") << "en_US" << "mm/dd/yy" << "03/05/00";
    QTest::newRow("br day") << "pt_BR" << "dd" << "05";
    QTest::newRow("br month name") << "pt_BR" << "mmmm" << "março";
    QTest::newRow("us month name") << "en_US" << "mmmm" << "March";
    QTest::newRow("es month name") << "es_ES" << "mmmm" << "marzo";
    QTest::newRow("br weekday") << "pt_BR" << "dddd" << "domingo";
    QTest::newRow("us weekday") << "en_US" << "dddd" << "Sunday";
    QTest::newRow("es weekday") << "es_ES" << "dddd" << "domingo";
    QTest::newRow("br year") << "pt_BR" << "yyyy" << "2000";
    QTest::newRow("br two-digit year") << "pt_BR" << "yy" << "00";
    // Next to h, mm means minutes rather than the month it is in the date rows; hh prints 24-hour
    // time in en_US too, because the pattern has no AM/PM.
    QTest::newRow("br time") << "pt_BR" << "hh:mm:ss" << "21:07:03";
    QTest::newRow("us time 24-hour") << "en_US" << "hh:mm:ss" << "21:07:03";
    QTest::newRow("br short hour") << "pt_BR" << "h:mm:ss" << "21:07:03";
    // nn is minutes here, and AM/PM switches h to the 12-hour clock: 21:07 prints as 9:07 PM.
    QTest::newRow("us twelve-hour") << "en_US" << "h:nn AM/PM" << "9:07 PM";
    // m before ss also means minutes, so 7:03 is minute 7, second 3.
    QTest::newRow("br minutes before seconds") << "pt_BR" << "m:ss" << "7:03";
    QTest::newRow("br both") << "pt_BR" << "dd/mm/yyyy hh:mm" << "05/03/2000 21:07";
    // Quoted text and a backslash-escaped letter print as written, not as date fields.
    QTest::newRow("br literal") << "pt_BR" << "\"dia \"d" << "dia 5";
    QTest::newRow("br escaped") << "pt_BR" << "\\d\\d d" << "dd 5";
    QTest::newRow("br long date") << "pt_BR" << "dddddd" << "domingo, 5 de março de 2000";
    // clang-format on
}

void TestDates::patterns()
{
    QFETCH(QString, locale);
    QFETCH(QString, pattern);
    const QString got =
        platform::formatDateTime(QDate(2000, 3, 5), QTime(21, 7, 3), pattern, Locale::fromName(locale));
    QTEST(got, "text");
}

void TestDates::runtimeTexts_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("longDate");
    QTest::newRow("pt_BR") << "pt_BR" << "31/12/2000" << "09:05:07" << "domingo, 31 de dezembro de 2000";
    QTest::newRow("en_US") << "en_US" << "12/31/2000" << "9:05:07 AM" << "Sunday, December 31, 2000";
    QTest::newRow("es_ES") << "es_ES" << "31/12/2000" << "9:05:07" << "domingo, 31 de diciembre de 2000";
    // clang-format on
}

void TestDates::runtimeTexts()
{
    QFETCH(QString, locale);
    const Locale loc = Locale::fromName(locale);
    const QDate date(2000, 12, 31);
    const QTime time(9, 5, 7);
    QTEST(platform::shortDateText(date, loc), "shortDate");
    QTEST(platform::timeText(time, loc), "time");
    QTEST(platform::longDateText(date, loc), "longDate");
    // What the program writes it reads back: the tape file's date, the proposed alarm time.
    QCOMPARE(platform::toDate(platform::shortDateText(date, loc), loc, kToday), std::optional<QDate>(date));
    QCOMPARE(platform::toTime(platform::timeText(time, loc), loc), std::optional<QTime>(time));
    // The texts for today and now must be readable by isDate and isDateOrTime under the same
    // locale.
    QVERIFY(platform::isDate(platform::todayText(loc), loc));
    QVERIFY(platform::isDateOrTime(platform::nowTimeText(loc), loc));
    // In 15/12/2003 the two-digit day fills the first two places, so the third is whatever
    // separator the locale puts between fields.
    QCOMPARE(platform::formatDate(QDate(2003, 12, 15), QStringLiteral("dd/mm/yyyy"), loc).mid(2, 1),
             loc.dateSeparator);
}

void TestDates::shortDateRoundTrip_data()
{
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::newRow("br first") << "pt_BR" << QDate(100, 1, 1);
    QTest::newRow("br last") << "pt_BR" << QDate(9999, 12, 31);
    QTest::newRow("us first") << "en_US" << QDate(100, 1, 1);
    QTest::newRow("us leap") << "en_US" << QDate(2000, 2, 29);
    QTest::newRow("es last") << "es_ES" << QDate(9999, 12, 31);
    // ar_EG's short date text carries no direction marks, as checked below, and still reads back.
    QTest::newRow("eg written without marks") << "ar_EG" << QDate(2026, 12, 16);
    QTest::newRow("in day first") << "en_IN" << QDate(2026, 1, 2);
    // clang-format on
}

void TestDates::shortDateRoundTrip()
{
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    const Locale loc = Locale::fromName(locale);
    const QString text = platform::shortDateText(date, loc);
    // Ten characters means a two-digit day and month, one-character separators and a four-digit
    // year: year 100 prints as 01/01/0100 in pt_BR.
    QCOMPARE(text.size(), 10);
    // Day, month and year as the locale orders them, nothing between them but its separator.
    const QString day = date.toString(u"dd"_s), month = date.toString(u"MM"_s);
    const QString sep = loc.dateSeparator;
    // Other_Format excludes invisible marks such as U+200F, so the separator must be a visible
    // character.
    QVERIFY(sep.size() == 1 && sep.front().category() != QChar::Other_Format);
    // The first six characters show the field order dayFirst() reports: day first in pt_BR and
    // en_IN, month first in en_US.
    QCOMPARE(text.left(6), loc.dayFirst() ? day + sep + month + sep : month + sep + day + sep);
    QCOMPARE(platform::toDate(text, loc, kToday), std::optional<QDate>(date));
}

void TestDates::dayArithmetic()
{
    QCOMPARE(platform::addDays(QDate(2000, 2, 28), 1), std::optional<QDate>(QDate(2000, 2, 29)));
    QCOMPARE(platform::addDays(QDate(2000, 1, 31), 30), std::optional<QDate>(QDate(2000, 3, 1)));
    QCOMPARE(platform::addDays(QDate(9999, 12, 30), 1), std::optional<QDate>(QDate(9999, 12, 31)));
    // addDays keeps results within 100-01-01 to 9999-12-31: one step past either end gives no
    // date.
    QCOMPARE(platform::addDays(QDate(9999, 12, 31), 1), std::nullopt);
    QCOMPARE(platform::addDays(QDate(100, 1, 1), -1), std::nullopt);
    // Day counts at the qint64 limits give no date rather than wrapping to some date in range.
    QCOMPARE(platform::addDays(QDate(2000, 1, 1), std::numeric_limits<qint64>::max()), std::nullopt);
    QCOMPARE(platform::addDays(QDate(2000, 1, 1), std::numeric_limits<qint64>::min()), std::nullopt);
    QCOMPARE(platform::addDays(QDate(), 1), std::nullopt);
    // Formatting a null date leaves every field empty but keeps the separators.
    QCOMPARE(platform::formatDate(QDate(), QStringLiteral("dd/mm/yyyy"),
                                  Locale::fromName(QStringLiteral("pt_BR"))),
             QStringLiteral("//"));
}

TALLYMOOR_TEST(TestDates)
#include "test_dates.moc"
