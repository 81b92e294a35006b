#pragma once
// The decimal walk of the interest searches: the value sought moves in steps of shrinking size,
// turning each time the balance changes sign, and is kept at 15 significant digits after every
// step, as the texts of its field would keep it. The walk is bounded: it jumps ahead on the same
// grid where the balance is known to be monotone, and gives up (Failed) when a step vanishes at
// 15 digits, a balance is not finite, the value leaves its admissible range or the step budget
// is spent.
#include <functional>
#include <optional>
#include <span>

namespace tools::finance
{

// Applies at a stage up to `maxStage` when the balance has the sign `sign` (+1 or -1): the step
// is added to the value sought and the stage becomes `stageAfter`.
struct WalkTest {
    int maxStage;
    int sign;
    double step;
    int stageAfter;
};

struct WalkResult {
    bool settled = false;
    double value = 0;   // the value sought where the walk ended
    double balance = 0; // its balance
};

struct WalkProblem {
    // The balance for a value sought; nothing when it cannot be computed.
    std::function<std::optional<double>(double)> balance;
    // Whether the value may be tried at all (a rate below -100 % may not).
    std::function<bool(double)> admissible = [](double) { return true; };
    // Whether the balance's sign is monotone in the value between the two values, so that the
    // walk may look ahead instead of stepping.
    std::function<bool(double, double)> monotone = [](double, double) { return true; };
};

// The value's 15-significant-digit decimal text read back.
double on15(double value);

// Walks from `start` (taken at 15 digits) by the tests, the first that applies at each step.
WalkResult walk(double start, std::span<const WalkTest> tests, const WalkProblem &problem);

// Single steps a walk may take where it cannot look ahead, before it gives up.
inline constexpr int WalkStepBudget = 5000;

} // namespace tools::finance
