#pragma once

// Distances in units in the last place, and the long double references of the engine's
// modulation functions, for the accuracy tests of its two math policies.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace UlpDistance
{
/** Steps between two finite values of the same type: 0 when equal, 1 for neighbours. */
template <typename Real, typename Bits>
std::int64_t between (Real a, Real b)
{
    auto ordered = [] (Real x) {
        Bits bits;
        std::memcpy (&bits, &x, sizeof bits);
        constexpr Bits sign = Bits (1) << (sizeof (Bits) * 8 - 1);
        // Negative numbers count down from zero, so the order of the integers is that of the values.
        return (bits & sign) != 0 ? -static_cast<std::int64_t> (bits & ~sign) : static_cast<std::int64_t> (bits);
    };
    return std::llabs (ordered (a) - ordered (b));
}

inline std::int64_t between (float a, float b) { return between<float, std::uint32_t> (a, b); }
inline std::int64_t between (double a, double b) { return between<double, std::uint64_t> (a, b); }

/** The cutoff e^(5x + 4) with the engine's base, correctly rounded to float (via long
    double: exp of the exponent times the base's log, some 1e-18 from the exact power). */
inline float cutoffReference (double x)
{
    static const long double logOfBase = std::log ((long double) 2.71828182846);
    return static_cast<float> (std::exp ((long double) (5.0 * x + 4.0) * logOfBase));
}

inline float tanReference (float angle) { return static_cast<float> (std::tan ((long double) angle)); }

/** The largest distance of f from the reference over the floats from..to (both >= 0),
    visiting every stride-th one, and where it occurs. */
struct Worst
{
    std::int64_t ulps = 0;
    float at = 0.0f;
};

template <typename Function, typename Reference>
Worst overFloats (float from, float to, std::uint32_t stride, Function&& f, Reference&& reference)
{
    std::uint32_t first, last;
    std::memcpy (&first, &from, sizeof first);
    std::memcpy (&last, &to, sizeof last);

    Worst worst;
    for (std::uint64_t bits = first; bits <= last; bits += stride)
    {
        const auto b = static_cast<std::uint32_t> (bits);
        float x;
        std::memcpy (&x, &b, sizeof x);
        const auto d = between (f (x), reference (x));
        if (d > worst.ulps)
            worst = { d, x };
    }
    return worst;
}
} // namespace UlpDistance
