/*
 * Tests the rule-of-three window through a rig that types rows, releases keys in boxes, scripts
 * answers to the direct-or-inverse questions, and records dialogs and focus. Table-driven cases
 * cover solving in two locales, the refusals shown before any change, cancelling, reuse of
 * answered marks, when a row counts as complete, picking the unknown, the per-key filter for value
 * boxes, and the length limit on typing and pasting. Each row is a pipe-separated string whose
 * leading fields are read as base value, description and new value.
 */
#include "regrarig.h"
#include "support/testregistry.h"
#include "tools/finance/ruleofthreeentry.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace regratest;
using tools::finance::RegraRows;

namespace
{

// Eight carpenters make 12 closets in 5 days of 6 hours. With 5 carpenters, 10 days and 8 hours,
// all direct, the closets come to 12 × 5/8 × 10/5 × 8/6 = 20.
const QStringList Closets{u"8|carpenters|5"_s, u"5|working days|10"_s, u"6|hours per day|8"_s,
                          u"12|closets|"_s};

// Rows as the user left them; the unknown is picked by a key released in its empty box.
void enterProblem(Rig &rig, const QStringList &rows, int unknown)
{
    rig.type(rows);
    rig.keyUp(unknown);
}

} // namespace

class TestRuleOfThree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void solves_data();
    void solves();
    void questionText();
    void refusals_data();
    void refusals();
    void cancelAtSecondQuestion();
    void repeatedSolveReusesMarks();
    void rowCompletion_data();
    void rowCompletion();
    void keyUpPicksAndDropsUnknown();
    void valueKeyFilter_data();
    void valueKeyFilter();
    void typingLimits_data();
    void typingLimits();
};

void TestRuleOfThree::solves_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("unknown");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("result");

    // Here the unknown is row 2's new value: NNY gives 6 × 8/3 × 5/12 × 18/12 = 10, and YYY gives
    // 6 × 3/8 × 12/5 × 18/12 = 8.1.
    const QStringList hours{u"8|carpenters|3"_s, u"5|working days|12"_s, u"6|hours per day|"_s,
                            u"12|closets|18"_s};
    QTest::newRow("closets en") << u"en_US"_s << Closets << 3 << u"YYY"_s << u"20"_s;
    QTest::newRow("closets pt") << u"pt_BR"_s << Closets << 3 << u"YYY"_s << u"20"_s;
    QTest::newRow("hours no no yes") << u"en_US"_s << hours << 2 << u"NNY"_s << u"10"_s;
    QTest::newRow("hours yes thrice en") << u"en_US"_s << hours << 2 << u"YYY"_s << u"8.1"_s;
    QTest::newRow("hours yes thrice pt") << u"pt_BR"_s << hours << 2 << u"YYY"_s << u"8,1"_s;
    // Results keep at most four decimals, so 1 × 2/3 shows as 0,6667 in pt_BR. The base value 2,5
    // is read with the locale's decimal comma, giving 4 × 5/2,5 = 8.
    QTest::newRow("two thirds pt") << u"pt_BR"_s << QStringList{u"3|a|2"_s, u"1|b|"_s} << 1 << u"Y"_s
                                   << u"0,6667"_s;
    QTest::newRow("decimal base value pt")
        << u"pt_BR"_s << QStringList{u"2,5|a|5"_s, u"4|b|"_s} << 1 << u"Y"_s << u"8"_s;
    // 1/20000 = 0.00005 rounds half to even down to 0, while 3/20000 = 0.00015 rounds up to the
    // even 0.0002.
    QTest::newRow("half to even at the fourth decimal")
        << u"en_US"_s << QStringList{u"20000|a|1"_s, u"1|b|"_s} << 1 << u"Y"_s << u"0"_s;
    QTest::newRow("half rounding up to even")
        << u"en_US"_s << QStringList{u"20000|a|3"_s, u"1|b|"_s} << 1 << u"Y"_s << u"0.0002"_s;
    // In en_US the comma is the group symbol, so 1,00 is read as 100 and 4 × 5/100 = 0.2.
    QTest::newRow("grouped base value edited")
        << u"en_US"_s << QStringList{u"1,00|a|5"_s, u"4|b|"_s} << 1 << u"Y"_s << u"0.2"_s;
    // Row 0 answered inverse against row 1 gives 4 × 2/6 = 1.3333.
    QTest::newRow("unknown in the first row")
        << u"en_US"_s << QStringList{u"4|a|"_s, u"2|b|6"_s} << 0 << u"N"_s << u"1.3333"_s;
    // A division by a zero new value, or a product past the currency range, leaves the answer box
    // empty. These rows still expect every other check in solves, including the ok flag.
    QTest::newRow("inverse row with new value 0")
        << u"en_US"_s << QStringList{u"8|a|0"_s, u"12|b|"_s} << 1 << u"N"_s << QString();
    QTest::newRow("beyond the currency range")
        << u"en_US"_s << QStringList{u"1|a|9999999999"_s, u"9999999999|b|"_s} << 1 << u"Y"_s << QString();
    // Only complete rows are asked about and multiplied.
    QTest::newRow("described row with base value 0")
        << u"en_US"_s << QStringList{u"8|carpenters|5"_s, u"12|closets|"_s, u"0|hours|"_s} << 1 << u"Y"_s
        << u"7.5"_s;
    // These rows differ only in how the third row's base value is entered, and each leaves that
    // row out: one question is asked and the answer is 12 × 5/8 = 7.5.
    QTest::newRow("base value cleared after completion")
        << u"en_US"_s << QStringList{u"8|carpenters|5"_s, u"12|closets|"_s, u"6|hours|3|"_s} << 1 << u"Y"_s
        << u"7.5"_s;
    QTest::newRow("base value typed after its description")
        << u"en_US"_s << QStringList{u"8|carpenters|5"_s, u"12|closets|"_s, u"|hours||6"_s} << 1 << u"Y"_s
        << u"7.5"_s;
}

