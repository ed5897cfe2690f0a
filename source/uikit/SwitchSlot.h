#pragma once

#include "KitPictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Drawing shared by the two-position and multi-position switches: the slot built from two
    end caps and a stretched middle piece, and the ball. */
namespace qm::UIKit::SwitchSlot
{
// The slot artwork is 95 pixels across; its end caps are 39 long and the middle piece 76.
inline constexpr float slotWidth = 95.0f;
inline constexpr float capLength = 39.0f;
inline constexpr float middleLength = 76.0f;

inline juce::AffineTransform placed (float scaleX, float scaleY, float x, float y)
{
    return juce::AffineTransform::scale (scaleX, scaleY).translated (x, y);
}

/** The pictures of a switch's pieces in every resolution, beside the images it holds. */
struct Pictures
{
    PictureSet firstCap, middle, secondCap, ball;
};

inline Pictures verticalPictures()
{
    return { KitPictures::switchTopCap(), KitPictures::switchVerticalMiddle(), KitPictures::switchBottomCap(),
             KitPictures::switchBall() };
}

inline Pictures horizontalPictures()
{
    return { KitPictures::switchLeftCap(), KitPictures::switchHorizontalMiddle(), KitPictures::switchRightCap(),
             KitPictures::switchBall() };
}

/** A slot lying across width w at scale c (the component's height over slotWidth). */
inline void paintHorizontal (juce::Graphics& g, const Pictures& pictures, const juce::Image& leftCap,
                             const juce::Image& middle, const juce::Image& rightCap, float c, float w)
{
    const auto t = capLength * c - 0.5f;
    pictures.firstCap.draw (g, leftCap, placed (c, c, 0.0f, 0.0f));
    pictures.middle.draw (g, middle, placed ((w - 2.0f * t - 7.0f * c) / middleLength, c, t, 0.0f));
    pictures.secondCap.draw (g, rightCap, placed (c, c, w - t - 7.0f * c - 0.25f, 0.0f));
}

inline void paintBall (juce::Graphics& g, const Pictures& pictures, const juce::Image& ball, float c, juce::Point<float> at)
{
    pictures.ball.draw (g, ball, placed (c, c, at.x, at.y));
}
} // namespace qm::UIKit::SwitchSlot
