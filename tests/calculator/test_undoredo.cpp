#include "rig.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using calctest::forLocale;
using calctest::Rig;
using calctest::tapeOf;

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
};

void TestUndoRedo::localeRows_data()
{
    QTest::addColumn<QString>("locale");
    for (const QString &loc : calctest::Locales)
        QTest::newRow(qPrintable(loc)) << loc;
}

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
    QCOMPARE(s.pending, u"*"_s);
    QVERIFY(!s.menus.redoEnabled());
    QVERIFY(s.menus.undoEnabled());

    rig.keys(u"2="_s);
    QCOMPARE(rig.clipboard.text(), forLocale(u"24.00"_s, rig.locale));
}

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
    const QString tape = s.tape.text();
    rig.keys(u"{UNDO}"_s);
    QCOMPARE(s.tape.text(), tape);
    QVERIFY(tape.endsWith(u" =========================\r\n"_s));
}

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
    rig.s().options.enterAdds = true;
    rig.keys(u"5{ENTER}7{ENTER}{UNDO}{REDO}"_s);
    QCOMPARE(rig.tapeBody(),
             tapeOf({u"                    5.00 +"_s, u"                    7.00 +"_s}, rig.locale));
    QCOMPARE(rig.s().total.text(), forLocale(u"12.00"_s, rig.locale));
}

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
    QCOMPARE(rig.display(), before.left(22));
}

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
    rig.calc->mnuNumeral_Click(2);
    if (timeMode)
        rig.keys(u"{TIME}"_s);
    rig.keys(keys);
    QCOMPARE(rig.s().total.text(), forLocale(total, rig.locale));
}

TALLYMOOR_TEST(TestUndoRedo)
#include "test_undoredo.moc"
