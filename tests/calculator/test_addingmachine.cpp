/*
 * Exercises the calculator's adding-machine engine through Rig key sequences. Most tests run once
 * per locale, and expected figures are written the en_US way and converted with forLocale or
 * tapeOf. The checks cover where a block's total goes when it closes, and how a failed division or
 * overflow is marked on the tape and reported in one box. They also cover full-length huge totals
 * and time totals, a tape edited while unlocked, and a hidden window that does not count items.
 * The rest follow the 1000th item's counter, the caret and reselection, and the incremental edits
 * the tape reports to its view.
 */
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
    // One row per locale in calctest::Locales, shared by the _data slots that need only the
    // locale.
    void localeRows_data();
    void totalGoesToClipboardAndDisplay();
    void totalGoesToClipboardAndDisplay_data() { localeRows_data(); }
    void columnProductsReplaceTheTotal();
    void columnProductsReplaceTheTotal_data() { localeRows_data(); }
    void failedArithmeticKeepsTheTotal_data();
    void failedArithmeticKeepsTheTotal();
    void failedStepIsMarkedAndTold_data();
    void failedStepIsMarkedAndTold();
    void hugeTotalIsWrittenOut();
    void hugeTotalIsWrittenOut_data() { localeRows_data(); }
    void timeTotal();
    void timeTotal_data() { localeRows_data(); }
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
    // 1234.5 + 0.25 = 1,234.75; closing the block with "=" resets the counter and running total,
    // while the pending operator stays "+".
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
    // Set between the keys so that "=" finds column products waiting: they replace the total on
    // the clipboard and are cleared, while the display still shows 6 + 8.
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
        // Overflow rows: 1e300 × 1e12 = 1e312 and -1.7e308 - 1.7e308 = -3.4e308, both beyond the
        // largest double of about 1.8e308.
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
    // Formatted with the calculator's own NumberFormat so the engine reads back the same values.
    const QString totalText = platform::formatNumber(total, pattern, rig.locale);
    s.entry.setText(u"5"_s); // a non-zero entry makes the line count
    s.display.setText(platform::formatNumber(operand, pattern, rig.locale));
    s.total.setText(totalText);
    s.pending = op;
    // Appending the number line runs the pending operation against the total; the total text must
    // be unchanged while the counter still advances to 001.
    s.tape.append(calculator::numberLine(s.display.shown(), u"+"_s));
    QCOMPARE(s.total.text(), totalText);
    QCOMPARE(s.counter.text(), u"001"_s);
}

