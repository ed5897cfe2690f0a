/*
 * Blurs an image in place with a stack blur: a horizontal pass along every row, then a vertical
 * pass down every column. Both passes run blurLines, with the byte strides swapped. Each line
 * keeps a ring buffer of 2 * radius + 1 pixels whose weights rise from 1 to radius + 1 at the
 * centre and fall back to 1. Running sums slide this buffer by one pixel per output instead of
 * re-adding the whole window. The multiplier and shift for each radius come from StackBlurTables
 * and are filled into a constexpr table at compile time.
 */
#include "StackBlur.h"

#include <array>
#include <vector>

namespace qm
{
namespace
{
constexpr int maxChannels = 4;

struct Tables
{
    std::array<std::uint32_t, StackBlurTables::maxRadius + 1> multiplier {};
    std::array<int, StackBlurTables::maxRadius + 1> shift {};

    constexpr Tables()
    {
        for (int r = 0; r <= StackBlurTables::maxRadius; ++r)
        {
            multiplier[(size_t) r] = StackBlurTables::multiplier (r);
            shift[(size_t) r] = StackBlurTables::shift (r);
        }
    }
};

constexpr Tables tables;

/** One pass over `count` lines of `length` pixels; `pixelStep` and `lineStep` are byte
    strides, so the same code runs along rows and along columns. */
void blurLines (juce::uint8* base, int length, int count, int pixelStep, int lineStep,
                int numChannels, int radius, std::vector<juce::uint8>& stack)
{
    const int div = radius * 2 + 1;
    const int last = length - 1;
    const std::uint64_t mul = tables.multiplier[(size_t) radius];
    const int shr = tables.shift[(size_t) radius];

    for (int line = 0; line < count; ++line)
    {
        auto* const start = base + (size_t) line * (size_t) lineStep;
        // sum is the weighted total; sumOut holds the left half including the centre, and sumIn
        // holds the right half. The weights add up to (radius + 1)^2: for radius 1 they are 1, 2,
        // 1, totalling 4.
        std::uint64_t sum[maxChannels] {}, sumIn[maxChannels] {}, sumOut[maxChannels] {};

        // The left half of the stack (and its centre) holds copies of the first pixel.
        for (int i = 0; i <= radius; ++i)
            for (int c = 0; c < numChannels; ++c)
            {
                const auto v = start[c];
                stack[(size_t) (i * numChannels + c)] = v;
                sum[c] += (std::uint64_t) v * (std::uint64_t) (i + 1);
                sumOut[c] += v;
            }

        for (int i = 1; i <= radius; ++i)
        {
            // Positions past the end of the line repeat the last pixel, so even lines shorter than
            // the radius fill the stack.
            const auto* src = start + (size_t) juce::jmin (i, last) * (size_t) pixelStep;
            for (int c = 0; c < numChannels; ++c)
            {
                const auto v = src[c];
                stack[(size_t) ((i + radius) * numChannels + c)] = v;
                sum[c] += (std::uint64_t) v * (std::uint64_t) (radius + 1 - i);
                sumIn[c] += v;
            }
        }

        int sp = radius;
        int xp = juce::jmin (radius, last);
        const auto* src = start + (size_t) xp * (size_t) pixelStep;
        auto* dst = start;

        for (int x = 0; x < length; ++x)
        {
            for (int c = 0; c < numChannels; ++c)
                dst[c] = (juce::uint8) ((sum[c] * mul) >> shr);

            dst += pixelStep;

            int stackStart = sp + div - radius;
            if (stackStart >= div)
                stackStart -= div;

            auto* slot = &stack[(size_t) (stackStart * numChannels)];

            for (int c = 0; c < numChannels; ++c)
            {
                // Subtracting sumOut lowers every left-side weight by one, and the oldest pixel
                // then leaves the left half entirely.
                sum[c] -= sumOut[c];
                sumOut[c] -= slot[c];
            }

            // At the right edge xp stops at last, so the final pixel keeps being fed in again.
            if (xp < last)
            {
                src += pixelStep;
                ++xp;
            }

            for (int c = 0; c < numChannels; ++c)
            {
                slot[c] = src[c];
                sumIn[c] += src[c];
                sum[c] += sumIn[c];
            }

            if (++sp >= div)
                sp = 0;

            const auto* centre = &stack[(size_t) (sp * numChannels)];

            for (int c = 0; c < numChannels; ++c)
            {
                // The pixel now at the centre moves from the right half to the left half, keeping
                // both partial sums consistent for the next step.
                sumOut[c] += centre[c];
                sumIn[c] -= centre[c];
            }
        }
    }
}
} // namespace

void stackBlur (juce::Image& image, int radius)
{
    if (! image.isValid() || radius < 1)
        return;

    // Clamped so that radius stays a valid index into the multiplier and shift tables.
    radius = juce::jmin (radius, StackBlurTables::maxRadius);

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    // At most four bytes per pixel are blurred, and every channel, alpha included, is treated the
    // same way.
    const int numChannels = juce::jmin (data.pixelStride, maxChannels);
    std::vector<juce::uint8> stack ((size_t) ((radius * 2 + 1) * numChannels));

    blurLines (data.data, data.width, data.height, data.pixelStride, data.lineStride, numChannels, radius, stack);
    // The vertical pass reads rows already blurred by the first pass, so together the two passes
    // give a 2D blur; the same stack buffer serves both.
    blurLines (data.data, data.height, data.width, data.lineStride, data.pixelStride, numChannels, radius, stack);
}
} // namespace qm
