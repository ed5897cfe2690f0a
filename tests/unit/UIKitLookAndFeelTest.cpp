#include "uikit/Palette.h"
#include "uikit/QMLaF.h"

#include <gtest/gtest.h>

using namespace qm::UIKit;

namespace
{
juce::Image canvas (int w, int h)
{
    return juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
}
} // namespace

TEST (UIKitLookAndFeel, TickShapeIsTwoStrokesSpanningTwiceTheHeight)
{
    qm::QMLaF laf;

    for (auto t : { 1.0f, 10.0f })
    {
        const auto tick = laf.getTickShape (t);
        const auto bounds = tick.getBounds();

        // Strokes end at x = 0 and x = 2t, y = 0 and y = 2t, thickened by 0.25t either side.
        EXPECT_LE (bounds.getX(), 0.0f);
        EXPECT_GE (bounds.getRight(), 2.0f * t);
        EXPECT_LE (bounds.getY(), 0.0f);
        EXPECT_GE (bounds.getBottom(), 2.0f * t);
        EXPECT_LE (bounds.getWidth(), 2.5f * t);
        EXPECT_LE (bounds.getHeight(), 2.5f * t);

        // On the middle of each stroke, but not inside the V nor in the empty corner.
        EXPECT_TRUE (tick.contains (0.525f * t, 1.6f * t));
        EXPECT_TRUE (tick.contains (1.475f * t, 1.0f * t));
        EXPECT_FALSE (tick.contains (1.0f * t, 1.0f * t));
        EXPECT_FALSE (tick.contains (0.2f * t, 0.2f * t));
    }
}

TEST (UIKitLookAndFeel, TooltipOpensAwayFromTheCentreOfItsParentInEachQuadrant)
{
    qm::QMLaF laf;
    const juce::Rectangle<int> parent (0, 0, 1000, 900);
    const juce::String tip ("Sync to host");

    // Upper left: 24 right of and 6 below the mouse.
    const auto upperLeft = laf.getTooltipBounds (tip, { 100, 100 }, parent);
    EXPECT_EQ (upperLeft.getX(), 124);
    EXPECT_EQ (upperLeft.getY(), 106);

    // Lower right: up and to the left, 12 and 6 pixels away.
    const auto lowerRight = laf.getTooltipBounds (tip, { 800, 700 }, parent);
    EXPECT_EQ (lowerRight.getRight(), 788);
    EXPECT_EQ (lowerRight.getBottom(), 694);

    const auto upperRight = laf.getTooltipBounds (tip, { 800, 100 }, parent);
    EXPECT_EQ (upperRight.getRight(), 788);
    EXPECT_EQ (upperRight.getY(), 106);

    const auto lowerLeft = laf.getTooltipBounds (tip, { 100, 700 }, parent);
    EXPECT_EQ (lowerLeft.getX(), 124);
    EXPECT_EQ (lowerLeft.getBottom(), 694);

    // Same size everywhere: the text layout plus 14 by 6.
    EXPECT_EQ (upperLeft.getWidth(), lowerRight.getWidth());
    EXPECT_EQ (upperLeft.getHeight(), lowerRight.getHeight());
    EXPECT_GT (upperLeft.getWidth(), 14);
    EXPECT_GT (upperLeft.getHeight(), 6);
}

TEST (UIKitLookAndFeel, TooltipIsPulledBackInsideItsParent)
{
    qm::QMLaF laf;
    const juce::String tip ("Fixes the feedback loop at the division selected.\nFeedback amount has no effect when engaged.");

    // Near the right edge of a small parent, left of its centre: opens to the right and
    // would leave the parent.
    const juce::Rectangle<int> parent (100, 100, 300, 200);
    const auto bounds = laf.getTooltipBounds (tip, { 240, 110 }, parent);
    EXPECT_TRUE (parent.contains (bounds)) << bounds.toString();
    EXPECT_EQ (bounds.getRight(), parent.getRight());

    // A parent narrower than the tip shrinks it to the parent.
    const juce::Rectangle<int> narrow (0, 0, 60, 400);
    const auto shrunk = laf.getTooltipBounds (tip, { 10, 10 }, narrow);
    EXPECT_TRUE (narrow.contains (shrunk)) << shrunk.toString();
    EXPECT_EQ (shrunk.getWidth(), 60);
}

