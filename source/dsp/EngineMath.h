#pragma once

#include "FastMathBlocks.h"

#include <cmath>
#include <cstdint>
#include <cstring>

/** The engine's accuracy policies, a template parameter of its processing.

    Only the modulation path differs between them: the filter's cutoff exponential and the
    tan of its prewarp. Every basic operation on the audio itself
    (line writes and reads, feedback, limiter, lock, mix and pan, the filter's state
    update) is the same in both.

    ExactMath evaluates the formulas as written, with the C library's pow and tanf; its
    output is the reference. FastMath's cutoff and tan are within 1 ulp of the correctly
    rounded float result over the whole input range the engine produces.

    The LFO glide divides in both. With the reciprocal of glideSamples a step one ulp off
    can move the sample on which a glide passes its target, and the LFO then holds a value
    a whole step away from the reference: measured over the factory presets, up to 0.17
    peak at the output. Those presets are not chaotic (a one-ulp nudge of the exact
    policy's input or LFO value moves its output by at most 7e-9), so the division stays. */
struct ExactMath
{
    /** The filter cutoff in Hz for an exponent input x in [0, 1]: e^(5x + 4). */
    static float cutoffHz (double x) noexcept
    {
        return static_cast<float> (std::pow (2.71828182846, 5.0 * x + 4.0));
    }

    /** tan of the filter's prewarp angle. */
    static float tan (float angle) noexcept { return std::tan (angle); }

    /** cutoffHz and tan over a block. */
    static void cutoffHzBlock (const double* x, float* hz, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            hz[i] = cutoffHz (x[i]);
    }
    static void tanBlock (const float* angles, float* tans, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            tans[i] = tan (angles[i]);
    }

    /** The LFO's glide step for a distance to its new target. */
    static double glideStep (double difference, double glideSamples, double) noexcept
    {
        return difference / glideSamples;
    }
};

struct FastMath
{
    /** The largest angle the rational tan covers; beyond it (sample rates under about
        20 kHz with a high cutoff) the library's tanf takes over. */
    static constexpr float tanLimit = 1.25f;

    static float cutoffHz (double x) noexcept
    {
        if (! (x >= 0.0 && x <= 1.0))
            return ExactMath::cutoffHz (x);
        return cutoffHzInRange (x);
    }

    static float tan (float angle) noexcept
    {
        if (! (angle >= 0.0f && angle <= tanLimit))
            return ExactMath::tan (angle);
        return tanInRange (angle);
    }

    /** The block forms: when every input is within range (as good as always) the loops
        have no branch and the compiler vectorises them; the results are those of the
        functions above, sample by sample. */
    static void cutoffHzBlock (const double* x, float* hz, int n) noexcept
    {
        if (! allWithin (x, n, 0.0, 1.0))
        {
            for (int i = 0; i < n; ++i)
                hz[i] = cutoffHz (x[i]);
            return;
        }
        FastMathBlocks::cutoffHz (x, hz, n);
    }

    static void tanBlock (const float* angles, float* tans, int n) noexcept
    {
        if (! allWithin (angles, n, 0.0f, tanLimit))
        {
            for (int i = 0; i < n; ++i)
                tans[i] = tan (angles[i]);
            return;
        }
        FastMathBlocks::tan (angles, tans, n);
    }

    template <typename T>
    static bool allWithin (const T* values, int n, T low, T high) noexcept
    {
        bool within = true;
        for (int i = 0; i < n; ++i)
            within &= (values[i] >= low) & (values[i] <= high);
        return within;
    }

    static float cutoffHzInRange (double x) noexcept
    {
        // 2.71828182846 is not quite e: its natural log, rounded to double.
        constexpr double logOfBase = 1.0000000000003513;
        return static_cast<float> (expOfSmallPositive ((5.0 * x + 4.0) * logOfBase));
    }

    static double glideStep (double difference, double glideSamples, double reciprocal) noexcept
    {
        return ExactMath::glideStep (difference, glideSamples, reciprocal);
    }

    static float tanInRange (float angle) noexcept
    {
        // The [9/8] Pade approximant from Lambert's continued fraction of tan, in double:
        // relative error below 2e-12 up to 1.25, far inside half a float ulp.
        const double x = angle;
        const double s = x * x;
        const double p = 1.0 + s * (-2.0 / 15.0 + s * (2.0 / 585.0 + s * (-4.0 / 225225.0)));
        const double q = 1.0 + s * (-7.0 / 15.0 + s * (1.0 / 39.0 + s * (-2.0 / 6435.0 + s * (1.0 / 2027025.0))));
        return static_cast<float> (x * p / q);
    }

    /** e^y for y in [0, 700], relative error below 1e-14: y = k ln 2 + r with |r| <= ln 2 / 2,
        e^r by its Taylor series to the 11th power, 2^k put straight into the exponent bits. */
    static double expOfSmallPositive (double y) noexcept
    {
        constexpr double log2e = 1.4426950408889634;
        constexpr double ln2High = 0.6931471805599453;
        constexpr double ln2Low = 2.3190468138462996e-17;

        const int k = static_cast<int> (y * log2e + 0.5);
        const double r = (y - k * ln2High) - k * ln2Low;

        // Horner from 1/11! down to 1/0!.
        double e = 1.0 / 39916800.0;
        e = e * r + 1.0 / 3628800.0;
        e = e * r + 1.0 / 362880.0;
        e = e * r + 1.0 / 40320.0;
        e = e * r + 1.0 / 5040.0;
        e = e * r + 1.0 / 720.0;
        e = e * r + 1.0 / 120.0;
        e = e * r + 1.0 / 24.0;
        e = e * r + 1.0 / 6.0;
        e = e * r + 0.5;
        e = e * r + 1.0;
        e = e * r + 1.0;

        const auto bits = static_cast<std::uint64_t> (1023 + k) << 52;
        double scale;
        std::memcpy (&scale, &bits, sizeof scale);
        return e * scale;
    }
};
