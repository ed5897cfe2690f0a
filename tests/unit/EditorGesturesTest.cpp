/*
 * Drives every editor control through each kind of user input and checks what a host would record,
 * with a listener attached to every parameter. For each way, the target parameter must get exactly
 * one gesture if its value changes, and across all parameters, begins must match ends, at most one
 * gesture may open, and no change may arrive outside a gesture. everyWay builds the table of
 * actions on the editor, startMidway resets all parameters and clears the counts before each one,
 * and the fixture sets up PrivateHome, then the editor, then the listeners, tearing them down in
 * the reverse order.
 */
#include "EditorTestSupport.h"
#include "PrivateHome.h"

#include "editor/PluginEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

// Hosts recording automation in touch or latch mode keep only what arrives between a
// gesture's begin and end, so every way of changing a control must produce exactly one of
// each around its change.

namespace
{
using namespace EditorTestSupport;
using Editor = LumerantDelayAudioProcessorEditor;

/** What the host hears about each parameter, listened to on the parameters themselves. */
struct HostSide : juce::AudioProcessorParameter::Listener
{
    struct Counts
    {
        int begins = 0, ends = 0, changes = 0, changesOutsideGesture = 0;
        bool open = false;
    };

    // changesOutsideGesture counts changes that arrive while no gesture is open for that
    // parameter.
    void parameterValueChanged (int index, float) override
    {
        auto& c = counts[index];
        ++c.changes;
        if (! c.open)
            ++c.changesOutsideGesture;
    }

    // open tracks the latest begin or end. Because the map's operator[] creates entries, counts
    // holds only parameters that heard something.
    void parameterGestureChanged (int index, bool starting) override
    {
        auto& c = counts[index];
        ++(starting ? c.begins : c.ends);
        c.open = starting;
    }

    std::map<int, Counts> counts;
};

struct Way
{
    const char* name;
    const char* parameterID;
    std::function<void (Editor&)> change;
    bool changesValue = true;
};

// A linear search by id; an unknown id throws, carrying the id, so a mistyped entry fails loudly
// instead of using a null control.
template <typename Control, size_t n>
Control& lookUp (const std::pair<const char*, Control*> (&controls)[n], const char* id)
{
    for (const auto& [controlID, control] : controls)
        if (juce::String (controlID) == id)
            return *control;

    throw std::invalid_argument (id);
}

juce::Slider& sliderOf (Editor& e, const char* id)
{
    // Two sliders are direct members of their wrappers; the rest are owned through pointers.
    const std::pair<const char*, juce::Slider*> sliders[] = {
        { "delay_time", e.delayTimeControl->slider.get() },
        { "delay_multiplier", e.delayMultiplierControl->slider.get() },
        { "delay_type", &e.delayTypeSlider->slider },
        { "feedback", e.feedbackControl->slider.get() },
        { "feedback_buffer_lock", &e.bufferLockSlider->slider },
        { "pan", e.panControl->slider.get() },
        { "pan_lfo_speed", e.panLfoSpeedControl->slider.get() },
        { "pan_lfo_amount", e.panLfoAmountControl->slider.get() },
        { "cutoff", e.cutoffControl->slider.get() },
        { "resonance", e.resonanceControl->slider.get() },
        { "filter_type", e.filterTypeControl->slider.get() },
        { "filter_lfo_speed", e.filterLfoSpeedControl->slider.get() },
        { "filter_lfo_amount", e.filterLfoAmountControl->slider.get() },
        { "mix_amount", e.mixControl->slider.get() },
    };

    return lookUp (sliders, id);
}

juce::Button& buttonOf (Editor& e, const char* id)
{
    const std::pair<const char*, juce::Button*> buttons[] = {
        { "feedback_limiter", e.limiterControl->button.get() },
        { "pan_lfo_sync", e.panLfoSyncControl->button.get() },
        { "filter_lfo_sync", e.filterLfoSyncControl->button.get() },
        { "filter_position", e.filterPositionControl->button.get() },
    };

    return lookUp (buttons, id);
}

juce::Point<float> centreOf (juce::Component& c) { return c.getLocalBounds().getCentre().toFloat(); }

/** Press, drag in the direction that raises the value, release. */
void pressAndDrag (juce::Slider& s)
{
    const auto start = centreOf (s);
    // Horizontal rotary sliders rise with a 150-pixel drag to the right, and all other styles rise
    // with a drag upward. The midpoint drag gives two drag events.
    const auto end = s.getSliderStyle() == juce::Slider::RotaryHorizontalDrag ? start + juce::Point<float> (150.0f, 0.0f)
                                                                              : start - juce::Point<float> (0.0f, 150.0f);
    s.mouseDown (mouseEvent (s, start, leftButton));
    s.mouseDrag (mouseEvent (s, start + (end - start) / 2.0f, leftButton, start));
    s.mouseDrag (mouseEvent (s, end, leftButton, start));
    s.mouseUp (mouseEvent (s, end, leftButton, start));
}

void wheelUp (juce::Slider& s)
{
    juce::MouseWheelDetails wheel {};
    // A small upward wheel step with no modifier keys.
    wheel.deltaY = 0.25f;
    s.mouseWheelMove (mouseEvent (s, centreOf (s), {}), wheel);
}

void doubleClick (juce::Slider& s)
{
    s.mouseDoubleClick (mouseEvent (s, centreOf (s), leftButton));
}

void arrowUp (juce::Component& c) { c.keyPressed (juce::KeyPress (juce::KeyPress::upKey)); }

void pressAndRelease (juce::Component& c)
{
    c.mouseDown (mouseEvent (c, centreOf (c), leftButton));
    c.mouseUp (mouseEvent (c, centreOf (c), leftButton));
}

// Thirteen sliders with four ways each, three for the buffer lock, two for each of four buttons,
// two shape menus and one preset: 66 ways.
std::vector<Way> everyWay()
{
    std::vector<Way> ways;

    for (const char* id : { "delay_time", "delay_multiplier", "delay_type", "feedback", "pan", "pan_lfo_speed", "pan_lfo_amount",
                            "cutoff", "resonance", "filter_type", "filter_lfo_speed", "filter_lfo_amount", "mix_amount" })
    {
        ways.push_back ({ "press and drag", id, [id] (Editor& e) { pressAndDrag (sliderOf (e, id)); } });
        ways.push_back ({ "wheel", id, [id] (Editor& e) { wheelUp (sliderOf (e, id)); } });
        ways.push_back ({ "arrow key", id, [id] (Editor& e) { arrowUp (sliderOf (e, id)); } });
        // The attachment makes a double-click return the control to its default.
        ways.push_back ({ "double-click", id, [id] (Editor& e) { doubleClick (sliderOf (e, id)); } });
    }

    ways.push_back ({ "press", "feedback_buffer_lock", [] (Editor& e)
    {
        auto& lock = sliderOf (e, "feedback_buffer_lock");
        // Pressing 2.5 cells in hits the centre of cell 2, away from the boundaries where a press
        // does nothing.
        const auto cellWidth = (float) lock.getWidth() / 13.0f;
        lock.mouseDown (mouseEvent (lock, { cellWidth * 2.5f, 10.0f }, leftButton));
        lock.mouseUp (mouseEvent (lock, { cellWidth * 2.5f, 10.0f }, leftButton));
    } });
    ways.push_back ({ "wheel", "feedback_buffer_lock", [] (Editor& e) { wheelUp (sliderOf (e, "feedback_buffer_lock")); } });
    ways.push_back ({ "arrow key", "feedback_buffer_lock", [] (Editor& e) { arrowUp (sliderOf (e, "feedback_buffer_lock")); } });

    for (const char* id : { "feedback_limiter", "pan_lfo_sync", "filter_lfo_sync", "filter_position" })
    {
        ways.push_back ({ "press", id, [id] (Editor& e) { pressAndRelease (buttonOf (e, id)); } });
        ways.push_back ({ "return key", id, [id] (Editor& e)
        {
            static_cast<juce::Component&> (buttonOf (e, id)).keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            pumpMessages (50); // a key click arrives as a posted message
        } });
    }

    // Two menu results from firstMenuItemId: offset 4 for the pan display, offset 0 for the filter
    // display.
    ways.push_back ({ "shape menu", "pan_lfo_shape", [] (Editor& e) { e.panLfoShape->handleMenuResult (LFOShape::firstMenuItemId + 4); } });
    ways.push_back ({ "shape menu", "filter_lfo_shape", [] (Editor& e) { e.filterLfoShape->handleMenuResult (LFOShape::firstMenuItemId); } });

    // A factory preset from the options menu changes many parameters at once.
    ways.push_back ({ "options menu preset", "cutoff", [] (Editor& e)
    {
        e.optionsMenu.handleResult (qm::Legacy::OptionsMenuIds::firstFactoryPreset);
    } });

    return ways;
}

class EditorGestures : public PrivateHome
{
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        // Built only after PrivateHome::SetUp has run.
        editor = std::make_unique<Editor> (processor, processor.parameters);
        // The fader's value bubble opens on the desktop, which these tests run without.
        editor->mixControl->slider->setPopupDisplayEnabled (false, false, nullptr);

