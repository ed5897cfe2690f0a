/*
 * Two toggle buttons drawn from slot artwork scaled by the component's cross size over the
 * 95-pixel slot width: caps at fixed scale and a middle piece stretched to fill the length. Both
 * toggle on a left-button release anywhere and on clicks, and put the ball at one end according to
 * the toggle state.
 */
#include "Switches.h"

#include "KitImages.h"
#include "SwitchSlot.h"

namespace qm::UIKit
{
using namespace SwitchSlot;

namespace
{
void toggleOnLeftRelease (juce::Button& button, const juce::MouseEvent& e)
{
    // juce::Button::mouseUp would only click when released over the button; these switches
    // follow the press wherever it is released.
    if (e.mods.isLeftButtonDown())
        button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
}

void useClickToToggle (juce::Button& button)
{
    // Return on a focused switch (and an accessibility press) clicks it; the click must
    // toggle, or the attachment would report a gesture that changes nothing.
    button.setClickingTogglesState (true);
}
} // namespace

//==============================================================================
VerticalSwitch::VerticalSwitch()
    : juce::Button (juce::String()),
      topCap (KitImages::switchTopCap()),
      middle (KitImages::switchVerticalMiddle()),
      bottomCap (KitImages::switchBottomCap()),
      ball (KitImages::switchBall()),
      pictures (verticalPictures())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    useClickToToggle (*this);
}

VerticalSwitch::~VerticalSwitch() = default;

void VerticalSwitch::mouseUp (const juce::MouseEvent& e) { toggleOnLeftRelease (*this, e); }

bool VerticalSwitch::hitTest (int x, int y)
{
    const auto fx = (float) x / (float) getWidth();
    const auto fy = (float) y / (float) getHeight();
    // Only the middle 70% across and 80% along respond: on a 40 x 100 switch, x from 7 to 33 and y
    // from 11 to 89.
    return fx > 0.15f && fx < 0.85f && fy > 0.1f && fy < 0.9f;
}

juce::Point<float> VerticalSwitch::getBallPosition() const
{
    const auto c = (float) getWidth() / slotWidth;
    const auto h = (float) getHeight();
    // With width 95 (c = 1) and height 200, the ball is drawn at y -2 when on and 111 when off.
    return { 4.0f * c, getToggleState() ? -2.0f * c : h - 87.0f * c - 2.0f * c };
}

void VerticalSwitch::paintButton (juce::Graphics& g, bool, bool)
{
    const auto c = (float) getWidth() / slotWidth;
    const auto h = (float) getHeight();
    // The cap length less half a pixel, so each piece overlaps the next: with c = 1 and h = 200,
    // the middle spans 38.5 to 154.5 and the bottom cap starts at 154.25.
    const auto t = capLength * c - 0.5f;

    pictures.firstCap.draw (g, topCap, placed (c, c, 0.0f, 0.0f));
    pictures.middle.draw (g, middle, placed (c, (h - 2.0f * t - 7.0f * c) / middleLength, 0.0f, t));
    pictures.secondCap.draw (g, bottomCap, placed (c, c, 0.0f, h - t - 7.0f * c - 0.25f));

    SwitchSlot::paintBall (g, pictures, ball, c, getBallPosition());
}

//==============================================================================
HorizontalSwitch::HorizontalSwitch()
    : juce::Button (juce::String()),
      leftCap (KitImages::switchLeftCap()),
      middle (KitImages::switchHorizontalMiddle()),
      rightCap (KitImages::switchRightCap()),
      ball (KitImages::switchBall()),
      pictures (horizontalPictures())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    useClickToToggle (*this);
}

HorizontalSwitch::~HorizontalSwitch() = default;

void HorizontalSwitch::mouseUp (const juce::MouseEvent& e) { toggleOnLeftRelease (*this, e); }

bool HorizontalSwitch::hitTest (int x, int y)
{
    const auto fx = (float) x / (float) getWidth();
    const auto fy = (float) y / (float) getHeight();
    return fx > 0.0333f && fx < 0.9666f && fy > 0.1f && fy < 0.9f;
}

juce::Point<float> HorizontalSwitch::getBallPosition() const
{
    const auto c = (float) getHeight() / slotWidth;
    const auto w = (float) getWidth();
    // With height 95 (c = 1) and width 200, the ball is drawn at x 110 when on and -3 when off.
    return { getToggleState() ? w - 87.0f * c - 3.0f * c : -3.0f * c, 2.0f * c };
}

void HorizontalSwitch::paintButton (juce::Graphics& g, bool, bool)
{
    const auto c = (float) getHeight() / slotWidth;
    const auto w = (float) getWidth();
    SwitchSlot::paintHorizontal (g, pictures, leftCap, middle, rightCap, c, w);
    SwitchSlot::paintBall (g, pictures, ball, c, getBallPosition());
}
} // namespace qm::UIKit
