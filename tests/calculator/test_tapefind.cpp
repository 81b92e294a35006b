/*
 * Tests for searching the tape and grouping interest blocks. findOnTape is checked directly;
 * TapeFind's mnuLocalizar_Click and mnuAgrupar_Click run against a tapetest::Fixture, whose
 * boxes.inputs scripts the answers to input prompts while boxes.asked and boxes.shown record the
 * prompts and message boxes. Search state carries between clicks through vars.LastSearchText,
 * which also serves as the default for the next prompt. Interest blocks are built by hand in a
 * chosen language and locale, so grouping can be fed tapes it should sum and tapes it must refuse.
 */
#include "app/money.h"
#include "calculator/tapefind.h"
#include "support/testregistry.h"
#include "tapecmdfixture.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using calculator::TapeFind;
using tapetest::Fixture;

namespace
{

// Counts focusTape calls; each search click is expected to focus the tape once.
class FakeView : public calculator::TapeFindView
{
public:
    void focusTape() override { ++focused; }
    int focused = 0;
};

const QString CrLf = u"\r\n"_s;

// The amount is right-justified to 25 columns plus a trailing space, giving the 26-character width
// of a tape line before CR LF.
QString amountLine(double amount, const platform::Locale &loc)
{
    return app::FormatMoney(amount, loc).rightJustified(25, u' ') + u' ' + CrLf;
}

// The part of an interest block that Group reads: each label ends its line, the amount follows.
QString interestBlock(const app::MessageCatalogue &msg, const platform::Locale &loc, double initial,
                      double interest, double final)
{
    // Each label ends its own line and its amount follows on the next; the block is closed by a
    // rule line.
    return u"  "_s + msg.GetMessageText(154) + CrLf + amountLine(initial, loc) + u" "_s +
           msg.GetMessageText(158) + CrLf + amountLine(interest, loc) + u"  "_s + msg.GetMessageText(159) +
           CrLf + amountLine(final, loc) + u" =========================\r\n"_s;
}

} // namespace

class TestTapeFind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findOnTape_data();
    void findOnTape();
    void findStepsThroughHits();
    void findIgnoresCase_data();
    void findIgnoresCase();
    void findCancelled();
    void findAfterFocusLeftStartsAgain();
    void group_data();
    void group();
    void groupClosesOpenCalculation();
    void groupRefuses_data();
    void groupRefuses();
};

// selStart is the current tape selection start and hit the index expected back. A new search from
// 1 in "ab ab" finds 3, not 0; from 3 in "xx ab ab" it skips the hit at 3 and finds 6. Positions
// only go up to 32766: a hit at 32767 or a start there finds nothing.
void TestTapeFind::findOnTape_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("hit"); // -1: none

    QTest::newRow("letter case ignored") << u" abc Rent x"_s << u"rENT"_s << 1 << 5;
    QTest::newRow("new search skips the first two characters") << u"ab ab"_s << u"ab"_s << 1 << 3;
    QTest::newRow("repeated search steps past the hit") << u"xx ab ab"_s << u"ab"_s << 3 << 6;
    QTest::newRow("overlapping hits") << u"xaaa"_s << u"aa"_s << 1 << 2;
    QTest::newRow("no further hit") << u"xx ab"_s << u"ab"_s << 3 << -1;
    QTest::newRow("last 16-bit position") << QString(32766, u'x') + u"ab"_s << u"ab"_s << 1 << 32766;
    QTest::newRow("beyond 16 bits") << QString(32767, u'x') + u"ab"_s << u"ab"_s << 1 << -1;
    QTest::newRow("start beyond 16 bits") << QString(40000, u'a') << u"a"_s << 32767 << -1;
}

void TestTapeFind::findOnTape()
{
    QFETCH(QString, tape);
    QFETCH(QString, needle);
    QFETCH(int, selStart);
    QFETCH(int, hit);
    const auto found = calculator::findOnTape(tape, needle, selStart);
    // An empty result maps to -1 to match the hit column.
    QCOMPARE(found ? int(*found) : -1, hit);
}