TEST (UIKitLookAndFeel, ButtonBackgroundGradientAndUnconnectedEdges)
{
    qm::QMLaF laf;
    juce::TextButton button;
    button.setLookAndFeel (&laf);
    button.setBounds (0, 0, 40, 30);

    auto drawn = [&] (int connectedEdges)
    {
        button.setConnectedEdges (connectedEdges);
        auto image = canvas (40, 30);
        juce::Graphics g (image);
        laf.drawButtonBackground (g, button, Palette::darkGrey, false, false);
        return image;
    };

    const auto plain = drawn (0);
    // Below two thirds of the height the fill is dark grey; at the top it is the button's
    // colour darkened by 0.4, even when neither highlighted nor down.
    EXPECT_EQ (plain.getPixelAt (20, 25).getARGB(), 0xff222222u);
    EXPECT_LT (plain.getPixelAt (20, 1).getRed(), 0x22);
    EXPECT_GE (plain.getPixelAt (20, 1).getRed(), 0x18);
    // Outline in light grey along every free edge.
    EXPECT_GT (plain.getPixelAt (0, 25).getRed(), 0x22);
    EXPECT_GT (plain.getPixelAt (20, 29).getRed(), 0x22);

    const auto leftRight = drawn (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    EXPECT_EQ (leftRight.getPixelAt (0, 25).getARGB(), 0xff222222u);
    EXPECT_EQ (leftRight.getPixelAt (39, 25).getARGB(), 0xff222222u);
    EXPECT_GT (leftRight.getPixelAt (20, 29).getRed(), 0x22);

    const auto allSides = drawn (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                                 | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    EXPECT_EQ (allSides.getPixelAt (0, 25).getARGB(), 0xff222222u);
    EXPECT_EQ (allSides.getPixelAt (20, 29).getARGB(), 0xff222222u);

    button.setLookAndFeel (nullptr);
}

TEST (UIKitLookAndFeel, TickBoxShowsTheTickInsetOnlyWhenTicked)
{
    qm::QMLaF laf;
    juce::ToggleButton toggle;
    toggle.setLookAndFeel (&laf);

    auto drawn = [&] (bool ticked)
    {
        auto image = canvas (30, 30);
        juce::Graphics g (image);
        laf.drawTickBox (g, toggle, 0.0f, 0.0f, 30.0f, 30.0f, ticked, true, false, false);
        return image;
    };

    auto inkInside = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return count;
    };

    const juce::Rectangle<int> inside (2, 2, 26, 26);
    const juce::Rectangle<int> inset (4, 5, 22, 20);

    const auto unticked = drawn (false);
    EXPECT_GT (unticked.getPixelAt (0, 15).getAlpha(), 0); // the square outline
    EXPECT_EQ (inkInside (unticked, inside), 0);

    const auto ticked = drawn (true);
    const auto inkInInset = inkInside (ticked, inset);
    EXPECT_GT (inkInInset, 40);
    EXPECT_EQ (inkInside (ticked, inside), inkInInset); // nothing between outline and inset

    toggle.setLookAndFeel (nullptr);
}

TEST (UIKitLookAndFeel, CornerResizerLightensOnlyUnderTheMouse)
{
    qm::QMLaF laf;

    auto centreColour = [&] (bool over, bool dragging)
    {
        auto image = canvas (20, 20);
        juce::Graphics g (image);
        laf.drawCornerResizer (g, 20, 20, over, dragging);
        EXPECT_EQ (image.getPixelAt (3, 3).getAlpha(), 0); // only the lower right triangle
        return image.getPixelAt (15, 15).getARGB();
    };

    EXPECT_EQ (centreColour (false, false), 0xff444444u);
    EXPECT_EQ (centreColour (false, true), 0xff444444u);
    EXPECT_EQ (centreColour (true, false), 0xff797979u);
}

TEST (UIKitLookAndFeel, DisabledComboBoxFadesOnlyItsArrow)
{
    qm::QMLaF laf;
    juce::ComboBox box;
    box.setLookAndFeel (&laf);
    box.setBounds (0, 0, 100, 40);

    auto drawn = [&] (bool enabled)
    {
        box.setEnabled (enabled);
        auto image = canvas (100, 40);
        juce::Graphics g (image);
        laf.drawComboBox (g, 100, 40, false, 0, 0, 0, 0, box);
        return image;
    };

    const auto on = drawn (true);
    const auto off = drawn (false);

    // Arrow: q = 10, s = 10, x0 = 75; its middle is near (81, 18).
    EXPECT_GT (on.getPixelAt (81, 18).getRed(), off.getPixelAt (81, 18).getRed());
    EXPECT_EQ (on.getPixelAt (30, 20), off.getPixelAt (30, 20));
    EXPECT_EQ (on.getPixelAt (30, 20).getARGB(), 0xff222222u);
    EXPECT_EQ (on.getPixelAt (0, 20), off.getPixelAt (0, 20));

    box.setLookAndFeel (nullptr);
}

TEST (UIKitLookAndFeel, MenuItemShowsTickLeftOfItsIcon)
{
    qm::QMLaF laf;
    juce::DrawableRectangle icon;
    icon.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f)));
    icon.setFill (juce::Colour (0xffff0000u));

    auto columnsWith = [] (const juce::Image& image, std::function<bool (juce::Colour)> match)
    {
        juce::Range<int> found;
        bool any = false;
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (match (image.getPixelAt (x, y)))
                {
                    found = any ? found.getUnionWith (juce::Range<int> (x, x + 1)) : juce::Range<int> (x, x + 1);
                    any = true;
                }
        return found;
    };

    auto drawn = [&] (const juce::Drawable* withIcon)
    {
        auto image = canvas (200, 26);
        juce::Graphics g (image);
        const auto black = juce::Colour (0xff000000u);
        laf.drawPopupMenuItem (g, { 0, 0, 200, 26 }, false, true, false, true, false, {}, {}, withIcon, &black);
        return image;
    };

    // Row 26: reduced by 1, margin 5, so the text margin is x = 6; m = 24 / 1.3.
    const auto withIcon = drawn (&icon);
    const auto tick = columnsWith (withIcon, [] (juce::Colour c) { return c.getAlpha() > 128 && c.getRed() < 60; });
    const auto red = columnsWith (withIcon, [] (juce::Colour c) { return c.getAlpha() > 128 && c.getRed() > 200 && c.getGreen() < 60; });

    // Tick column: 12 wide from the margin moved 2 left, (4, 16); icon square (18, 36) with the
    // 10-pixel icon centred in it.
    EXPECT_GE (tick.getStart(), 4);
    EXPECT_LE (tick.getEnd(), 16);
    EXPECT_EQ (red.getStart(), 22);
    EXPECT_EQ (red.getEnd(), 32);

    // Without an icon the tick sits in the middle three fifths of an 18-pixel column at x = 6.
    const auto plain = drawn (nullptr);
    const auto plainTick = columnsWith (plain, [] (juce::Colour c) { return c.getAlpha() > 128; });
    EXPECT_GE (plainTick.getStart(), 9);
    EXPECT_LE (plainTick.getEnd(), 21);
    EXPECT_GT (plainTick.getLength(), 6);
}
