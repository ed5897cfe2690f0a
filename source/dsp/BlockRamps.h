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

/** Adds a fixed step per sample: used for mix and pan. */
class Linear
{
public:
    Linear (float start, float target, int numSamples) noexcept
        : current (start), end (target), remaining (numSamples)
    {
        if (approximatelyEqual (start, target) || numSamples <= 0)
            remaining = 0;
        else
            step = (target - start) / static_cast<float> (numSamples);
    }

    float next() noexcept
    {
        if (remaining <= 0)
            return current;

        if (--remaining > 0)
            current += step;
        else
            current = end;
        return current;
    }

private:
    float current;
    float end;
    float step = 0.0f;
    int remaining;
};

/** Multiplies by a fixed factor per sample: used for the normalised filter cutoff, so a
    sweep moves evenly in pitch. */
class Multiplicative
{
public:
    Multiplicative (float start, float target, int numSamples) noexcept
        : current (start), end (target), remaining (numSamples)
    {
        if (approximatelyEqual (start, target) || numSamples <= 0)
            remaining = 0;
        else
            factor = std::exp ((std::log (std::abs (target)) - std::log (std::abs (start)))
                               / static_cast<float> (numSamples));
    }

    float next() noexcept
    {
        if (remaining <= 0)
            return current;

        if (--remaining > 0)
            current *= factor;
        else
            current = end;
        return current;
    }

private:
    float current;
    float end;
    float factor = 1.0f;
    int remaining;
};
} // namespace BlockRamps
