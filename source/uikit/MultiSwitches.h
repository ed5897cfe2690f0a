#pragma once

#include "SwitchSlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qm::UIKit
{
/** The switch artwork driven by a slider value, so the ball can stop at several positions
    (for a choice parameter, one per choice): what the two orientations share. Dragging along
    the slot moves the ball; only the slot itself, a proportion of the bounds, takes the mouse. */
class MultiSwitch : public juce::Slider
{
public:
    ~MultiSwitch() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;

protected:
    /** The part of the bounds that takes the mouse, as proportions of the size (edges excluded). */
    struct HitArea
    {
        float left, top, right, bottom;
    };

    MultiSwitch (SliderStyle style, juce::MouseCursor::StandardCursorType cursor, HitArea hitArea);

    /** The value as a proportion of the range, linear in the value. */
    float getPosition() const;

private:
    HitArea hitArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSwitch)
};

/** Standing vertically: the maximum is at the top. */
class VerticalMultiSwitch : public MultiSwitch
{
public:
    VerticalMultiSwitch();
    ~VerticalMultiSwitch() override;

    void paint (juce::Graphics& g) override;

    /** Where the ball's image is drawn for the current value, in component pixels. */
    juce::Point<float> getBallPosition() const;

private:
    juce::Image topCap, middle, bottomCap, ball;
    SwitchSlot::Pictures pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalMultiSwitch)
};

/** The same lying horizontally: the minimum is at the left. */
class HorizontalMultiSwitch : public MultiSwitch
{
public:
    HorizontalMultiSwitch();
    ~HorizontalMultiSwitch() override;

    void paint (juce::Graphics& g) override;

    juce::Point<float> getBallPosition() const;

private:
    juce::Image leftCap, middle, rightCap, ball;
    SwitchSlot::Pictures pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalMultiSwitch)
};
} // namespace qm::UIKit
