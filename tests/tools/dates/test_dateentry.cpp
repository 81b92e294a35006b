// The date window's boxes driven by keys: the masked overwrite entry, leaving and entering a
// date box, the period boxes and the window's key filter.
#include "daterig.h"
#include "support/testregistry.h"

#include <QtTest>

using dates::Field;
using datetest::Rig;

// Each test builds its own rig, so form state never carries over between rows.
class TestDateEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void load();
    void maskedKeys_data();
    void maskedKeys();
    void emptiedDateDisablesButtons();
    void leavingDateBox_data();
    void leavingDateBox();
    void enteringFinalBox_data();
    void enteringFinalBox();
    void typingSwitchesMode();
    void pastedTexts_data();
    void pastedTexts();
    void enterMovesOnEscCloses();
};

// With en_US both boxes start at today in month-first order, the final-date button is disabled
// while both dates are set, and the initial box has the focus with all ten characters selected.
void TestDateEntry::load()
{
    Rig rig(QStringLiteral("en_US"));
    const dates::DateForm &f = *rig.form;
    QCOMPARE(f.txtData[0].text(), QStringLiteral("03/15/2024"));
    QCOMPARE(f.txtData[1].text(), QStringLiteral("03/15/2024"));
    QCOMPARE(f.DateToolTip, QStringLiteral("mm/dd/yyyy"));
    QCOMPARE(f.lblData[0], QStringLiteral("Friday"));
    QVERIFY(f.lblHoje.startsWith(QStringLiteral("Today: 03/15/2024\r")));
    QVERIFY(f.lblHoje.section(u'\r', 1).contains(QStringLiteral("March")));
    QCOMPARE(f.cmdEnabled, (std::array<bool, 5>{true, true, true, true, false}));
    QCOMPARE(f.cmdCaption[4], QStringLiteral("&Calculate Final Date"));
    QCOMPARE(f.Caption, QStringLiteral(" Calculate Date"));
    QVERIFY(!f.leapLabelsVisible);
    QCOMPARE(f.focus(), Field::txtData0);
    QCOMPARE(f.txtData[0].selLength(), 10);

    // A Portuguese rig names the weekday and the today label in Portuguese.
    Rig br(QStringLiteral("pt_BR"), app::Portuguese);
    QCOMPARE(br.form->lblData[0], QStringLiteral("sexta-feira"));
    QVERIFY(br.form->lblHoje.startsWith(QStringLiteral("Hoje: 15/03/2024\r")));
}

// Overwrite entry on a ten-character mask: over "12/05/2004" all selected, "03" writes 0 at 0 and
// 3 at 1, then the caret skips the '/' to 3; with the caret at 2, '9' lands at 3 and the caret
// ends at 4. Backspace clears from the caret on: caret 4 gives "12/__/____" with caret 3, and
// caret 3 steps over the '/' to clear from 1.
void TestDateEntry::maskedKeys_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret"); // -1: whole text selected, as on entering the box
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    // clang-format off
    QTest::newRow("overwrite first digit") << "pt_BR" << "12/05/2004" << -1 << "0" << "02/05/2004" << 1;
    QTest::newRow("caret jumps separator") << "pt_BR" << "12/05/2004" << -1 << "03" << "03/05/2004" << 3;
    QTest::newRow("whole date typed") << "pt_BR" << "12/05/2004" << -1 << "31122005" << "31/12/2005" << 10;
    QTest::newRow("digit at the end refused") << "pt_BR" << "12/05/2004" << 10 << "7" << "12/05/2004" << 10;
    QTest::newRow("caret before separator") << "pt_BR" << "12/05/2004" << 2 << "9" << "12/95/2004" << 4;
    QTest::newRow("letters do nothing") << "pt_BR" << "12/05/2004" << -1 << "ab-" << "12/05/2004" << 0;
    QTest::newRow("backspace refills from caret") << "pt_BR" << "12/05/2004" << 4 << "{BS}" << "12/__/____" << 3;
    QTest::newRow("backspace over separator") << "pt_BR" << "12/05/2004" << 3 << "{BS}" << "1_/__/____" << 1;
    QTest::newRow("backspace at start") << "pt_BR" << "12/05/2004" << 0 << "{BS}" << "12/05/2004" << 0;
    QTest::newRow("select all, backspace") << "pt_BR" << "12/05/2004" << -1 << "{BS}" << "__/__/____" << 0;
    QTest::newRow("delete refills") << "pt_BR" << "12/05/2004" << 6 << "{DEL}" << "12/05/____" << 6;
    QTest::newRow("arrows then overwrite") << "pt_BR" << "12/05/2004" << 0 << "{RIGHT}{RIGHT}{RIGHT}{LEFT}8"
                                          << "12/85/2004" << 4;
    QTest::newRow("end then digit refused") << "pt_BR" << "12/05/2004" << 0 << "{END}5" << "12/05/2004" << 10;
    QTest::newRow("typing into the mask") << "pt_BR" << "__/__/____" << 0 << "0102" << "01/02/____" << 6;
    QTest::newRow("point separator") << "de_DE" << "__.__.____" << 0 << "15122003" << "15.12.2003" << 10;
    QTest::newRow("point separator backspace") << "de_DE" << "15.12.2003" << 3 << "{BS}" << "1_.__.____" << 1;
    QTest::newRow("month first") << "en_US" << "__/__/____" << 0 << "12312000" << "12/31/2000" << 10;
    // clang-format on
}