void TestTapeFind::findStepsThroughHits()
{
    Fixture f(u"en_US"_s);
    FakeView view;
    TapeFind find(*f.calc, &view);
    f.keys(u"12+12="_s);
    const QString tape = f.tape().text();
    const qsizetype first = tape.indexOf(u"12.00"_s);
    const qsizetype second = tape.indexOf(u"12.00"_s, first + 1);
    // The first answer is padded with spaces, and LastSearchText is expected to hold it trimmed,
    // "12.00".
    f.boxes.inputs = {u"  12.00 "_s, u"12.00"_s, u"12.00"_s};

    find.mnuLocalizar_Click();
    QCOMPARE(f.tape().selStart(), first);
    QCOMPARE(f.tape().selLength(), 5);
    QCOMPARE(f.s().vars.LastSearchText, u"12.00"_s);
    QCOMPARE(f.boxes.asked[0].prompt, u"Enter text/number to search through calculation list."_s);
    QCOMPARE(f.boxes.asked[0].title, u" Locate on List"_s);
    QCOMPARE(f.boxes.asked[0].defaultText, QString());

    find.mnuLocalizar_Click();
    // The second prompt offers the previous search text as its default.
    QCOMPARE(f.boxes.asked[1].defaultText, u"12.00"_s);
    QCOMPARE(f.tape().selStart(), second);

    // No hit after the second: the selection stays put, "End of search" is shown once, and the
    // tape text is unchanged.
    find.mnuLocalizar_Click();
    QCOMPARE(f.tape().selStart(), second);
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].text, u"End of search"_s);
    QCOMPARE(f.boxes.shown[0].icon, app::MsgIcon::Information);
    QCOMPARE(f.boxes.shown[0].title, u" Tallymoor"_s);
    QCOMPARE(view.focused, 3);
    QCOMPARE(f.tape().text(), tape);
}

void TestTapeFind::findIgnoresCase_data()
{
    QTest::addColumn<QString>("needle");
    QTest::newRow("lower") << u"t"_s;
    QTest::newRow("upper") << u"T"_s;
}

void TestTapeFind::findIgnoresCase()
{
    QFETCH(QString, needle);
    Fixture f(u"en_US"_s);
    // Built without a view, so no focus calls are counted.
    TapeFind find(*f.calc);
    f.keys(u"1+2="_s);
    f.boxes.inputs = {needle};
    find.mnuLocalizar_Click();
    // The match is the "T" in the operator column, one character past the space that precedes it.
    QCOMPARE(f.tape().selStart(), f.tape().text().indexOf(u" T\r\n"_s) + 1);
    QCOMPARE(f.tape().selLength(), 1);
}

void TestTapeFind::findCancelled()
{
    Fixture f(u"en_US"_s);
    TapeFind find(*f.calc);
    f.keys(u"1+2="_s);
    f.s().vars.LastSearchText = u"2.00"_s;
    f.tape().setSelection(7, 3);
    // A cancelled prompt clears LastSearchText but leaves the selection and shows nothing.
    find.mnuLocalizar_Click(); // no answer scripted: Cancel
    QCOMPARE(f.s().vars.LastSearchText, QString());
    QCOMPARE(f.tape().selStart(), 7);
    QCOMPARE(f.tape().selLength(), 3);
    QVERIFY(f.boxes.shown.isEmpty());
}

void TestTapeFind::findAfterFocusLeftStartsAgain()
{
    Fixture f(u"en_US"_s);
    TapeFind find(*f.calc);
    f.keys(u"12+12="_s);
    const qsizetype first = f.tape().text().indexOf(u"12.00"_s);
    f.boxes.inputs = {u"12.00"_s, u"12.00"_s, u"12.00"_s};
    find.mnuLocalizar_Click();
    find.mnuLocalizar_Click();
    QVERIFY(f.tape().selStart() != first);
    // With LastSearchText cleared, the next search starts from the top and its prompt has no
    // default.
    f.s().vars.LastSearchText.clear(); // the tape lost the focus
    find.mnuLocalizar_Click();
    QCOMPARE(f.boxes.asked[2].defaultText, QString());
    QCOMPARE(f.tape().selStart(), first);
}

void TestTapeFind::group_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("blockLanguage");
    QTest::addColumn<QStringList>("amounts");

    QTest::newRow("two blocks en_US") << u"en_US"_s << int(app::English) << int(app::English)
                                      << QStringList{u"1,500.00"_s, u"125.50"_s, u"1,625.50"_s};
    QTest::newRow("two blocks pt_BR") << u"pt_BR"_s << int(app::Portuguese) << int(app::Portuguese)
                                      << QStringList{u"1.500,00"_s, u"125,50"_s, u"1.625,50"_s};
    // Portuguese labels on an English tape are not recognized, so every grouped total is 0.00.
    QTest::newRow("blocks of another language are not found")
        << u"en_US"_s << int(app::English) << int(app::Portuguese)
        << QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s};
}

