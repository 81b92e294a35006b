/*
 * Drives the rule-of-three window's two worked examples through the test rig. Each case presses an
 * example or solve command and lets the scripted dialogs answer or watch every message box. It
 * then checks the boxes shown, the rows written, the chosen unknown, the enabled commands, the
 * focus and the left-edge moves. The onMessage hook runs while a box is showing, so tests use it
 * to inspect the model mid-procedure or to unload or destroy it. Answers queued with rig.answer
 * feed the question boxes of a later solve, and dialogs.shown is cleared between steps so each
 * count starts at zero.
 */
#include "regrarig.h"
#include "support/testregistry.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace regratest;
using tools::finance::RegraRows;

namespace
{

using Icon = app::MsgIcon;

// Sizes are compared first, so the loop never indexes past the shown boxes. Every box must have
// only an Ok button and the text with id 178 as its title, whatever its icon; idOf maps a box's
// text back to its message id.
void compareBoxes(const Rig &rig, const QList<std::pair<int, Icon>> &expected)
{
    QCOMPARE(rig.dialogs.shown.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto &box = rig.dialogs.shown[i];
        QCOMPARE(rig.idOf(box.text), expected[i].first);
        QCOMPARE(box.icon, expected[i].second);
        QCOMPARE(box.buttons, app::MsgButtons::Ok);
        QCOMPARE(box.title, rig.text(178));
    }
}

// Each expected row is "value|condition|value2", and the condition is expected in both condition
// boxes. Rows past the list, or missing fields, compare against an empty string, because
// QStringList::value returns a default QString out of range, so every later row up to RegraRows
// must be blank. With "12|closets|", value2 is empty but still enabled, since enabling follows
// only the condition; the first value box must never be enabled.
void compareRows(Rig &rig, const QStringList &rows)
{
    for (int i = 0; i < RegraRows; ++i) {
        const QStringList parts = rows.value(i).split(u'|');
        const auto &r = rig.m().row(i);
        QCOMPARE(r.txtValor.text(), parts.value(0));
        QCOMPARE(r.txtCond.text(), parts.value(1));
        QCOMPARE(r.txtValor2.text(), parts.value(2));
        QCOMPARE(r.txtCond2.text(), parts.value(1));
        QCOMPARE(r.valor2Enabled, !parts.value(1).isEmpty());
        QVERIFY(!r.valorEnabled);
    }
}

// Example 1's messages in order; id 183 is its only question, and it ends on an exclamation.
const QList<std::pair<int, Icon>> Script1{
    {179, Icon::Information}, {180, Icon::Information}, {181, Icon::Information},
    {182, Icon::Information}, {183, Icon::Question},    {184, Icon::Information},
    {185, Icon::Information}, {186, Icon::Information}, {187, Icon::Exclamation}};
const QList<std::pair<int, Icon>> Script2{{192, Icon::Question},
                                          {193, Icon::Information},
                                          {194, Icon::Information},
                                          {195, Icon::Information},
                                          {196, Icon::Exclamation}};

} // namespace

class TestRuleOfThreeExamples : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstExample();
    void firstExampleOverLockedBaseData();
    void secondExample_data();
    void secondExample();
    void stopsWhenTheWindowGoes_data();
    void stopsWhenTheWindowGoes();
};

void TestRuleOfThreeExamples::firstExample()
{
    Rig rig(u"en_US"_s);
    bool row4OpenDuringScript = false;
    // Records whether row 4's first value box is enabled while box 183 is on screen, since that
    // state is gone by the time the click returns.
    rig.dialogs.onMessage = [&](const tmtest::ScriptedDialogs::Box &box) {
        if (box.text == rig.text(183))
            row4OpenDuringScript = rig.m().row(4).valorEnabled;
    };
    rig.m().cmdExemplo_Click();

    compareBoxes(rig, Script1);
    QVERIFY(row4OpenDuringScript);
    compareRows(
        rig, {u"8|carpenters|5"_s, u"5|working days|10"_s, u"6|working hours per day|8"_s, u"12|closets|"_s});
    QCOMPARE(rig.m().unknown(), 3);
    QVERIFY(rig.m().calcularEnabled());
    QVERIFY(!rig.m().imprimirEnabled());
    QVERIFY(rig.m().solveFlag().isEmpty());
    QVERIFY(!rig.m().exemploEnabled());
    QVERIFY(rig.m().exemplo2Enabled());
    QCOMPARE(rig.focus, std::make_pair(RegraControl::Calcular, 0));
    QCOMPARE(rig.leftEdgeMoves, 1);

    // Cleared so the solve's boxes are not counted with the example's.
    rig.dialogs.shown.clear();
    rig.answer(u"YYY"_s);
    rig.m().cmdCalcular_Click();
    QCOMPARE(rig.m().row(3).txtValor2.text(), u"20"_s);
}