void TestDateEntry::maskedKeys()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);

    Rig rig(locale);
    dates::DateForm &f = *rig.form;
    // The focus comes before the text, so entering the box, which can fill an empty final box,
    // does not change the row's text.
    f.setFocus(Field::txtData1);
    f.txtData[1].setText(text);
    // -1 selects all ten characters, as entering the box does.
    if (caret < 0)
        f.select(Field::txtData1, 0, 10);
    else
        f.select(Field::txtData1, caret, 0);
    rig.keys(keys);
    QCOMPARE(f.txtData[1].text(), after);
    QCOMPARE(f.txtData[1].selStart(), caretAfter);
    QVERIFY(rig.dialogs.shown.isEmpty());
}

void TestDateEntry::emptiedDateDisablesButtons()
{
    Rig rig(QStringLiteral("pt_BR"));
    dates::DateForm &f = *rig.form;
    // Entering the box selects the whole date, so one backspace clears it to the mask; that
    // empties the weekday label and switches the buttons to period mode.
    rig.keysInto(Field::txtData1, QStringLiteral("{BS}"));
    QCOMPARE(f.txtData[1].text(), QStringLiteral("__/__/____"));
    QCOMPARE(f.lblData[1], QString());
    QCOMPARE(f.cmdEnabled, (std::array<bool, 5>{false, false, false, false, true}));
    // A full date typed into the mask brings the weekday back from the locale and returns to
    // difference mode.
    rig.keys(QStringLiteral("01012025"));
    QCOMPARE(f.lblData[1], QStringLiteral("quarta-feira"));
    QCOMPARE(f.cmdEnabled, (std::array<bool, 5>{true, true, true, true, false}));
}

// An impossible date shows the message, empties the final box or restores today in the initial
// one, and keeps the focus; a day and month alone take today's year (2024), and "05" as a year
// gives 2005.
void TestDateEntry::leavingDateBox_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("keys"); // typed over the whole date
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("message32");
    QTest::addColumn<int>("focus"); // the field that has the focus afterwards
    // clang-format off
    QTest::newRow("impossible final date") << 1 << "31022004" << "__/__/____" << true << int(Field::txtData1);
    QTest::newRow("impossible initial date") << 0 << "31022004" << "15/03/2024" << true << int(Field::txtData0);
    QTest::newRow("untouched mask") << 1 << "{BS}" << "__/__/____" << false << int(Field::txtAnos);
    QTest::newRow("backspace to the start") << 1 << "3{BS}" << "__/__/____" << false << int(Field::txtAnos);
    QTest::newRow("day and month, year completed") << 1 << "{BS}0104" << "01/04/2024" << false << int(Field::txtAnos);
    QTest::newRow("two-digit year") << 1 << "{BS}010405" << "01/04/2005" << false << int(Field::txtAnos);
    QTest::newRow("day only") << 1 << "{BS}01" << "__/__/____" << true << int(Field::txtData1);
    QTest::newRow("initial emptied") << 0 << "{BS}" << "15/03/2024" << false << int(Field::txtAnos);
    // clang-format on
}

void TestDateEntry::leavingDateBox()
{
    QFETCH(int, index);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(bool, message32);
    QFETCH(int, focus);

    Rig rig(QStringLiteral("pt_BR"));
    dates::DateForm &f = *rig.form;
    rig.keysInto(index == 0 ? Field::txtData0 : Field::txtData1, keys);
    // Leaving the box is what validates and completes the typed date.
    f.setFocus(Field::txtAnos);
    QCOMPARE(f.txtData[index].text(), after);
    QCOMPARE(rig.messagesShown(),
             message32 ? QStringList{QStringLiteral("The entered date is incorrect")} : QStringList{});
    QCOMPARE(int(f.focus()), focus);
}

// An empty final box is filled with today only when the initial date differs from today; otherwise
// it shows the mask.
void TestDateEntry::enteringFinalBox_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("final");
    QTest::newRow("initial other than today") << "01/01/2020"
                                              << "15/03/2024";
    QTest::newRow("initial today") << "15/03/2024"
                                   << "__/__/____";
}

void TestDateEntry::enteringFinalBox()
{
    QFETCH(QString, initial);
    QFETCH(QString, final);
    Rig rig(QStringLiteral("pt_BR"));
    dates::DateForm &f = *rig.form;
    f.txtData[0].setText(initial);
    f.txtData[1].setText(QString());
    f.setFocus(Field::txtData1);
    QCOMPARE(f.txtData[1].text(), final);
    QCOMPARE(f.txtData[1].selLength(), 10);
}

