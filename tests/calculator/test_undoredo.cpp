/*
 * Drives the calculator through the rig with key strings, including {UNDO}, {REDO}, {ENTER} and
 * {TIME} tokens. After each step it checks the tape, running total, line counter, display, pending
 * operator and the undo/redo menu states. Every test runs once per locale in calctest::Locales,
 * and expected text goes through forLocale or tapeOf so one set of expectations covers each
 * locale. The cases cover undo stopping at the current block's start, a typed line replacing a
 * redo entry, redo in Enter-adds and time modes, totals over 30 characters, trailing separators,
 * redone failures and undo back to an empty block.
 */
#include "rig.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using calctest::forLocale;
using calctest::Rig;
using calctest::tapeOf;

// Most _data slots just forward to localeRows_data, so those tests get exactly one row per locale
// and only fetch the "locale" column.
class TestUndoRedo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void localeRows_data();
    void undoThenRedo();
    void undoThenRedo_data() { localeRows_data(); }
    void undoStopsAtBlockStart();
    void undoStopsAtBlockStart_data() { localeRows_data(); }
    void typedLineDropsNewestRedo();
    void typedLineDropsNewestRedo_data() { localeRows_data(); }
    void redoInEnterAddsMode();
    void redoInEnterAddsMode_data() { localeRows_data(); }
    void redoTimeLine();
    void redoTimeLine_data() { localeRows_data(); }
    void longTotalsSurviveUndo();
    void longTotalsSurviveUndo_data() { localeRows_data(); }
    void totalLosesTrailingSeparator_data();
    void totalLosesTrailingSeparator();
    void redoGivesBackTheUndoneLine_data();
    void redoGivesBackTheUndoneLine();
    void undoToEmptyShowsZeroAsCleared_data();
    void undoToEmptyShowsZeroAsCleared();
};

// One row per entry of calctest::Locales, named after the locale, with a single "locale" column;
// the forwarding _data slots all reuse it.
void TestUndoRedo::localeRows_data()
{
    QTest::addColumn<QString>("locale");
    for (const QString &loc : calctest::Locales)
        QTest::newRow(qPrintable(loc)) << loc;
}

// 5+7* prints two lines, 5 + and 7 ×, and brings the total to 12. One undo removes the 7 line and
// restores counter 001, total and display 5.00 and the pending +. Redo reapplies it. The closing
// 2= then multiplies the restored 12 by 2, so 24.00 on the clipboard shows the redone state
// carries into later arithmetic.
void TestUndoRedo::undoThenRedo()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    auto &s = rig.s();
    rig.keys(u"5+7*"_s);
    QVERIFY(s.menus.undoEnabled());
    rig.keys(u"{UNDO}"_s);
    QCOMPARE(rig.tapeBody(), tapeOf({u"                    5.00 +"_s}, rig.locale));
    QCOMPARE(s.counter.text(), u"001"_s);
    QCOMPARE(s.total.text(), forLocale(u"5.00"_s, rig.locale));
    QCOMPARE(rig.display(), forLocale(u"5.00"_s, rig.locale));
    QCOMPARE(s.pending, u"+"_s);
    QVERIFY(s.menus.redoEnabled());

    rig.keys(u"{REDO}"_s);
    QCOMPARE(rig.tapeBody(),
             tapeOf({u"                    5.00 +"_s, u"                    7.00 ×"_s}, rig.locale));
    QCOMPARE(s.total.text(), forLocale(u"12.00"_s, rig.locale));
    QCOMPARE(s.counter.text(), u"002"_s);
    // The pending operator keeps the typed key "*", although the tape prints × for it.
    QCOMPARE(s.pending, u"*"_s);
    // Redo is used up after one step, while undo is available again for the redone line.
    QVERIFY(!s.menus.redoEnabled());
    QVERIFY(s.menus.undoEnabled());

    rig.keys(u"2="_s);
    QCOMPARE(rig.clipboard.text(), forLocale(u"24.00"_s, rig.locale));
}

// 1+2= closes a block with its total, then 4+6+ starts a new one with two lines. Two undos empty
// the new block, leaving counter 000. Undo is then disabled, even though UndoTotals still holds
// records of the closed block. A third undo must leave the tape text exactly as it was.
void TestUndoRedo::undoStopsAtBlockStart()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    auto &s = rig.s();
    rig.keys(u"1+2=4+6+"_s);
    rig.keys(u"{UNDO}"_s);
    QVERIFY(s.menus.undoEnabled());
    rig.keys(u"{UNDO}"_s);
    QCOMPARE(s.counter.text(), u"000"_s);
    QVERIFY(!s.menus.undoEnabled());
    QVERIFY(!s.undo.UndoTotals.isEmpty()); // older blocks' records stay, out of reach
    // Snapshot of the tape, so the next undo can be shown to change nothing.
    const QString tape = s.tape.text();
    rig.keys(u"{UNDO}"_s);
    QCOMPARE(s.tape.text(), tape);
    // The tape still ends with the closed block's separator line, so undo never reached into that
    // block.
    QVERIFY(tape.endsWith(u" =========================\r\n"_s));
}

