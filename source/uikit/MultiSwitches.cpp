/*
 * Slider-driven switches whose ball can stop anywhere in the value range, in a vertical and a
 * horizontal form. The base sets the drag style, hides the text box, picks the cursor and limits
 * the mouse to a proportional hit area. getPosition turns the value into a proportion from 0 to 1,
 * which each orientation maps to a ball position along its slot. Painting draws the slot pieces
 * scaled by c, the cross size over slotWidth, then the ball through SwitchSlot's helpers.
 */
#include "MultiSwitches.h"

#include "KitImages.h"
#include "SwitchSlot.h"

namespace qm::UIKit
{
using namespace SwitchSlot;

//==============================================================================
MultiSwitch::MultiSwitch (SliderStyle style, juce::MouseCursor::StandardCursorType cursor, HitArea area)
    : hitArea (area)
{
    setSliderStyle (style);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setMouseCursor (cursor);
}

MultiSwitch::~MultiSwitch() = default;

void MultiSwitch::mouseDown (const juce::MouseEvent& e) { juce::Slider::mouseDown (e); }
void MultiSwitch::mouseUp (const juce::MouseEvent& e) { juce::Slider::mouseUp (e); }

bool MultiSwitch::hitTest (int x, int y)
{
    const auto fx = (float) x / (float) getWidth();
    const auto fy = (float) y / (float) getHeight();
    // The strict comparisons leave the edges out: with a left edge of 0.15 on a 40-pixel width, x
    // = 6 gives exactly 0.15 and misses, while x = 7 hits.
    return fx > hitArea.left && fx < hitArea.right && fy > hitArea.top && fy < hitArea.bottom;
}

float MultiSwitch::getPosition() const
{
    const auto lo = getMinimum();
    const auto hi = juce::jmax (getMaximum(), lo);
    // Linear in the raw value, ignoring any skew: for a range of 0 to 2, a value of 1 gives 0.5.
    return (float) ((getValue() - lo) / (hi - lo));
}

//==============================================================================
VerticalMultiSwitch::VerticalMultiSwitch()
    : MultiSwitch (juce::Slider::RotaryVerticalDrag, juce::MouseCursor::UpDownResizeCursor,
                   HitArea { 0.15f, 0.0333f, 0.85f, 0.9666f }),
      topCap (KitImages::switchTopCap()),
      middle (KitImages::switchVerticalMiddle()),
      bottomCap (KitImages::switchBottomCap()),
      ball (KitImages::switchBall()),
      pictures (verticalPictures())
{
}

VerticalMultiSwitch::~VerticalMultiSwitch() = default;

juce::Point<float> VerticalMultiSwitch::getBallPosition() const
{
    const auto c = (float) getWidth() / slotWidth;
    const auto h = (float) getHeight();
    // The maximum is at the top, hence 1 - position: y runs from -3c at the maximum down to -3c +
    // h - 83c at the minimum, and x stays at 4c.
    return { 4.0f * c, -3.0f * c + (1.0f - getPosition()) * (h - 76.0f * c - 7.0f * c) };
}

void VerticalMultiSwitch::paint (juce::Graphics& g)
{
    const auto c = (float) getWidth() / slotWidth;
    const auto h = (float) getHeight();
    const auto t = capLength * c - 0.5f;

    // This switch alone snaps its slot pieces to whole pixels.
    const auto m = h - std::ceil (2.0f * t) - 7.0f * c;
    pictures.firstCap.draw (g, topCap, placed (c, c, 0.0f, 0.0f));
    pictures.middle.draw (g, middle, placed (c, m / middleLength, 0.0f, std::floor (t)));
    pictures.secondCap.draw (g, bottomCap, placed (c, c, 0.0f, std::floor (h - t - 7.0f * c) - 1.0f));

    SwitchSlot::paintBall (g, pictures, ball, c, getBallPosition());
}

//==============================================================================
HorizontalMultiSwitch::HorizontalMultiSwitch()
    : MultiSwitch (juce::Slider::RotaryHorizontalDrag, juce::MouseCursor::LeftRightResizeCursor,
                   HitArea { 0.1f, 0.1f, 0.9f, 0.9f }),
      leftCap (KitImages::switchLeftCap()),
      middle (KitImages::switchHorizontalMiddle()),
      rightCap (KitImages::switchRightCap()),
      ball (KitImages::switchBall()),
      pictures (horizontalPictures())
{
}

HorizontalMultiSwitch::~HorizontalMultiSwitch() = default;

juce::Point<float> HorizontalMultiSwitch::getBallPosition() const
{
    const auto c = (float) getHeight() / slotWidth;
    const auto w = (float) getWidth();
    // The minimum is at the left: x runs from -3c to -3c + w - 87c, and y stays at 2c.
    return { -3.0f * c + getPosition() * (w - 80.0f * c - 7.0f * c), 2.0f * c };
}

void HorizontalMultiSwitch::paint (juce::Graphics& g)
{
    const auto c = (float) getHeight() / slotWidth;
    const auto w = (float) getWidth();
    SwitchSlot::paintHorizontal (g, pictures, leftCap, middle, rightCap, c, w);
    SwitchSlot::paintBall (g, pictures, ball, c, getBallPosition());
}
} // namespace qm::UIKit