// Pressed after the user chose an unknown and solved: the locked rows are written all the same,
// the earlier marks stay until the next solve, and row 3 ends as the unknown.
void TestRuleOfThreeExamples::firstExampleOverLockedBaseData()
{
    Rig rig(u"en_US"_s);
    // Row 1 has no second value, and after keyUp on it and four Yes answers the solve leaves row 4
    // marked Direct, a mark that the example must not remove.
    rig.type({u"2|a|4"_s, u"3|b|"_s, u"1|c|1"_s, u"5|d|5"_s, u"6|e|6"_s});
    rig.keyUp(1);
    rig.answer(u"YYYY"_s);
    rig.m().cmdCalcular_Click();
    QCOMPARE(rig.m().row(4).mark, RowMark::Direct);
    rig.dialogs.shown.clear();

    rig.m().cmdExemplo_Click();

    compareBoxes(rig, Script1);
    compareRows(
        rig, {u"8|carpenters|5"_s, u"5|working days|10"_s, u"6|working hours per day|8"_s, u"12|closets|"_s});
    QCOMPARE(rig.m().unknown(), 3);
    // The marks survive even though compareRows has just required row 4 to be blank, so the
    // example clears the texts but not the marks.
    QCOMPARE(rig.m().row(0).mark, RowMark::Direct);
    QCOMPARE(rig.m().row(4).mark, RowMark::Direct);
    QVERIFY(rig.m().calcularEnabled());
    QVERIFY(!rig.m().imprimirEnabled());
    QVERIFY(rig.m().solveFlag().isEmpty());
}

// The answers given to the solve after example 2: NNY leads to 10 and YYY to 8.1, with 8.1 written
// using each locale's decimal symbol.
void TestRuleOfThreeExamples::secondExample_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QString>("result");

    QTest::newRow("no no yes en") << u"en_US"_s << u"NNY"_s << u"10"_s;
    QTest::newRow("no no yes pt") << u"pt_BR"_s << u"NNY"_s << u"10"_s;
    QTest::newRow("yes thrice en") << u"en_US"_s << u"YYY"_s << u"8.1"_s;
    QTest::newRow("yes thrice pt") << u"pt_BR"_s << u"YYY"_s << u"8,1"_s;
}

// Example 2 after a solved example 1: the answer 20 goes with the other new values.
void TestRuleOfThreeExamples::secondExample()
{
    QFETCH(QString, locale);
    QFETCH(QString, answers);
    QFETCH(QString, result);

    Rig rig(locale);
    rig.m().cmdExemplo_Click();
    rig.answer(u"YYY"_s);
    rig.m().cmdCalcular_Click();
    QCOMPARE(rig.m().row(3).txtValor2.text(), u"20"_s);
    QVERIFY(rig.m().imprimirEnabled());
    rig.dialogs.shown.clear();
    // Focus is reset so the later check sees only the focus that example 2 sets.
    rig.focus.reset();

    bool answerGoneAtFirstBox = false;
    // At the first box, row 3's earlier answer of 20 must already be cleared.
    rig.dialogs.onMessage = [&](const tmtest::ScriptedDialogs::Box &) {
        if (rig.dialogs.shown.size() == 1)
            answerGoneAtFirstBox = rig.m().row(3).txtValor2.text().isEmpty();
    };
    rig.m().cmdExemplo2_Click();
    // Unhooked because, after the clear below, the solve's first box would again make the size 1
    // and overwrite the flag.
    rig.dialogs.onMessage = nullptr;

    compareBoxes(rig, Script2);
    QVERIFY(answerGoneAtFirstBox);
    QCOMPARE(rig.m().row(0).txtValor2.text(), u"3"_s);
    QCOMPARE(rig.m().row(1).txtValor2.text(), u"12"_s);
    // Row 2's second value is left empty as the unknown, which matches unknown() being 2.
    QCOMPARE(rig.m().row(2).txtValor2.text(), QString());
    QCOMPARE(rig.m().row(3).txtValor2.text(), u"18"_s);
    QCOMPARE(rig.m().unknown(), 2);
    QVERIFY(rig.m().calcularEnabled());
    QVERIFY(!rig.m().imprimirEnabled());
    QVERIFY(rig.m().solveFlag().isEmpty());
    QVERIFY(!rig.m().exemploEnabled());
    QVERIFY(!rig.m().exemplo2Enabled());
    QCOMPARE(rig.focus, std::make_pair(RegraControl::Calcular, 0));
    QCOMPARE(rig.leftEdgeMoves, 2);

    rig.dialogs.shown.clear();
    rig.answer(answers);
    rig.m().cmdCalcular_Click();
    QCOMPARE(rig.dialogs.shown.size(), 3);
    QCOMPARE(rig.m().row(2).txtValor2.text(), result);
}