// After 1+2+3+4+, three undos take back 4, then 3, then 2. Typing 9+ takes the place of the last
// undone line, 2, so redo brings back 3 and then 4 in order. The totals run 1+9+3 = 13, then 17,
// after which redo is exhausted.
void TestUndoRedo::typedLineDropsNewestRedo()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    auto &s = rig.s();
    rig.keys(u"1+2+3+4+{UNDO}{UNDO}{UNDO}9+"_s);
    QVERIFY(s.menus.redoEnabled());
    rig.keys(u"{REDO}"_s);
    // clang-format off
    QCOMPARE(rig.tapeBody(), tapeOf({
        u"                    1.00 +"_s,
        u"                    9.00 +"_s,
        u"                    3.00 +"_s}, rig.locale));
    // clang-format on
    QCOMPARE(s.total.text(), forLocale(u"13.00"_s, rig.locale));
    // One redo entry, the 4 line, is still waiting here.
    QVERIFY(s.menus.redoEnabled());
    rig.keys(u"{REDO}"_s);
    QCOMPARE(s.total.text(), forLocale(u"17.00"_s, rig.locale));
    QVERIFY(!s.menus.redoEnabled());
}

// Redo of an added line in Enter-adds mode adds it again ("+" there only sets the sign).
void TestUndoRedo::redoInEnterAddsMode()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    // The option is set directly on the state before any keys, so each ENTER adds its entry and
    // both lines print with +.
    rig.s().options.enterAdds = true;
    rig.keys(u"5{ENTER}7{ENTER}{UNDO}{REDO}"_s);
    QCOMPARE(rig.tapeBody(),
             tapeOf({u"                    5.00 +"_s, u"                    7.00 +"_s}, rig.locale));
    // 12.00 = 5 + 7 shows the redone line was added to the total, not merely written back to the
    // tape.
    QCOMPARE(rig.s().total.text(), forLocale(u"12.00"_s, rig.locale));
}

// In time mode, 13000 and 3000 print as 01:30:00 and 00:30:00. Undo removes the second line and
// leaves 01:30:00 on the time display. After redo and =, the block shows counter 002, and the
// total 02:00:00 shows the redone half hour counted once. The expected tape has the block between
// two separator lines.
void TestUndoRedo::redoTimeLine()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    rig.keys(u"{TIME}13000+3000+{UNDO}"_s);
    QCOMPARE(rig.s().timeDisplay.text(), u"01:30:00"_s);
    rig.keys(u"{REDO}="_s);
    // clang-format off
    QCOMPARE(rig.tapeBody(), tapeOf({
        u" ========================="_s,
        u"                01:30:00 +"_s,
        u"                00:30:00 ="_s,
        u" 002                      "_s,
        u"                02:00:00 T"_s,
        u" ========================="_s}, rig.locale));
    // clang-format on
}

// The repeated * keys grow the running total beyond 30 characters, as the check below asserts.
// Undoing the 5+ that follows must give back that exact total text.
void TestUndoRedo::longTotalsSurviveUndo()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    // A running total of 40 characters, longer than the original's 30-column records.
    rig.keys(u"999999999999***+"_s);
    const QString before = rig.s().total.text();
    QVERIFY(before.size() > 30);
    rig.keys(u"5+{UNDO}"_s);
    QCOMPARE(rig.s().total.text(), before);
    // The display shows only the total's leftmost 22 characters, so a long total keeps its leading
    // digits there.
    QCOMPARE(rig.display(), before.left(22));
}

// Each row holds the keys and the expected total after format 2 is chosen. A whole non-zero total
// drops its trailing separator (1234+ gives 1,234). A zero total keeps it (0.). Decimals are shown
// (1.5). In time mode, 5+ keeps it (5.).
void TestUndoRedo::totalLosesTrailingSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("timeMode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("total");
    for (const QString &loc : calctest::Locales) {
        QTest::newRow(qPrintable(u"whole number "_s + loc)) << loc << false << u"1234+"_s << u"1,234"_s;
        QTest::newRow(qPrintable(u"zero keeps it "_s + loc)) << loc << false << u"5-5+"_s << u"0."_s;
        QTest::newRow(qPrintable(u"decimals "_s + loc)) << loc << false << u"1.5+"_s << u"1.5"_s;
        QTest::newRow(qPrintable(u"time mode keeps it "_s + loc)) << loc << true << u"5+"_s << u"5."_s;
    }
}

void TestUndoRedo::totalLosesTrailingSeparator()
{
    QFETCH(QString, locale);
    QFETCH(bool, timeMode);
    QFETCH(QString, keys);
    QFETCH(QString, total);
    Rig rig(locale);
    // Picks format 2 through the menu handler before any key, so every row is read in that format.
    rig.calc->mnuNumeral_Click(2);
    // Time mode must be on before the number keys, so 5 is taken as a time.
    if (timeMode)
        rig.keys(u"{TIME}"_s);
    rig.keys(keys);
    QCOMPARE(rig.s().total.text(), forLocale(total, rig.locale));
}

