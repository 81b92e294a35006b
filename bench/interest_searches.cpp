// The interest window's searches at their worst beside one pass of the plan they repeat: each
// search must end within 10 ms, whatever the input (the walk looks ahead on its grid and gives
// up where it cannot settle).
#include "platform/locale.h"
#include "tools/finance/interest.h"

#include <benchmark/benchmark.h>

namespace
{

using tools::finance::Plan;

const platform::Locale EnUs = platform::Locale::fromName(QStringLiteral("en_US"));

void BM_PlanPass(benchmark::State &state)
{
    const Plan plan{1000000000.0, 99, 45};
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::finance::planBalance(plan, 2.345678, 23277294.74));
}
BENCHMARK(BM_PlanPass);

// 99 instalments; and one instalment far above a tiny initial value, whose rate lies near
// 10^18 % (the walk's longest climb, ending where a step vanishes at 15 digits).
void BM_RateSearch(benchmark::State &state)
{
    const bool climb = state.range(0) == 1;
    const Plan plan = climb ? Plan{0.01, 1, 30} : Plan{99999999999999.99, 99, 999};
    const double instalment = climb ? 99999999999999.99 : 1010101010101.01;
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::finance::findRate(plan, instalment));
}
BENCHMARK(BM_RateSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 1,000,000,000.00 in 99 instalments at 2 %: some 13,000 steps of 1000 in the stated walk.
void BM_InstalmentSearch(benchmark::State &state)
{
    const Plan plan{1000000000.0, 99, 30};
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::finance::findInstalment(plan, 2, 10101010.1, false));
}
BENCHMARK(BM_InstalmentSearch)->Unit(benchmark::kMicrosecond);

// A cheque of 100,000,000.00 at 2 % for 730 days (some 360,000 steps of 100 in the stated walk),
// and one at a rate no amount can carry (a failure).
void BM_DiscountSearch(benchmark::State &state)
{
    const bool extreme = state.range(0) == 1;
    const double value = extreme ? 900000000000000.0 : 100000000.0;
    const double rate = extreme ? 900000000000.0 : 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::finance::findDiscount(value, rate, 730, EnUs));
}
BENCHMARK(BM_DiscountSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The bound itself: a walk that may not look ahead and never settles spends its whole step budget
// on passes of 99 periods before it gives up.
void BM_WalkWithoutLookahead(benchmark::State &state)
{
    const Plan plan{1000000000.0, 99, 45};
    tools::finance::WalkProblem problem;
    problem.balance = [&](double rate) { return tools::finance::planBalance(plan, rate, 0.01); };
    problem.monotone = [](double, double) { return false; };
    const tools::finance::WalkTest down[] = {{0, 1, -0.000001, 0}};
    for (auto _ : state)
        benchmark::DoNotOptimize(tools::finance::walk(15, down, problem));
}
BENCHMARK(BM_WalkWithoutLookahead)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
