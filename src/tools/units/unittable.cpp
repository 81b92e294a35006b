/*
 * Holds the converter's table of source units and applies one target's chain of operations to a
 * value. The helpers build Operation and Target values in constant expressions, so the whole table
 * is a compile-time array. sourceUnits hands the table out as a span for listing. convert runs a
 * chosen Target's first opCount operations in order and checks after each one that the value is
 * still finite.
 */
#include "tools/units/unittable.h"

#include <cmath>

namespace units
{

namespace
{
// Each helper pairs the operator character that convert switches on with its constant; mul(2.54)
// becomes {'*', 2.54}.
constexpr Operation mul(double k)
{
    return {'*', k};
}
constexpr Operation div(double k)
{
    return {'/', k};
}
constexpr Operation add(double k)
{
    return {'+', k};
}
// sub gives '-', which convert reaches through its default branch.
constexpr Operation sub(double k)
{
    return {'-', k};
}

// Unused operation slots are value-initialised to a zero operator and constant 0; opCount, set to
// the number of operations given, keeps convert from reading them.
constexpr Target t(const char16_t *caption, Operation a)
{
    return {caption, {a, {}, {}}, 1};
}
constexpr Target t(const char16_t *caption, Operation a, Operation b)
{
    return {caption, {a, b, {}}, 2};
}
// Three is the most a chain can hold, the size of Target::ops.
constexpr Target t(const char16_t *caption, Operation a, Operation b, Operation c)
{
    return {caption, {a, b, c}, 3};
}

// Every constant stands as the converter has always used it (1.609 km to the mile, 0.444482
// decanewtons to the pound): results must stay the figures users know from it.
// clang-format off
constexpr SourceUnit kUnits[kSourceCount] = {
    {u"Bar", {t(u"&PSI", mul(14.50377)), t(u"&KiloPascal (Kpa)", mul(14.50377), mul(6.8948)),
              t(u"&Pascal (Pa)", mul(14.50377), mul(6894.8))}, 3},
    {u"Bar/M", {t(u"&PSI/Pés", mul(4.4207)), t(u"&Kpa/M", mul(4.4207), mul(22.6206))}, 2},
    {u"Barris", {t(u"&Litros", mul(158.987)), t(u"&Metros Cúbicos", div(6.2898)),
                 t(u"&Galões", mul(158.987), div(3.7854))}, 3},
    {u"Barris/Pés", {t(u"&Litros/Metro", mul(521.612)), t(u"&Metros Cúbicos/Metro", div(1.917))}, 2},
    {u"Barris/Stroke", {t(u"&Metros Cúbicos/Stroke", mul(0.158987)), t(u"&Litros/Stroke", div(0.00629))}, 2},
    {u"Centímetros (cm)", {t(u"&Polegadas", div(2.54)), t(u"&Milímetros (mm)", mul(10)),
                           t(u"P&és (feet)", div(30.48))}, 3},
    {u"Decanewtons", {t(u"&Libras", div(0.444482)), t(u"&Kilos", div(0.444482), div(2.2046)),
                      t(u"&Toneladas Métricas", div(0.444482), div(2204.6))}, 3},
    {u"Galões", {t(u"&Litros", mul(3.7854)), t(u"&Metros Cúbicos", div(264.173)),
                 t(u"&Barris", mul(3.7854), div(158.987))}, 3},
    {u"Graus Celsius", {t(u"&Graus Fahrenheit", mul(1.8), add(32))}, 1},
    {u"Graus Fahrenheit", {t(u"&Graus Celsius", sub(32), div(1.8))}, 1},
    {u"KiloPascal (Kpa)", {t(u"&PSI", div(6.8948)), t(u"&Bar", div(6.8948), div(14.50377)),
                           t(u"&Pascal (Pa)", mul(1000))}, 3},
    {u"Kilos", {t(u"&Libras", mul(2.2046)), t(u"&Decanewtons", mul(2.2046), mul(0.444482)),
                t(u"&Toneladas Métricas", div(1000))}, 3},
    {u"Kilos/Litro", {t(u"&Mud Weight PPG", mul(8.3454)), t(u"&Kilos/Metros Cúbicos", mul(8.3454), mul(119.826)),
                      t(u"&Libras/Barril", mul(8.3454), mul(119.826), div(2.85307)),
                      t(u"Libras/Pés &Cúbicos", mul(8.3454), mul(119.826), mul(6.24276))}, 4},
    {u"Kilos/Metro", {t(u"&Libras/Pés", div(1.4882))}, 1},
    {u"Kilos/Metros Cúbico", {t(u"&Libras/Barril", div(2.85307)), t(u"Libras/Pés &Cúbicos", mul(6.24276)),
                              t(u"&Mud Weight PPG", div(119.826)),
                              t(u"&Kilo/Litro", div(119.826), div(8.3454))}, 4},
    {u"Kpa/M", {t(u"&PSI/Pés", div(22.6206)), t(u"&Bar/M", div(22.6206), div(4.4207))}, 2},
    {u"Libras", {t(u"&Decanewtons", mul(0.444482)), t(u"&Kilos", div(2.2046)),
                 t(u"&Toneladas Métricas", div(2204.6))}, 3},
    {u"Libras/Barril", {t(u"&Kilos/Metro Cúbico", mul(2.85307)), t(u"&Mud Weight PPG", mul(2.85307), div(119.826)),
                        t(u"&Libras/Pés Cúbicos", mul(2.85307), mul(6.24276)),
                        t(u"&Kilo/Litro", mul(2.85307), div(119.826), div(8.3454))}, 4},
    {u"Libras/Pés", {t(u"&Kilos/Metro", mul(1.4882))}, 1},
    {u"Libras/Pés Cúbicos", {t(u"&Kilos/Metros Cúbicos", div(6.24276)),
                             t(u"&Mud Weight PPG", div(6.24276), div(119.826)),
                             t(u"&Libras/Barril", div(6.24276), div(2.85307)),
                             t(u"&Kilo/Litro", div(6.24276), div(119.826), div(8.3454))}, 4},
    {u"Litros", {t(u"&Barris", div(158.987)), t(u"&Galões", div(3.7854)), t(u"&Metros Cúbicos", div(1000))}, 3},
    {u"Litros/Metro", {t(u"&Barris/Pés", div(521.612)), t(u"&Metros Cúbicos/Metro", div(521.612), div(1.917))}, 2},
    {u"Litros/Stroke", {t(u"&Barris/Stroke", mul(0.00629)),
                        t(u"&Metros Cúbicos/Stroke", mul(0.00629), mul(0.158987))}, 2},
    {u"Metros (M)", {t(u"&Pés (feet)", div(0.3048))}, 1},
    {u"Metros Cúbicos", {t(u"&Barris", mul(6.2898)), t(u"&Galões", mul(264.173)), t(u"&Litros", mul(1000))}, 3},
    {u"Metros Cúbicos/Metro", {t(u"&Barris/Pés", mul(1.917)), t(u"&Litros/Metro", mul(1.917), mul(521.612))}, 2},
    {u"Metros Cúbicos/Stroke", {t(u"&Barris/Stroke", div(0.158987)),
                                t(u"&Litros/Stroke", div(0.158987), div(0.00629))}, 2},
    {u"Milhas", {t(u"&Quilômetros", mul(1.609))}, 1},
    {u"Milímetros (mm)", {t(u"&Polegadas", div(25.4)), t(u"&Centímetros (cm)", div(10)),
                          t(u"P&és (feet)", div(304.8))}, 3},
    {u"Mud Weight PPG", {t(u"&Kilos/Metros Cúbicos", mul(119.826)), t(u"K&ilo/Litro", div(8.3454)),
                         t(u"&Libras/Barril", mul(119.826), div(2.85307)),
                         t(u"Libras/Pés &Cúbicos", mul(119.826), mul(6.24276))}, 4},
    {u"Pascal (Pa)", {t(u"&PSI", div(6894.8)), t(u"&Bar", div(6894.8), div(14.50377)),
                      t(u"&KiloPascal (Kpa)", div(1000))}, 3},
    {u"Pés (feet)", {t(u"&Metros (M)", mul(0.3048)), t(u"&Centímetros (cm)", mul(30.48)),
                     t(u"&Milímetros (mm)", mul(304.8))}, 3},
    {u"Polegadas", {t(u"&Metros (M)", mul(2.54), div(100)), t(u"&Centímetros (cm)", mul(2.54)),
                    t(u"&Milímetros (mm)", mul(25.4)), t(u"P&és (feet)", mul(2.54), div(30.48))}, 4},
    {u"PSI", {t(u"&Bar", div(14.50377)), t(u"&KiloPascal (Kpa)", mul(6.8948)), t(u"&Pascal (Pa)", mul(6894.8))}, 3},
    {u"PSI/Pés", {t(u"&Kpa/M", mul(22.6206)), t(u"&Bar/M", div(4.4207))}, 2},
    {u"Quilômetros", {t(u"&Milhas", div(1.609))}, 1},
    {u"Toneladas Métricas", {t(u"&Libras", mul(2204.6)), t(u"&Decanewtons", mul(2204.6), mul(0.444482)),
                             t(u"&Kilos", mul(1000))}, 3},
};
// clang-format on
} // namespace

// The span covers all kSourceCount entries; within each, only the first targetCount targets are
// filled, and the remaining slots hold a null caption and opCount 0.
std::span<const SourceUnit> sourceUnits()
{
    return kUnits;
}

// Steps run strictly in stored order, never by arithmetic precedence: Fahrenheit to Celsius on 212
// does 212 - 32 = 180, then 180 / 1.8 = 100, whereas dividing first would give about 85.8.
std::optional<double> convert(const Target &target, double x)
{
    // With opCount 0, as in an unused target slot, the loop does nothing and x comes back as
    // given, without the finite check.
    for (int i = 0; i < target.opCount; ++i) {
        const Operation &o = target.ops[i];
        // Bar to KiloPascal on 1 runs two products: 1 × 14.50377 = 14.50377, then × 6.8948 ≈
        // 100.0006, so results keep the rounding of the chained constants.
        switch (o.op) {
        case '*':
            x *= o.constant;
            break;
        case '/':
            x /= o.constant;
            break;
        case '+':
            x += o.constant;
            break;
        // Any operator other than '*', '/' and '+' subtracts, so '-' lands here, and so would the
        // zero operator of an unused slot if opCount counted it.
        default:
            x -= o.constant;
            break;
        }
        // Checked after every step, so an overflow midway ends the chain: 1e308 Bar to PSI exceeds
        // the double range and gives nothing, as does a NaN input or a division by a zero
        // constant.
        if (!std::isfinite(x))
            return std::nullopt;
    }
    // Only a value that stayed finite through every step reaches here.
    return x;
}

} // namespace units