void TestAddingMachine::failedStepIsMarkedAndTold_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("ui");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("box");

    const QString byZero =
        u"Division by zero!\r\n\r\nThe line marked \"!\" on the calculation list was not calculated; the total stays as it was."_s;
    const QString tooLarge =
        u"Result too large!\r\n\r\nThe line marked \"!\" on the calculation list was not calculated; the total stays as it was."_s;
    const QString sep = u" ========================="_s;
    // clang-format off
    for (const QString &loc : calctest::Locales) {
        const auto row = [&loc](const char *name) -> QTestData & { return QTest::newRow(qPrintable(QString::fromLatin1(name) + u' ' + loc)); };
        // A failed line is marked "!" in the first column, the closing total reads ERROR, and
        // nothing goes to the clipboard.
        row("divided by zero, then total") << loc << int(app::English) << u"1/0="_s
            << QStringList{u"                    1.00 ÷"_s, u"!                   0.00 ="_s, u" 002                      "_s, u"!                  ERROR T"_s, sep}
            << u"ERROR"_s << QString() << byZero;
        row("a typed zero that shows") << loc << int(app::English) << u"1/00="_s
            << QStringList{u"                    1.00 ÷"_s, u"!                   0.00 ="_s, u" 002                      "_s, u"!                  ERROR T"_s, sep}
            << u"ERROR"_s << QString() << byZero;
        // A failed step does not end the block: the total stays 1, then + 5 gives 6.00, which is
        // also copied.
        row("the block goes on") << loc << int(app::English) << u"1/0+5="_s
            << QStringList{u"                    1.00 ÷"_s, u"!                   0.00 +"_s, u"                    5.00 ="_s, u" 003                      "_s, u"                    6.00 T"_s, sep}
            << u"6.00"_s << u"6.00"_s << byZero;
        // With no operand after "/", there is no division: the line closes as "1.00 =" with one
        // item and no box.
        row("no operand is no division") << loc << int(app::English) << u"1/="_s
            << QStringList{u"                    1.00 ="_s, u" 001                      "_s, u"                    1.00 T"_s, sep}
            << u"1.00"_s << u"1.00"_s << QString();
        // Multiplying by zero is a valid step and gives 0.00 with no box.
        row("a typed zero factor") << loc << int(app::English) << u"1*0="_s
            << QStringList{u"                    1.00 ×"_s, u"                    0.00 ="_s, u" 002                      "_s, u"                    0.00 T"_s, sep}
            << u"0.00"_s << u"0.00"_s << QString();
        // The ERROR on the display is not taken as the next block's first number; 5 + 2 gives
        // 7.00.
        row("the failure word is no operand") << loc << int(app::English) << u"1/0=5+2="_s
            << QStringList{u"                    1.00 ÷"_s, u"!                   0.00 ="_s, u" 002                      "_s, u"!                  ERROR T"_s, sep,
                           u"                    5.00 +"_s, u"                    2.00 ="_s, u" 002                      "_s, u"                    7.00 T"_s, sep}
            << u"7.00"_s << u"7.00"_s << byZero;
        // Whatever closes the block, a failed closing line gives no figure.
        row("failed line closed by equals") << loc << int(app::English) << u"1/0+="_s
            << QStringList{u"                    1.00 ÷"_s, u"!                   0.00 ="_s, u" 002                      "_s, u"!                  ERROR T"_s, sep}
            << u"ERROR"_s << QString() << byZero;
        row("same operator after a typed zero") << loc << int(app::English) << u"1/0/="_s
            << QStringList{u"                    1.00 ÷"_s, u"!                   0.00 ="_s, u" 002                      "_s, u"!                  ERROR T"_s, sep}
            << u"ERROR"_s << QString() << byZero;
        row("failed line closed by time mode") << loc << int(app::English) << u"1/0*{TIME}"_s
            << QStringList{u"                    1.00 ÷"_s, u"!                   0.00 ="_s, u" 002                      "_s, u"!                  ERROR T"_s, sep}
            << u"0.00"_s << QString() << byZero;
        {
            // The factor repeats 29 times: 99,999,999,999 to the 28th power is about 1e308 and
            // still fits a double, but the 29th factor gives about 1e319, so only the last line
            // fails.
            QStringList lines(28, u"       99,999,999,999.00 ×"_s);
            lines << u"!      99,999,999,999.00 ="_s << u" 029                      "_s << u"!                  ERROR T"_s << sep;
            row("overflow closed by equals") << loc << int(app::English) << u"99999999999"_s + QString(29, u'*') + u"="_s
                << lines << u"ERROR"_s << QString() << tooLarge;
        }
        // Undo takes away the failed line, but its box has already been shown.
        row("undo removes the failed line") << loc << int(app::English) << u"1/0+{UNDO}"_s
            << QStringList{u"                    1.00 ÷"_s}
            << u"1.00"_s << QString() << byZero;
        // Time mode refuses seconds whose "hh:mm:ss" would no longer fit a tape line.
        row("time overflow") << loc << int(app::English) << u"{TIME}999999999999*999999999999="_s
            << QStringList{sep, u"          99999999:99:99 ×"_s, u"!         99999999:99:99 ="_s, u" 002                      "_s, u"!                  ERROR T"_s, sep}
            << u"ERROR"_s << QString() << tooLarge;
    }
    // A Portuguese interface writes ERRO and a Portuguese box, with the numbers in pt_BR symbols.
    QTest::newRow("in Portuguese") << u"pt_BR"_s << int(app::Portuguese) << u"1/0="_s
        << QStringList{u"                    1.00 ÷"_s, u"!                   0.00 ="_s, u" 002                      "_s, u"!                   ERRO T"_s, sep}
        << u"ERRO"_s << QString()
        << u"Divisão por zero!\r\n\r\nA linha marcada com \"!\" na lista dos cálculos não foi calculada; o total continua como estava."_s;
    // clang-format on
}

