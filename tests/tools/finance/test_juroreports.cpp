/*
 * Drives JuroReports, whose commands print onto the calculator tape, through a ToolRig with
 * scripted dialogs, a fixed clock and a message catalogue. Fixture builds the reports object from
 * the rig's parts and records the tape present before any command, so tapeBody yields only what a
 * command added, and blockOf splits that into CR LF lines. cmdCapitalizar_Click and
 * cmdDescontar_Click take their answers from dialogs.inputs in turn and report through
 * dialogs.shown. reportPlan prints a form already solved by cmdCalcular_Click. Expected blocks are
 * lines of 26 characters, and calculator::groupSums must read them back.
 */
#include "calculator/tapefind.h"
#include "support/testregistry.h"
#include "support/toolrig.h"
#include "tools/finance/juroreports.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using tools::finance::JuroForm;
using tools::finance::JuroReports;

namespace
{

// 1000 at 2% over 45 days: 30 days at 2% gives 1,020.00, and the remaining 15 days at 1% give
// 1,030.20. The end date 01/27/27 is 45 days after 12/13/26, and the interest is 30.20.
const QStringList SavingsEn{u" ========================="_s, u"            INITIAL VALUE "_s,
                            u"                 1,000.00 "_s, u"           NUMBER OF DAYS "_s,
                            u"                       45 "_s, u"             FINAL AMOUNT "_s,
                            u"                 1,030.20 "_s, u"    MONTHLY INTEREST RATE "_s,
                            u"                      2 % "_s, u" =========== CALCULATION ="_s,
                            u" 12/13/26       1,000.00 +"_s, u"            30 days (2%) ="_s,
                            u"                1,020.00 +"_s, u"            15 days (1%) ="_s,
                            u" 01/27/27       1,030.20 T"_s, QString(),
                            u"    TOTAL INTEREST AMOUNT "_s, u"                    30.20 "_s};

// 1000 in 2 at 2%: 1,020.00 less 515.04 leaves 504.96, × 1.02 = 515.06, and less 515.04 leaves
// 0.02. Interest 30.08 = 2 × 515.04 − 1,000.
const QStringList PlanEn{u" ========================="_s,
                         u"            INITIAL VALUE "_s,
                         u"                 1,000.00 "_s,
                         u"   NUMBER OF INSTALLMENTS "_s,
                         u"                      2 x "_s,
                         u"        INSTALLMENT VALUE "_s,
                         u"                   515.04 "_s,
                         u"    MONTHLY INTEREST RATE "_s,
                         u"                      2 % "_s,
                         u" =========== CALCULATION ="_s,
                         u"                1,000.00 T"_s,
                         u"                1,000.00 +"_s,
                         u"            30 days (2%) ="_s,
                         u"                1,020.00 -"_s,
                         u" 01\u00AA              515.04 ="_s,
                         u"                  504.96 +"_s,
                         u"            30 days (2%) ="_s,
                         u"                  515.06 -"_s,
                         u" 02\u00AA              515.04 ="_s,
                         u"                    0.02 T"_s,
                         QString(),
                         u"    TOTAL INTEREST AMOUNT "_s,
                         u"                    30.08 "_s,
                         QString(),
                         u"             FINAL AMOUNT "_s,
                         u"                 1,030.08 "_s};

struct Fixture {
    explicit Fixture(const QString &locale = u"en_US"_s, int language = app::English) : rig(locale, language)
    {
        // A fixed clock keeps the printed dates stable.
        rig.now = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
    }
    // Built afresh for each call, from the rig's calculator, dialogs, catalogue, globals and
    // locale, today's date and catalogue message 140.
    JuroReports reports()
    {
        return JuroReports({rig.calc, rig.dialogs, rig.catalogue, rig.globals, rig.locale, rig.now.date(),
                            rig.catalogue.GetMessageText(140)});
    }
    // The plan 1000 in 2 at 2 %, solved.
    void solvePlan(JuroForm &form, const QString &days = u"30"_s)
    {
        // The instalment is left empty, so the solve computes it from the rate.
        form.txtValVista.setText(u"1000"_s);
        form.txtParcelas.setText(u"2"_s);
        form.txtDias.setText(days);
        form.txtJuroAp.setText(u"2"_s);
        // Fails the test unless the solve returns message 0.
        QCOMPARE(form.cmdCalcular_Click().message, 0);
    }
    QString tapeBody() const { return rig.calc.state().tape.text().mid(header.size()); }
    tmtest::ToolRig rig;
    // Declared after rig, so rig already exists when header reads its tape; members initialize in
    // declaration order.
    QString header = rig.calc.state().tape.text();
};

QStringList blockOf(const QString &tape)
{
    QStringList lines = tape.split(u"\r\n"_s);
    // A tape ending in CR LF splits into one extra empty string; empty lines inside the block
    // stay.
    lines.removeLast(); // after the last CR LF
    return lines;
}

} // namespace

class TestJuroReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savingsBlock();
    void planBlock();
    void periodTextsByLanguage_data();
    void periodTextsByLanguage();
    void wideTextsTakeTheirBlanksPlace();
    void runningCalculationIsTotalledFirst();
    void fullTapeQuestionBothWays_data();
    void fullTapeQuestionBothWays();
    void capitalizationCommands_data();
    void capitalizationCommands();
    void wordsOnlyWhereShown_data();
    void wordsOnlyWhereShown();
    void groupAddsUpBothBlocks_data();
    void groupAddsUpBothBlocks();
};

void TestJuroReports::savingsBlock()
{
    Fixture f;
    // Answers in order: value, rate, start date, days.
    f.rig.dialogs.inputs = QStringList{u"1000"_s, u"2"_s, u"12/13/2026"_s, u"45"_s};
    int closed = 0;
    f.reports().cmdCapitalizar_Click([&] { ++closed; });
    // The callback runs once on success; capitalizationCommands expects zero runs on failure.
    QCOMPARE(closed, 1);
    QCOMPARE(f.rig.dialogs.shown.value(0).text, u"Amount + Capitalized Interest Amount:\r\n\r\n$ 1,030.20"_s);
    QCOMPARE(f.rig.dialogs.shown.value(0).title, u" Calculate Capitalized Interest Amount"_s);
    // The block is followed by a closing separator line.
    QCOMPARE(blockOf(f.tapeBody()), SavingsEn + QStringList{u" ========================="_s});
    QCOMPARE(f.rig.calc.state().entry.text(), u"1,030.20"_s);
    // The entry shows the final amount, and the counter reads "000".
    QCOMPARE(f.rig.calc.state().counter.text(), u"000"_s);
}

void TestJuroReports::planBlock()
{
    Fixture f;
    JuroForm form(f.rig.locale);
    f.solvePlan(form);
    f.reports().reportPlan(form);
    QCOMPARE(blockOf(f.tapeBody()), PlanEn + QStringList{u" ========================="_s});
    QCOMPARE(f.rig.calc.state().entry.text(), u"1,030.08"_s);
    // An edit after the solve: nothing more.
    const QString tape = f.rig.calc.state().tape.text();
    // Editing days after the solve makes reportPlan print nothing.
    form.txtDias.setText(u"31"_s);
    f.reports().reportPlan(form);
    QCOMPARE(f.rig.calc.state().tape.text(), tape);
}

void TestJuroReports::periodTextsByLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QStringList>("lines"); // banner, first period line, first "-" line, later period line
    // For 45 days the first period reads 3% (2% × 45/30) and gives 1,030.00; later periods stay at
    // 30 days and 2%.
    QTest::newRow("en 45") << u"en_US"_s << int(app::English) << u"45"_s
                           << QStringList{u" =========== CALCULATION ="_s, u"            45 days (3%) ="_s,
                                          u"                1,030.00 -"_s, u"            30 days (2%) ="_s};
    // At once, the first instalment comes straight off 1,000.00 at 0%.
    QTest::newRow("en at once") << u"en_US"_s << int(app::English) << u"0"_s
                                << QStringList{
                                       u" =========== CALCULATION ="_s, u"            in cash (0%) ="_s,
                                       u"                1,000.00 -"_s, u"            30 days (2%) ="_s};
    QTest::newRow("pt 30") << u"pt_BR"_s << int(app::Portuguese) << u"30"_s
                           << QStringList{u" =============== C\u00C1LCULO ="_s,
                                          u"            30 dias (2%) ="_s, u"                1.020,00 -"_s,
                                          u"            30 dias (2%) ="_s};
    QTest::newRow("pt at once") << u"pt_BR"_s << int(app::Portuguese) << u"0"_s
                                << QStringList{u" =============== C\u00C1LCULO ="_s,
                                               u"            \u00E0 vista (0%) ="_s,
                                               u"                1.000,00 -"_s,
                                               u"            30 dias (2%) ="_s};
    QTest::newRow("es 30") << u"es_ES"_s << int(app::Spanish) << u"30"_s
                           << QStringList{u" =============== C\u00C1LCULO ="_s,
                                          u"            30 dias (2%) ="_s, u"                1.020,00 -"_s,
                                          u"            30 dias (2%) ="_s};
}

