/*
 * Test support for driving controls without a window. ParameterHost is a minimal AudioProcessor
 * whose only real content is a public AudioProcessorValueTreeState holding four parameters.
 * setPlain and getPlain read and write those parameters in their own units rather than 0 to 1.
 * mouseEvent builds events that are handed straight to a component's mouse handlers, and gesture
 * calls those handlers in press, drag, drag, release order. snapshot renders a component to an
 * image so its pixels can be checked.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace UIKitControlsTest
{
/** A processor that only holds a few parameters for the controls to attach to:
    "sync" (bool), "mode" (four choices), "pan" (-100 ... 100) and "amount" (0 ... 1). */
class ParameterHost : public juce::AudioProcessor
{
public:
    // The state is built in the initialiser list from makeLayout with no undo manager, so all four
    // parameters exist once construction finishes.
    ParameterHost() : state (*this, nullptr, "PARAMS", makeLayout()) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "sync", 1 }, "Sync", false));
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "mode", 1 }, "Mode",
                                                                  juce::StringArray { "A", "B", "C", "D" }, 0));
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "pan", 1 }, "Pan",
                                                                 juce::NormalisableRange<float> (-100.0f, 100.0f), 0.0f));
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "amount", 1 }, "Amount",
                                                                 juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
        return layout;
    }

    // id must be one of the four ids in makeLayout, because p is used without a check. The value
    // is mapped through the parameter's range: pan 50 becomes (50 + 100) / 200 = 0.75 before it is
    // sent.
    void setPlain (const juce::String& id, float plain)
    {
        auto* p = state.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    // The raw value is in plain units, so pan reads between -100 and 100, not between 0 and 1.
    float getPlain (const juce::String& id) const { return state.getRawParameterValue (id)->load(); }

    // The remaining overrides are the least AudioProcessor asks for: no audio, no MIDI, no editor
    // and no saved state.
    const juce::String getName() const override { return "ParameterHost"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState state;
};

/** A mouse event as JUCE would deliver it to c, built without a window. */
inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods,
                                    juce::Point<float> downPosition, bool dragged = false)
{
    // One timestamp serves as both the event time and the mouse-down time, with a click count of
    // 1.
    const auto now = juce::Time::getCurrentTime();
    // Both the event component and the originator are c, and downPosition travels with every event
    // so drag-distance queries are measured from the press.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, downPosition, now, 1, dragged);
}

/** Press at from, drag to to and release there, all with one button held. */
inline void gesture (juce::Component& c, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys button)
{
    c.mouseDown (mouseEvent (c, from, button, from));
    // A midpoint drag comes first, so handlers see two drag steps: from (0, 0) to (20, 10) passes
    // through (10, 5).
    c.mouseDrag (mouseEvent (c, (from + to) * 0.5f, button, from, true));
    c.mouseDrag (mouseEvent (c, to, button, from, true));
    c.mouseUp (mouseEvent (c, to, button, from, true));
}

// Each set holds a single button and is passed as the button argument of gesture.
inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
inline const juce::ModifierKeys middleButton { juce::ModifierKeys::middleButtonModifier };

inline juce::Image snapshot (juce::Component& c)
{
    // The snapshot covers the whole local bounds, children included, at scale 1, so one image
    // pixel is one component pixel.
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}
} // namespace UIKitControlsTest
