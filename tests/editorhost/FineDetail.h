#pragma once

// How much fine detail a picture drawn at two physical pixels per pixel holds beyond what the
// same picture at one pixel per pixel can give when it is enlarged. The measure is the mean,
// over the 2 x 2 blocks of the larger picture, of the variance of the four grey levels in a
// block: pixels doubled from the 1x picture have none at all, and a smooth enlargement (the
// bicubic one here, or the bilinear stretch a renderer does) has little, since it only
// interpolates between the 1x pixels. Only detail drawn for the physical pixels scores.

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace FineDetail
{
inline double grey (juce::Colour c)
{
    return 0.299 * c.getRed() + 0.587 * c.getGreen() + 0.114 * c.getBlue();
}

/** Mean variance of the grey levels in the 2 x 2 blocks of `area` (even corner, even size). */
inline double blockVariance (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    double total = 0.0;
    int blocks = 0;

    for (int y = area.getY() & ~1; y + 1 < area.getBottom(); y += 2)
        for (int x = area.getX() & ~1; x + 1 < area.getRight(); x += 2)
        {
            const double v[] = { grey (image.getPixelAt (x, y)), grey (image.getPixelAt (x + 1, y)),
                                 grey (image.getPixelAt (x, y + 1)), grey (image.getPixelAt (x + 1, y + 1)) };
            const auto mean = (v[0] + v[1] + v[2] + v[3]) / 4.0;
            total += ((v[0] - mean) * (v[0] - mean) + (v[1] - mean) * (v[1] - mean) + (v[2] - mean) * (v[2] - mean)
                      + (v[3] - mean) * (v[3] - mean)) / 4.0;
            ++blocks;
        }

    return blocks > 0 ? total / blocks : 0.0;
}

/** Keys' cubic convolution kernel (a = -0.5, Catmull-Rom). */
inline double cubic (double t)
{
    t = std::abs (t);
    if (t < 1.0)
        return (1.5 * t - 2.5) * t * t + 1.0;
    if (t < 2.0)
        return ((-0.5 * t + 2.5) * t - 4.0) * t + 2.0;
    return 0.0;
}

/** `area` of the picture enlarged two times by bicubic interpolation, pixel centres aligned
    (the pixels around the area take part, as they would in an enlargement of the whole). */
inline juce::Image bicubicTwice (const juce::Image& source, juce::Rectangle<int> area)
{
    const auto w = source.getWidth(), h = source.getHeight();
    juce::Image result (juce::Image::RGB, area.getWidth() * 2, area.getHeight() * 2, false);

    for (int y = 0; y < result.getHeight(); ++y)
    {
        const auto sy = (y + 0.5) / 2.0 - 0.5 + area.getY();
        const auto y0 = (int) std::floor (sy);

        for (int x = 0; x < result.getWidth(); ++x)
        {
            const auto sx = (x + 0.5) / 2.0 - 0.5 + area.getX();
            const auto x0 = (int) std::floor (sx);
            double rgb[3] = {};

            for (int j = -1; j <= 2; ++j)
                for (int i = -1; i <= 2; ++i)
                {
                    const auto weight = cubic (sx - (x0 + i)) * cubic (sy - (y0 + j));
                    const auto c = source.getPixelAt (juce::jlimit (0, w - 1, x0 + i), juce::jlimit (0, h - 1, y0 + j));
                    rgb[0] += weight * c.getRed();
                    rgb[1] += weight * c.getGreen();
                    rgb[2] += weight * c.getBlue();
                }

            auto channel = [] (double v) { return (juce::uint8) juce::jlimit (0, 255, (int) std::lround (v)); };
            result.setPixelAt (x, y, juce::Colour (channel (rgb[0]), channel (rgb[1]), channel (rgb[2])));
        }
    }

    return result;
}

/** `area` of the picture with its pixels doubled: a 1x picture shown at 2x as it is. */
inline juce::Image doubled (const juce::Image& source, juce::Rectangle<int> area)
{
    juce::Image result (juce::Image::RGB, area.getWidth() * 2, area.getHeight() * 2, false);
    for (int y = 0; y < result.getHeight(); ++y)
        for (int x = 0; x < result.getWidth(); ++x)
            result.setPixelAt (x, y, source.getPixelAt (area.getX() + x / 2, area.getY() + y / 2));
    return result;
}
/** blockVariance of `area` of a 1x picture enlarged two times bicubically. */
inline double enlargedBlockVariance (const juce::Image& oneX, juce::Rectangle<int> area)
{
    return blockVariance (bicubicTwice (oneX, area), { area.getWidth() * 2, area.getHeight() * 2 });
}

/** How much more 2 x 2 detail a picture drawn for two pixels per pixel must have than its 1x
    picture enlarged: drawn for them, the editor's areas have 1.6 to 4.6 times as much. */
inline constexpr double moreThanEnlarged = 1.4;
} // namespace FineDetail