void TestJuroReports::periodTextsByLanguage()
{
    QFETCH(QString, locale);
    QFETCH(int, language);
    QFETCH(QString, days);
    QFETCH(QStringList, lines);
    Fixture f(locale, language);
    JuroForm form(f.rig.locale);
    f.solvePlan(form, days);
    f.reports().reportPlan(form);
    const QStringList got = blockOf(f.tapeBody());
    // The banner must be found and must not be the first line.
    const qsizetype banner = got.indexOf(lines[0]);
    QVERIFY(banner > 0);
    // Offsets follow PlanEn's layout: +3 the first period line, +4 the first "-" line, +7 the next
    // period line.
    QCOMPARE((QStringList{got[banner], got[banner + 3], got[banner + 4], got[banner + 7]}), lines);
    // The second line is catalogue message 154 right-aligned to 26 columns, in every language.
    QCOMPARE(got[1], f.rig.catalogue.GetMessageText(154).rightJustified(26));
    for (const QString &line : got)
        QVERIFY2(line.isEmpty() || line.size() == 26, qPrintable(line));
}

void TestJuroReports::wideTextsTakeTheirBlanksPlace()
{
    Fixture f;
    // A billion makes the amounts wider than their column.
    f.rig.dialogs.inputs = QStringList{u"1000000000"_s, u"2"_s, u"12/13/2026"_s, u"45"_s};
    f.reports().cmdCapitalizar_Click({});
    const QStringList got = blockOf(f.tapeBody());
    // Date and amount touch with no blank between: 1e9 × 1.0302 = 1,030,200,000.00.
    QVERIFY(got.contains(u" 12/13/261,000,000,000.00 +"_s));
    QVERIFY(got.contains(u" 01/27/271,030,200,000.00 T"_s));
    // Only the dated lines may run past 26 characters.
    for (const QString &line : got)
        QVERIFY2(line.size() <= 26 || line.startsWith(u" 1"_s) || line.startsWith(u" 0"_s), qPrintable(line));
}

void TestJuroReports::runningCalculationIsTotalledFirst()
{
    Fixture f;
    // Leaves "12+3+" as an unfinished calculation.
    for (QChar c : u"12+3+"_s)
        f.rig.calc.typeKey(c.unicode());
    JuroForm form(f.rig.locale);
    f.solvePlan(form);
    f.reports().reportPlan(form);
    const QString body = f.tapeBody();
    // The total block first, the plan's block after it.
    const qsizetype total = body.indexOf(u"15.00 T"_s);
    QVERIFY(total > 0);
    QVERIFY(body.indexOf(u"INITIAL VALUE"_s) > total);
    // Afterwards "=" is not lit and "+" is still pending.
    QVERIFY(!f.rig.calc.state().keypad.value(calculator::PadKey::Igual));
    QCOMPARE(f.rig.calc.state().pending, u"+"_s);
    // Right after a separator no "=" is pressed: the next block follows at once.
    const QString before = f.rig.calc.state().tape.text();
    JuroForm again(f.rig.locale);
    f.solvePlan(again);
    f.reports().reportPlan(again);
    // 26 separator characters and a CR, at the very start of what was added.
    QCOMPARE(f.rig.calc.state().tape.text().mid(before.size()).left(27), u" =========================\r"_s);
}

void TestJuroReports::fullTapeQuestionBothWays_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestJuroReports::fullTapeQuestionBothWays()
{
    QFETCH(bool, clear);
    Fixture f;
    // Pads the tape with 21,000 characters and a separator; the test expects exactly one Yes/No
    // question before the block.
    f.rig.calc.state().tape.append(QString(21000, u'x') + u"\r\n ==========================\r\n"_s);
    const QString full = f.rig.calc.state().tape.text();
    f.rig.dialogs.answers = {clear ? app::MsgResult::Yes : app::MsgResult::No};
    JuroForm form(f.rig.locale);
    f.solvePlan(form);
    f.reports().reportPlan(form);
    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    QCOMPARE(f.rig.dialogs.shown[0].buttons, app::MsgButtons::YesNo);
    QCOMPARE(f.rig.dialogs.shown[0].title, app::defaultBoxTitle());
    const QString tape = f.rig.calc.state().tape.text();
    // Yes leaves only the header and the new block; No appends the block after the padding.
    if (clear)
        QCOMPARE(tape, f.header + PlanEn.join(u"\r\n"_s) + u"\r\n ========================="_s + u"\r\n"_s);
    else
        QCOMPARE(tape, full + PlanEn.join(u"\r\n"_s) + u"\r\n ========================="_s + u"\r\n"_s);
}

