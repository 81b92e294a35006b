// The five buttons of the date window over dates written day first, in a day-first and a
// month-first locale.
#include "daterig.h"
#include "support/testregistry.h"
#include "tools/dates/datearithmetic.h"

#include <QtTest>

using dates::Field;
using datetest::Rig;

// Each data row is run in pt_BR and en_US; dates are written day first and converted by the rig,
// and the row's expected texts cover the final date, the four period boxes, the leap-day label and
// any message box.
class TestDateCalculation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttons_data();
    void buttons();
    void leapDayLoopMatchesCalendar();
};

void TestDateCalculation::buttons_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("final");  // "" for the empty mask (period mode)
    QTest::addColumn<QString>("period"); // years|months|weeks|days typed before the click
    QTest::addColumn<int>("button");
    // final|years|months|weeks|days|leap days after the click ("" final: the empty mask)
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("message"); // 0: none

    // One row for both locales; an empty final date means the empty mask, and period holds the
    // four boxes separated by '|'.
    struct Row {
        const char *name;
        const char *initial, *final, *period;
        int button;
        const char *result;
        int message;
    };
    // clang-format off
    const Row rows[] = {
        {"leap year, years", "01/01/2004", "01/01/2005", "|||", 0, "01/01/2005|1|0|0|0|1", 0},
        {"leap year, months", "01/01/2004", "01/01/2005", "|||", 1, "01/01/2005|0|12|0|6|0", 0},
        {"leap year, weeks", "01/01/2004", "01/01/2005", "|||", 2, "01/01/2005|0|0|52|2|0", 0},
        {"leap year, days", "01/01/2004", "01/01/2005", "|||", 3, "01/01/2005|0|0|0|366|0", 0},
        {"leap year, final-date button", "01/01/2004", "01/01/2005", "|||", 4, "01/01/2005|1|0|0|0|1", 0},
        {"unknown button counts days", "01/01/2004", "01/01/2005", "|||", 7, "01/01/2005|0|0|0|366|0", 0},
        {"360 days: 11 months of 31", "01/01/2003", "27/12/2003", "|||", 0, "27/12/2003|0|11|4|2|0", 0},
        {"365 days in months", "01/01/2003", "01/01/2004", "|||", 1, "01/01/2004|0|12|0|5|0", 0},
        {"eight years, two leap days", "01/01/2000", "01/01/2008", "|||", 0, "01/01/2008|8|0|0|0|2", 0},
        {"initial leap day not counted", "29/02/2004", "01/03/2005", "|||", 0, "01/03/2005|1|0|0|1|0", 0},
        {"equal dates", "10/10/2010", "10/10/2010", "|||", 0, "10/10/2010|0|0|0|0|0", 0},
        {"typed period dropped in difference mode", "01/01/2004", "01/01/2005", "7|7|7|7", 3,
         "01/01/2005|0|0|0|366|0", 0},
        {"one year from March", "01/03/2003", "", "1|||", 4, "01/03/2004|1|0|0|0|1", 0},
        {"five years cross two leap days", "01/03/2003", "", "5|||", 4, "01/03/2008|5|0|0|0|2", 0},
        {"one month from 31 January", "31/01/2004", "", "|1||", 1, "01/03/2004|0|1|0|0|0", 0},
        {"months with button 0: no extension", "01/01/2004", "", "|14||", 0, "24/02/2005|1|1|3|3|1", 0},
        {"whole period in days", "01/01/2004", "", "|||366", 3, "01/01/2005|0|0|0|366|0", 0},
        {"range up to the last date", "01/01/9998", "31/12/9999", "|||", 0, "31/12/9999|1|11|4|6|0", 0},
        {"leap day near the last date", "01/03/9995", "31/12/9999", "|||", 0, "31/12/9999|4|10|0|5|1", 0},
        {"years ending on the last day", "31/12/9998", "", "1|||", 4, "31/12/9999|1|0|0|0|0", 0},
        {"empty period", "01/01/2004", "", "|||", 4, "|0|0|0|0|", 34},
        {"final before initial", "01/01/2005", "01/01/2004", "1|2|3|4", 0, "01/01/2004|0|0|0|0|", 33},
        {"period past the last date", "01/01/2004", "", "|||9999999", 4, "|0|0|0|9999999|", 34},
        {"years past the last date", "02/01/9999", "", "1|||", 4, "|1|0|0|0|", 34},
        {"extension past the last date", "01/03/9995", "", "4|10||6", 4, "31/12/9999|4|10|0|6|", 34},
    };
    // clang-format on
    for (const char *locale : {"pt_BR", "en_US"}) {
        // Every row is added once per locale, so each name appears as "pt_BR …" and "en_US …".
        for (const Row &r : rows) {
            QTest::addRow("%s %s", locale, r.name)
                << locale << r.initial << r.final << r.period << r.button << r.result << r.message;
        }
    }
}