void TestRuleOfThree::solves()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, rows);
    QFETCH(int, unknown);
    QFETCH(QString, answers);
    QFETCH(QString, result);

    Rig rig(locale);
    enterProblem(rig, rows, unknown);
    rig.answer(answers);
    rig.m().cmdCalcular_Click();

    // One dialog must appear per scripted answer, and the unscripted count must stay 0.
    QCOMPARE(rig.dialogs.shown.size(), answers.size());
    QCOMPARE(rig.dialogs.unscripted, 0);
    QCOMPARE(rig.m().row(unknown).txtValor2.text(), result);
    QVERIFY(!rig.m().calcularEnabled());
    QVERIFY(rig.m().imprimirEnabled());
    QCOMPARE(rig.m().solveFlag(), u"ok"_s);
    QCOMPARE(rig.focus, std::make_pair(RegraControl::Valor2, unknown));
    QCOMPARE(rig.m().row(unknown).mark, RowMark::None);
    // Letters are consumed in row order over the rows that take part, skipping the unknown. The
    // n-th letter therefore belongs to the n-th asked row: Y expects Direct and N expects Inverse.
    qsizetype asked = 0;
    for (int i = 0; i < RegraRows; ++i) {
        if (i == unknown || !rig.m().takesPart(i))
            continue;
        const RowMark expected = answers[asked++] == u'Y' ? RowMark::Direct : RowMark::Inverse;
        QCOMPARE(rig.m().row(i).mark, expected);
    }
}

void TestRuleOfThree::questionText()
{
    Rig rig(u"en_US"_s);
    enterProblem(rig, Closets, 3);
    rig.answer(u"YYY"_s);
    rig.m().cmdCalcular_Click();

    QCOMPARE(rig.dialogs.shown.size(), 3);
    const auto &first = rig.dialogs.shown[0];
    // Descriptions appear upper-cased and quoted, with lines split by CRLF. The third question
    // names row 2's description, so the questions follow row order.
    QCOMPARE(first.text,
             u"If you add:\r\n\"CARPENTERS\"\r\n\r\nthe result will/would add:\r\n\"CLOSETS\" ?"_s);
    QCOMPARE(first.title, u" Rule of Three Calculation"_s);
    QCOMPARE(first.icon, app::MsgIcon::Question);
    QCOMPARE(first.buttons, app::MsgButtons::YesNoCancel);
    QVERIFY(rig.dialogs.shown[2].text.contains(u"\"HOURS PER DAY\""_s));
}

