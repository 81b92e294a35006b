/*
 * Tests drive a ClipboardMonitor over a tapetest::Fixture. Most cases put text on the fixture's
 * clipboard and call Timer1_Timer as a timer tick would. They then compare the tape body, the
 * clipboard text, the boxes shown and the calculator's state with what the monitor should have
 * done. The helpers in the first anonymous namespace build expected tape lines in the same
 * 24-column layout, and tapeNumbers reads lines back into numbers. Each data-driven case pairs a
 * _data slot, usually one row per locale, with a slot that fetches the columns and replays them.
 * TestCopiedAmount calls calculator::copiedAmount directly on single amounts and on the currency
 * texts of the locale data.
 */
#include "calculator/clipboardmonitor.h"
#include "calculator/copiedamount.h"
#include "calculator/tapeedit.h"
#include "platform/numbers.h"
#include "support/testregistry.h"
#include "tapecmdfixture.h"

#include <QtTest>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;
using calculator::ClipboardMonitor;
using tapetest::Fixture;

namespace
{

// A tape line: the value right-aligned in 24 columns, a blank, the symbol.
QString line(const QString &value, const QString &symbol)
{
    // rightJustified does not cut a value longer than 24 characters. For "12.50" the line is 19
    // blanks, "12.50", a blank and "+", so the symbol always starts at column 25, which
    // tapeNumbers relies on.
    return value.rightJustified(24, u' ') + u' ' + symbol;
}
// A counter line as the tape writes it: one blank, the count, then 22 blanks. For "002" that is 26
// characters, the same length as a line with a one-character symbol.
QString counter(const QString &count)
{
    // The count is not padded or cut, so "5000" gives a line one character longer than "002" does.
    return u' ' + count + QString(22, u' ');
}
// The separator line, which closes a sum on the tape; tapeLines writes it for the item "==", and
// columnBeyond32767Characters waits for it at the tape's end.
const QString Separator = u" ========================="_s;

// Tape lines in the locale's symbols, written as "value symbol" (the value in C notation),
// "#count" for a counter line or "==" for the separator: the value as the display shows it.
QString tapeLines(const QStringList &items, const platform::Locale &loc)
{
    // Each item becomes one line followed by CR LF, the last included, so the result compares
    // directly with Fixture::tapeBody.
    QString out;
    for (const QString &item : items) {
        // Counters and separators are checked before values, since neither "==" nor "#002" holds a
        // blank to split on.
        if (item == u"==")
            out += Separator;
        else if (item.startsWith(u'#'))
            out += counter(item.mid(1));
        else {
            // The first blank splits "1234.56 +" into the value "1234.56" and the symbol "+".
            const qsizetype blank = item.indexOf(u' ');
            const QString value =
                platform::formatNumber(item.left(blank).toDouble(), calculator::PatternCurrency, loc);
            // The formatted text is cut to the display's width before it is padded, as a tape line
            // can show no more than that.
            out += line(value.left(calculator::DisplayItem::Width), item.mid(blank + 1));
        }
        out += u"\r\n"_s;
    }
    return out;
}

// Records what the monitor does to its window. Tests set minimised to drive isMinimised;
// captionWrites counts each setCaption and entryFocused counts each focusEntry, so a test can tell
// a rewritten caption from one left as it was.
class FakeWindow : public calculator::MonitorWindow
{
public:
    bool isMinimised() const override { return minimised; }
    QString caption() const override { return m_caption; }
    void setCaption(const QString &caption) override
    {
        m_caption = caption;
        ++captionWrites;
    }
    void focusEntry() override { ++entryFocused; }
    bool minimised = false;
    int captionWrites = 0;
    int entryFocused = 0;

private:
    // The starting caption equals the message box title checked in badColumn, and minimisedCaption
    // expects it unchanged while the window is not minimised.
    QString m_caption = u" Tallymoor"_s;
};

} // namespace

// Each private slot is one QtTest case, and a slot with the _data suffix supplies the rows for the
// case of the same name.
class TestClipboardMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void singleNumber_data();
    void singleNumber();
    void notEntered_data();
    void notEntered();
    void lists_data();
    void lists();
    void amountsAsRead_data();
    void amountsAsRead();
    void wordLines_data();
    void wordLines();
    void tooLongIsRefused_data();
    void tooLongIsRefused();
    void columnBeyond32767Characters();
    void keysWhileAColumnGoesIn_data();
    void keysWhileAColumnGoesIn();
    void badColumn_data();
    void badColumn();
    void noSecondPassWhileBoxOpen();
    void enteredOnceEditEnds();
    void textOnItsWay_data();
    void textOnItsWay();
    void timeEntered_data();
    void timeEntered();
    void timeModeLeavesClipboardAlone_data();
    void timeModeLeavesClipboardAlone();
    void ownTapeSelection();
    void minimisedCaption();
    void copyCommand();
};

// Two rows per locale, one with Enter plain and one with Enter adding, since a copied number
// should go in the same way either way.
void TestClipboardMonitor::singleNumber_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("enterAdds");
    for (const QString &loc : calctest::Locales) {
        QTest::newRow(qPrintable(u"plus "_s + loc)) << loc << false;
        QTest::newRow(qPrintable(u"enter adds "_s + loc)) << loc << true;
    }
}

// A single copied number goes in as an entry with "+", leaves an empty clipboard and is entered
// again only when copied anew.
void TestClipboardMonitor::singleNumber()
{
    QFETCH(QString, locale);
    QFETCH(bool, enterAdds);
    Fixture f(locale);
    f.s().options.enterAdds = enterAdds;
    ClipboardMonitor monitor(*f.calc);

    // f.loc turns the C notation "12.5" into the locale's notation before it is copied.
    f.clipboard.copied(f.loc(u"12.5"_s));
    // One tick enters the number, clears the clipboard and leaves "+" pending for the next entry.
    monitor.Timer1_Timer();
    QCOMPARE(f.tapeBody(), f.lines({line(u"12.50"_s, u"+"_s)}));
    QCOMPARE(f.clipboard.text(), QString());
    QCOMPARE(f.s().pending, u"+"_s);

    // The clipboard is now empty, so a second tick finds nothing new and the tape keeps one line.
    monitor.Timer1_Timer();
    QCOMPARE(f.tapeBody(), f.lines({line(u"12.50"_s, u"+"_s)}));

    // Copied anew: entered again.
    f.clipboard.copied(f.loc(u"12.5"_s));
    // The same text copied again is a new copy: it adds a second 12.50 line and the display shows
    // 12.50 + 12.50 = 25.00.
    monitor.Timer1_Timer();
    QCOMPARE(f.tapeBody(), f.lines({line(u"12.50"_s, u"+"_s), line(u"12.50"_s, u"+"_s)}));
    QCOMPARE(f.display(), f.loc(u"25.00"_s));
    QVERIFY(f.boxes.shown.isEmpty());
    // The entry goes in without the keypad's Mais key being left set in the keypad state.
    QVERIFY(!f.s().keypad.value(calculator::PadKey::Mais));
}

// Each row is a copy the monitor must neither enter nor clear. The setup column prepares the
// condition under which it is ignored; an empty setup means the text alone is to be ignored.
void TestClipboardMonitor::notEntered_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("setup");
    for (const QString &loc : calctest::Locales) {
        const auto row = [&](const char *name, const QString &text, const QString &setup) {
            QTest::newRow(qPrintable(QString::fromLatin1(name) + u' ' + loc)) << loc << text << setup;
        };
        row("own total in another notation", u"1234.5"_s, u"total"_s);
        row("own text", u"Rent 12"_s, u"own"_s);
        row("amount in words", u"(DOZE REAIS)"_s, QString());
        row("empty", QString(), QString());
        row("tape being edited", u"12"_s, u"edit"_s);
        row("monitor off", u"12"_s, u"off"_s);
        row("auxiliary copy", u"12"_s, u"aux"_s);
        row("single zero", u"0"_s, QString());
        row("ends in a letter", u"12 apples"_s, QString());
        row("list of zeros", u"0\r\n0\r\n"_s, QString());
        row("words in parentheses", u"(twelve dollars)"_s, QString());
    }
}

