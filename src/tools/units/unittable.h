#pragma once
// The unit converter's fixed table: 37 source units and, for each, one to four target units with a
// caption and a chain of arithmetic on the value, applied strictly left to right.
#include <QString>
#include <optional>
#include <span>

namespace units
{

struct Operation {
    char op; // '*', '/', '+', '-'
    double constant;
};

struct Target {
    const char16_t *caption; // "&" before the accelerator letter, copied as stored
    Operation ops[3];
    int opCount;
};

struct SourceUnit {
    const char16_t *name;
    Target targets[4];
    int targetCount;
};

inline constexpr int kSourceCount = 37;
inline constexpr int kSlotCount = 4;

std::span<const SourceUnit> sourceUnits();

// The chain applied to x in double precision; nothing when a step leaves the finite range.
std::optional<double> convert(const Target &target, double x);

} // namespace units
