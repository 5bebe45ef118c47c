// Quorble - turning PDF points into layout units (1/300 inch).
#pragma once

#include <cmath>

namespace LayoutUnits {

/// Points to layout units. Deliberately this decimal and not 300/72: positions truncate exactly as statements
/// have always been read (12 points give 49 units, not 50).
constexpr double Scale = 4.1666666;

/// Every layout value stays within this range, so sums of a few of them never overflow an int. Only absurd page
/// sizes (beyond a hundred million points) reach it.
constexpr int Limit = 1 << 29;

/// Toward zero, limited to +-Limit; 0 for a value that is not a number.
[[nodiscard]] inline int Trunc(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::trunc(std::fmax(-Limit, std::fmin(Limit, value))));
}

/// To nearest, ties to even, limited to +-Limit; 0 for a value that is not a number.
[[nodiscard]] inline int Round(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::nearbyint(std::fmax(-Limit, std::fmin(Limit, value))));
}

/// A layout value computed in 64 bits brought back into range.
[[nodiscard]] inline int Clamp(long long value)
{
    return static_cast<int>(value < -Limit ? -Limit : (value > Limit ? Limit : value));
}

} // namespace LayoutUnits