// Whatever the row, two ticks leave the tape at its header, the clipboard as copied and never
// cleared, and no box shown.
void TestClipboardMonitor::notEntered()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, setup);
    Fixture f(locale);
    ClipboardMonitor monitor(*f.calc);
    const QString copied = f.loc(text);
    // "total" notes 1,234.50 as the program's own text while 1234.5 is copied, so the same amount
    // written without groups still counts as the program's own.
    if (setup == u"total")
        f.s().vars.LastClipText = f.loc(u"1,234.50"_s);
    else if (setup == u"own")
        f.s().vars.LastClipText = copied;
    else if (setup == u"edit")
        f.tape().setLocked(false);
    else if (setup == u"off")
        f.s().options.monitor = false;
    else if (setup == u"aux")
        f.s().options.auxiliaryCopy = true;

    f.clipboard.copied(copied);
    // Two ticks rather than one, so a copy left for a later tick would show up too.
    monitor.Timer1_Timer();
    monitor.Timer1_Timer();
    QCOMPARE(f.tape().text(), f.header);
    QCOMPARE(f.clipboard.text(), copied);
    QCOMPARE(f.clipboard.clears, 0);
    QVERIFY(f.boxes.shown.isEmpty());
}

// Rows of several lines or cells. A list closes with "=" on its last entry, a counter line, the
// total marked "T" and a separator, and its total, or for two columns each line's product, is put
// on the clipboard.
void TestClipboardMonitor::lists_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("clipboardAfter");
    for (const QString &loc : calctest::Locales) {
        const auto row = [&](const char *name, const QString &text, const QStringList &lines,
                             const QString &after) {
            QTest::newRow(qPrintable(QString::fromLatin1(name) + u' ' + loc))
                << loc << text << lines << after;
        };
        // "Total" carries no number and adds no line: 1,200.00 + 85.40 gives 1,285.40 over two
        // counted entries.
        row("labelled list", u"Rent 1,200.00\r\nPower 85.40\r\nTotal\r\n"_s,
            {line(u"1,200.00"_s, u"+"_s), line(u"85.40"_s, u"="_s), counter(u"002"_s),
             line(u"1,285.40"_s, u"T"_s), Separator},
            u"1,285.40"_s);
        // Two numbers on a line are multiplied: 2 x 3.50 = 7.00 and 4 x 1.25 = 5.00, total 12.00.
        // The clipboard receives the products, one per line.
        row("two columns multiplied", u"2\t3.50\r\n4\t1.25\r\n"_s,
            {line(u"7.00"_s, u"+"_s), line(u"5.00"_s, u"="_s), counter(u"002"_s), line(u"12.00"_s, u"T"_s),
             Separator},
            u"7.00\r\n5.00\r\n"_s);
        // A line whose first cell is not a number keeps its second cell alone: 6 + 4 = 10, yet
        // only the product 6.00 is put on the clipboard.
        row("first column of words", u"2\t3\r\nabc\t4\r\n"_s,
            {line(u"6.00"_s, u"+"_s), line(u"4.00"_s, u"="_s), counter(u"002"_s), line(u"10.00"_s, u"T"_s),
             Separator},
            u"6.00\r\n"_s);
        row("colon and negative", u"Discount: -12.50"_s,
            {line(u"-12.50"_s, u"="_s), counter(u"001"_s), line(u"-12.50"_s, u"T"_s), Separator},
            u"-12.50"_s);
        // A line of dashes enters nothing and does not repeat 10; "abc" adds nothing either, so
        // the sum has one entry.
        row("dashes do not repeat the line before", u"10\r\n------\r\nabc\r\n"_s,
            {line(u"10.00"_s, u"="_s), counter(u"001"_s), line(u"10.00"_s, u"T"_s), Separator}, u"10.00"_s);
        row("word, tab and number", u"Rent\t12"_s,
            {line(u"12.00"_s, u"="_s), counter(u"001"_s), line(u"12.00"_s, u"T"_s), Separator}, u"12.00"_s);
        // Of several numbers on a line only the last counts, so "Item 3 4.50" enters 4.50.
        row("last of several numbers", u"Item 3 4.50\r\n"_s,
            {line(u"4.50"_s, u"="_s), counter(u"001"_s), line(u"4.50"_s, u"T"_s), Separator}, u"4.50"_s);
        // Other programs end their lines with LF, CR LF or a lone CR: each is a line end.
        const QStringList sum{line(u"1.25"_s, u"+"_s), line(u"2.25"_s, u"="_s), counter(u"002"_s),
                              line(u"3.50"_s, u"T"_s), Separator};
        row("column with LF", u"1.25\n2.25\n"_s, sum, u"3.50"_s);
        row("column with LF, no last line end", u"1.25\n2.25"_s, sum, u"3.50"_s);
        row("column with CR LF", u"1.25\r\n2.25\r\n"_s, sum, u"3.50"_s);
        row("column with lone CR", u"1.25\r2.25\r"_s, sum, u"3.50"_s);
        // Four numbers with three different line ends: 1 + 2 + 3.5 + 4 = 10.50 over four counted
        // entries.
        row("mixed line ends", u"1\r\n2\n3.5\r4"_s,
            {line(u"1.00"_s, u"+"_s), line(u"2.00"_s, u"+"_s), line(u"3.50"_s, u"+"_s),
             line(u"4.00"_s, u"="_s), counter(u"004"_s), line(u"10.50"_s, u"T"_s), Separator},
            u"10.50"_s);
        // Empty lines between values are skipped, so the sum is the same 3.50 as without them.
        row("blank lines with LF", u"\n1.25\n\n2.25\n\n"_s, sum, u"3.50"_s);
        row("labelled list with LF", u"Rent 1,200.00\nPower 85.40\nTotal\n"_s,
            {line(u"1,200.00"_s, u"+"_s), line(u"85.40"_s, u"="_s), counter(u"002"_s),
             line(u"1,285.40"_s, u"T"_s), Separator},
            u"1,285.40"_s);
        row("two columns with LF", u"2\t3.50\n4\t1.25\n"_s,
            {line(u"7.00"_s, u"+"_s), line(u"5.00"_s, u"="_s), counter(u"002"_s), line(u"12.00"_s, u"T"_s),
             Separator},
            u"7.00\r\n5.00\r\n"_s);
        // A single value followed by a line end counts as a single number: entered with "+" and
        // the clipboard emptied, not closed as a list.
        row("one cell with LF", u"12.5\n"_s, {line(u"12.50"_s, u"+"_s)}, QString());
    }
}

// One tick must enter the whole list, since the short rows fit within one tick's share.
void TestClipboardMonitor::lists()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QString, clipboardAfter);
    Fixture f(locale);
    ClipboardMonitor monitor(*f.calc);

    f.clipboard.copied(f.loc(text));
    monitor.Timer1_Timer();
    QCOMPARE(f.tapeBody(), f.lines(lines));
    // clipboardAfter is written in C notation and converted to the locale like the copy.
    QCOMPARE(f.clipboard.text(), f.loc(clipboardAfter));
    // LastClipText matches the clipboard, which is how the next tick knows the total is not a new
    // copy.
    QCOMPARE(f.s().vars.LastClipText, f.clipboard.text());
    QVERIFY(f.boxes.shown.isEmpty());

    // What the total put on the clipboard is the program's own.
    monitor.Timer1_Timer();
    QCOMPARE(f.tapeBody(), f.lines(lines));
}

