#include "calculator/tapeformat.h"
#include "platform/numbers.h"
#include "rig.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using calctest::forLocale;
using calctest::Rig;
using calctest::tapeOf;

class TestAddingMachine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void localeRows_data();
    void totalGoesToClipboardAndDisplay();
    void totalGoesToClipboardAndDisplay_data() { localeRows_data(); }
    void columnProductsReplaceTheTotal();
    void columnProductsReplaceTheTotal_data() { localeRows_data(); }
    void failedArithmeticKeepsTheTotal_data();
    void failedArithmeticKeepsTheTotal();
    void repeatedSquaringStopsBeforeOverflow();
    void repeatedSquaringStopsBeforeOverflow_data() { localeRows_data(); }
    void timeTotal();
    void timeTotal_data() { localeRows_data(); }
    void timeOverflowKeepsTheTotal();
    void timeOverflowKeepsTheTotal_data() { localeRows_data(); }
    void unlockedTapeIsIgnored();
    void hiddenWindowComputesWithoutCounting();
    void thousandthItem();
    void caretAndReselection();
    void viewGetsOnlyNewText();
};

void TestAddingMachine::localeRows_data()
{
    QTest::addColumn<QString>("locale");
    for (const QString &loc : calctest::Locales)
        QTest::newRow(qPrintable(loc)) << loc;
}

void TestAddingMachine::totalGoesToClipboardAndDisplay()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    rig.keys(u"1234.5+0.25="_s);
    const QString total = forLocale(u"1,234.75"_s, rig.locale);
    QCOMPARE(rig.clipboard.text(), total);
    QCOMPARE(rig.s().vars.LastClipText, total);
    QCOMPARE(rig.display(), total);
    QCOMPARE(rig.s().counter.text(), u"000"_s);
    QCOMPARE(rig.s().total.text(), u"0"_s);
    QCOMPARE(rig.s().pending, u"+"_s);
    QCOMPARE(rig.s().tape.foreColour.value(), calculator::ColourBlue);
}

void TestAddingMachine::columnProductsReplaceTheTotal()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    rig.keys(u"6+8"_s);
    rig.s().vars.ColumnProducts = u"6\r\n8\r\n"_s;
    rig.keys(u"="_s);
    QCOMPARE(rig.clipboard.text(), u"6\r\n8\r\n"_s);
    QCOMPARE(rig.s().vars.LastClipText, u"6\r\n8\r\n"_s);
    QVERIFY(rig.s().vars.ColumnProducts.isEmpty());
    QCOMPARE(rig.display(), forLocale(u"14.00"_s, rig.locale));
}

void TestAddingMachine::failedArithmeticKeepsTheTotal_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("operand");
    for (const QString &loc : calctest::Locales) {
        QTest::newRow(qPrintable(u"division by zero "_s + loc)) << loc << u"/"_s << 8.0 << 0.0;
        QTest::newRow(qPrintable(u"zero by zero "_s + loc)) << loc << u"/"_s << 0.0 << 0.0;
        QTest::newRow(qPrintable(u"overflow "_s + loc)) << loc << u"*"_s << 1e300 << 1e12;
        QTest::newRow(qPrintable(u"negative overflow "_s + loc)) << loc << u"-"_s << -1.7e308 << 1.7e308;
    }
}

// A line whose arithmetic fails (the original's run-time error) leaves the running total alone.
void TestAddingMachine::failedArithmeticKeepsTheTotal()
{
    QFETCH(QString, locale);
    QFETCH(QString, op);
    QFETCH(double, total);
    QFETCH(double, operand);
    Rig rig(locale);
    auto &s = rig.s();
    const QString pattern = s.vars.NumberFormat;
    const QString totalText = platform::formatNumber(total, pattern, rig.locale);
    s.entry.setText(u"5"_s); // a non-zero entry makes the line count
    s.display.setText(platform::formatNumber(operand, pattern, rig.locale));
    s.total.setText(totalText);
    s.pending = op;
    s.tape.append(calculator::numberLine(s.display.shown(), u"+"_s));
    QCOMPARE(s.total.text(), totalText);
    QCOMPARE(s.counter.text(), u"001"_s);
}

void TestAddingMachine::repeatedSquaringStopsBeforeOverflow()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    rig.keys(u"999999999999"_s + QString(40, u'*') + u"="_s);
    const QString clip = rig.clipboard.text();
    QVERIFY(clip.size() > 300);
    for (QChar ch : clip)
        QVERIFY2(ch.isDigit() || ch == rig.locale.decimal.front() || ch == rig.locale.group.front(),
                 qPrintable(clip));
    QVERIFY(rig.s().tape.text().endsWith(calculator::SeparatorLine));
}

