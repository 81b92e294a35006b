/*
 * Implements the interest arithmetic declared in interest.h. periodRate and planBalance run one
 * pass of the plan and report a missing value when the pass leaves the numeric range. Each search
 * wraps a balance function in a WalkProblem and passes it to walk with a table of tests, together
 * with a monotone check that tells walk when that balance moves one way only. capitalizeAmount
 * gives the balance that findDiscount searches over.
 */
#include "tools/finance/interest.h"

#include "platform/numbers.h"

#include <array>
#include <cmath>

namespace tools::finance
{

// The step magnitudes in the third column shrink tenfold from row to row and their signs
// alternate, matching the header's walks: steps of 10 down to 0.000001 here, and steps of 1000
// down to 0.01 below.
const std::array<WalkTest, 8> RateWalk{{{0, 1, -10, 0},
                                        {1, -1, 1, 1},
                                        {2, 1, -0.1, 2},
                                        {3, -1, 0.01, 3},
                                        {4, 1, -0.001, 4},
                                        {5, -1, 0.0001, 5},
                                        {6, 1, -0.00001, 6},
                                        {7, -1, 0.000001, 7}}};

const std::array<WalkTest, 6> MoneyWalk{
    {{0, 1, 1000, 0}, {1, -1, -100, 1}, {2, 1, 10, 2}, {3, -1, -1, 3}, {4, 1, 0.1, 4}, {5, -1, -0.01, 5}}};

namespace
{

std::optional<double> finite(double v)
{
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

} // namespace

// Only the first period uses the days. With a monthly rate of 3 and 45 days it gets 3 / 30 * 45 =
// 4.5; with 0 days it gets 0. Every later period uses the monthly rate as given.
std::optional<double> periodRate(double rate, double days, int k)
{
    if (k == 1 && days != 30)
        return platform::toCurrency(rate / 30 * days);
    return finite(rate);
}

std::optional<double> planBalance(const Plan &plan, double rate, double instalment)
{
    // Each period grows the balance by its rate and then takes off one instalment. With an initial
    // 1000, one period of 30 days, rate 2 and an instalment of 1020: 1000 * 1.02 - 1020 = 0.
    double b = plan.initial;
    const std::optional<double> first = periodRate(rate, plan.days, 1);
    // A first rate outside the currency range fails the whole pass, even when the count is 0.
    if (!first)
        return std::nullopt;
    for (int k = 1; k <= plan.count; ++k)
        b = b * (1 + (k == 1 ? *first : rate) / 100) - instalment;
    return finite(b);
}

WalkResult findRate(const Plan &plan, double instalment)
{
    // With one instalment paid at once, the only factor is 1 + 0 / 100, so the balance cannot move
    // with the rate and there is nothing to search.
    if (plan.count == 1 && plan.days == 0)
        return {}; // the rate does not matter
    WalkProblem problem;
    problem.balance = [&](double rate) { return planBalance(plan, rate, instalment); };
    problem.admissible = [](double rate) { return rate >= -100; };
    // Each period's factor stays positive: the balance grows with the rate.
    const double lowest = plan.days > 30 ? -100 * 30 / plan.days : -100;
    // A first period longer than 30 days scales the rate by days / 30. With 60 days its factor
    // stays positive only above -50 %, and walk may rely on order only for rates above that bound.
    problem.monotone = [lowest](double a, double b) { return std::min(a, b) > lowest; };
    return walk(15, RateWalk, problem);
}

WalkResult findInstalment(const Plan &plan, double rate, double start, bool single)
{
    if (single) {
        const std::optional<double> b = planBalance(plan, rate, start);
        if (!b)
            return {};
        // With one instalment the balance drops one for one as the instalment grows, so adding the
        // leftover balance to the start gives the instalment that clears it.
        const double p = on15(start + *b);
        return {std::isfinite(p), p, *b};
    }
    WalkProblem problem;
    problem.balance = [&](double p) { return planBalance(plan, rate, p); };
    // With a rate of 0 or more the balance falls as the instalment grows.
    problem.monotone = [rate](double, double) { return rate >= 0; };
    return walk(start, MoneyWalk, problem);
}

std::optional<double> capitalizeAmount(double principal, double rate, double days,
                                       const platform::Locale &loc)
{
    const double months = std::floor(days / 30);
    // The bound keeps the monthly loop finite for huge or non-finite day counts.
    if (!std::isfinite(months) || months > 100000)
        return std::nullopt;
    const double rest = on15(days - 30 * months);
    double p = on15(principal);
    for (int m = 0; m < int(months); ++m) {
        const double interest = on15(rate / 100 * p);
        p = on15(p + interest);
    }
    // Worked example: 1000 at 2 % for 45 days. One whole month gives 1020. The 15 leftover days
    // give a factor of 15 * (2 / 30) / 100 = 0.01, so the result is 1020 + 10.2 = 1030.2.
    if (rest != 0) {
        const double factor = on15(rest * (rate / 30) / 100);
        p = on15(p + on15(factor * p));
    }
    if (!std::isfinite(p))
        return std::nullopt;
    // Formatting as "0.00" and reading the text back rounds the amount to the cent exactly as the
    // money text shows it.
    return platform::toNumber(platform::formatNumber(p, QStringLiteral("0.00"), loc), loc);
}

WalkResult findDiscount(double value, double rate, double days, const platform::Locale &loc)
{
    WalkProblem problem;
    problem.balance = [&](double net) -> std::optional<double> {
        const std::optional<double> amount = capitalizeAmount(net, rate, days, loc);
        if (!amount)
            return std::nullopt;
        return finite(value - *amount);
    };
    problem.monotone = [rate](double, double) { return rate >= 0; };
    // The walk starts from the value less one month's interest: a cheque of 1000 at 2 % starts at
    // 980.
    return walk(value - value * rate / 100, MoneyWalk, problem);
}

} // namespace tools::finance