// Copied amounts as their reader reads them: group symbols, signs, currency symbols, exponents and
// the locale's own blanks and apostrophes. A copy that enters nothing presses no key.
void TestClipboardMonitor::amountsAsRead_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("clipboardAfter");
    // The products of the grouped two-column rows: 1,200 x 3 = 3,600 and 850 x 2 = 1,700, total
    // 5,300 over two entries.
    const QStringList sum{u"3600 +"_s, u"1700 ="_s, u"#002"_s, u"5300 T"_s, u"=="_s};
    // "before" holds keys typed ahead of the copy. With "5+" the copy adds to a running sum, so a
    // list's counter and total include that 5.
    QTest::newRow("grouped amount alone")
        << u"en_US"_s << u"5+"_s << u"2,000.00"_s << QStringList{u"5 +"_s, u"2000 +"_s} << QString();
    QTest::newRow("grouped amount alone pt_BR")
        << u"pt_BR"_s << u"5+"_s << u"1.234,56"_s << QStringList{u"5 +"_s, u"1234.56 +"_s} << QString();
    QTest::newRow("grouped columns multiplied")
        << u"en_US"_s << QString() << u"1,200.00\t3\r\n850.00\t2\r\n"_s << sum
        << u"3,600.00\r\n1,700.00\r\n"_s;
    QTest::newRow("grouped columns multiplied pt_BR")
        << u"pt_BR"_s << QString() << u"1.200,00\t3\n850,00\t2\n"_s << sum << u"3.600,00\r\n1.700,00\r\n"_s;
    QTest::newRow("minus before the currency symbol")
        << u"pt_BR"_s << QString() << u"-R$ 10,00"_s << QStringList{u"-10 +"_s} << QString();
    QTest::newRow("minus before the dollar")
        << u"en_US"_s << QString() << u"-$5.00"_s << QStringList{u"-5 +"_s} << QString();
    QTest::newRow("minus sign") << u"pt_BR"_s << QString() << u"\u22125"_s << QStringList{u"-5 +"_s}
                                << QString();
    QTest::newRow("accounting negative")
        << u"en_US"_s << QString() << u"(1,234.56)"_s << QStringList{u"-1234.56 +"_s} << QString();
    QTest::newRow("accounting negative in a cell")
        << u"en_US"_s << QString() << u"Rent\t(1,234.56)\r\n10\r\n"_s
        << QStringList{u"-1234.56 +"_s, u"10 ="_s, u"#002"_s, u"-1224.56 T"_s, u"=="_s} << u"-1,224.56"_s;
    // A label followed by parentheses is not an accounting negative: nothing is entered and the
    // clipboard keeps the text.
    QTest::newRow("parentheses after a label are a remark")
        << u"en_US"_s << u"5+"_s << u"Invoice (2024)"_s << QStringList{u"5 +"_s} << u"Invoice (2024)"_s;
    QTest::newRow("currency after the amount")
        << u"de_DE"_s << QString() << u"-1.234,50 \u20AC"_s << QStringList{u"-1234.5 +"_s} << QString();
    // Every negative form in one column: 100 - 1,234.56 - 1,234.56 - 5 = -2,374.12.
    QTest::newRow("negatives in a column")
        << u"en_US"_s << QString() << u"100\r\n(1,234.56)\r\n1234.56-\r\nFee -$5.00\r\n"_s
        << QStringList{u"100 +"_s, u"-1234.56 +"_s, u"-1234.56 +"_s, u"-5 ="_s,
                       u"#004"_s,  u"-2374.12 T"_s, u"=="_s}
        << u"-2,374.12"_s;
    // Signs in the second cell carry into the products: 2 x -1.50 = -3 and 3 x -2.00 = -6, total
    // -9.
    QTest::newRow("negative second column")
        << u"en_US"_s << QString() << u"2\t-$1.50\r\n3\t(2.00)\r\n"_s
        << QStringList{u"-3 +"_s, u"-6 ="_s, u"#002"_s, u"-9 T"_s, u"=="_s} << u"-3.00\r\n-6.00\r\n"_s;
    QTest::newRow("nothing entered, nothing pressed")
        << u"en_US"_s << u"5+"_s << u"Meeting at 10:00"_s << QStringList{u"5 +"_s} << u"Meeting at 10:00"_s;
    QTest::newRow("no-break space groups")
        << u"pt_PT"_s << QString() << u"1\u00A0234,56"_s << QStringList{u"1234.56 +"_s} << QString();
    QTest::newRow("narrow no-break space groups")
        << u"fr_FR"_s << QString() << u"1\u202F234,56"_s << QStringList{u"1234.56 +"_s} << QString();
    QTest::newRow("plain blank for a space group")
        << u"fr_FR"_s << QString() << u"2 000"_s << QStringList{u"2000 +"_s} << QString();
    QTest::newRow("no-break space thousands in a list")
        << u"pt_PT"_s << QString() << u"Renda 2\u00A0000\r\nLuz 85,40\r\n"_s
        << QStringList{u"2000 +"_s, u"85.4 ="_s, u"#002"_s, u"2085.4 T"_s, u"=="_s} << u"2\u00A0085,40"_s;
    QTest::newRow("apostrophe groups")
        << u"de_CH"_s << QString() << u"1\u2019234.56"_s << QStringList{u"1234.56 +"_s} << QString();
    QTest::newRow("plain apostrophe groups")
        << u"de_CH"_s << QString() << u"1'234.56"_s << QStringList{u"1234.56 +"_s} << QString();
    // The invisible isolate characters around the amount do not stop it from being read: 5 +
    // 1,234.56 = 1,239.56.
    QTest::newRow("amount a web page isolates for its direction")
        << u"en_US"_s << u"5+"_s << u"Total \u20661,234.56\u2069"_s
        << QStringList{u"5 +"_s, u"1234.56 ="_s, u"#002"_s, u"1239.56 T"_s, u"=="_s} << u"1,239.56"_s;
    QTest::newRow("exponent") << u"en_US"_s << QString() << u"1e3"_s << QStringList{u"1000 +"_s} << QString();
    QTest::newRow("negative exponent")
        << u"en_US"_s << QString() << u"2.5E-3"_s << QStringList{u"0.0025 +"_s} << QString();
    QTest::newRow("exponents in a column")
        << u"pt_BR"_s << QString() << u"1,5E+2\r\n3\r\n"_s
        << QStringList{u"150 +"_s, u"3 ="_s, u"#002"_s, u"153 T"_s, u"=="_s} << u"153,00"_s;
    QTest::newRow("exponents in cells of their own")
        << u"pt_BR"_s << QString() << u"Taxa\t1,5E+2\r\nTarifa\t3\r\n"_s
        << QStringList{u"150 +"_s, u"3 ="_s, u"#002"_s, u"153 T"_s, u"=="_s} << u"153,00"_s;
    // A currency code stands where a currency symbol may stand: one amount, added with "+".
    const QStringList added{u"5 +"_s, u"1234.56 +"_s};
    QTest::newRow("code after") << u"en_US"_s << u"5+"_s << u"1,234.56 USD"_s << added << QString();
    QTest::newRow("code after, the locale's own currency text")
        << u"de_CH"_s << u"5+"_s << u"1\u2019234.56\u00A0CHF"_s << added << QString();
    QTest::newRow("code before") << u"en_US"_s << u"5+"_s << u"USD 1,234.56"_s << added << QString();
    QTest::newRow("code before de_CH")
        << u"de_CH"_s << u"5+"_s << u"CHF 1\u2019234.56"_s << added << QString();
    QTest::newRow("code before pt_BR") << u"pt_BR"_s << u"5+"_s << u"BRL 1.234,56"_s << added << QString();
    QTest::newRow("code and minus") << u"pt_BR"_s << u"5+"_s << u"BRL -1.234,56"_s
                                    << QStringList{u"5 +"_s, u"-1234.56 +"_s} << QString();
    // A code inside parentheses still reads as a negative: 5 + 1,000 - 200 = 805 over three
    // counted entries.
    QTest::newRow("code in a column")
        << u"en_US"_s << u"5+"_s << u"USD 1,000.00\r\n(EUR 200.00)\r\n"_s
        << QStringList{u"5 +"_s, u"1000 +"_s, u"-200 ="_s, u"#003"_s, u"805 T"_s, u"=="_s} << u"805.00"_s;
    QTest::newRow("words that end in an amount with a code")
        << u"en_US"_s << u"5+"_s << u"Total USD 1,234.56"_s
        << QStringList{u"5 +"_s, u"1234.56 ="_s, u"#002"_s, u"1239.56 T"_s, u"=="_s} << u"1,239.56"_s;
    QTest::newRow("capitals that are no code")
        << u"en_US"_s << u"5+"_s << u"ABC 12.50"_s
        << QStringList{u"5 +"_s, u"12.5 ="_s, u"#002"_s, u"17.5 T"_s, u"=="_s} << u"17.50"_s;
    // Seventeen digits still fit a tape line whole; tooLongIsRefused starts at eighteen.
    QTest::newRow("17 digits, shown whole") << u"en_US"_s << QString() << u"12345678901234567"_s
                                            << QStringList{u"12345678901234567 +"_s} << QString();
}