void TestRuleOfThree::refusals_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("unknown");        // -1: none picked
    QTest::addColumn<QString>("laterBase2"); // row 2's base value changed after the pick; "-": untouched
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("focusControl"); // -1: focus stays
    QTest::addColumn<int>("focusRow");

    const int valor = int(RegraControl::Valor);
    const int valor2 = int(RegraControl::Valor2);
    // Message 197 sends focus to row 0's base value, even when the bad base value is in row 1.
    QTest::newRow("fresh window") << QStringList() << -1 << u"-"_s << 197 << valor << 0;
    QTest::newRow("negative base value in row 1")
        << QStringList{u"8|a|5"_s, u"-2|b|"_s} << 0 << u"-"_s << 197 << valor << 0;
    // Message 199 sends focus to the new-value box of the known row that lacks a number; messages
    // 200 and 201 leave focus where it was.
    QTest::newRow("known row without a new value")
        << QStringList{u"8|a|5"_s, u"5|b|"_s, u"6|c|"_s} << 2 << u"-"_s << 199 << valor2 << 1;
    QTest::newRow("known row with a new value that is no number")
        << QStringList{u"8|a|5"_s, u"5|b|x"_s, u"6|c|"_s} << 2 << u"-"_s << 199 << valor2 << 1;
    QTest::newRow("second row described with base value 0")
        << QStringList{u"8|a|"_s, u"0|b|"_s} << 0 << u"-"_s << 200 << -1 << 0;
    QTest::newRow("undescribed base value in row 1")
        << QStringList{u"8|a|"_s, u"5||"_s} << 0 << u"-"_s << 200 << -1 << 0;
    QTest::newRow("no unknown") << QStringList{u"8|a|5"_s, u"5|b|10"_s} << -1 << u"-"_s << 201 << -1 << 0;
    // Setting row 2's base value to 0 after the pick makes the unknown's own row incomplete, which
    // gives 201.
    QTest::newRow("unknown's row no longer complete")
        << QStringList{u"8|a|5"_s, u"5|b|10"_s, u"6|c|"_s} << 2 << u"0"_s << 201 << -1 << 0;
}

// Every refusal comes before anything changes: marks, flag, buttons and texts stay.
void TestRuleOfThree::refusals()
{
    QFETCH(QStringList, rows);
    QFETCH(int, unknown);
    QFETCH(QString, laterBase2);
    QFETCH(int, message);
    QFETCH(int, focusControl);
    QFETCH(int, focusRow);

    Rig rig(u"en_US"_s);
    rig.type(rows);
    if (unknown >= 0)
        rig.keyUp(unknown);
    if (laterBase2 != u"-"_s)
        rig.m().row(2).txtValor.setText(laterBase2);
    // The answer boxes are captured before Calculate so that the final loop can show no refusal
    // wrote any of them.
    QStringList before;
    for (int i = 0; i < RegraRows; ++i)
        before << rig.m().row(i).txtValor2.text();

    rig.m().cmdCalcular_Click();

    QCOMPARE(rig.shownIds(), QList<int>{message});
    QCOMPARE(rig.dialogs.shown[0].icon, app::MsgIcon::Exclamation);
    QCOMPARE(rig.dialogs.shown[0].title, rig.text(178));
    if (focusControl < 0)
        QVERIFY(!rig.focus);
    else
        QCOMPARE(rig.focus, std::make_pair(RegraControl(focusControl), focusRow));
    QVERIFY(rig.m().calcularEnabled());
    QVERIFY(!rig.m().imprimirEnabled());
    QVERIFY(rig.m().solveFlag().isEmpty());
    for (int i = 0; i < RegraRows; ++i) {
        QCOMPARE(rig.m().row(i).mark, RowMark::None);
        QCOMPARE(rig.m().row(i).txtValor2.text(), before[i]);
    }
}

void TestRuleOfThree::cancelAtSecondQuestion()
{
    Rig rig(u"en_US"_s);
    enterProblem(rig, Closets, 3);
    // N marks row 0 inverse at once. C at the second question then shows message 30 and stops,
    // keeping that mark while row 1 stays unmarked and no answer is written.
    rig.answer(u"NC"_s);
    rig.m().cmdCalcular_Click();

    QCOMPARE(rig.shownIds(), (QList<int>{206, 206, 30}));
    QCOMPARE(rig.dialogs.shown[2].icon, app::MsgIcon::Exclamation);
    QCOMPARE(rig.m().row(0).mark, RowMark::Inverse);
    QCOMPARE(rig.m().row(1).mark, RowMark::None);
    QVERIFY(rig.m().row(3).txtValor2.text().isEmpty());
    QVERIFY(rig.m().calcularEnabled());
    QVERIFY(!rig.m().imprimirEnabled());
    QVERIFY(rig.m().solveFlag().isEmpty());
}

