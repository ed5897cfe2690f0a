#include "MultiSwitches.h"

#include "KitImages.h"
#include "SwitchSlot.h"

namespace qm::UIKit
{
using namespace SwitchSlot;

namespace
{
/** The value as a proportion of the range, linear in the value. */
float positionOf (const juce::Slider& s)
{
    const auto lo = s.getMinimum();
    const auto hi = juce::jmax (s.getMaximum(), lo);
    return (float) ((s.getValue() - lo) / (hi - lo));
}
} // namespace

//==============================================================================
VerticalMultiSwitch::VerticalMultiSwitch()
    : topCap (KitImages::switchTopCap()),
      middle (KitImages::switchVerticalMiddle()),
      bottomCap (KitImages::switchBottomCap()),
      ball (KitImages::switchBall())
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

VerticalMultiSwitch::~VerticalMultiSwitch() = default;

void VerticalMultiSwitch::mouseDown (const juce::MouseEvent& e) { juce::Slider::mouseDown (e); }
void VerticalMultiSwitch::mouseUp (const juce::MouseEvent& e) { juce::Slider::mouseUp (e); }

bool VerticalMultiSwitch::hitTest (int x, int y)
{
    const auto fx = (float) x / (float) getWidth();
    const auto fy = (float) y / (float) getHeight();
    return fx > 0.15f && fx < 0.85f && fy > 0.0333f && fy < 0.9666f;
}

juce::Point<float> VerticalMultiSwitch::getBallPosition() const
{
    const auto c = (float) getWidth() / slotWidth;
    const auto h = (float) getHeight();
    return { 4.0f * c, -3.0f * c + (1.0f - positionOf (*this)) * (h - 76.0f * c - 7.0f * c) };
}

void VerticalMultiSwitch::paint (juce::Graphics& g)
{
    const auto c = (float) getWidth() / slotWidth;
    const auto h = (float) getHeight();
    const auto t = capLength * c - 0.5f;

    // This switch alone snaps its slot pieces to whole pixels.
    const auto m = h - std::ceil (2.0f * t) - 7.0f * c;
    g.drawImageTransformed (topCap, placed (c, c, 0.0f, 0.0f));
    g.drawImageTransformed (middle, placed (c, m / middleLength, 0.0f, std::floor (t)));
    g.drawImageTransformed (bottomCap, placed (c, c, 0.0f, std::floor (h - t - 7.0f * c) - 1.0f));

    SwitchSlot::paintBall (g, ball, c, getBallPosition());
}

//==============================================================================
HorizontalMultiSwitch::HorizontalMultiSwitch()
    : leftCap (KitImages::switchLeftCap()),
      middle (KitImages::switchHorizontalMiddle()),
      rightCap (KitImages::switchRightCap()),
      ball (KitImages::switchBall())
{
    setSliderStyle (juce::Slider::RotaryHorizontalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

HorizontalMultiSwitch::~HorizontalMultiSwitch() = default;

void HorizontalMultiSwitch::mouseDown (const juce::MouseEvent& e) { juce::Slider::mouseDown (e); }
void HorizontalMultiSwitch::mouseUp (const juce::MouseEvent& e) { juce::Slider::mouseUp (e); }

bool HorizontalMultiSwitch::hitTest (int x, int y)
{
    const auto fx = (float) x / (float) getWidth();
    const auto fy = (float) y / (float) getHeight();
    return fx > 0.1f && fx < 0.9f && fy > 0.1f && fy < 0.9f;
}

juce::Point<float> HorizontalMultiSwitch::getBallPosition() const
{
    const auto c = (float) getHeight() / slotWidth;
    const auto w = (float) getWidth();
    return { -3.0f * c + positionOf (*this) * (w - 80.0f * c - 7.0f * c), 2.0f * c };
}

void HorizontalMultiSwitch::paint (juce::Graphics& g)
{
    const auto c = (float) getHeight() / slotWidth;
    const auto w = (float) getWidth();
    SwitchSlot::paintHorizontal (g, leftCap, middle, rightCap, c, w);
    SwitchSlot::paintBall (g, ball, c, getBallPosition());
}
} // namespace qm::UIKit