// A step the running total cannot take (a division by zero, an overflow) is told at once and
// marked on the tape; the total stays as it was, and when the step closes the block no figure
// passes as its result.
void TestAddingMachine::failedStepIsMarkedAndTold()
{
    QFETCH(QString, locale);
    QFETCH(int, ui);
    QFETCH(QString, keys);
    QFETCH(QStringList, lines);
    QFETCH(QString, display);
    QFETCH(QString, clipboard);
    QFETCH(QString, box);
    Rig rig(locale, ui);
    rig.keys(keys);
    // The whole tape after the header is compared, so every mark, counter and separator line
    // counts.
    QCOMPARE(rig.tapeBody(), tapeOf(lines, rig.locale));
    QCOMPARE(rig.display(), forLocale(display, rig.locale));
    QCOMPARE(rig.clipboard.text(), forLocale(clipboard, rig.locale));
    // Exactly one box for a failing row and none otherwise.
    QCOMPARE(rig.dialogs.shown.size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty()) {
        QCOMPARE(rig.dialogs.shown[0].text, box);
        QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Critical);
        QCOMPARE(rig.dialogs.shown[0].buttons, app::MsgButtons::Ok);
        QCOMPARE(rig.dialogs.shown[0].title, u" Tallymoor"_s);
    }
}

void TestAddingMachine::hugeTotalIsWrittenOut()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    // 999,999,999,999 multiplied in 25 times is about 1e300, which must be written out digit by
    // digit: over 300 characters with no exponent or sign, only digits and the locale's two
    // symbols.
    rig.keys(u"999999999999"_s + QString(24, u'*') + u"="_s);
    const QString clip = rig.clipboard.text();
    QVERIFY(clip.size() > 300);
    for (QChar ch : clip)
        QVERIFY2(ch.isDigit() || ch == rig.locale.decimal.front() || ch == rig.locale.group.front(),
                 qPrintable(clip));
    // The block is closed, so the tape ends with a separator line.
    QVERIFY(rig.s().tape.text().endsWith(calculator::SeparatorLine));
}

void TestAddingMachine::timeTotal()
{
    QFETCH(QString, locale);
    Rig rig(locale);
    // In time mode 13000 is read as 1 h 30 min 00 s: the clipboard and the time display show
    // 01:30:00, while the display holds 5400 seconds.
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

void TestAddingMachine::unlockedTapeIsIgnored()
{
    Rig rig(u"pt_BR"_s);
    rig.keys(u"5+7"_s);
    auto &s = rig.s();
    // While the tape is unlocked, appended text is not a calculation: counter, total and colour
    // stay as "5+" and the black setting left them.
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
    // With the window hidden the sums are still made (5 + 7 = 12.00), but no item is counted and
    // no undo step is kept.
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
    // Each further "+" adds the 1 again, so 1 + 999 repeats gives 1000 items and a total of
    // 1,000.00.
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
    // The caret sits just before the CR LF closing the last tape line.
    QCOMPARE(s.tape.selStart(), s.tape.length() - 2);
    // Tape lines are 26 characters and "12.00 +" takes the last 7, so the number starts 19
    // characters into the first line after the header.
    const int numberAt = int(rig.header.size()) + 19; // where "12.00" starts
    s.vars.ReselectPos = numberAt;
    rig.keys(u"3+"_s);
    // A set ReselectPos makes the next line reselect from there; the position is then cleared to
    // 0.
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
    // Changing "+" to "-" removes the last four characters " +\r\n" and appends " -\r\n"; no full
    // reset is ever sent.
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