void TestTapeFind::group()
{
    QFETCH(QString, locale);
    QFETCH(int, language);
    QFETCH(int, blockLanguage);
    QFETCH(QStringList, amounts);
    Fixture f(locale, language);
    TapeFind find(*f.calc);
    const app::MessageCatalogue blockMessages(blockLanguage);
    const QString blocks = interestBlock(blockMessages, f.locale, 1000, 100, 1100) +
                           interestBlock(blockMessages, f.locale, 500, 25.5, 525.5);
    f.tape().append(blocks);

    find.mnuAgrupar_Click();
    // Expected output: the blocks, a rule line, the title, a dashed line, three indented labels
    // each followed by its summed amount, and a closing rule. The sums are 1000 + 500 = 1500, 100
    // + 25.5 = 125.5 and 1100 + 525.5 = 1625.5.
    QString expected = blocks + u" =========================\r\n"_s;
    const QStringList labels{f.messages.GetMessageText(213), f.messages.GetMessageText(211),
                             f.messages.GetMessageText(212)};
    expected += f.messages.GetMessageText(210) + CrLf + u" -------------------------\r\n"_s;
    const int indent[] = {12, 11, 13};
    for (int i = 0; i < 3; ++i) {
        expected += QString(indent[i], u' ') + labels[i] + CrLf;
        expected += amounts[i].rightJustified(25, u' ') + u' ' + CrLf;
    }
    expected += u" =========================\r\n"_s;
    QCOMPARE(f.tapeBody(), expected);
    // The last nine lines, from the title to the closing rule, must each be exactly 26 characters.
    for (const QString &l : f.tapeBody().split(CrLf, Qt::SkipEmptyParts).last(9))
        QCOMPARE(l.size(), 26);
    QVERIFY(f.boxes.shown.isEmpty());
}

void TestTapeFind::groupClosesOpenCalculation()
{
    Fixture f(u"en_US"_s);
    TapeFind find(*f.calc);
    // An open "5+" must be finished first: a "=" line, the counter, the total marked T, and a
    // rule. Then comes the group section, whose amounts are 0.00 because the tape holds no
    // interest blocks.
    f.keys(u"5+"_s);
    find.mnuAgrupar_Click();
    const QStringList lines = f.tapeBody().split(CrLf);
    QCOMPARE(lines.mid(0, 4),
             (QStringList{u"                    5.00 ="_s, u" 001                      "_s,
                          u"                    5.00 T"_s, u" ========================="_s}));
    QCOMPARE(lines[4], u"     CAPITALIZATION TOTAL:"_s);
    QCOMPARE(lines[7], u"                     0.00 "_s);
    QCOMPARE(f.display(), u"0.00"_s);
}

void TestTapeFind::groupRefuses_data()
{
    // Each row is a tape that grouping must refuse, leaving it unchanged and showing one critical
    // message.
    QTest::addColumn<QString>("tapeText");
    const app::MessageCatalogue en(app::English);
    const platform::Locale loc = platform::Locale::fromName(u"en_US"_s);
    QString handEdited = interestBlock(en, loc, 1000, 100, 1100);
    handEdited.replace(u"1,000.00"_s, u"1,000.0x"_s);
    QTest::newRow("amount edited by hand") << handEdited;
    QTest::newRow("label without the two others")
        << interestBlock(en, loc, 1, 2, 3) + u"INITIAL VALUE \r\n"_s + amountLine(5, loc);
    // 33000 characters push the tape beyond the 16-bit position range.
    QTest::newRow("tape beyond 16-bit positions")
        << interestBlock(en, loc, 1, 2, 3) + QString(33000, u'x') + CrLf;
}

void TestTapeFind::groupRefuses()
{
    QFETCH(QString, tapeText);
    Fixture f(u"en_US"_s);
    TapeFind find(*f.calc);
    f.tape().append(tapeText);
    const QString before = f.tape().text();
    find.mnuAgrupar_Click();
    QCOMPARE(f.tape().text(), before);
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].text, u"Invalid Data! Operation aborted."_s);
    QCOMPARE(f.boxes.shown[0].icon, app::MsgIcon::Critical);
}

TALLYMOOR_TEST(TestTapeFind)
#include "test_tapefind.moc"