// Rows are already in the locale's notation, so the copy is put on the clipboard as written,
// without f.loc.
void TestClipboardMonitor::amountsAsRead()
{
    QFETCH(QString, locale);
    QFETCH(QString, before);
    QFETCH(QString, copied);
    QFETCH(QStringList, lines);
    QFETCH(QString, clipboardAfter);
    Fixture f(locale);
    ClipboardMonitor monitor(*f.calc);
    // Keys typed before the copy, such as "5+", go in ahead of it.
    f.keys(before);

    f.clipboard.copied(copied);
    monitor.Timer1_Timer();
    monitor.Timer1_Timer();
    QCOMPARE(f.tapeBody(), tapeLines(lines, f.locale));
    QCOMPARE(f.clipboard.text(), clipboardAfter);
    QVERIFY(f.boxes.shown.isEmpty());
    // Only a copy that emptied the clipboard is copied again, since a text left there (a total or
    // ignored words) would not be new.
    if (clipboardAfter.isEmpty()) {
        // Copied again: entered again.
        f.clipboard.copied(copied);
        monitor.Timer1_Timer();
        // The second copy repeats the copy's lines but not a typed first line. For "5+" and
        // 2,000.00 the tape becomes 5, 2000 and 2000 again; with nothing typed, mid(0) keeps every
        // line.
        QCOMPARE(f.tapeBody(), tapeLines(lines + lines.mid(before.isEmpty() ? 0 : 1), f.locale));
    }
}

// A line that begins with words counts only for the number at its end, as the line shows it: a
// minus that touches the number or its currency symbol, digit groups joined by no-break spaces
// alone, no exponent. What is an amount as a whole (the text, a line, a cell) is read generously.
void TestClipboardMonitor::wordLines_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QStringList>("lines"); // after "5 +"
    QTest::addColumn<QString>("clipboardAfter");
    // Closes a one-entry sum after the typed 5: the value with "=", a counter of 2 (the typed 5
    // and the value) and the total marked "T".
    const auto closed = [](const QString &value, const QString &total) {
        return QStringList{value + u" ="_s, u"#002"_s, total + u" T"_s, u"=="_s};
    };
    QTest::newRow("a label's dash") << u"en_US"_s << u"Coffee - 12.50"_s << closed(u"12.5"_s, u"17.5"_s)
                                    << u"17.50"_s;
    // Dashes set apart from the number are a label's, not a sign: 5 + 1,200 + 85.40 = 1,290.40
    // over three entries.
    QTest::newRow("labels' dashes in a list")
        << u"en_US"_s << u"Rent - 1,200.00\r\nPower - 85.40\r\n"_s
        << QStringList{u"1200 +"_s, u"85.4 ="_s, u"#003"_s, u"1290.4 T"_s, u"=="_s} << u"1,290.40"_s;
    QTest::newRow("a minus that touches the number")
        << u"en_US"_s << u"Discount -12.50"_s << closed(u"-12.5"_s, u"-7.5"_s) << u"-7.50"_s;
    QTest::newRow("a minus that touches the symbol")
        << u"pt_BR"_s << u"Caf\u00E9 -R$ 12,50"_s << closed(u"-12.5"_s, u"-7.5"_s) << u"-7,50"_s;
    QTest::newRow("a dash before the symbol")
        << u"pt_BR"_s << u"Caf\u00E9 - R$ 12,50"_s << closed(u"12.5"_s, u"17.5"_s) << u"17,50"_s;
    QTest::newRow("a dash after the symbol")
        << u"pt_BR"_s << u"Caf\u00E9 R$ - 12,50"_s << closed(u"12.5"_s, u"17.5"_s) << u"17,50"_s;
    // A dash after the number on a label's line leaves no amount: nothing is entered and the
    // clipboard keeps the text.
    QTest::newRow("a dash after the number")
        << u"en_US"_s << u"Pages 10-"_s << QStringList{} << u"Pages 10-"_s;
    // After a label "1E+5" is no exponent, so only the trailing 5 counts and 5 + 5 gives 10.
    QTest::newRow("no exponent after a label")
        << u"en_US"_s << u"Lot 1E+5"_s << closed(u"5"_s, u"10"_s) << u"10.00"_s;
    QTest::newRow("no exponent in a hexadecimal number")
        << u"en_US"_s << u"0x1E5"_s << closed(u"5"_s, u"10"_s) << u"10.00"_s;
    QTest::newRow("no exponent in a reference")
        << u"en_US"_s << u"Ref 2E3"_s << closed(u"3"_s, u"8"_s) << u"8.00"_s;
    QTest::newRow("no exponent glued to letters")
        << u"en_US"_s << u"ab1e30"_s << closed(u"30"_s, u"35"_s) << u"35.00"_s;
    // A plain blank after a label does not join digit groups: each line gives only 125 and 480,
    // and 5 + 125 + 480 = 610.
    QTest::newRow("a plain blank is no group after a label")
        << u"fr_FR"_s << u"Qt\u00E9 3 125,00\r\nQt\u00E9 2 480,00\r\n"_s
        << QStringList{u"125 +"_s, u"480 ="_s, u"#003"_s, u"610 T"_s, u"=="_s} << u"610,00"_s;
    // A narrow no-break space does join groups after a label, so 3,125 is read and the total 3,130
    // comes back grouped the same way.
    QTest::newRow("a no-break space groups after a label")
        << u"fr_FR"_s << u"Total 3\u202F125,00"_s << closed(u"3125"_s, u"3130"_s) << u"3\u202F130,00"_s;
    // Amounts as a whole keep their generous reading: a sign apart, either side of the symbol.
    QTest::newRow("a sign apart from the symbol, alone")
        << u"pt_BR"_s << u"- R$ 12,50"_s << QStringList{u"-12.5 +"_s} << QString();
    QTest::newRow("a sign after the symbol, alone")
        << u"pt_BR"_s << u"R$ - 12,50"_s << QStringList{u"-12.5 +"_s} << QString();
    QTest::newRow("a sign apart, alone on its line")
        << u"en_US"_s << u"Fees\r\n- 12.50\r\n"_s << closed(u"-12.5"_s, u"-7.5"_s) << u"-7.50"_s;
    // Once the tab puts the amount in a cell of its own, a plain blank groups again and 3 125,00
    // reads as 3,125.
    QTest::newRow("a plain blank groups a cell of its own")
        << u"fr_FR"_s << u"Qt\u00E9\t3 125,00"_s << closed(u"3125"_s, u"3130"_s) << u"3\u202F130,00"_s;
}