void TestDateEntry::typingSwitchesMode()
{
    Rig rig(QStringLiteral("pt_BR"));
    dates::DateForm &f = *rig.form;
    f.txtData[0].setText(QStringLiteral("01/01/2004"));
    f.txtData[1].setText(QStringLiteral("01/01/2005"));
    f.cmdCalcula_Click(0);
    QVERIFY(f.leapLabelsVisible);

    // A digit in a date box empties the period and hides the leap days.
    rig.keysInto(Field::txtData1, QStringLiteral("0"));
    // "0" typed over the selected "01/01/2005" leaves the same date, yet the period boxes and the
    // leap count still empty.
    QCOMPARE(rig.fields(), QStringLiteral("01/01/2005|01/01/2004|||||"));
    QVERIFY(!f.leapLabelsVisible);

    // A key in a period box empties the final date: period mode.
    rig.keysInto(Field::txtMeses, QStringLiteral("3"));
    QCOMPARE(f.txtData[1].text(), QStringLiteral("__/__/____"));
    QCOMPARE(f.lblData[1], QString());
    QCOMPARE(f.cmdEnabled, (std::array<bool, 5>{false, false, false, false, true}));

    // Each period box keeps its length.
    rig.keysInto(Field::txtAnos, QStringLiteral("12345"));
    rig.keysInto(Field::txtMeses, QStringLiteral("123456"));
    rig.keysInto(Field::txtSemanas, QStringLiteral("1234567"));
    rig.keysInto(Field::txtDias, QStringLiteral("123456789{BS}"));
    QCOMPARE(rig.fields(), QStringLiteral("__/__/____|01/01/2004|123|1234|12345|123456|"));
}

// Each paste starts from the result of button 0 over 01/01/2004 to 01/01/2005: one year, one leap
// day. A date replaces the final date and empties the period; a long text fills only the mask's
// ten digit places; a number in a period box empties the final date; "1,2E1" reads as 12.
void TestDateEntry::pastedTexts_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("fields");
    // clang-format off
    QTest::newRow("date over the whole date") << int(Field::txtData1) << "31/12/2005"
        << "31/12/2005|01/01/2004|||||";
    QTest::newRow("letters into a date") << int(Field::txtData1) << "abc\r\x1b"
        << "01/01/2005|01/01/2004|1|0|0|0|1";
    QTest::newRow("long text into a date") << int(Field::txtData1) << "1234567890123"
        << "12/34/5678|01/01/2004|||||";
    QTest::newRow("a count into years") << int(Field::txtAnos) << "12"
        << "__/__/____|01/01/2004|12|0|0|0|1";
    QTest::newRow("an exponent form into years") << int(Field::txtAnos) << "1,2E1"
        << "__/__/____|01/01/2004|12|0|0|0|1";
    // No number: refused whole, the final date kept (typed key by key, these became 1234 and 100).
    QTest::newRow("digits and letters into years") << int(Field::txtAnos) << "1a2b3c4"
        << "01/01/2005|01/01/2004|1|0|0|0|1";
    QTest::newRow("a currency into days") << int(Field::txtDias) << "R$ 10,00"
        << "01/01/2005|01/01/2004|1|0|0|0|1";
    QTest::newRow("nothing typeable into years") << int(Field::txtAnos) << "x\ty"
        << "01/01/2005|01/01/2004|1|0|0|0|1";
    // clang-format on
}

// A paste must never close the window or show a box, whatever it holds.
void TestDateEntry::pastedTexts()
{
    QFETCH(int, field);
    QFETCH(QString, pasted);
    QFETCH(QString, fields);
    Rig rig(QStringLiteral("pt_BR"));
    dates::DateForm &f = *rig.form;
    f.txtData[0].setText(QStringLiteral("01/01/2004"));
    f.txtData[1].setText(QStringLiteral("01/01/2005"));
    f.cmdCalcula_Click(0);
    f.setFocus(Field(field));
    f.paste(pasted);
    QCOMPARE(rig.fields(), fields);
    QCOMPARE(rig.unloads, 0);
    QVERIFY(rig.dialogs.shown.isEmpty());
}

void TestDateEntry::enterMovesOnEscCloses()
{
    Rig rig(QStringLiteral("pt_BR"));
    dates::DateForm &f = *rig.form;
    // In difference mode Enter skips the disabled final-date button and lands on the years box.
    rig.keysInto(Field::txtData1, QStringLiteral("{ENTER}"));
    QCOMPARE(f.focus(), Field::txtAnos); // the final-date button is disabled in difference mode
    // After the backspace empties the final date, the final-date button is enabled, so Enter stops
    // on it.
    rig.keysInto(Field::txtData1, QStringLiteral("{BS}{ENTER}"));
    QCOMPARE(f.focus(), Field::cmdCalcula4);
    rig.keys(QStringLiteral("{ENTER}{ENTER}"));
    QCOMPARE(f.focus(), Field::txtMeses);
    QCOMPARE(f.txtData[1].text(), QStringLiteral("__/__/____")); // Enter is no key for the period
    QCOMPARE(rig.unloads, 0);
    // Esc asks for exactly one unload; Enter never did.
    rig.keys(QStringLiteral("{ESC}"));
    QCOMPARE(rig.unloads, 1);
}

TALLYMOOR_TEST(TestDateEntry)
#include "test_dateentry.moc"
