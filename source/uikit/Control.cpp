/*
 * Builds one control for a parameter. makeSlider and makeButton each map a control type to a
 * LeftClickOnly-wrapped kit widget or to null, so a listed type fills exactly one of slider and
 * button. A value outside the listed ones, such as 5 or 9, leaves both null, and nothing is
 * attached. The constructor builds the widget first and only then attaches it to the parameter
 * through the value tree state.
 */
#include "Control.h"

#include "HorizontalSlider.h"
#include "Knobs.h"
#include "LeftClickOnly.h"
#include "MultiSwitches.h"
#include "Switches.h"

namespace qm::UIKit
{
namespace
{
std::unique_ptr<juce::Slider> makeSlider (ControlType type)
{
    switch (type)
    {
        // The flag is false for the dark variant and true for the light one.
        case smallKnobDark: return std::make_unique<LeftClickOnly<SmallKnob>> (false);
        case smallKnobLight: return std::make_unique<LeftClickOnly<SmallKnob>> (true);
        case bigKnobDark: return std::make_unique<LeftClickOnly<BigKnob>> (false);
        case bigKnobLight: return std::make_unique<LeftClickOnly<BigKnob>> (true);
        case metalKnob: return std::make_unique<LeftClickOnly<MetalKnob>>();
        case horizontalSlider: return std::make_unique<LeftClickOnly<HorizontalSlider>>();
        case verticalMultiSwitch: return std::make_unique<LeftClickOnly<VerticalMultiSwitch>>();
        case horizontalMultiSwitch: return std::make_unique<LeftClickOnly<HorizontalMultiSwitch>>();
        // Switches fall through to the null default here because makeButton builds them.
        case verticalSwitch:
        case horizontalSwitch:
        default: return {};
    }
}

std::unique_ptr<juce::Button> makeButton (ControlType type)
{
    switch (type)
    {
        case verticalSwitch: return std::make_unique<LeftClickOnly<VerticalSwitch>>();
        case horizontalSwitch: return std::make_unique<LeftClickOnly<HorizontalSwitch>>();
        case smallKnobDark:
        case smallKnobLight:
        case bigKnobDark:
        case bigKnobLight:
        case metalKnob:
        case horizontalSlider:
        case verticalMultiSwitch:
        case horizontalMultiSwitch:
        default: return {};
    }
}
} // namespace

// Both factories run in the initialiser list before the parameter is looked up. An unknown
// identifier therefore still yields a widget, left unattached.
Control::Control (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, ControlType controlType)
    : slider (makeSlider (controlType)),
      button (makeButton (controlType)),
      type (controlType)
{
    // An unknown identifier leaves the control unattached: JUCE's attachments would
    // dereference the missing parameter.
    if (state.getParameter (parameterID) == nullptr)
    {
        jassertfalse;
        return;
    }

    // Because a type yields at most one widget, at most one attachment is ever made.
    if (slider != nullptr)
        sliderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterID, *slider);
    else if (button != nullptr)
        buttonAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterID, *button);
}

Control::~Control() = default;
} // namespace qm::UIKit
