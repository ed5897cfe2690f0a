#pragma once

#include "SwitchSlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qm::UIKit
{
/** Two-state switch: a metal ball at one end of a dark slot, standing vertically; on is up.
    It toggles when the left button is released, wherever the mouse then is. */
class VerticalSwitch : public juce::Button
{
public:
    VerticalSwitch();
    ~VerticalSwitch() override;

    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    /** Where the ball's image is drawn for the current state, in component pixels. */
    juce::Point<float> getBallPosition() const;

private:
    juce::Image topCap, middle, bottomCap, ball;
    SwitchSlot::Pictures pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalSwitch)
};

/** The same switch lying horizontally; on is right. */
class HorizontalSwitch : public juce::Button
{
public:
    HorizontalSwitch();
    ~HorizontalSwitch() override;

    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    juce::Point<float> getBallPosition() const;

private:
    juce::Image leftCap, middle, rightCap, ball;
    SwitchSlot::Pictures pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalSwitch)
};
} // namespace qm::UIKit
