#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qm::UIKit
{
/** The switch artwork driven by a slider value, so the ball can stop at several positions
    (for a choice parameter, one per choice). Standing vertically: the maximum is at the top. */
class VerticalMultiSwitch : public juce::Slider
{
public:
    VerticalMultiSwitch();
    ~VerticalMultiSwitch() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;

    /** Where the ball's image is drawn for the current value, in component pixels. */
    juce::Point<float> getBallPosition() const;

private:
    juce::Image topCap, middle, bottomCap, ball;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalMultiSwitch)
};

/** The same lying horizontally: the minimum is at the left. */
class HorizontalMultiSwitch : public juce::Slider
{
public:
    HorizontalMultiSwitch();
    ~HorizontalMultiSwitch() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;

    juce::Point<float> getBallPosition() const;

private:
    juce::Image leftCap, middle, rightCap, ball;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalMultiSwitch)
};
} // namespace qm::UIKit
