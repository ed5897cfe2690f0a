/*
 * Shrinks part of an image by area averaging in two separable passes. spansFor gives, for each
 * destination pixel along one axis, the first source pixel it overlaps and the share of each
 * overlapped pixel. reduceImage applies the horizontal spans to every source row into a float
 * buffer, then the vertical spans down that buffer into a new software image of the source's
 * format. Each byte of a pixel is averaged on its own.
 */
#include "ImageReduction.h"

#include <cmath>
#include <vector>

namespace qm::UIKit
{
namespace
{
/** The source pixels one destination pixel covers along one axis, with their shares. */
struct Span
{
    int first = 0;
    // Each weight is the covered part of a source pixel divided by the ratio, so a span's weights
    // add up to about one.
    std::vector<float> weights;
};

std::vector<Span> spansFor (int sourceLength, int destinationLength)
{
    std::vector<Span> spans ((size_t) destinationLength);
    const auto ratio = (double) sourceLength / (double) destinationLength;

    for (int i = 0; i < destinationLength; ++i)
    {
        const auto start = ratio * i;
        const auto end = ratio * (i + 1);
        auto& span = spans[(size_t) i];
        span.first = (int) std::floor (start);
        // For example, 5 source pixels into 2 gives ratio 2.5. Pixel 0 covers [0, 2.5): first 0,
        // weights 0.4, 0.4, 0.2. Pixel 1 covers [2.5, 5): first 2, weights 0.2, 0.4, 0.4. The jmin
        // keeps the last index inside the source if rounding carries end past its length.
        const auto last = juce::jmin (sourceLength - 1, (int) std::ceil (end) - 1);

        for (int k = span.first; k <= last; ++k)
        {
            const auto covered = juce::jmin (end, (double) k + 1.0) - juce::jmax (start, (double) k);
            span.weights.push_back ((float) (covered / ratio));
        }
    }

    return spans;
}
} // namespace

juce::Image reduceImage (const juce::Image& source, juce::Rectangle<int> area, int width, int height)
{
    // The area is clipped to the image first, so an area reaching outside the image is reduced to
    // its visible part.
    area = area.getIntersection (source.getBounds());

    if (! source.isValid() || area.isEmpty() || width <= 0 || height <= 0)
        return {};

    // Only shrinking is handled; a size larger than the area is not supported.
    jassert (width <= area.getWidth() && height <= area.getHeight());

    auto pixels = source; // BitmapData wants a non-const image; this shares the same pixels
    const juce::Image::BitmapData in (pixels, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                      juce::Image::BitmapData::readOnly);
    // Bytes per pixel, such as 4 for ARGB and 3 for RGB, each averaged as a separate channel.
    const auto bytes = in.pixelStride;
    const auto across = spansFor (area.getWidth(), width);
    const auto down = spansFor (area.getHeight(), height);

    // Along the rows first, into floats: one row of the narrowed picture per source row.
    std::vector<float> narrowed ((size_t) (area.getHeight() * width * bytes));

    for (int y = 0; y < area.getHeight(); ++y)
    {
        const auto* row = in.getLinePointer (y);
        auto* out = narrowed.data() + (size_t) (y * width * bytes);

        for (int x = 0; x < width; ++x)
        {
            const auto& span = across[(size_t) x];

            for (int b = 0; b < bytes; ++b)
            {
                auto sum = 0.0f;
                for (size_t k = 0; k < span.weights.size(); ++k)
                    sum += span.weights[k] * (float) row[(span.first + (int) k) * bytes + b];
                // Sums stay in floats between the passes, so rounding happens only once, at the
                // end.
                out[x * bytes + b] = sum;
            }
        }
    }

    // A software image gives BitmapData direct memory. It is not cleared because the loop below
    // writes every byte.
    juce::Image result (source.getFormat(), width, height, false, juce::SoftwareImageType());
    const juce::Image::BitmapData outData (result, juce::Image::BitmapData::writeOnly);
    // Both images share a format, so their pixel strides are expected to match.
    jassert (outData.pixelStride == bytes);

    for (int y = 0; y < height; ++y)
    {
        const auto& span = down[(size_t) y];
        auto* out = outData.getLinePointer (y);

        for (int i = 0; i < width * bytes; ++i)
        {
            auto sum = 0.0f;
            for (size_t k = 0; k < span.weights.size(); ++k)
                sum += span.weights[k] * narrowed[(size_t) ((span.first + (int) k) * width * bytes + i)];
            // Rounds to nearest and clamps into a byte.
            out[i] = (juce::uint8) juce::jlimit (0, 255, (int) (sum + 0.5f));
        }
    }

    return result;
}
} // namespace qm::UIKit
