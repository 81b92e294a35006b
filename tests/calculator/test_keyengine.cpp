/*
 * Drives the calculator's key engine through Rig with typed key strings and checks the printed
 * tape, the display, the pending operator and any message box. sequences runs a table of key
 * strings, built by addRows, once for each locale in calctest::Locales. The other tests cover the
 * letter keys and NumLock, time mode, the full-tape prompt, totals wider than the display, keypad
 * highlighting, Esc and the two-step Delete. Each test starts from a fresh Rig, and expected tape
 * lines are passed with rig.locale to tapeOf.
 */
#include "calculator/tapeformat.h"
#include "rig.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using calctest::forLocale;
using calctest::Rig;
using calctest::tapeOf;

class TestKeyEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sequences_data();
    void sequences();
    void laptopLettersNeedNumLockOff_data();
    void laptopLettersNeedNumLockOff();
    void timeModeIgnoresSeparatorAndPercent_data();
    void timeModeIgnoresSeparatorAndPercent();
    void tapeFullOffer_data();
    void tapeFullOffer();
    void longTotalContinuesWhole_data();
    void longTotalContinuesWhole();
    void keypadShowsKeys();
    void escAsksToClose();
    void deleteClearsEntryThenTape_data();
    void deleteClearsEntryThenTape();

private:
    static void addRows(const char *name, const QString &keys, bool enterAdds, int numberMode,
                        const QStringList &lines, const QString &display, const QString &pending);
};

// Adds one row per locale after checking that every expected tape line is 26 characters wide; a
// line of any other width fails the data function, and the message quotes that line.
void TestKeyEngine::addRows(const char *name, const QString &keys, bool enterAdds, int numberMode,
                            const QStringList &lines, const QString &display, const QString &pending)
{
    for (const QString &loc : calctest::Locales) {
        for (const QString &line : lines)
            QVERIFY2(line.size() == 26, qPrintable(u"expected line not 26 wide: "_s + line));
        QTest::newRow(qPrintable(QString::fromLatin1(name) + u" "_s + loc))
            << loc << keys << enterAdds << numberMode << lines << display << pending;
    }
}