void TestRuleOfThree::repeatedSolveReusesMarks()
{
    Rig rig(u"pt_BR"_s);
    enterProblem(rig, Closets, 3);
    rig.answer(u"YYY"_s);
    rig.m().cmdCalcular_Click();
    QCOMPARE(rig.m().row(3).txtValor2.text(), u"20"_s);

    // A changed new value opens Calculate again; the flag stays and no question is asked.
    rig.m().row(0).txtValor2.setText(u"10"_s);
    rig.keyUp(0);
    QVERIFY(rig.m().calcularEnabled());
    QVERIFY(!rig.m().imprimirEnabled());
    QCOMPARE(rig.m().solveFlag(), u"ok"_s);
    rig.m().cmdCalcular_Click();
    QCOMPARE(rig.dialogs.shown.size(), 3);
    // The reused marks are all direct: 12 × 10/8 × 10/5 × 8/6 = 40.
    QCOMPARE(rig.m().row(3).txtValor2.text(), u"40"_s);

    // Another option, then row 3's again with the mouse: the questions come back.
    rig.m().selectUnknown(2);
    QVERIFY(rig.m().solveFlag().isEmpty());
    rig.m().selectUnknown(3);
    // The mouse-up on the unknown's option empties its answer box.
    rig.m().optInc_MouseUp(3);
    QVERIFY(rig.m().row(3).txtValor2.text().isEmpty());
    rig.answer(u"YYN"_s);
    rig.m().cmdCalcular_Click();
    // Three more questions are asked, and row 2 is now inverse: 12 × 10/8 × 10/5 × 6/8 = 22,5.
    QCOMPARE(rig.dialogs.shown.size(), 6);
    QCOMPARE(rig.m().row(2).mark, RowMark::Inverse);
    QCOMPARE(rig.m().row(3).txtValor2.text(), u"22,5"_s);
}

void TestRuleOfThree::rowCompletion_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("baseAfter");

    QTest::newRow("complete") << u"1,5"_s << u"dias"_s << 1 << true << u"1,5"_s;
    QTest::newRow("base value 0") << u"0"_s << u"dias"_s << 1 << false << u"0"_s;
    QTest::newRow("base value empty") << QString() << u"dias"_s << 1 << false << QString();
    // "1,5,5" is not a pt_BR number, so the box is emptied and the row is incomplete.
    QTest::newRow("base value no number is emptied") << u"1,5,5"_s << u"dias"_s << 1 << false << QString();
    // "1.234" pasted, then its "2" deleted: the group symbol left is the box's own.
    QTest::newRow("grouped base value edited") << u"1.34"_s << u"dias"_s << 1 << true << u"1.34"_s;
    QTest::newRow("description emptied") << u"4"_s << QString() << 1 << false << u"4"_s;
    // For the last row, the RegraRows guards below skip the checks on following rows.
    QTest::newRow("last row") << u"4"_s << u"dias"_s << 5 << true << u"4"_s;
}

// A row is judged when its description changes: it opens or closes the next row's base data and
// its own new value, and rows further on keep their state.
void TestRuleOfThree::rowCompletion()
{
    QFETCH(QString, base);
    QFETCH(QString, description);
    QFETCH(int, row);
    QFETCH(bool, complete);
    QFETCH(QString, baseAfter);

    Rig rig(u"pt_BR"_s);
    QStringList rows;
    for (int i = 0; i <= row; ++i)
        rows << u"%1|row %1|7"_s.arg(i + 1);
    rig.type(rows);
    QVERIFY(rig.m().row(row).valor2Enabled);
    // The state two rows ahead is recorded before the edit, to show that the change reaches only
    // the next row.
    const bool afterNext = row + 2 < RegraRows && rig.m().row(row + 2).valorEnabled;

    rig.m().row(row).txtValor.setText(base);
    // The description is set last because only its change triggers judging; the base text set
    // before it is then checked as the box left it.
    rig.m().row(row).txtCond.setText(description);

    const auto &r = rig.m().row(row);
    QCOMPARE(r.txtValor.text(), baseAfter);
    QCOMPARE(r.valor2Enabled, complete);
    QCOMPARE(r.txtValor2.text(), complete ? u"7"_s : QString());
    QCOMPARE(r.txtCond2.text(), complete ? description : QString());
    if (row + 1 < RegraRows)
        QCOMPARE(rig.m().row(row + 1).valorEnabled, complete);
    if (row + 2 < RegraRows)
        QCOMPARE(rig.m().row(row + 2).valorEnabled, afterNext);
    QVERIFY(rig.m().row(row).valorEnabled);
}

void TestRuleOfThree::keyUpPicksAndDropsUnknown()
{
    Rig rig(u"en_US"_s);
    rig.type({u"8|a|5"_s, u"5|b|"_s});
    QVERIFY(rig.m().row(2).valorEnabled);

    // Releasing a key in row 1's empty new-value box makes row 1 the unknown and disables every
    // base-value box.
    rig.keyUp(1);
    QCOMPARE(rig.m().unknown(), 1);
    for (int i = 0; i < RegraRows; ++i)
        QVERIFY(!rig.m().row(i).valorEnabled);

    rig.m().row(1).txtValor2.setText(u"3"_s);
    // Once that box holds a value, the same key release drops the unknown, and row 0's base box
    // stays disabled.
    rig.keyUp(1);
    QVERIFY(!rig.m().unknown());
    QVERIFY(!rig.m().row(0).valorEnabled);

    // A key released in a filled box of another row leaves the unknown alone.
    rig.m().row(1).txtValor2.setText(QString());
    rig.keyUp(1);
    rig.keyUp(0);
    QCOMPARE(rig.m().unknown(), 1);
}