// Every row starts from a typed "5+", so each expected tape begins with that line and the closing
// totals include it.
void TestClipboardMonitor::wordLines()
{
    QFETCH(QString, locale);
    QFETCH(QString, copied);
    QFETCH(QStringList, lines);
    QFETCH(QString, clipboardAfter);
    Fixture f(locale);
    ClipboardMonitor monitor(*f.calc);
    f.keys(u"5+"_s);

    f.clipboard.copied(copied);
    monitor.Timer1_Timer();
    monitor.Timer1_Timer();
    // The typed line is prepended here rather than repeated in each row.
    QCOMPARE(f.tapeBody(), tapeLines(QStringList{u"5 +"_s} + lines, f.locale));
    QCOMPARE(f.clipboard.text(), clipboardAfter);
    QVERIFY(f.boxes.shown.isEmpty());
}

// A copied number whose tape line could not show it as itself enters nothing, and the box says
// which; a column with one such number enters none of its lines.
void TestClipboardMonitor::tooLongIsRefused_data()
{
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("shown");
    // shown is the number as the box must quote it; in the column row it is the one line that is
    // too long.
    QTest::newRow("18 digits") << u"123456789012345678"_s << u"123456789012345678"_s;
    QTest::newRow("18 digits negative") << u"-123456789012345678"_s << u"-123456789012345678"_s;
    QTest::newRow("20 digits") << u"99999999999999999999"_s << u"99999999999999999999"_s;
    QTest::newRow("exponent") << u"1.23457E+17"_s << u"1.23457E+17"_s;
    QTest::newRow("in a column") << u"5\r\nBig 123456789012345678\r\n7\r\n"_s << u"123456789012345678"_s;
}

// A snapshot of the tape after the typed "5+" lets the case check that the refused copy left no
// line at all.
void TestClipboardMonitor::tooLongIsRefused()
{
    QFETCH(QString, copied);
    QFETCH(QString, shown);
    Fixture f(u"en_US"_s);
    ClipboardMonitor monitor(*f.calc);
    f.keys(u"5+"_s);
    const QString tape = f.tape().text();

    f.clipboard.copied(copied);
    monitor.Timer1_Timer();
    monitor.Timer1_Timer();
    QCOMPARE(f.tape().text(), tape);
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].text, u"The copied number is too long for the calculation list:\r\n\r\n"_s +
                                        shown + u"\r\n\r\nNothing was entered."_s);
    QCOMPARE(f.boxes.shown[0].icon, app::MsgIcon::Exclamation);
    // The refused copy stays on the clipboard, and the "+" pending from the typed keys is kept.
    QCOMPARE(f.clipboard.text(), copied);
    QCOMPARE(f.s().pending, u"+"_s);
}

// A spreadsheet's long column (over 32,767 characters) is added like any other.
void TestClipboardMonitor::columnBeyond32767Characters()
{
    Fixture f(u"en_US"_s);
    f.boxes.unscriptedAnswer = app::MsgResult::No; // keep the full tape
    ClipboardMonitor monitor(*f.calc);
    QString column;
    // Each line is 12 characters, so 5,000 lines make 60,000 characters, beyond the 32,767 the
    // case is about.
    for (int i = 0; i < 5000; ++i)
        column += u"Item\t12.34\r\n"_s;
    QVERIFY(column.size() > 32767);

    f.clipboard.copied(column);
    monitor.Timer1_Timer();
    // A part on each tick: the window's thread is free in between.
    QCOMPARE(f.tapeBody().count(u'\n'), ClipboardMonitor::LinesPerTick);
    QVERIFY(!monitor.idle());
    // The loop stops once the separator ends the tape, at most 100 ticks, so a monitor that never
    // finishes fails the check below rather than hanging.
    for (int tick = 0; tick < 100 && !f.tape().text().endsWith(Separator + u"\r\n"_s); ++tick)
        monitor.Timer1_Timer();
    // The last entry, a counter of 5,000 and the total 5,000 x 12.34 = 61,700.
    QVERIFY(f.tape().text().endsWith(tapeLines({u"12.34 ="_s, u"#5000"_s, u"61700 T"_s, u"=="_s}, f.locale)));
    QCOMPARE(f.clipboard.text(), u"61,700.00"_s);
}

namespace
{

// The numbers of a tape's lines: the entered ones (in the order of the tape) and the totals. Lines
// whose value is no number (times, separators, counters) are left out.
struct TapeNumbers {
    // Entered values in tape order; removeOne in keysWhileAColumnGoesIn matches the copy's values
    // against them.
    QList<double> entered;
    // Values of lines marked "T".
    QList<double> totals;
};

TapeNumbers tapeNumbers(const QString &body, const platform::Locale &loc)
{
    TapeNumbers out;
    for (const QString &l : body.split(u"\r\n"_s, Qt::SkipEmptyParts)) {
        // The symbol starts at column 25, after 24 columns of value and one blank, as in line(); a
        // counter line leaves it blank.
        const QString symbol = l.mid(25).trimmed();
        // The first 24 columns read in the test locale; a separator or time text does not read as
        // a number and is skipped.
        const auto value = platform::toNumber(l.left(24).trimmed(), loc);
        if (!value || symbol.isEmpty())
            continue;
        (symbol == u"T" ? out.totals : out.entered).append(*value);
    }
    return out;
}

} // namespace

// The user's keys and commands between two ticks of a column longer than one tick's share: the
// column and the keys take turns between whole entries, so every line of the column is entered
// once, as itself, and every number the user types is entered once, as typed. A total or a clearing
// closes the sum there, and the rest of the copy closes with its own total. Steps: "copy", "tick",
// "run" (ticks until the copy is in), "time", "note" (the tape's edit command), "clear", "numeral"
// and "fixed" (number formats), "enter adds", "del", "bs", "enter"; anything else is typed as keys.
void TestClipboardMonitor::keysWhileAColumnGoesIn_data()
{
    // The copy is a generated column; its name picks the values (see the step that builds the
    // text).
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<double>>("typed"); // numbers on the tape besides the copy's
    QTest::addColumn<int>("totals");
    QTest::addColumn<double>("typedSum"); // the totals' sum less the copy's sum
    // Defaults to 0, so only the clearing row names how many of the copy's first lines left the
    // tape.
    QTest::addColumn<int>("cleared");     // the copy's first lines, cleared off the tape with it
    for (const QString &loc : calctest::Locales) {
        const auto row = [&](const char *name, const QString &copied, const QString &steps,
                             const QList<double> &typed, int totals, double typedSum, int cleared = 0) {
            QTest::newRow(qPrintable(QString::fromLatin1(name) + u' ' + loc))
                << loc << copied << steps << typed << totals << typedSum << cleared;
        };
        // The digit 4 typed between two ticks and its "+" typed after the next one still go in as
        // one entry of 4.
        row("digit, then its plus", u"quarters"_s, u"copy|tick|4|tick|+|run"_s, {4}, 1, 4);
        row("number typed before the copy", u"quarters"_s, u"4|copy|tick|+|run"_s, {4}, 1, 4);
        // A single copied number never starts a column, so no total is drawn and nothing closes
        // the sum.
        row("number typed before a single copy", u"single"_s, u"4|copy|tick|+|run"_s, {4}, 0, 0);
        row("minus, then its number", u"quarters"_s, u"copy|tick|-|tick|3|tick|+|run"_s, {3}, 1, -3);
        // "+" after "5+" repeats the user's 5, not a line of the copy, so 5 appears twice and the
        // totals exceed the copy's sum by 10.
        row("plus again repeats the user's number", u"quarters"_s, u"5+|copy|tick|+|run"_s, {5, 5}, 1, 10);
        // The user's "=" closes the sum there and the rest of the copy closes with its own total,
        // two totals in all, which together exceed the copy's sum by the typed 4.
        row("total asked between two ticks", u"quarters"_s, u"copy|tick|4|tick|=|run"_s, {4}, 2, 4);
        row("bare total between two ticks", u"quarters"_s, u"copy|tick|=|tick|run"_s, {}, 2, 0);
        row("time mode between two ticks", u"quarters"_s, u"copy|tick|time|tick|13000+=|tick|time|run"_s, {},
            2, 0);
        row("note written between two ticks", u"quarters"_s, u"copy|tick|=|note|tick|note|run"_s, {}, 2, 0);
        row("typed number deleted", u"quarters"_s, u"copy|tick|4|tick|del|run"_s, {}, 1, 0);
        row("typed number erased", u"quarters"_s, u"copy|tick|4|tick|bs|run"_s, {}, 1, 0);
        row("enter adds a number typed", u"quarters"_s, u"enter adds|copy|tick|4|tick|enter|run"_s, {4}, 1,
            4);
        row("enter again repeats the user's number", u"quarters"_s,
            u"enter adds|5|enter|copy|tick|enter|run"_s, {5, 5}, 1, 10);
        row("number format switched", u"whole"_s, u"numeral|copy|tick|fixed|run"_s, {}, 1, 0);
        // Clearing after the first tick removes that tick's LinesPerTick lines with the tape; the
        // rest still goes in and closes with one total.
        row("tape cleared between two ticks", u"quarters"_s, u"copy|tick|clear|run"_s, {}, 1, 0,
            int(ClipboardMonitor::LinesPerTick));
    }
}

