#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace qm
{
/** Mario Klingemann's stack blur: a running-sum approximation of a Gaussian blur whose cost
    does not grow with the radius. Each pixel becomes the weighted mean of its neighbours
    within the radius, weights rising linearly to the centre (a "stack"), first along the rows,
    then along the columns. Works on every channel of the image in place (premultiplied ARGB
    blurs correctly as it is). Radii below 1 leave the image alone; above 254 are taken as 254. */
void stackBlur (juce::Image& image, int radius);

namespace StackBlurTables
{
    constexpr int maxRadius = 254;

    /** The published per-radius tables: (sum * multiplier(r)) >> shift(r) divides a stack sum
        by its total weight (r + 1)^2. The shift is the smallest that leaves a multiplier above
        256, and the multiplier is 2^shift / (r + 1)^2 rounded up. */
    constexpr int shift (int radius)
    {
        const auto weight = (std::uint64_t) (radius + 1) * (std::uint64_t) (radius + 1);
        int s = 0;
        while (((std::uint64_t) 1 << s) <= 256 * weight)
            ++s;
        return s;
    }

    constexpr std::uint32_t multiplier (int radius)
    {
        const auto weight = (std::uint64_t) (radius + 1) * (std::uint64_t) (radius + 1);
        return (std::uint32_t) ((((std::uint64_t) 1 << shift (radius)) + weight - 1) / weight);
    }
} // namespace StackBlurTables
} // namespace qm
