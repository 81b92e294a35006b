/*
 * Checks the interest searches in tools::finance against fixed expected digits and against a plain
 * walk taken one step at a time. findRate, findInstalment and findDiscount each return a
 * WalkResult whose settled flag says whether a value was found. Settled values are compared as
 * text printed in the en_US locale, so the check covers the digits a user would read. literalWalk
 * replays a walk over a table of WalkTest rows, and the long and random cases require the searches
 * to settle, with the same printed digits, wherever that stepped walk settles. capitalizeAmount is
 * checked directly against expected amounts.
 */
#include "platform/numbers.h"
#include "support/testregistry.h"
#include "tools/finance/interest.h"

#include <QRandomGenerator>
#include <QtTest>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;
using tools::finance::Plan;
using tools::finance::WalkResult;

namespace
{

// One locale for printing results and for capitalizeAmount and findDiscount, so expected strings
// such as "2.655072" use en_US symbols.
const platform::Locale EnUs = platform::Locale::fromName(u"en_US"_s);

// The walk stepped literally, one step per iteration, as long as it takes (up to a cap).
struct Literal {
    // True only when a step finds no matching test row before the cap runs out; every failing exit
    // returns false.
    bool settled;
    // The walked value where it settled; 0 on every failing exit, so read it only when settled is
    // true.
    double value;
};
// Walks from on15(start). At each position it takes the sign of balance(v), picks the first row
// whose maxStage is at least the current stage and whose sign matches, adds that row's step and
// moves to its stageAfter. When no row matches, the walk settles on the current value. It fails on
// an empty or non-finite balance, on falling below lowest after a step, or after cap iterations,
// so a cap too small for a long walk reads as failure, not as a wrong value.
template <size_t N>
Literal literalWalk(double start, const std::array<tools::finance::WalkTest, N> &tests,
                    const std::function<std::optional<double>(double)> &balance, long cap,
                    double lowest = -1e308)
{
    double v = tools::finance::on15(start);
    int stage = 0;
    for (long i = 0; i < cap; ++i) {
        const std::optional<double> b = balance(v);
        if (!b || !std::isfinite(*b))
            return {false, 0};
        const int sign = *b > 0 ? 1 : (*b < 0 ? -1 : 0);
        const tools::finance::WalkTest *t = nullptr;
        // The first matching row wins, so the order of rows in the table is part of the walk.
        for (const auto &test : tests)
            if (!t && stage <= test.maxStage && sign == test.sign)
                t = &test;
        if (!t)
            return {true, v};
        v = tools::finance::on15(v + t->step);
        stage = t->stageAfter;
        // The rate walks pass -100 here, which is how a walk like the "walk past -100" row fails.
        if (v < lowest)
            return {false, 0};
    }
    return {false, 0};
}

const auto &RateTests = tools::finance::RateWalk;
const auto &MoneyTests = tools::finance::MoneyWalk;

// Search results are compared through this text, so two values match when they print alike in
// en_US.
QString text(double v)
{
    return platform::numberText(v, EnUs);
}

} // namespace

class TestInterest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rateSearch_data();
    void rateSearch();
    void instalmentSearch_data();
    void instalmentSearch();
    void capitalize_data();
    void capitalize();
    void discount_data();
    void discount();
    void longWalksSettleAsStepped();
    void searchesAgreeWithTheSteppedWalkOrFail();
};

void TestInterest::rateSearch_data()
{
    QTest::addColumn<double>("initial");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("instalment");
    QTest::addColumn<QString>("rate"); // empty: failure
    // 1000 repaid by two instalments of 520 (1040 in all) is expected to settle at 2.655072; the
    // form tests expect the same digits.
    QTest::newRow("2x520") << 1000.0 << 2 << 30.0 << 520.0 << u"2.655072"_s;
    QTest::newRow("10x110") << 1000.0 << 10 << 30.0 << 110.0 << u"1.771543"_s;
    QTest::newRow("12x100 45 days") << 1000.0 << 12 << 45.0 << 100.0 << u"2.704855"_s;
    QTest::newRow("1x1000 exact 0") << 1000.0 << 1 << 30.0 << 1000.0 << u"0"_s;
    // With 0 days and one instalment, failure is expected whether the instalment is 1000 or 900;
    // the random test skips this case when comparing rates.
    QTest::newRow("1x1000 at once") << 1000.0 << 1 << 0.0 << 1000.0 << QString();
    QTest::newRow("1x900 at once") << 1000.0 << 1 << 0.0 << 900.0 << QString();
    // Twelve instalments of 1 against 1000 still settle, at a rate above -100. The next row, a
    // single instalment of 1, is expected to fail.
    QTest::newRow("far short, 12") << 1000.0 << 12 << 30.0 << 1.0 << u"-39.216544"_s;
    QTest::newRow("walk past -100") << 1000.0 << 1 << 30.0 << 1.0 << QString();
    QTest::newRow("1 instalment far above") << 0.01 << 1 << 30.0 << 99999999999999.0 << QString();
}