        for (auto* parameter : processor.getParameters())
            parameter->addListener (&host);
    }

    void TearDown() override
    {
        // Listeners are removed before the editor is destroyed.
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (&host);

        editor.reset();
        PrivateHome::TearDown();
    }

    /** Every parameter away from both ends of its range, so any way can move it. */
    void startMidway()
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (parameter->getNumSteps() == 2 ? 0.0f : 0.4f);

        pumpMessages (20);
        host.counts.clear();
    }

    // The id must exist; the returned pointer is not checked.
    int indexOf (const char* id) { return processor.parameters.getParameter (id)->getParameterIndex(); }

    LumerantDelayAudioProcessor processor;
    std::unique_ptr<Editor> editor;
    HostSide host;
};
} // namespace

TEST_F (EditorGestures, EveryWayOfChangingEveryControlIsOneGesture)
{
    for (const auto& way : everyWay())
    {
        SCOPED_TRACE (juce::String (way.parameterID) + ", " + way.name);
        startMidway();
        way.change (*editor);

        // If the target heard nothing, operator[] adds a zero entry, and the first check then
        // fails.
        const auto target = host.counts[indexOf (way.parameterID)];
        EXPECT_EQ (target.changes > 0, way.changesValue);
        EXPECT_EQ (target.begins, way.changesValue ? 1 : 0);

        for (const auto& [index, c] : host.counts)
        {
            SCOPED_TRACE (processor.getParameters()[index]->getName (64));
            EXPECT_EQ (c.begins, c.ends);
            EXPECT_LE (c.begins, 1);
            EXPECT_EQ (c.changesOutsideGesture, 0);
        }
    }
}

TEST_F (EditorGestures, ARefusedPresetOpensNoGesture)
{
    startMidway();
    // The string is refused, so no parameter hears anything and counts stays empty.
    editor->optionsMenu.applyPreset ("<notOurs/>");
    EXPECT_TRUE (host.counts.empty());
}