void TestKeyEngine::sequences_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("enterAdds");
    QTest::addColumn<int>("numberMode");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("pending");

    // clang-format off
    addRows("add and total", u"12+3="_s, false, 0, {u"                   12.00 +"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                   15.00 T"_s, u" ========================="_s}, u"15.00"_s, u"+"_s);
    // Pressing the same operator again, or Enter again with enterAdds, enters the last operand
    // once more, so 12 + 12 shows 24.00.
    addRows("same operator twice repeats", u"12++"_s, false, 0, {u"                   12.00 +"_s, u"                   12.00 +"_s}, u"24.00"_s, u"+"_s);
    addRows("enter twice repeats", u"12{ENTER}{ENTER}"_s, true, 0, {u"                   12.00 +"_s, u"                   12.00 +"_s}, u"24.00"_s, u"+"_s);
    addRows("enter gives the result", u"12+3{ENTER}"_s, false, 0, {u"                   12.00 +"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                   15.00 T"_s, u" ========================="_s}, u"15.00"_s, u"+"_s);
    addRows("operator then equals", u"5+="_s, false, 0, {u"                    5.00 ="_s, u" 001                      "_s, u"                    5.00 T"_s, u" ========================="_s}, u"5.00"_s, u"+"_s);
    // A different second operator replaces the last tape line instead of adding one and becomes
    // pending. In the next row the × is applied only when 3 arrives, giving 5 × 3 = 15.
    addRows("operator change", u"5+-"_s, false, 0, {u"                    5.00 -"_s}, u"5.00"_s, u"-"_s);
    addRows("operator change computes later", u"5+*3="_s, false, 0, {u"                    5.00 ×"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                   15.00 T"_s, u" ========================="_s}, u"15.00"_s, u"+"_s);
    addRows("divide", u"7/2="_s, false, 0, {u"                    7.00 ÷"_s, u"                    2.00 ="_s, u" 002                      "_s, u"                    3.50 T"_s, u" ========================="_s}, u"3.50"_s, u"+"_s);
    // A second = prints one more line of = signs and resets the display to 0.00; on a fresh tape a
    // bare = prints only that line.
    addRows("equals twice closes and clears", u"12+3=="_s, false, 0, {u"                   12.00 +"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                   15.00 T"_s, u" ========================="_s, u" ========================="_s}, u"0.00"_s, u"+"_s);
    addRows("equals on a fresh tape closes it", u"="_s, false, 0, {u" ========================="_s}, u"0.00"_s, u"+"_s);
    // A number ended by Enter or =, with no operator before it, totals by itself with a count of
    // 001. This holds on a fresh tape, after a total and after a separator line.
    addRows("number then enter on a fresh tape", u"123{ENTER}"_s, false, 0, {u"                  123.00 ="_s, u" 001                      "_s, u"                  123.00 T"_s, u" ========================="_s}, u"123.00"_s, u"+"_s);
    addRows("number then equals after a total", u"5+3=9="_s, false, 0, {u"                    5.00 +"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                    8.00 T"_s, u" ========================="_s, u"                    9.00 ="_s, u" 001                      "_s, u"                    9.00 T"_s, u" ========================="_s}, u"9.00"_s, u"+"_s);
    addRows("number then equals after a separator", u"5+3==7{ENTER}"_s, false, 0, {u"                    5.00 +"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                    8.00 T"_s, u" ========================="_s, u" ========================="_s, u"                    7.00 ="_s, u" 001                      "_s, u"                    7.00 T"_s, u" ========================="_s}, u"7.00"_s, u"+"_s);
    // A typed 0 followed by = acts like a bare =: it prints a separator line, not a total.
    addRows("typed zero then equals after a total closes", u"5+3=0="_s, false, 0, {u"                    5.00 +"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                    8.00 T"_s, u" ========================="_s, u" ========================="_s}, u"0.00"_s, u"+"_s);
    // After a total an operator continues from it, 15 + 3 = 18, while a digit starts a new
    // calculation.
    addRows("result continues", u"12+3=+3="_s, false, 0, {u"                   12.00 +"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                   15.00 T"_s, u" ========================="_s, u"                   15.00 +"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                   18.00 T"_s, u" ========================="_s}, u"18.00"_s, u"+"_s);
    addRows("digit after a total starts anew", u"12+3=7+"_s, false, 0, {u"                   12.00 +"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                   15.00 T"_s, u" ========================="_s, u"                    7.00 +"_s}, u"7.00"_s, u"+"_s);
    // +, ×, ÷ and % on a zero entry print nothing. The next row's - makes the entry negative
    // instead, shown as -0.00 in mode 0 and as -0. in mode 2.
    addRows("operators on zero write nothing", u"+*/%"_s, false, 0, {}, u"0.00"_s, u"+"_s);
    addRows("minus on zero starts a negative", u"-"_s, false, 0, {}, u"-0.00"_s, u"+"_s);
    addRows("minus on zero in numeral", u"-"_s, false, 2, {}, u"-0."_s, u"+"_s);
    addRows("negative entry", u"-5+"_s, false, 0, {u"                   -5.00 +"_s}, u"-5.00"_s, u"+"_s);
    // % closes the calculation with a total: 200 + 10% = 220 and 200 - 10% = 180, while 200 × 10%
    // and 200 ÷ 10% both total 20. The % line shows the typed 10.
    addRows("percent after plus", u"200+10%"_s, false, 0, {u"                  200.00 +"_s, u"                   10.00 %"_s, u" 002                      "_s, u"                  220.00 T"_s, u" ========================="_s}, u"220.00"_s, u"+"_s);
    addRows("percent after minus", u"200-10%"_s, false, 0, {u"                  200.00 -"_s, u"                   10.00 %"_s, u" 002                      "_s, u"                  180.00 T"_s, u" ========================="_s}, u"180.00"_s, u"+"_s);
    addRows("percent after times", u"200*10%"_s, false, 0, {u"                  200.00 ×"_s, u"                   10.00 %"_s, u" 002                      "_s, u"                   20.00 T"_s, u" ========================="_s}, u"20.00"_s, u"+"_s);
    addRows("percent after divide", u"200/10%"_s, false, 0, {u"                  200.00 ÷"_s, u"                   10.00 %"_s, u" 002                      "_s, u"                   20.00 T"_s, u" ========================="_s}, u"20.00"_s, u"+"_s);
    addRows("percent after enter adds", u"200{ENTER}10%"_s, true, 0, {u"                  200.00 +"_s, u"                   10.00 %"_s, u" 002                      "_s, u"                  220.00 T"_s, u" ========================="_s}, u"220.00"_s, u"+"_s);
    // % with no operand after the operator prints nothing more, and % on a zero total prints
    // nothing at all.
    addRows("percent zero exit", u"5+%"_s, false, 0, {u"                    5.00 +"_s}, u"5.00"_s, u"+"_s);
    addRows("percent on a zero total", u"5%"_s, false, 0, {}, u"0.00"_s, u"+"_s);
    // With enterAdds, - and + only set the sign for the next Enter: 5- Enter prints -5.00 +, and
    // 3-+ Enter prints 3.00 +, leaving -2.00.
    addRows("enter adds: signs only switch", u"5-{ENTER}3-+{ENTER}"_s, true, 0, {u"                   -5.00 +"_s, u"                    3.00 +"_s}, u"-2.00"_s, u"+"_s);
    addRows("enter adds: equals totals", u"5{ENTER}3{ENTER}="_s, true, 0, {u"                    5.00 +"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                    8.00 T"_s, u" ========================="_s}, u"8.00"_s, u"+"_s);
    // NumLock closes the calculation with a total only under enterAdds. Without it the 3 stays in
    // the entry and is never printed.
    addRows("numlock totals in enter adds", u"5{ENTER}3{ENTER}{NUMLOCK}"_s, true, 0, {u"                    5.00 +"_s, u"                    3.00 ="_s, u" 002                      "_s, u"                    8.00 T"_s, u" ========================="_s}, u"8.00"_s, u"+"_s);
    addRows("numlock in result mode", u"5+3{NUMLOCK}"_s, false, 0, {u"                    5.00 +"_s}, u"3.00"_s, u"+"_s);
    // After {DEL}{DEL} has cleared the entry and then the tape, + or Enter enters the last operand
    // again, so the new tape holds a single 5.00 line.
    addRows("last operand survives clearing", u"5+{DEL}{DEL}+"_s, false, 0, {u"                    5.00 +"_s}, u"5.00"_s, u"+"_s);
    addRows("enter after clearing enters it again", u"5{ENTER}{DEL}{DEL}{ENTER}"_s, true, 0, {u"                    5.00 +"_s}, u"5.00"_s, u"+"_s);
    addRows("double quote never accepted", u"5\"+"_s, false, 0, {u"                    5.00 +"_s}, u"5.00"_s, u"+"_s);
    // Letters type digits here: u types 4 and m types 0, so m1 enters 1.
    addRows("laptop letters", u"u+m1+"_s, false, 0, {u"                    4.00 +"_s, u"                    1.00 +"_s}, u"5.00"_s, u"+"_s);
    addRows("grouping", u"1234567+"_s, false, 0, {u"            1,234,567.00 +"_s}, u"1,234,567.00"_s, u"+"_s);
    // The tape keeps the decimals as typed, 1.500, while the display keeps mode 0's two places.
    addRows("typed decimals shown", u"1.500+"_s, false, 0, {u"                   1.500 +"_s}, u"1.50"_s, u"+"_s);
    addRows("numeral format", u"12+3.5="_s, false, 2, {u"                      12 +"_s, u"                     3.5 ="_s, u" 002                      "_s, u"                    15.5 T"_s, u" ========================="_s}, u"15.5"_s, u"+"_s);
    addRows("numeral whole total", u"12+3="_s, false, 2, {u"                      12 +"_s, u"                       3 ="_s, u" 002                      "_s, u"                      15 T"_s, u" ========================="_s}, u"15"_s, u"+"_s);
    // In mode 1 digits count cents: 1234 is 12.34 and 5 is 0.05, totalling 12.39. A typed
    // separator makes 5. a whole 5.00.
    addRows("fixed point", u"1234+5="_s, false, 1, {u"                   12.34 +"_s, u"                    0.05 ="_s, u" 002                      "_s, u"                   12.39 T"_s, u" ========================="_s}, u"12.39"_s, u"+"_s);
    addRows("fixed point with separator", u"5.+"_s, false, 1, {u"                    5.00 +"_s}, u"5.00"_s, u"+"_s);
    addRows("backspace", u"123{BS}+"_s, false, 0, {u"                   12.00 +"_s}, u"12.00"_s, u"+"_s);
    // clang-format on
}

// The enterAdds option and the number mode are set before LimpaTudo and the keys. Besides the
// tape, display and pending operator, no row may show a dialog.
void TestKeyEngine::sequences()
{
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    QFETCH(bool, enterAdds);
    QFETCH(int, numberMode);
    QFETCH(QStringList, lines);
    QFETCH(QString, display);
    QFETCH(QString, pending);

    Rig rig(locale);
    rig.s().options.enterAdds = enterAdds;
    rig.calc->mnuNumeral_Click(numberMode);
    rig.calc->LimpaTudo();
    rig.keys(keys);

    QCOMPARE(rig.tapeBody(), tapeOf(lines, rig.locale));
    QCOMPARE(rig.display(), forLocale(display, rig.locale));
    QCOMPARE(rig.s().pending, pending);
    QCOMPARE(rig.dialogs.shown.size(), 0);
}

// With numLockHeld false the letters give 15, 26 and 340 (j 1, i 5, k 2, o 6, l 3, u 4, m 0, in
// either case). With NumLock held the letters type nothing and the tape stays empty.
void TestKeyEngine::laptopLettersNeedNumLockOff_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("numLockHeld");
    QTest::addColumn<QStringList>("lines");
    for (const QString &loc : calctest::Locales) {
        QTest::newRow(qPrintable(u"numlock off "_s + loc))
            << loc << false
            << QStringList{u"                   15.00 +"_s, u"                   26.00 +"_s,
                           u"                  340.00 +"_s};
        QTest::newRow(qPrintable(u"numlock on "_s + loc)) << loc << true << QStringList{};
    }
}

void TestKeyEngine::laptopLettersNeedNumLockOff()
{
    QFETCH(QString, locale);
    QFETCH(bool, numLockHeld);
    QFETCH(QStringList, lines);
    Rig rig(locale);
    rig.s().options.numLockHeld = numLockHeld;
    rig.keys(u"ji+KO+lUM+"_s);
    QCOMPARE(rig.tapeBody(), tapeOf(lines, rig.locale));
}

// Each row types separators and % among the digits of the first time; the ar_EG row also uses the
// Arabic decimal symbol.
void TestKeyEngine::timeModeIgnoresSeparatorAndPercent_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    for (const QString &loc : calctest::Locales)
        QTest::newRow(qPrintable(loc)) << loc << u"1.3,045%+13000="_s;
    // The locale's own decimal key is a decimal key too.
    QTest::newRow("ar_EG own key") << u"ar_EG"_s << u"1.3\u066B045%+13000="_s;
}

void TestKeyEngine::timeModeIgnoresSeparatorAndPercent()
{
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    Rig rig(locale);
    rig.keys(u"{TIME}"_s);
    // Time mode drops the separators and %, so the digits 13045 make 01:30:45. Adding 13000, which
    // is 01:30:00, totals 03:00:45. The display shows that as 3×3600 + 45 = 10845 seconds, and the
    // clipboard receives the clock text.
    rig.keys(keys);
    // clang-format off
    QCOMPARE(rig.tapeBody(), tapeOf({
        u" ========================="_s, // switching time mode pressed "=" on the header line
        u"                01:30:45 +"_s,
        u"                01:30:00 ="_s,
        u" 002                      "_s,
        u"                03:00:45 T"_s,
        u" ========================="_s}, rig.locale));
    // clang-format on
    QCOMPARE(rig.display(), u"10845"_s);
    QCOMPARE(rig.s().timeDisplay.text(), u"03:00:45"_s);
    QCOMPARE(rig.clipboard.text(), u"03:00:45"_s);
}

void TestKeyEngine::tapeFullOffer_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("cleared");
    for (const QString &loc : calctest::Locales) {
        QTest::newRow(qPrintable(u"yes clears "_s + loc))
            << loc << u"5+3="_s << int(app::MsgResult::Yes) << true << true;
        QTest::newRow(qPrintable(u"no keeps "_s + loc))
            << loc << u"5+3="_s << int(app::MsgResult::No) << true << false;
        QTest::newRow(qPrintable(u"only after equals "_s + loc)) << loc << u"5+3+"_s << -1 << false << false;
    }
}

// Fills the tape past 21000 characters with separator lines after the header, queues the row's
// answer for the next message box, and types the keys. Only the total asks to erase: Yes leaves
// just the header and resets the counter to 000, while No keeps the old text in front of the new
// lines.
void TestKeyEngine::tapeFullOffer()
{
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, cleared);

    Rig rig(locale);
    QString longTape = rig.header;
    while (longTape.size() <= 21000)
        longTape += calculator::SeparatorLine;
    rig.s().tape.setText(longTape);
    // The third row passes -1, so nothing is queued, because it expects no box at all.
    if (answer >= 0)
        rig.dialogs.answers.append(app::MsgResult(answer));
    rig.keys(keys);

    QCOMPARE(rig.dialogs.shown.size(), asked ? 1 : 0);
    if (asked) {
        const auto &box = rig.dialogs.shown.first();
        QCOMPARE(
            box.text,
            u"Calculation list is full.\r\n\r\nDo you want to erase all the calculations on the list?"_s);
        QCOMPARE(box.buttons, app::MsgButtons::YesNo);
        QCOMPARE(box.icon, app::MsgIcon::Question);
        QCOMPARE(box.title, u" Tallymoor"_s);
    }
    if (cleared) {
        QCOMPARE(rig.s().tape.text(), rig.header);
        QCOMPARE(rig.s().counter.text(), u"000"_s);
    } else {
        QVERIFY(rig.s().tape.text().startsWith(longTape));
    }
}

void TestKeyEngine::longTotalContinuesWhole_data()
{
    QTest::addColumn<QString>("locale");
    for (const QString &loc : calctest::Locales)
        QTest::newRow(qPrintable(loc)) << loc;
}

// A total of 22 characters or more shows and prints only its first 22, but goes on whole.
void TestKeyEngine::longTotalContinuesWhole()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    rig.keys(u"123456789012*10000000="_s);
    // 123456789012 × 10000000 = 1,234,567,890,120,000,000.00, which reaches the clipboard whole,
    // while the display keeps only its first 22 characters, ending in a comma.
    QCOMPARE(rig.clipboard.text(), forLocale(u"1,234,567,890,120,000,000.00"_s, rig.locale));
    QCOMPARE(rig.display(), forLocale(u"1,234,567,890,120,000,"_s, rig.locale));
    // A cut total is marked E instead of T on the tape. The following × 2 uses the whole value,
    // giving 2,469,135,780,240,000,000.00 on the clipboard.
    rig.keys(u"*2="_s);
    // clang-format off
    QCOMPARE(rig.tapeBody(), tapeOf({
        u"      123,456,789,012.00 ×"_s,
        u"           10,000,000.00 ="_s,
        u" 002                      "_s,
        u"  1,234,567,890,120,000, E"_s,
        u" ========================="_s,
        u"  1,234,567,890,120,000, ×"_s,
        u"                    2.00 ="_s,
        u" 002                      "_s,
        u"  2,469,135,780,240,000, E"_s,
        u" ========================="_s}, rig.locale));
    // clang-format on
    QCOMPARE(rig.clipboard.text(), forLocale(u"2,469,135,780,240,000,000.00"_s, rig.locale));
}

// typeKey lights the pad key it types, and Form_KeyUp(0) turns the lit keys off. The decimal key
// is the exception: it follows whether the entry holds a separator.
void TestKeyEngine::keypadShowsKeys()
{
    Rig rig(u"en_US"_s);
    using calculator::PadKey;
    rig.calc->typeKey('5');
    QVERIFY(rig.s().keypad.value(PadKey::Num5));
    rig.calc->typeKey('.');
    QVERIFY(rig.s().keypad.value(PadKey::Virgula));
    rig.calc->typeKey('*');
    QVERIFY(rig.s().keypad.value(PadKey::Vezes));
    rig.calc->Form_KeyUp(0);
    QVERIFY(!rig.s().keypad.value(PadKey::Num5));
    QVERIFY(!rig.s().keypad.value(PadKey::Vezes));
    // The operator reset the entry to "0", which holds no separator: the latch is released.
    QVERIFY(!rig.s().keypad.value(PadKey::Virgula));
    // A separator typed into the fresh entry keeps the decimal key lit through the key-up.
    rig.calc->typeKey('.');
    rig.calc->Form_KeyUp(0);
    QVERIFY(rig.s().keypad.value(PadKey::Virgula));
}

void TestKeyEngine::escAsksToClose()
{
    Rig rig(u"pt_BR"_s);
    int closes = 0;
    // The hook counts how often Esc asks to close the window; the entry is left as typed.
    rig.calc->hooks.closeRequested = [&] { ++closes; };
    rig.keys(u"5{ESC}"_s);
    QCOMPARE(closes, 1);
    QCOMPARE(rig.s().entry.text(), u"5"_s);
    // With windowNormal false, Esc no longer asks to close, and neither it nor the {DEL} after it
    // changes the entry.
    rig.s().options.windowNormal = false;
    rig.keys(u"{ESC}{DEL}"_s);
    QCOMPARE(closes, 1);
    QCOMPARE(rig.s().entry.text(), u"5"_s);
}

void TestKeyEngine::deleteClearsEntryThenTape_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("timeMode");
    for (const QString &loc : calctest::Locales) {
        QTest::newRow(qPrintable(u"numbers "_s + loc)) << loc << false;
        QTest::newRow(qPrintable(u"time "_s + loc)) << loc << true;
    }
}

// The first {DEL} clears the entry, the time display and the display but leaves the tape
// untouched. The second resets the tape to the header and the counter to 000. Time mode's seconds
// display is compared unlocalised as 0.
void TestKeyEngine::deleteClearsEntryThenTape()
{
    QFETCH(QString, locale);
    QFETCH(bool, timeMode);
    Rig rig(locale);
    if (timeMode)
        rig.keys(u"{TIME}"_s);
    rig.keys(u"5+7"_s);
    const QString tapeBefore = rig.s().tape.text();
    rig.keys(u"{DEL}"_s);
    QCOMPARE(rig.s().tape.text(), tapeBefore);
    QCOMPARE(rig.s().entry.text(), u"0"_s);
    QCOMPARE(rig.s().timeDisplay.text(), u"00:00:00"_s);
    QCOMPARE(rig.display(), timeMode ? u"0"_s : forLocale(u"0.00"_s, rig.locale));
    rig.keys(u"{DEL}"_s);
    QCOMPARE(rig.s().tape.text(), rig.header);
    QCOMPARE(rig.s().counter.text(), u"000"_s);
}

TALLYMOOR_TEST(TestKeyEngine)
#include "test_keyengine.moc"