void TestInterest::rateSearch()
{
    QFETCH(double, initial);
    QFETCH(int, count);
    QFETCH(double, days);
    QFETCH(double, instalment);
    QFETCH(QString, rate);
    const WalkResult r = tools::finance::findRate(Plan{initial, count, days}, instalment);
    // Settling must match exactly the rows that carry an expected rate, and the digits are
    // compared only for those rows.
    QCOMPARE(r.settled, !rate.isEmpty());
    if (r.settled)
        QCOMPARE(text(r.value), rate);
}

void TestInterest::instalmentSearch_data()
{
    QTest::addColumn<double>("initial");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("instalment");
    QTest::addColumn<double>("balance");
    // One instalment at 2% over 30 days: 1000 × 1.02 = 1020, with r.balance expected to be 20.
    QTest::newRow("1 at 2%") << 1000.0 << 1 << 30.0 << 2.0 << 1000.0 << u"1020"_s << 20.0;
    QTest::newRow("1 at 2% 45 days") << 1000.0 << 1 << 45.0 << 2.0 << 1000.0 << u"1030"_s << 30.0;
    QTest::newRow("1 at once") << 1000.0 << 1 << 0.0 << 2.0 << 1000.0 << u"1000"_s << 0.0;
    // Two at 2% gives 515.04 each. The report test traces it as 1000 × 1.02 − 515.04 = 504.96,
    // then × 1.02 − 515.04 = 0.02, which passes the non-negative balance check.
    QTest::newRow("2 at 2%") << 1000.0 << 2 << 30.0 << 2.0 << 500.0 << u"515.04"_s << -1.0;
    QTest::newRow("10 at 2% at once") << 1000.0 << 10 << 0.0 << 2.0 << 100.0 << u"109.14"_s << -1.0;
    QTest::newRow("99 at 15% falls short") << 1000.0 << 99 << 30.0 << 15.0 << 10.1 << u"150"_s << -1.0;
}

void TestInterest::instalmentSearch()
{
    QFETCH(double, initial);
    QFETCH(int, count);
    QFETCH(double, days);
    QFETCH(double, rate);
    QFETCH(double, start);
    QFETCH(QString, instalment);
    QFETCH(double, balance);
    // The last argument is count == 1, and the rows with count 1 are the ones that expect an exact
    // balance.
    const WalkResult r = tools::finance::findInstalment(Plan{initial, count, days}, rate, start, count == 1);
    QVERIFY(r.settled);
    QCOMPARE(text(r.value), instalment);
    // -1 in the data means any non-negative balance is accepted.
    if (balance >= 0)
        QCOMPARE(r.balance, balance);
    else
        QVERIFY(r.balance >= 0);
}

void TestInterest::capitalize_data()
{
    QTest::addColumn<double>("principal");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("amount");
    // The expected amounts compound whole 30-day periods and charge any remainder pro rata. For 45
    // days: 1000 × 1.02 = 1020, then 1020 × (1 + 0.02 × 15/30) = 1030.2.
    QTest::newRow("30 days") << 1000.0 << 2.0 << 30.0 << 1020.0;
    QTest::newRow("45 days") << 1000.0 << 2.0 << 45.0 << 1030.2;
    QTest::newRow("60 days") << 1000.0 << 2.0 << 60.0 << 1040.4;
    // Ten days is only the pro-rata part: 1000 × (1 + 0.02 × 10/30) ≈ 1006.67.
    QTest::newRow("10 days") << 1000.0 << 2.0 << 10.0 << 1006.67;
    // 90 days at 4.5% is three whole periods: 100 × 1.045³ ≈ 114.117, expected as 114.12.
    QTest::newRow("unrounded months") << 100.0 << 4.5 << 90.0 << 114.12;
    // Fractional days go to the pro-rata part: 1020 × (1 + 0.02 × 15.5/30) ≈ 1030.54.
    QTest::newRow("45.5 days") << 1000.0 << 2.0 << 45.5 << 1030.54;
}

void TestInterest::capitalize()
{
    QFETCH(double, principal);
    QFETCH(double, rate);
    QFETCH(double, days);
    QFETCH(double, amount);
    QCOMPARE(tools::finance::capitalizeAmount(principal, rate, days, EnUs), std::optional<double>(amount));
}

void TestInterest::discount_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("net"); // empty: failure
    // The net is the face value brought back through capitalization: 1000 / 1.02 ≈ 980.39, and
    // 1000 / 1.0302 ≈ 970.69 for 45 days.
    QTest::newRow("30 days") << 1000.0 << 2.0 << 30.0 << u"980.39"_s;
    QTest::newRow("45 days") << 1000.0 << 2.0 << 45.0 << u"970.69"_s;
    QTest::newRow("rate beyond any amount") << 900000000000000.0 << 900000000000000.0 << 730.0 << QString();
}

