/*
 * Drives a value in steps until no test applies: each test found by firstApplying sets the step
 * and the next stage, and one run repeats it while that same test stays first. Within a run,
 * doubling probes on the decimal grid of v and the step, then a bisection, find where the test
 * stops applying, so long runs cost a few balances instead of one per step. Every value passes
 * through on15, and only single steps draw on the budget.
 */
#include "tools/finance/walk.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tools::finance
{

namespace
{

// Decimal places of the value's 15-significant-digit text.
int decimalsOf(double value)
{
    if (value == 0 || !std::isfinite(value))
        return 0;
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(sci.c_str() + e + 1);
    // For 0.125 the text is 1.25000000000000e-01: the digits trim to "125" and the exponent is -1,
    // so 3 - 1 + 1 = 3 decimals; 1200 gives 2 - 1 - 3 = -2, returned as 0.
    const int decimals = int(digits.size()) - 1 - exponent;
    return decimals > 0 ? decimals : 0;
}

int signOf(double b)
{
    return b > 0 ? 1 : (b < 0 ? -1 : 0);
}

const WalkTest *firstApplying(std::span<const WalkTest> tests, int stage, double balance)
{
    const int sign = signOf(balance);
    // Tests are tried in their order; a zero balance matches only a test whose sign is 0.
    for (const WalkTest &t : tests)
        if (stage <= t.maxStage && sign == t.sign)
            return &t;
    return nullptr;
}

} // namespace

double on15(double value)
{
    if (!std::isfinite(value))
        return value;
    char buf[64];
    // Fourteen digits after the point in scientific form are 15 significant digits, so the value
    // comes back as its 15-digit text reads.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    double out = 0;
    std::from_chars(buf, res.ptr, out);
    return out == 0 ? 0.0 : out; // no negative zero
}

WalkResult walk(double start, std::span<const WalkTest> tests, const WalkProblem &problem)
{
    WalkResult failed;
    double v = on15(start);
    if (!problem.admissible(v))
        return failed;
    std::optional<double> b = problem.balance(v);
    if (!b || !std::isfinite(*b))
        return failed;
    int budget = WalkStepBudget;
    int stage = 0;
    for (;;) {
        const WalkTest *t = firstApplying(tests, stage, *b);
        if (!t)
            return {true, v, *b};
        // The stage moves before the run, so holds asks whether this same test is still first at
        // the stage it set.
        stage = t->stageAfter;
        const double step = t->step;
        const auto holds = [&](double balance) { return firstApplying(tests, stage, balance) == t; };
        // One run of this test: steps until the balance no longer calls for it.
        for (;;) {
            // Ahead on the same grid: v + j * step, summed in whole units of the last decimal place,
            // is what j single steps would write as long as every sum keeps within 15 significant
            // digits.
            const int decimals = std::max(decimalsOf(v), decimalsOf(step));
            const double scale = std::pow(10.0, decimals);
            constexpr double Limit = 1e15;
            const long long units = std::llround(v * scale);
            const long long stepUnits = std::llround(step * scale);
            const auto at = [&](long long j) { return on15(double(units + j * stepUnits) / scale); };
            long long lo = 0, hi = 0;
            std::optional<double> hiBalance;
            // The probes double j from 2; decimals above 22 or |v·scale| reaching 1e15 leave no
            // exact integer grid, so the run falls back to single steps. For v 0.1 and step 0.01:
            // scale 100, units 10, stepUnits 1, and at(4) is 0.14.
            for (long long j = 2; decimals <= 22 && std::fabs(v * scale) < Limit; j *= 2) {
                if (!(std::fabs(double(units) + double(j) * double(stepUnits)) < Limit))
                    break;
                if (!problem.monotone(v, v + double(j) * step))
                    break;
                const double cv = at(j);
                if (!problem.admissible(cv) || !problem.monotone(v, cv))
                    break;
                const std::optional<double> cb = problem.balance(cv);
                if (!cb || !std::isfinite(*cb))
                    break;
                if (!holds(*cb)) {
                    hi = j;
                    hiBalance = cb;
                    break;
                }
                lo = j;
            }
            if (hi > 0) {
                // The bisection keeps the test holding at lo and not at hi, ending with hi the
                // first grid point where it stops.
                while (hi - lo > 1) {
                    const long long mid = lo + (hi - lo) / 2;
                    const std::optional<double> mb = problem.balance(at(mid));
                    if (!mb || !std::isfinite(*mb))
                        return failed;
                    if (holds(*mb)) {
                        lo = mid;
                    } else {
                        hi = mid;
                        hiBalance = mb;
                    }
                }
                // An hi of 1 means the very next step ends the run, which the single step below
                // takes.
                if (hi > 1) {
                    v = at(hi);
                    b = hiBalance;
                    break;
                }
            } else if (lo > 0) {
                v = at(lo);
                b = problem.balance(v);
            }
            // A single step.
            const double next = on15(v + step);
            // A step lost at 15 digits, an inadmissible value or a spent budget ends the walk
            // unsettled.
            if (next == v || !problem.admissible(next) || --budget < 0)
                return failed;
            v = next;
            b = problem.balance(v);
            if (!b || !std::isfinite(*b))
                return failed;
            if (!holds(*b))
                break;
        }
    }
}

} // namespace tools::finance