void TestJuroReports::capitalizationCommands_data()
{
    QTest::addColumn<bool>("discount");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("result"); // the entry afterwards; empty: message 30
    const auto row = [](const char *name, bool discount, const QString &l, const QStringList &a,
                        const QString &r) { QTest::newRow(name) << discount << l << a << r; };
    const QString en = u"en_US"_s, pt = u"pt_BR"_s;
    row("savings 30", false, en, {u"1000"_s, u"2"_s, u"12/13/2026"_s, u"30"_s}, u"1,020.00"_s);
    row("savings 10", false, en, {u"1000"_s, u"2"_s, u"12/13/2026"_s, u"10"_s}, u"1,006.67"_s);
    row("savings 90", false, pt, {u"100"_s, u"4,5"_s, u"13/12/2026"_s, u"90"_s}, u"114,12"_s);
    // An end date instead of a day count: 13/12/2026 to 27/01/2027 is 45 days, giving 1.030,20 as
    // in SavingsEn.
    row("savings to a date", false, pt, {u"1000"_s, u"2"_s, u"13/12/2026"_s, u"27/01/2027"_s}, u"1.030,20"_s);
    // 50 whole periods: 1000 × 1.02^50 ≈ 2,691.59; the next row's 1501 days is refused.
    row("savings 1500", false, en, {u"1000"_s, u"2"_s, u"12/13/2026"_s, u"1500"_s}, u"2,691.59"_s);
    row("savings 1501", false, en, {u"1000"_s, u"2"_s, u"12/13/2026"_s, u"1501"_s}, QString());
    row("end before start", false, en, {u"1000"_s, u"2"_s, u"12/13/2026"_s, u"12/13/2026"_s}, QString());
    row("days 0", false, en, {u"1000"_s, u"2"_s, u"12/13/2026"_s, u"0"_s}, QString());
    // Rows that fail early script only the answers up to the failing prompt.
    row("value 0", false, en, {u"0"_s}, QString());
    row("cancelled rate", false, en, {u"1000"_s, QString()}, QString());
    row("bad start", false, en, {u"1000"_s, u"2"_s, u"13/13/2026"_s}, QString());
    row("past 9999", false, en, {u"1000"_s, u"2"_s, u"12/01/9999"_s, u"45"_s}, QString());
    row("value beyond currency", false, en, {u"1000000000000000"_s}, QString());
    row("rate beyond currency", true, en, {u"1000"_s, u"1000000000000000"_s}, QString());
    // 1000 / 1.02 ≈ 980.39.
    row("cheque 30", true, en, {u"1000"_s, u"2"_s, u"12/13/2026"_s, u"30"_s}, u"980.39"_s);
    row("cheque 45", true, pt, {u"1000"_s, u"2"_s, u"13/12/2026"_s, u"45"_s}, u"970,69"_s);
    // 730 days is 24 periods plus 10 days: 1e8 / (1.02^24 × (1 + 0.02/3)) ≈ 61,760,412.71.
    row("cheque 730", true, en, {u"100000000"_s, u"2"_s, u"12/13/2026"_s, u"730"_s}, u"61,760,412.71"_s);
    // One day past the 730 accepted above.
    row("cheque 731", true, en, {u"1000"_s, u"2"_s, u"12/13/2026"_s, u"731"_s}, QString());
    row("cheque at a huge rate", true, en,
        {u"900000000000000"_s, u"900000000000"_s, u"12/13/2026"_s, u"730"_s}, QString());
}