void TestInterest::discount()
{
    QFETCH(double, value);
    QFETCH(double, rate);
    QFETCH(double, days);
    QFETCH(QString, net);
    const WalkResult r = tools::finance::findDiscount(value, rate, days, EnUs);
    QCOMPARE(r.settled, !net.isEmpty());
    if (r.settled)
        QCOMPARE(text(r.value), net);
}

// The bound never fails what the stepped walk settles, and gives the same digits.
void TestInterest::longWalksSettleAsStepped()
{
    // The form tests expect this plan to settle at 23,277,294.74; the stepped walk gets ten
    // million iterations to get there.
    const Plan big{1000000000.0, 99, 30};
    // 1,000,000,000 / 99 ≈ 10,101,010.10.
    const double start = 10101010.1;
    const WalkResult plan = tools::finance::findInstalment(big, 2, start, false);
    const Literal planStepped = literalWalk(
        start, MoneyTests, [&](double p) { return tools::finance::planBalance(big, 2, p); }, 10000000);
    QVERIFY(plan.settled && planStepped.settled);
    QCOMPARE(text(plan.value), text(planStepped.value));

    const WalkResult cheque = tools::finance::findDiscount(100000000.0, 2, 730, EnUs);
    // Starts at the face value less 2% (98,000,000). The balance is the face value minus the net
    // capitalized over 730 days, which is zero when the net grows back to the face value. The
    // report test expects 61,760,412.71 for this cheque.
    const Literal chequeStepped = literalWalk(
        100000000.0 - 100000000.0 * 2 / 100, MoneyTests,
        [&](double net) -> std::optional<double> {
            return 100000000.0 - *tools::finance::capitalizeAmount(net, 2, 730, EnUs);
        },
        10000000);
    QVERIFY(cheque.settled && chequeStepped.settled);
    QCOMPARE(text(cheque.value), text(chequeStepped.value));
}

// Random plans: every search ends, settled or failed, and a settled one has the stepped walk's
// digits and a finite value that prints without an exponent.
void TestInterest::searchesAgreeWithTheSteppedWalkOrFail()
{
    // A fixed seed keeps the 150 plans the same on every run, so a plan number printed by QVERIFY2
    // can be reproduced.
    QRandomGenerator rng(20261214);
    const auto amount = [&] {
        // digits runs from 1 to 20. The amount is a random value below 10^digits / 100, cut to
        // cents, plus 0.01: digits 1 gives 0.01 to 0.10, and digits 20 reaches about 1e18.
        const int digits = rng.bounded(1, 21);
        return std::floor(std::pow(10.0, digits - 2) * rng.generateDouble() * 100) / 100 + 0.01;
    };
    for (int i = 0; i < 150; ++i) {
        const Plan plan{amount(), rng.bounded(1, 100), double(rng.bounded(0, 1000))};
        // Half the time an arbitrary amount, otherwise between one and two times an even share of
        // the initial value.
        const double instalment =
            rng.bounded(2) ? amount() : plan.initial / plan.count * (1 + rng.generateDouble());
        // At most four decimals, below 1, 10, 100, 1000 or 10000 depending on the random power.
        const double rate = std::floor(rng.generateDouble() * std::pow(10.0, rng.bounded(0, 5)) * 1e4) / 1e4;
        const WalkResult r = tools::finance::findRate(plan, instalment);
        const WalkResult p = tools::finance::findInstalment(
            plan, rate, std::round(plan.initial / plan.count * 100) / 100, plan.count == 1);
        for (const WalkResult &w : {r, p}) {
            if (!w.settled)
                continue;
            // Settled results must be finite and must print as plain digits, with no exponent,
            // "inf" or "nan".
            QVERIFY(std::isfinite(w.value) && std::isfinite(w.balance));
            const QString t = text(w.value);
            QVERIFY2(!t.contains(u'e') && !t.contains(u"inf"_s) && !t.contains(u"nan"_s), qPrintable(t));
        }
        if (plan.count > 1) {
            const Literal stepped = literalWalk(
                std::round(plan.initial / plan.count * 100) / 100, MoneyTests,
                [&](double v) { return tools::finance::planBalance(plan, rate, v); }, 20000);
            // Enforced in one direction only: a stepped settle within 20000 steps demands the same
            // digits from the search, while a stepped failure demands nothing.
            if (stepped.settled) {
                QVERIFY2(p.settled, qPrintable(u"plan %1"_s.arg(i)));
                QCOMPARE(text(p.value), text(stepped.value));
            }
        }
        const Literal steppedRate = literalWalk(
            15, RateTests, [&](double v) { return tools::finance::planBalance(plan, v, instalment); }, 20000,
            -100);
        // Skips one instalment with 0 days, where rateSearch expects findRate to fail whatever the
        // instalment.
        if (steppedRate.settled && !(plan.count == 1 && plan.days == 0)) {
            QVERIFY2(r.settled, qPrintable(u"rate %1"_s.arg(i)));
            QCOMPARE(text(r.value), text(steppedRate.value));
        }
    }
}

TALLYMOOR_TEST(TestInterest)
#include "test_interest.moc"