// Whatever the steps, every line of the copy still on the tape appears once as itself, the rest of
// the entries are exactly the typed numbers, and the totals add up to the copy plus typedSum.
void TestClipboardMonitor::keysWhileAColumnGoesIn()
{
    QFETCH(QString, locale);
    QFETCH(QString, copied);
    QFETCH(QString, steps);
    QFETCH(QList<double>, typed);
    QFETCH(int, totals);
    QFETCH(double, typedSum);
    QFETCH(int, cleared);
    Fixture f(locale);
    ClipboardMonitor monitor(*f.calc);
    calculator::TapeEditor editor(*f.calc);

    // Longer than two ticks' share: lines go in before and after the keys.
    QString text;
    QList<double> values;
    // Two ticks' share plus 50 lines, so lines go in before, between and after the user's steps;
    // "single" is one line.
    const int count = copied == u"single" ? 1 : int(ClipboardMonitor::LinesPerTick) * 2 + 50;
    for (int i = 0; i < count; ++i) {
        // Values per copy kind: "single" is 12.5, "whole" counts 1, 2, 3..., any other name gives
        // 0.25, 1.25, 2.25....
        values.append(copied == u"single" ? 12.5 : copied == u"whole" ? i + 1 : i + 0.25);
        // numberText writes each value in the locale's notation, ended by LF.
        text += platform::numberText(values.last(), f.locale) + u'\n';
    }
    if (copied == u"single")
        text.chop(1);

    for (const QString &step : steps.split(u'|')) {
        if (step == u"copy") {
            f.clipboard.copied(text);
        } else if (step == u"tick") {
            monitor.Timer1_Timer();
        } else if (step == u"run") {
            // Twenty ticks are enough for the remaining lines, since the copy is just over two
            // ticks' share.
            for (int tick = 0; tick < 20; ++tick)
                monitor.Timer1_Timer();
        } else if (step == u"clear") {
            f.calc->mnuLimpar_Click();
        } else if (step == u"time") {
            f.calc->mnuTempo_Click();
        } else if (step == u"note") {
            editor.mnuEditar_Click();
        } else if (step == u"numeral" || step == u"fixed") {
            // "numeral" passes 2 and "fixed" passes 1 to the format menu.
            f.calc->mnuNumeral_Click(step == u"numeral" ? 2 : 1);
        } else if (step == u"enter adds") {
            f.s().options.enterAdds = true;
        } else if (step == u"del") {
            // 46 is the Delete key code.
            f.calc->Form_KeyDown(46);
        } else if (step == u"bs") {
            f.keys(u"\b"_s);
        } else if (step == u"enter") {
            f.keys(u"\r"_s);
        } else {
            f.keys(step);
        }
    }

    // Lines cleared off the tape with the first part are no longer expected.
    values = values.mid(cleared);
    const TapeNumbers tape = tapeNumbers(f.tapeBody(), f.locale);
    QList<double> others = tape.entered;
    // Each copied value must be removed once from the entered numbers; a value that is missing, or
    // went in changed, fails here.
    for (const double value : values)
        QVERIFY2(others.removeOne(value), qPrintable(u"the copy's %1 on the tape"_s.arg(value)));
    // Whatever is left must be the typed numbers; this check names the failure when none are left
    // yet some were typed.
    QVERIFY2(!others.isEmpty() || typed.isEmpty(), "the typed numbers on the tape");
    // Both lists are sorted so the typed numbers compare regardless of where they fell among the
    // copy's lines.
    std::sort(others.begin(), others.end());
    std::sort(typed.begin(), typed.end());
    QCOMPARE(others, typed);
    QCOMPARE(tape.totals.size(), totals);
    if (totals > 0) {
        // The copy's remaining values plus typedSum must equal the sum of all totals on the tape.
        const double all = std::accumulate(values.begin(), values.end(), 0.0) + typedSum;
        QCOMPARE(std::accumulate(tape.totals.begin(), tape.totals.end(), 0.0), all);
    }
    QVERIFY(f.boxes.shown.isEmpty());
}

void TestClipboardMonitor::badColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // The line before the one with three columns stays on the tape as an entry with "+"; nothing
    // after it goes in.
    QTest::newRow("third column") << u"5\r\n1\t2\t3\r\n4\r\n"_s << QStringList{line(u"5.00"_s, u"+"_s)};
    QTest::newRow("empty second column") << u"1\t\r\n4\r\n"_s << QStringList{};
    QTest::newRow("beyond the currency range") << u"1\t99999999999999999\r\n"_s << QStringList{};
}

// A bad column shows one box with the fixed text, the exclamation icon and the caption as title,
// and empties the clipboard so the next tick does not show it again.
void TestClipboardMonitor::badColumn()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    Fixture f(u"en_US"_s);
    ClipboardMonitor monitor(*f.calc);

    f.clipboard.copied(text);
    monitor.Timer1_Timer();
    QCOMPARE(f.tapeBody(), f.lines(lines));
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].text,
             u"Invalid selection!\r\n\r\nSelect one or two columns that contain numbers."_s);
    QCOMPARE(f.boxes.shown[0].icon, app::MsgIcon::Exclamation);
    QCOMPARE(f.boxes.shown[0].title, u" Tallymoor"_s);
    QCOMPARE(f.clipboard.text(), QString());

    // The second tick finds an empty clipboard: no new line and still a single box.
    monitor.Timer1_Timer();
    QCOMPARE(f.tapeBody(), f.lines(lines));
    QCOMPARE(f.boxes.shown.size(), 1);
}

void TestClipboardMonitor::noSecondPassWhileBoxOpen()
{
    Fixture f(u"en_US"_s);
    ClipboardMonitor monitor(*f.calc);
    int nested = 0;
    // Runs when the box is shown, as the box's own event loop would, and ticks the monitor from
    // inside the first pass.
    f.boxes.onMessage = [&](const tapetest::Boxes::Box &) {
        ++nested;
        monitor.Timer1_Timer(); // the box's own event loop lets the timer fire
    };
    f.clipboard.copied(u"5\r\n1\t2\t3\r\n"_s);
    monitor.Timer1_Timer();
    // The tick inside the box's loop neither shows a second box nor enters the copy again.
    QCOMPARE(nested, 1);
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.tapeBody(), f.lines({line(u"5.00"_s, u"+"_s)}));
}