void TestRuleOfThreeExamples::stopsWhenTheWindowGoes_data()
{
    QTest::addColumn<int>("procedure");  // 1, 2: the examples; 0: a solve
    QTest::addColumn<bool>("destroyed"); // the model itself goes, not only the window's unload
    QTest::addColumn<int>("boxes");      // boxes shown when the window goes

    // The box count is the box during which the hook acts: example 1's third, example 2's fourth,
    // or the solve's second.
    QTest::newRow("example 1 unloaded") << 1 << false << 3;
    QTest::newRow("example 1 destroyed") << 1 << true << 3;
    QTest::newRow("example 2 unloaded") << 2 << false << 4;
    QTest::newRow("example 2 destroyed") << 2 << true << 4;
    QTest::newRow("question unloaded") << 0 << false << 2;
    QTest::newRow("question destroyed") << 0 << true << 2;
}

// A procedure waiting on one of its boxes when the window unloads writes nothing more.
void TestRuleOfThreeExamples::stopsWhenTheWindowGoes()
{
    QFETCH(int, procedure);
    QFETCH(bool, destroyed);
    QFETCH(int, boxes);

    Rig rig(u"en_US"_s);
    // Example 2 and the solve start from example 1's data, while example 1 starts from a fresh
    // window.
    if (procedure != 1)
        rig.m().cmdExemplo_Click();
    rig.dialogs.shown.clear();
    rig.focus.reset();
    rig.answer(u"YYY"_s);
    // Acts while the procedure is still waiting inside the counted box, either dropping the model
    // outright or only unloading it.
    rig.dialogs.onMessage = [&](const tmtest::ScriptedDialogs::Box &) {
        if (rig.dialogs.shown.size() != boxes)
            return;
        if (destroyed)
            rig.model.reset();
        else
            rig.m().unload();
    };

    if (procedure == 0)
        rig.m().cmdCalcular_Click();
    else if (procedure == 1)
        rig.m().cmdExemplo_Click();
    else
        rig.m().cmdExemplo2_Click();

    // No box appears after the one during which the window went.
    QCOMPARE(rig.dialogs.shown.size(), boxes);
    QVERIFY(!rig.focus);
    // A destroyed model has nothing left to inspect.
    if (destroyed)
        return;
    // Example 1 stopped before it wrote row 2's first value, and its command is enabled.
    if (procedure == 1) {
        QVERIFY(rig.m().row(2).txtValor.text().isEmpty());
        QVERIFY(rig.m().exemploEnabled());
    } else if (procedure == 2) {
        QVERIFY(rig.m().row(3).txtValor2.text().isEmpty());
        QVERIFY(rig.m().exemplo2Enabled());
    } else {
        // The solve stopped before marking row 1, and Calcular is enabled.
        QCOMPARE(rig.m().row(1).mark, RowMark::None);
        QVERIFY(rig.m().calcularEnabled());
    }
}

TALLYMOOR_TEST(TestRuleOfThreeExamples)
#include "test_ruleofthreeexamples.moc"
