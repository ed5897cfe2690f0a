#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

/** Per-block parameter ramps. Each block ramps from the previous block's target to the
    new one over exactly the block's samples, landing on the target on the last sample;
    they behave like a juce::SmoothedValue given the start, reset to n steps and then
    given the target (JUCE 8 semantics, which skip ramps between nearly equal values). */
namespace BlockRamps
{
inline bool approximatelyEqual (float a, float b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const float difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
        || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

/** A ramp over one block; the Law says how a step is computed and taken. */
template <typename Law>
class Ramp
{
public:
    Ramp (float start, float target, int numSamples) noexcept
        : current (start), end (target), remaining (numSamples)
    {
        if (approximatelyEqual (start, target) || numSamples <= 0)
            remaining = 0;
        else
            step = Law::stepFor (start, target, numSamples);
    }

    float next() noexcept
    {
        if (remaining <= 0)
            return current;

        current = --remaining > 0 ? Law::advance (current, step) : end;
        return current;
    }

    /** The next numSamples values into destination: next() for each, a fill once the
        ramp has landed. */
    void fill (float* destination, int numSamples) noexcept
    {
        int i = 0;
        for (; i < numSamples && remaining > 0; ++i)
            destination[i] = next();
        std::fill (destination + i, destination + numSamples, current);
    }

private:
    float current;
    float end;
    float step = 0.0f;
    int remaining;
};

/** Adds a fixed step per sample: used for mix and pan. */
struct AddStep
{
    static float stepFor (float start, float target, int numSamples) noexcept
    {
        return (target - start) / static_cast<float> (numSamples);
    }
    static float advance (float value, float step) noexcept { return value + step; }
};

/** Multiplies by a fixed factor per sample: used for the normalised filter cutoff, so a
    sweep moves evenly in pitch. */
struct MultiplyStep
{
    static float stepFor (float start, float target, int numSamples) noexcept
    {
        return std::exp ((std::log (std::abs (target)) - std::log (std::abs (start))) / static_cast<float> (numSamples));
    }
    static float advance (float value, float factor) noexcept { return value * factor; }
};

using Linear = Ramp<AddStep>;
using Multiplicative = Ramp<MultiplyStep>;
} // namespace BlockRamps