void TestDateCalculation::buttons()
{
    QFETCH(QString, locale);
    QFETCH(QString, initial);
    QFETCH(QString, final);
    QFETCH(QString, period);
    QFETCH(int, button);
    QFETCH(QString, result);
    QFETCH(int, message);

    Rig rig(locale);
    dates::DateForm &f = *rig.form;
    f.txtData[0].setText(rig.inLocale(initial));
    f.txtData[1].setText(rig.inLocale(final));
    // "|||" splits into four empty strings, so no box keeps an old value.
    const QStringList p = period.split(u'|');
    f.txtAnos.setText(p[0]);
    f.txtMeses.setText(p[1]);
    f.txtSemanas.setText(p[2]);
    f.txtDias.setText(p[3]);
    // Puts the focus on the clicked button as a click would; clamp keeps button 4 and the unknown
    // button 7 on button field 3.
    f.setFocus(Field(int(Field::cmdCalcula0) + std::clamp(button, 0, 3)));

    f.cmdCalcula_Click(button);

    QStringList expected = result.split(u'|');
    // An empty expected final date means the form's own mask, not an empty string.
    expected[0] = expected[0].isEmpty() ? f.emptyMask() : rig.inLocale(expected[0]);
    const QStringList got{f.txtData[1].text(), f.txtAnos.text(), f.txtMeses.text(),
                          f.txtSemanas.text(), f.txtDias.text(), f.lblBissextos.text()};
    QCOMPARE(got, expected);
    // The leap labels show only for a non-zero count: "leap year, years" shows 1, "initial leap
    // day not counted" shows 0 and hides them.
    QCOMPARE(f.leapLabelsVisible, !expected[5].isEmpty() && expected[5] != u"0");
    QStringList boxes;
    // The row's number is looked up in the catalogue, so the check follows the UI language, and
    // the first box must carry the window's caption.
    if (message != 0)
        boxes << rig.messages.GetMessageText(message);
    QCOMPARE(rig.messagesShown(), boxes);
    if (message != 0)
        QCOMPARE(rig.dialogs.shown[0].title, QStringLiteral(" Calculate Date"));
    if (message == 0) {
        // Buttons 0 to 3 leave the focus on their own period box, button 4 on years, and any other
        // value on days, as in "unknown button counts days".
        const Field focus[] = {Field::txtAnos, Field::txtMeses, Field::txtSemanas, Field::txtDias,
                               Field::txtAnos};
        QCOMPARE(f.focus(), focus[button >= 0 && button <= 4 ? button : 3]);
        // The result in the focused box is selected, so the next digit replaces it.
        QCOMPARE(f.box(f.focus())->selStart(), 0);
        QCOMPARE(f.box(f.focus())->selLength(), f.box(f.focus())->text().size());
    }
}

// The year-at-a-time loop counts exactly the 29 Februaries after the initial date and up to the
// final one, also over ranges that end on the last valid date.
void TestDateCalculation::leapDayLoopMatchesCalendar()
{
    // Counts each 29 February strictly after from and up to to, year by year, as the reference for
    // countLeapDays.
    auto byCalendar = [](const QDate &from, const QDate &to) {
        int n = 0;
        for (int y = from.year(); y <= to.year(); ++y)
            if (QDate::isLeapYear(y) && QDate(y, 2, 29) > from && QDate(y, 2, 29) <= to)
                ++n;
        return n;
    };
    const QDate starts[] = {QDate(1999, 12, 31), QDate(2000, 2, 28), QDate(2000, 2, 29), QDate(2000, 3, 1),
                            QDate(2003, 3, 1),   QDate(2096, 1, 15), QDate(9990, 6, 1),  QDate(9996, 2, 29)};
    for (const QDate &from : starts) {
        // Weekly steps over about eight years, stopped at the last valid date; e.g. from
        // 2000-02-28 a span of 7 reaches 2000-03-06 and must count one leap day.
        for (qint64 span = 0; span < 3000 && from.addDays(span) <= QDate(9999, 12, 31); span += 7) {
            const QDate to = from.addDays(span);
            QVERIFY2(dates::countLeapDays(from, to) == byCalendar(from, to),
                     qPrintable(from.toString(Qt::ISODate) + u' ' + to.toString(Qt::ISODate)));
        }
        const QDate last(9999, 12, 31);
        // Weekly steps may miss 9999-12-31, so starts near the end are also checked up to that
        // exact day.
        if (from.year() > 9900)
            QCOMPARE(dates::countLeapDays(from, last), byCalendar(from, last));
    }
}

TALLYMOOR_TEST(TestDateCalculation)
#include "test_datecalculation.moc"
