#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace qm::UIKit
{
/** The kit controls the factory can build; the numbers are fixed (5 and 9 are unused). */
enum ControlType : int
{
    smallKnobDark = 0,
    smallKnobLight = 1,
    bigKnobDark = 2,
    bigKnobLight = 3,
    metalKnob = 4,
    horizontalSlider = 6,
    verticalMultiSwitch = 7,
    horizontalMultiSwitch = 8,
    verticalSwitch = 10,
    horizontalSwitch = 11
};

/** Builds one kit control for a parameter, wrapped in LeftClickOnly, and attaches it: knobs,
    the fader and multi-switches to a slider attachment, switches to a button attachment.
    The control is neither made visible nor added to a parent; callers reach it through
    slider or button and may downcast it to set kit properties. Members are destroyed in
    reverse order, so the attachment goes before its control. */
class Control
{
public:
    Control (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, ControlType controlType);
    ~Control();

    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
    std::unique_ptr<juce::Button> button;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachment;
    ControlType type;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Control)
};
} // namespace qm::UIKit