void TestAddingMachine::timeTotal()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    rig.keys(u"{TIME}13000+="_s);
    // clang-format off
    QCOMPARE(rig.tapeBody(), tapeOf({
        u" ========================="_s,
        u"                01:30:00 ="_s,
        u" 001                      "_s,
        u"                01:30:00 T"_s,
        u" ========================="_s}, rig.locale));
    // clang-format on
    QCOMPARE(rig.clipboard.text(), u"01:30:00"_s);
    QCOMPARE(rig.s().timeDisplay.text(), u"01:30:00"_s);
    QCOMPARE(rig.display(), u"5400"_s);
}

// Time mode refuses seconds whose "hh:mm:ss" would no longer fit a tape line.
void TestAddingMachine::timeOverflowKeepsTheTotal()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    rig.keys(u"{TIME}999999999999*999999999999="_s);
    // clang-format off
    QCOMPARE(rig.tapeBody(), tapeOf({
        u" ========================="_s,
        u"          99999999:99:99 ×"_s,
        u"          99999999:99:99 ="_s,
        u" 002                      "_s,
        u"         100000000:40:39 T"_s,
        u" ========================="_s}, rig.locale));
    // clang-format on
}

void TestAddingMachine::unlockedTapeIsIgnored()
{
    Rig rig(u"pt_BR"_s);
    rig.keys(u"5+7"_s);
    auto &s = rig.s();
    s.tape.setLocked(false);
    s.tape.foreColour.setValue(calculator::ColourBlack);
    s.tape.append(u" Rent "_s);
    QCOMPARE(s.counter.text(), u"001"_s);
    QCOMPARE(s.total.text(), u"5,00"_s);
    QCOMPARE(s.tape.foreColour.value(), calculator::ColourBlack);
}

void TestAddingMachine::hiddenWindowComputesWithoutCounting()
{
    Rig rig(u"en_US"_s);
    rig.s().options.windowVisible = false;
    rig.keys(u"5+7+"_s);
    QCOMPARE(rig.s().counter.text(), u"000"_s);
    QCOMPARE(rig.s().total.text(), u"12.00"_s);
    QVERIFY(rig.s().undo.UndoTotals.isEmpty());
    QVERIFY(!rig.s().menus.undoEnabled());
}

void TestAddingMachine::thousandthItem()
{
    Rig rig(u"en_US"_s);
    rig.keys(u"1"_s + QString(1000, u'+') + u"="_s);
    // The counter line of the 1000th item is one character longer than a tape line.
    QVERIFY(rig.s().tape.text().endsWith(u" 1000                      \r\n"
                                         "                1,000.00 T\r\n"_s +
                                         calculator::SeparatorLine));
}

void TestAddingMachine::caretAndReselection()
{
    Rig rig(u"en_US"_s);
    rig.keys(u"12+"_s);
    auto &s = rig.s();
    QCOMPARE(s.tape.selStart(), s.tape.length() - 2);
    const int numberAt = int(rig.header.size()) + 19; // where "12.00" starts
    s.vars.ReselectPos = numberAt;
    rig.keys(u"3+"_s);
    QCOMPARE(s.tape.selStart(), numberAt);
    QCOMPARE(s.tape.selLength(), 8); // "12.00 +" and its CR
    QCOMPARE(s.vars.ReselectPos, 0);
}

void TestAddingMachine::viewGetsOnlyNewText()
{
    Rig rig(u"en_US"_s);
    QStringList edits;
    rig.s().tape.endEdited.connect(
        [&](qsizetype removed, const QString &added) { edits << QString::number(removed) + u":"_s + added; });
    int resets = 0;
    rig.s().tape.reset.connect([&] { ++resets; });
    rig.keys(u"5+-3="_s);
    // clang-format off
    QCOMPARE(edits, (QStringList{
        u"0:                    5.00 +\r\n"_s,
        u"4: -\r\n"_s,
        u"0:                    3.00 =\r\n"_s,
        u"0: 002                      \r\n                    2.00 T\r\n =========================\r\n"_s}));
    // clang-format on
    QCOMPARE(resets, 0);
}

TALLYMOOR_TEST(TestAddingMachine)
#include "test_addingmachine.moc"