void TestRuleOfThree::valueKeyFilter_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("typed"); // 0: dropped

    // The filter returns the character to insert, or 0 to drop the key. Point and comma both
    // become the locale's decimal symbol, and a second separator is dropped.
    QTest::newRow("point types comma") << u"pt_BR"_s << u"1"_s << int('.') << int(',');
    QTest::newRow("comma types point") << u"en_US"_s << u"1"_s << int(',') << int('.');
    // Where the decimal symbol is neither, both keys type it: "12.5" is no number there.
    QTest::newRow("point types the Arabic symbol") << u"ar_EG"_s << u"12"_s << int('.') << 0x066B;
    QTest::newRow("comma types the Arabic symbol") << u"ar_EG"_s << u"12"_s << int(',') << 0x066B;
    QTest::newRow("the Arabic symbol itself") << u"ar_EG"_s << u"12"_s << 0x066B << 0x066B;
    QTest::newRow("second separator ar") << u"ar_EG"_s << u"1\u066B5"_s << int('.') << 0;
    QTest::newRow("second separator pt") << u"pt_BR"_s << u"1,5"_s << int('.') << 0;
    QTest::newRow("second separator en") << u"en_US"_s << u"1.5"_s << int('.') << 0;
    QTest::newRow("digit") << u"pt_BR"_s << u"1,5"_s << int('7') << int('7');
    // The codes 8, 22 and 3 are backspace, Ctrl+V and Ctrl+C, as the row names say; of these, only
    // backspace passes.
    QTest::newRow("backspace") << u"pt_BR"_s << u"1,5"_s << 8 << 8;
    QTest::newRow("letter") << u"pt_BR"_s << QString() << int('a') << 0;
    QTest::newRow("minus") << u"en_US"_s << QString() << int('-') << 0;
    QTest::newRow("blank") << u"en_US"_s << QString() << int(' ') << 0;
    QTest::newRow("ctrl+v") << u"en_US"_s << QString() << 22 << 0;
    QTest::newRow("ctrl+c") << u"en_US"_s << u"12"_s << 3 << 0;
}

void TestRuleOfThree::valueKeyFilter()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, typed);
    QCOMPARE(tools::finance::regraValueKeyPress(text, key, platform::Locale::fromName(locale)), typed);
}

void TestRuleOfThree::typingLimits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("kept");

    // clipInsertion keeps only as much of the inserted text as fits RegraValueLimit, which these
    // rows show is 10. Inserting ten letters into 1290 keeps six, giving 12abcdef90.
    QTest::newRow("fits") << u"12"_s << u"1234"_s << u"1234"_s;
    QTest::newRow("pasted into empty box") << QString() << u"123456789012"_s << u"1234567890"_s;
    QTest::newRow("pasted in the middle") << u"1290"_s << u"12abcdefghij90"_s << u"12abcdef90"_s;
    // Pasting over the selection 2345678 leaves only 1 and 9, so eight of the twelve x's fit. A
    // text already past the limit takes nothing at all.
    QTest::newRow("pasted over a selection") << u"123456789"_s << u"1xxxxxxxxxxxx9"_s << u"1xxxxxxxx9"_s;
    QTest::newRow("full box takes nothing") << u"1234567890"_s << u"12345x67890"_s << u"1234567890"_s;
    QTest::newRow("longer answer takes nothing")
        << u"123456789,12"_s << u"123456789,123"_s << u"123456789,12"_s;
}

void TestRuleOfThree::typingLimits()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, kept);
    QCOMPARE(tools::finance::clipInsertion(before, after, tools::finance::RegraValueLimit), kept);

    using tools::finance::fitsTypingLimit;
    // The results match the rule that length minus the second argument must stay under the limit:
    // 9 − 0 and 10 − 1 fit at 10, but 10 − 0 does not.
    QVERIFY(fitsTypingLimit(u"123456789"_s, 0, 10));
    QVERIFY(!fitsTypingLimit(u"1234567890"_s, 0, 10));
    QVERIFY(fitsTypingLimit(u"1234567890"_s, 1, 10));
}

TALLYMOOR_TEST(TestRuleOfThree)
#include "test_ruleofthree.moc"