// Columns are the keys typed, the expected tape body and the number of message boxes shown. In
// 1/0+, the second line fails and prints with a leading ! and 0.00; undo then redo computes it
// again, so the same box appears a second time. In the overflow row, 99,999,999,999 is entered as
// a factor 29 times and the last one is marked. A zero factor raises no box.
void TestUndoRedo::redoGivesBackTheUndoneLine_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("boxes");
    // One printed line of the repeated overflow factor, 26 characters wide like every tape line
    // here.
    const QString big = u"       99,999,999,999.00 ×"_s;
    for (const QString &loc : calctest::Locales) {
        const auto row = [&loc](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QString::fromLatin1(name) + u' ' + loc));
        };
        // The marked line comes back marked, and its failure is told again.
        row("division by zero") << loc << u"1/0+{UNDO}{REDO}"_s
                                << QStringList{u"                    1.00 ÷"_s,
                                               u"!                   0.00 +"_s}
                                << 2;
        // Typing 5= after the redone failure goes on in the same block. The counter reads 003, and
        // the total 6.00 is 1 + 0 + 5, so the marked line counts as zero.
        row("then the block goes on")
            << loc << u"1/0+{UNDO}{REDO}5="_s
            << QStringList{u"                    1.00 ÷"_s, u"!                   0.00 +"_s,
                           u"                    5.00 ="_s, u" 003                      "_s,
                           u"                    6.00 T"_s, u" ========================="_s}
            << 2;
        // 28 unmarked factor lines, then the marked 29th, on which the product overflows.
        QStringList overflow(28, big);
        overflow.append(u"!      99,999,999,999.00 ×"_s);
        // QString(29, '*') presses * 29 times on the same entry before undo and redo.
        row("overflow") << loc << u"99999999999"_s + QString(29, u'*') + u"{UNDO}{REDO}"_s << overflow << 2;
        // A typed zero factor is a line of its own too.
        row("zero factor") << loc << u"5*0+{UNDO}{REDO}="_s
                           << QStringList{u"                    5.00 ×"_s, u"                    0.00 ="_s,
                                          u" 002                      "_s, u"                    0.00 T"_s,
                                          u" ========================="_s}
                           << 0;
    }
}

// Redo writes the undone line again and computes it anew, whatever its value.
void TestUndoRedo::redoGivesBackTheUndoneLine()
{
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    QFETCH(QStringList, lines);
    QFETCH(int, boxes);
    Rig rig(locale);
    rig.keys(keys);
    QCOMPARE(rig.tapeBody(), tapeOf(lines, rig.locale));
    // Two boxes: one when the line first failed, one more when redo computed it again.
    QCOMPARE(rig.dialogs.shown.size(), boxes);
    // With more than one box, the first and last must carry the same text, so redo reports the
    // very same failure.
    if (boxes > 1)
        QCOMPARE(rig.dialogs.shown.last().text, rig.dialogs.shown.first().text);
}

// Each row gives a format index, keys that undo back to the current block's start, and the display
// expected then. Formats 0 and 1 show 0.00, and format 2 shows 0. The rows after 1+2= check that
// the closed block's total, 3, does not come back on the display.
void TestUndoRedo::undoToEmptyShowsZeroAsCleared_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    for (const QString &loc : calctest::Locales) {
        const auto row = [&loc](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QString::fromLatin1(name) + u' ' + loc));
        };
        row("fresh") << loc << 0 << u"5+{UNDO}"_s << u"0.00"_s;
        row("after a total") << loc << 0 << u"1+2=5+{UNDO}"_s << u"0.00"_s;
        row("after a total, two lines") << loc << 1 << u"1+2=5+6+{UNDO}{UNDO}"_s << u"0.00"_s;
        row("numeral, after a total") << loc << 2 << u"1+2=5+{UNDO}"_s << u"0"_s;
    }
}

// Undone to the block's start, the display shows zero as a cleared calculator does.
void TestUndoRedo::undoToEmptyShowsZeroAsCleared()
{
    QFETCH(QString, locale);
    QFETCH(int, format);
    QFETCH(QString, keys);
    QFETCH(QString, display);
    Rig rig(locale);
    // The format is chosen before any key, so the zero is shown in it.
    rig.calc->mnuNumeral_Click(format);
    rig.keys(keys);
    // 000 confirms the undos reached the block's start before the display is read.
    QCOMPARE(rig.s().counter.text(), u"000"_s);
    QCOMPARE(rig.display(), forLocale(display, rig.locale));
}

// Registers TestUndoRedo through the macro from support/testregistry.h.
TALLYMOOR_TEST(TestUndoRedo)
#include "test_undoredo.moc"
