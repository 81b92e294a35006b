#pragma once
// The interest window's arithmetic, with no widgets: the plan of fixed monthly instalments and
// its two searches (the rate for an instalment, the instalment for a rate), savings capitalized
// month by month with leftover days pro rata, and the cheque discount's search for the net
// amount. Values are numbers read from the fields; every search ends with a result or a failure.
#include "platform/locale.h"
#include "tools/finance/walk.h"

#include <QString>
#include <array>
#include <optional>

namespace tools::finance
{

struct Plan {
    double initial = 0; // I
    int count = 0;      // n, 1 to 99
    double days = 30;   // until the first instalment; 0 paid at once
};

// The tests of the rate walk (from 15 %, steps of 10 down to 0.000001) and of the instalment and
// discount walks (steps of 1000 down to 0.01).
extern const std::array<WalkTest, 8> RateWalk;
extern const std::array<WalkTest, 6> MoneyWalk;

// The rate of period k (from 1): the first period runs days / 30 of the monthly rate, rounded to
// 4 decimals, unless the days are 30. Nothing when out of the currency range.
std::optional<double> periodRate(double rate, double days, int k);

// One pass of the plan: the balance still owed after the last instalment.
std::optional<double> planBalance(const Plan &plan, double rate, double instalment);

// The rate search from 15 %: the first rate of its 0.000001 walk that leaves nothing negative.
// Fails where the rate does not matter (one instalment paid at once), below -100 % and wherever
// the walk cannot settle.
WalkResult findRate(const Plan &plan, double instalment);

// The instalment search from `start` (I / n as money): the largest instalment of its cent walk
// that leaves nothing negative. `single` (the count written "1"): the start plus one pass.
WalkResult findInstalment(const Plan &plan, double rate, double start, bool single);

// Savings: the principal compounded monthly for the whole months of `days`, then simple
// interest for the rest; the amount rounded to the cent as the money text reads it.
std::optional<double> capitalizeAmount(double principal, double rate, double days,
                                       const platform::Locale &loc);

// The cheque discount: the largest net amount of its cent walk whose capitalized amount does
// not exceed the cheque's value.
WalkResult findDiscount(double value, double rate, double days, const platform::Locale &loc);

} // namespace tools::finance