// A text skipped while the tape is edited counts once the tape is locked again.
void TestClipboardMonitor::enteredOnceEditEnds()
{
    Fixture f(u"en_US"_s);
    ClipboardMonitor monitor(*f.calc);
    // Unlocked, the tape counts as being edited, so the two ticks skip the copy.
    f.tape().setLocked(false);
    f.clipboard.copied(u"12"_s);
    monitor.Timer1_Timer();
    monitor.Timer1_Timer();
    QCOMPARE(f.tape().text(), f.header);
    f.tape().setLocked(true);
    // Once the tape is locked again, the same copy goes in on the next tick.
    monitor.Timer1_Timer();
    QCOMPARE(f.tapeBody(), f.lines({line(u"12.00"_s, u"+"_s)}));
}

// Another program's text still on its way is not there yet: the monitor looks again at its next
// tick and enters it once it arrived, once. A text noted as known (the activation's step, the end of
// a tape edit) while on its way is noted when it arrives, before the monitor sees it; a newer copy
// made before it arrived is not what was noted.
void TestClipboardMonitor::textOnItsWay_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("entered");
    QTest::newRow("arrives") << QString() << true;
    QTest::newRow("noted, arrives") << u"noted"_s << false;
    QTest::newRow("copied again before it arrived") << u"copied again"_s << true;
    QTest::newRow("noted, copied again before it arrived") << u"noted, copied again"_s << true;
}

void TestClipboardMonitor::textOnItsWay()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, entered);
    Fixture f(u"en_US"_s);
    ClipboardMonitor monitor(*f.calc);
    const QString column = u"Rent 10\r\nPower 20\r\n"_s;
    // copiedSlowly makes the text not yet there; arrives() makes it readable.
    f.clipboard.copiedSlowly(column);
    // In the "noted" rows the calculator notes the clipboard text as known before it has arrived.
    if (meanwhile.startsWith(u"noted"))
        f.calc->noteClipText(calculator::Calculator::ClipNote::NotNumbers);
    // While the text is on its way the ticks enter nothing and the monitor stays busy waiting for
    // it.
    monitor.Timer1_Timer();
    monitor.Timer1_Timer();
    QCOMPARE(f.tape().text(), f.header);
    QVERIFY(!monitor.idle());
    // A newer copy made before the first arrived replaces what was noted, so it is entered.
    if (meanwhile.endsWith(u"copied again"))
        f.clipboard.copiedSlowly(column);
    f.clipboard.arrives();
    monitor.Timer1_Timer();
    monitor.Timer1_Timer();
    const QString sum = f.lines({line(u"10.00"_s, u"+"_s), line(u"20.00"_s, u"="_s), counter(u"002"_s),
                                 line(u"30.00"_s, u"T"_s), Separator});
    // Only the row that noted the text and copied nothing new leaves the tape empty; the rest get
    // the closed sum 10 + 20 = 30.
    QCOMPARE(f.tapeBody(), entered ? sum : QString());
    QVERIFY(monitor.idle());
}

// A copied time goes in as the time it is: hours and minutes alone (a duration), and a cell's
// blank or line end after it, change nothing.
void TestClipboardMonitor::timeEntered_data()
{
    QTest::addColumn<QString>("copied");
    QTest::newRow("h:mm:ss") << u"1:30:00"_s;
    QTest::newRow("h:mm") << u"1:30"_s;
    QTest::newRow("blank after") << u"1:30:00 "_s;
    QTest::newRow("cell with CR LF") << u"1:30:00\r\n"_s;
    QTest::newRow("cell with LF") << u"01:30\n"_s;
}

void TestClipboardMonitor::timeEntered()
{
    QFETCH(QString, copied);
    // pt_BR, with time mode switched on first, as the clipboard's time is read in that mode.
    Fixture f(u"pt_BR"_s);
    ClipboardMonitor monitor(*f.calc);
    f.calc->mnuTempo_Click();
    const QString before = f.tape().text();

    f.clipboard.copied(copied);
    monitor.Timer1_Timer();
    // Only the lines added after the snapshot are compared: one entry of 01:30:00 with "+",
    // whatever form the copy had.
    QCOMPARE(f.tape().text().mid(before.size()), f.lines({line(u"01:30:00"_s, u"+"_s)}));
    QCOMPARE(f.s().timeDisplay.text(), u"01:30:00"_s);
    QCOMPARE(f.clipboard.text(), QString());

    // The program's own time total is left alone.
    f.keys(u"="_s);
    const QString afterTotal = f.tape().text();
    QCOMPARE(f.clipboard.text(), u"01:30:00"_s);
    monitor.Timer1_Timer();
    QCOMPARE(f.tape().text(), afterTotal);
}

void TestClipboardMonitor::timeModeLeavesClipboardAlone_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("text with a colon") << u"Note: call at noon"_s;
    QTest::newRow("plain number") << u"12"_s;
    QTest::newRow("several lines") << u"1:00:00\r\n2:00:00\r\n"_s;
    QTest::newRow("several lines with LF") << u"1:00:00\n2:00:00\n"_s;
    QTest::newRow("time and words") << u"1:30 PM"_s;
    // Minutes past 59 make no time, so the text is left as it is.
    QTest::newRow("minutes past 59") << u"1:75"_s;
    QTest::newRow("no text (an image)") << QString();
}

// Only a time that was really entered empties the clipboard; nothing is ever put back.
void TestClipboardMonitor::timeModeLeavesClipboardAlone()
{
    // Three ticks in time mode: no line enters, the clipboard keeps the text, and it is never
    // written nor cleared.
    QFETCH(QString, text);
    Fixture f(u"en_US"_s);
    ClipboardMonitor monitor(*f.calc);
    f.calc->mnuTempo_Click();
    const QString before = f.tape().text();

    f.clipboard.copied(text);
    for (int i = 0; i < 3; ++i)
        monitor.Timer1_Timer();
    QCOMPARE(f.tape().text(), before);
    QCOMPARE(f.clipboard.text(), text);
    QCOMPARE(f.clipboard.writes, 0);
    QCOMPARE(f.clipboard.clears, 0);
}

void TestClipboardMonitor::ownTapeSelection()
{
    Fixture f(u"en_US"_s);
    FakeWindow window;
    ClipboardMonitor monitor(*f.calc, &window);
    f.keys(u"12+"_s);
    const QString tape = f.tape().text();
    // The entry's text is found from the end of the tape and selected, as if the user selected it
    // to copy.
    const qsizetype at = tape.lastIndexOf(u"12.00"_s);
    f.tape().setSelection(at, 5);

    // Copying the tape's own selection enters nothing; the monitor focuses the entry once and
    // notes the text as its own.
    f.clipboard.copied(u"12.00"_s);
    monitor.Timer1_Timer();
    QCOMPARE(f.tape().text(), tape);
    QCOMPARE(window.entryFocused, 1);
    QCOMPARE(f.s().vars.LastClipText, u"12.00"_s);
}