void TestJuroReports::capitalizationCommands()
{
    QFETCH(bool, discount);
    QFETCH(QString, locale);
    QFETCH(QStringList, answers);
    QFETCH(QString, result);
    Fixture f(locale, app::English);
    f.rig.dialogs.inputs = answers;
    int closed = 0;
    // Kept to prove that a failure adds nothing to the tape.
    const QString tape = f.rig.calc.state().tape.text();
    if (discount)
        f.reports().cmdDescontar_Click([&] { ++closed; });
    else
        f.reports().cmdCapitalizar_Click([&] { ++closed; });
    // The first prompt's title is message 65 for discount and 60 for capitalization.
    QCOMPARE(f.rig.dialogs.asked.value(0).title, f.rig.catalogue.GetMessageText(discount ? 65 : 60));
    // "0,00" is the default text even with the en_US locale.
    QCOMPARE(f.rig.dialogs.asked.value(0).defaultText, u"0,00"_s);
    if (result.isEmpty()) {
        QCOMPARE(f.rig.dialogs.shown.size(), 1);
        QCOMPARE(f.rig.dialogs.shown[0].text, u"Invalid Data! Operation aborted."_s);
        QCOMPARE(f.rig.dialogs.shown[0].icon, app::MsgIcon::Critical);
        QCOMPARE(closed, 0);
        QCOMPARE(f.rig.calc.state().tape.text(), tape);
        return;
    }
    // Success asks four questions, and the fourth prompt names the day limit: 730 for discount,
    // 1500 for capitalization.
    QCOMPARE(f.rig.dialogs.asked.size(), 4);
    QVERIFY(f.rig.dialogs.asked[3].prompt.contains(discount ? u"730"_s : u"1500"_s));
    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    QVERIFY(f.rig.dialogs.shown[0].text.endsWith(u"$ "_s + result));
    QCOMPARE(closed, 1);
    QCOMPARE(f.rig.calc.state().entry.text(), result);
}

void TestJuroReports::wordsOnlyWhereShown_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("en") << int(app::English)
                        << QStringList{u"Net amount minus interest amount:\r\n\r\n$ 0.00"_s};
    // Portuguese adds a box refusing the amount in words before the result box.
    QTest::newRow("pt") << int(app::Portuguese)
                        << QStringList{u"Dados inv\u00E1lidos para se converter por extenso"_s,
                                       u"Valor l\u00EDquido, descontados os juros:\r\n\r\nR$ 0.00\r\n\r\n"_s};
}

// A net of 0.00: the words are asked (and refused) only where the message shows them.
void TestJuroReports::wordsOnlyWhereShown()
{
    QFETCH(int, language);
    QFETCH(QStringList, boxes);
    Fixture f(u"en_US"_s, language);
    // 0.01 discounted at 100% over 730 days prints as 0.00.
    f.rig.dialogs.inputs = QStringList{u"0.01"_s, u"100"_s, u"12/13/2026"_s, u"730"_s};
    f.reports().cmdDescontar_Click({});
    QStringList shown;
    for (const auto &b : f.rig.dialogs.shown)
        shown << b.text;
    QCOMPARE(shown, boxes);
}

void TestJuroReports::groupAddsUpBothBlocks_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("start");
    QTest::newRow("pt") << u"pt_BR"_s << int(app::Portuguese) << u"13/12/2026"_s;
    QTest::newRow("en") << u"en_US"_s << int(app::English) << u"12/13/2026"_s;
    QTest::newRow("es") << u"es_ES"_s << int(app::Spanish) << u"13/12/2026"_s;
}

// The tape's group command finds both kinds of block by their labels and adds them up.
void TestJuroReports::groupAddsUpBothBlocks()
{
    QFETCH(QString, locale);
    QFETCH(int, language);
    QFETCH(QString, start);
    Fixture f(locale, language);
    JuroForm form(f.rig.locale);
    f.solvePlan(form);
    f.reports().reportPlan(form);
    // Adds 1000 at 2% for 60 days (1,040.40, interest 40.40) after the plan block.
    f.rig.dialogs.inputs = QStringList{u"1000"_s, u"2"_s, start, u"60"_s};
    f.reports().cmdCapitalizar_Click({});
    // The labels are catalogue messages 154, 158 and 159 in the rig's language.
    const calculator::GroupLabels labels{f.rig.catalogue.GetMessageText(154),
                                         f.rig.catalogue.GetMessageText(158),
                                         f.rig.catalogue.GetMessageText(159)};
    const auto sums = calculator::groupSums(f.rig.calc.state().tape.text(), labels, f.rig.locale);
    QVERIFY(sums);
    // Sums come in ten-thousandths: 1,000 + 1,000 = 2,000.00 gives 20000000; 30.08 + 40.40 = 70.48
    // gives 704800; 1,030.08 + 1,040.40 = 2,070.48 gives 20704800.
    QCOMPARE(sums->initial, 20000000);
    QCOMPARE(sums->interest, 704800);
    QCOMPARE(sums->final, 20704800);
}

TALLYMOOR_TEST(TestJuroReports)
#include "test_juroreports.moc"
