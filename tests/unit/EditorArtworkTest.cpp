#include "BinaryData.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

// The background artwork against what the editor places and draws over it, at scale 1
// where one design unit is one pixel.

namespace
{
juce::Image background()
{
    return juce::ImageFileFormat::loadFrom (BinaryData::lumerantDelay_png, (size_t) BinaryData::lumerantDelay_pngSize);
}

/** Printed lines and labels are light grey on a dark texture. */
bool isInk (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getBrightness() > 0.25f; }
} // namespace

TEST (EditorArtwork, MixPanelOutlineHoldsTheWholeFaderAndItsLabels)
{
    const auto image = background();
    ASSERT_TRUE (image.isValid());

    // The fader covers (31, 798)-(332, 848); its cap reaches either end at 0 % and 100 %.
    constexpr int faderLeft = 31, faderRight = 332, faderTop = 798, faderBottom = 848;
    int outlineLeft = -1, outlineRight = -1;

    for (int x = faderLeft - 1; x >= faderLeft - 16 && outlineLeft < 0; --x)
        if (isInk (image, x, 823))
            outlineLeft = x;

    for (int x = faderRight + 1; x <= faderRight + 16 && outlineRight < 0; ++x)
        if (isInk (image, x, 823))
            outlineRight = x;

    ASSERT_GE (outlineLeft, 0) << "no outline left of the fader";
    ASSERT_GE (outlineRight, 0) << "no outline right of the fader";

    // Nothing is printed where the fader lies, so the outline's top edge is above it too.
    for (int y = faderTop; y < faderBottom; ++y)
        for (int x = faderLeft; x < faderRight; ++x)
            ASSERT_FALSE (isInk (image, x, y)) << x << ", " << y;

    // "dry" and "wet" keep clear of the outline's sides: no ink in the three columns inside it.
    for (int y = 850; y < 866; ++y)
    {
        for (int d = 2; d <= 4; ++d)
        {
            EXPECT_FALSE (isInk (image, outlineLeft + d, y)) << "dry touches the outline at y = " << y;
            EXPECT_FALSE (isInk (image, outlineRight - d, y)) << "wet touches the outline at y = " << y;
        }
    }
}

TEST (EditorArtwork, SyncedSpeedLegendArcClearsTheTriangleMarks)
{
    const auto image = background();
    ASSERT_TRUE (image.isValid());

    // The editor draws the dashed arc 1.5 wide on a circle of radius 42.02 around each speed
    // knob's centre (x, 583); the mark above the knob must lie wholly off that stroke.
    constexpr float radius = 42.02f, halfStroke = 0.75f + 1.0f; // one pixel of air
    for (const float centreX : { 364.0f, 886.0f })
    {
        const juce::Point<float> centre (centreX, 583.0f);
        int markPixels = 0;

        for (int y = 524; y < 560; ++y) // below the panel title
        {
            for (int x = (int) centreX - 6; x <= (int) centreX + 6; ++x)
            {
                if (! isInk (image, x, y))
                    continue;

                ++markPixels;
                const auto distance = juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f).getDistanceFrom (centre);
                EXPECT_GT (std::abs (distance - radius), halfStroke + 0.71f) << centreX << ": mark pixel at " << x << ", " << y;
            }
        }

        EXPECT_GT (markPixels, 6) << "no mark above the speed knob at " << centreX;
    }
}