void TestClipboardMonitor::minimisedCaption()
{
    Fixture f(u"en_US"_s);
    FakeWindow window;
    ClipboardMonitor monitor(*f.calc, &window);

    // Not minimised: the caption keeps its starting text.
    monitor.Timer1_Timer();
    QCOMPARE(window.caption(), u" Tallymoor"_s);

    window.minimised = true;
    f.s().options.monitor = false; // the caption follows all the same
    // Two ticks, one write: the caption is only written when it changes, here to the display's " =
    // 0.00".
    monitor.Timer1_Timer();
    monitor.Timer1_Timer();
    QCOMPARE(window.caption(), u" = 0.00"_s);
    QCOMPARE(window.captionWrites, 1);

    // Once the display changes to 5.00, the next tick writes the new value.
    f.keys(u"5+"_s);
    monitor.Timer1_Timer();
    QCOMPARE(window.caption(), u" = 5.00"_s);

    // In time mode the caption shows the time form.
    f.calc->mnuTempo_Click();
    monitor.Timer1_Timer();
    QCOMPARE(window.caption(), u" = 00:00:00"_s);

    // With auxiliaryCopy set and a further time-menu click, the tick still leaves the caption at "
    // = 00:00:00".
    f.s().options.auxiliaryCopy = true;
    f.calc->mnuTempo_Click();
    monitor.Timer1_Timer();
    QCOMPARE(window.caption(), u" = 00:00:00"_s);
}

void TestClipboardMonitor::copyCommand()
{
    Fixture f(u"pt_BR"_s);
    ClipboardMonitor monitor(*f.calc);
    // 12 + 3 = 15, which the copy command puts on the clipboard over the text already there.
    f.keys(u"12+3="_s);
    f.clipboard.copied(u"something else"_s);
    monitor.mnuCopiar_Click();
    QCOMPARE(f.clipboard.text(), u"15,00"_s);
    // LastClipText is set to the same text, so the next tick leaves the tape as it was.
    QCOMPARE(f.s().vars.LastClipText, u"15,00"_s);
    const QString tape = f.tape().text();
    monitor.Timer1_Timer();
    QCOMPARE(f.tape().text(), tape);

    f.calc->mnuTempo_Click();
    // In time mode the typed 13000 is copied as "01:30:00".
    f.keys(u"13000+"_s);
    monitor.mnuCopiar_Click();
    QCOMPARE(f.clipboard.text(), u"01:30:00"_s);
}

// The reading of one copied amount: every sign form gives the negative, two signs give nothing.
class TestCopiedAmount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is one text and whether it reads; the amount is only checked when it does.
    void reads_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("amount");
        const auto row = [](const char *name, const QString &loc, const QString &text, bool reads,
                            double amount) { QTest::newRow(name) << loc << text << reads << amount; };
        row("plain", u"en_US"_s, u" 1,234.56 "_s, true, 1234.56);
        row("minus before R$", u"pt_BR"_s, u"-R$ 1.234,56"_s, true, -1234.56);
        row("minus after R$", u"pt_BR"_s, u"R$ -10,00"_s, true, -10);
        row("minus sign after $", u"en_US"_s, u"$\u22125.00"_s, true, -5);
        row("capitals of a dollar", u"en_US"_s, u"US$ 5.00"_s, true, 5);
        row("euro after", u"pt_PT"_s, u"-10,50\u00A0\u20AC"_s, true, -10.5);
        row("parentheses and symbol", u"en_US"_s, u"($1,234.56)"_s, true, -1234.56);
        row("minus after the digits", u"de_DE"_s, u"1.234,56-"_s, true, -1234.56);
        row("cell line end", u"en_US"_s, u"-5.00\r\n"_s, true, -5);
        // Two signs of any kind give no amount, like the next three rows.
        row("two signs", u"en_US"_s, u"--5"_s, false, 0);
        row("sign and parentheses", u"en_US"_s, u"(-5)"_s, false, 0);
        row("sign at both ends", u"en_US"_s, u"-5-"_s, false, 0);
        row("minus after a blank", u"en_US"_s, u"5 -"_s, false, 0);
        row("symbol alone", u"en_US"_s, u"$"_s, false, 0);
        row("words", u"en_US"_s, u"five"_s, false, 0);
        // In en_IN a code may touch the amount; inside parentheses it is still a negative.
        row("code glued before", u"en_IN"_s, u"(INR1,234.56)"_s, true, -1234.56);
        row("minus before a code", u"en_US"_s, u"-USD 5.00"_s, true, -5);
        row("a sign apart from the symbol", u"pt_BR"_s, u"- R$ 12,50"_s, true, -12.5);
        row("the locale's own symbol of letters", u"ar_EG"_s, u"\u0665 \u062C.\u0645.\u200F"_s, true, 5);
        // Capitals that are no currency code, a code joined to a word, or a code in lower case
        // make the text no amount.
        row("capitals that are no code", u"en_US"_s, u"ABC 5.00"_s, false, 0);
        row("a code glued to a word", u"en_US"_s, u"XUSD 5.00"_s, false, 0);
        row("lower-case code", u"en_US"_s, u"usd 5.00"_s, false, 0);
    }
    void reads()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(double, amount);
        // The name is turned into a platform::Locale so the reader uses that locale's symbols.
        const auto read = calculator::copiedAmount(text, platform::Locale::fromName(locale));
        QCOMPARE(read.has_value(), reads);
        if (reads)
            QCOMPARE(*read, amount);
    }

    // Every currency text the locale data writes reads back as its amount: the symbol, the code
    // and the currency's name, before or after the amount, negatives in the locale's own form.
    // (The toolkit writes a seven-digit amount of es_ES and pt_PT with a first group of four,
    // "1234.567,89", where the locale groups by threes: that form is no amount of the locale.)
    void currencyTexts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");
        const QStringList locales{u"en_US"_s, u"pt_BR"_s, u"es_ES"_s, u"pt_PT"_s, u"fr_FR"_s,
                                  u"de_CH"_s, u"de_DE"_s, u"en_IN"_s, u"ar_EG"_s};
        // Three currency forms: the symbol, the ISO code and the display name.
        const QList<QLocale::CurrencySymbolFormat> forms{QLocale::CurrencySymbol, QLocale::CurrencyIsoCode,
                                                         QLocale::CurrencyDisplayName};
        for (const QString &name : locales) {
            const QLocale ql(name);
            for (const QLocale::CurrencySymbolFormat form : forms) {
                // Positive and negative amounts, a fraction below one and an amount in the
                // millions.
                for (const double amount : {1234.56, -1234.56, 5.0, -0.5, 12345678.9}) {
                    // toCurrencyString writes the amount with the chosen form in place of the
                    // default symbol.
                    const QString text = ql.toCurrencyString(amount, ql.currencySymbol(form));
                    // The row name holds the locale, the form as a number and the amount, so each
                    // is unique.
                    QTest::addRow("%s %d %g", qPrintable(name), int(form), amount) << name << text << amount;
                }
            }
        }
    }
    void currencyTexts()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, amount);
        const auto read = calculator::copiedAmount(text, platform::Locale::fromName(locale));
        // A text that does not read fails with the text itself as the message.
        QVERIFY2(read, qPrintable(text));
        QCOMPARE(*read, amount);
    }

    // Every currency code of the locale data, in any locale.
    void everyCode()
    {
        QSet<QString> codes;
        // Every locale the toolkit knows, so the codes cover all its currencies.
        for (const QLocale &ql :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
            codes.insert(ql.currencySymbol(QLocale::CurrencyIsoCode));
        // Locales with no currency give an empty code, which is dropped.
        codes.remove(QString());
        // A lower bound that the locale list was not empty or cut short.
        QVERIFY(codes.size() > 100);
        const platform::Locale loc = platform::Locale::fromName(u"en_US"_s);
        for (const QString &code : codes) {
            // Each code is read both before and after the amount, with en_US's notation.
            QVERIFY2(calculator::copiedAmount(code + u" 12.50"_s, loc) == 12.5, qPrintable(code));
            QVERIFY2(calculator::copiedAmount(u"12.50 "_s + code, loc) == 12.5, qPrintable(code));
        }
    }
};

TALLYMOOR_TEST(TestClipboardMonitor)
TALLYMOOR_TEST(TestCopiedAmount)
#include "test_clipboardmonitor.moc"
