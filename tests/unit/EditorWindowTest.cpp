/*
 * Checks the plug-in editor window built without a display: its size at each scale, where each
 * control sits and in what stacking order, knob and bubble settings, tooltips, the speed legend
 * and the filter position label following parameter changes, and editors coming and going while
 * audio and automation run on other threads. The EditorWindow fixture owns one processor per test;
 * open stores the scale in the processor before building an editor, because the editor takes its
 * size from guiSize when constructed, and set pushes a normalised value through the parameter tree
 * so listeners fire as for host automation. A last test checks the arc path drawn by SpeedLegend.
 */
#include "EditorTestSupport.h"
#include "PrivateHome.h"

#include "editor/EditorLayout.h"
#include "editor/PluginEditor.h"
#include "editor/SpeedLegend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using namespace EditorTestSupport;

class EditorWindow : public PrivateHome
{
protected:
    // Returns a new editor each call; assigning it over an existing one builds the new editor
    // before the old one is destroyed, so two editors briefly share the processor.
    std::unique_ptr<LumerantDelayAudioProcessorEditor> open (float scale)
    {
        processor.guiSize = scale;
        return std::make_unique<LumerantDelayAudioProcessorEditor> (processor, processor.parameters);
    }

    // The id must name a parameter of processor.parameters; the value is normalised to 0..1.
    void set (const char* id, float normalised)
    {
        processor.parameters.getParameter (id)->setValueNotifyingHost (normalised);
    }

    // Editors made in a test body are locals, so they are destroyed before this fixture-owned
    // processor.
    LumerantDelayAudioProcessor processor;
};

/** Whether two images differ anywhere inside an area. */
bool differsIn (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // Compares whole colours (ARGB) pixel by pixel over the area only; pixels outside it are
    // ignored.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return true;
    return false;
}
} // namespace

TEST_F (EditorWindow, WindowSizeFollowsTheScale)
{
    // Each size is the scale-1 window of 1000 by 900 times the scale with the fraction dropped,
    // e.g. 900 × 0.666 = 599.4 gives 599.
    const std::tuple<float, int, int> cases[] = { { 0.666f, 666, 599 }, { 0.5f, 500, 450 }, { 1.0f, 1000, 900 } };

    for (const auto& [scale, width, height] : cases)
    {
        auto editor = open (scale);
        EXPECT_EQ (editor->getWidth(), width) << scale;
        EXPECT_EQ (editor->getHeight(), height) << scale;
        EXPECT_EQ (editor->modal.getBounds(), editor->getLocalBounds());
        EXPECT_FALSE (editor->modal.isVisible());
        // Above every control; only the tooltip window, which keeps itself on top, lies higher.
        EXPECT_EQ (editor->getIndexOfChildComponent (&editor->modal), editor->getNumChildComponents() - 2);
        EXPECT_EQ (editor->getIndexOfChildComponent (&editor->tooltipWindow), editor->getNumChildComponents() - 1);
    }

    // setGuiSize resizes an open window and tells the processor.
    auto editor = open (0.666f);
    editor->setGuiSize (1.0f);
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1000, 900));
    EXPECT_EQ (processor.guiSize, 1.0f);
    // After a resize the pan knob takes its scale-1 bounds, which start left of the window's edge.
    EXPECT_EQ (editor->panControl->slider->getBounds(), EditorLayout::pan.scaled (1.0f));
    EXPECT_EQ (editor->panControl->slider->getX(), -20);
    // The label font follows the scale: 12 at scale 1, against 12 × 0.666 at 0.666.
    EXPECT_EQ (editor->filterPositionLabel.getFont().getHeight(), 12.0f);
}

TEST_F (EditorWindow, ControlsSitAtTheirScaledBounds)
{
    auto editor = open (0.666f);
    // The expected figures are the scale-1 figures times 0.666 with the fraction dropped, e.g. mix
    // 301 wide at scale 1 becomes 200 (200.47), at x 31 becomes 20 (20.65).
    EXPECT_EQ (editor->panControl->slider->getBounds(), juce::Rectangle<int> (-13, 320, 229, 229));
    EXPECT_EQ (editor->delayMultiplierControl->slider->getBounds(), juce::Rectangle<int> (336, 47, 33, 89));
    EXPECT_EQ (editor->delayTypeSlider->slider.getBounds(), juce::Rectangle<int> (309, 157, 123, 38));
    EXPECT_EQ (editor->optionsMenu.getBounds(), juce::Rectangle<int> (241, 548, 73, 16));
    EXPECT_EQ (editor->filterPositionLabel.getBounds(), juce::Rectangle<int> (496, 488, 66, 13));
    EXPECT_EQ (editor->mixControl->slider->getBounds(), juce::Rectangle<int> (20, 531, 200, 33));

    // Every control of the table is a visible child at its place, in the table's stacking order.
    const std::pair<juce::Component*, EditorLayout::Bounds> placed[] = {
        { editor->delayTimeControl->slider.get(), EditorLayout::delayTime },
        { editor->delayMultiplierControl->slider.get(), EditorLayout::delayMultiplier },
        { &editor->delayTypeSlider->slider, EditorLayout::delayType },
        { editor->feedbackControl->slider.get(), EditorLayout::feedback },
        { editor->limiterControl->button.get(), EditorLayout::feedbackLimiter },
        { editor->limiterLight.get(), EditorLayout::limiterLight },
        { &editor->bufferLockSlider->slider, EditorLayout::feedbackBufferLock },
        { editor->panControl->slider.get(), EditorLayout::pan },
        { editor->panLfoSpeedControl->slider.get(), EditorLayout::panLfoSpeed },
        { editor->panLfoSyncControl->button.get(), EditorLayout::panLfoSync },
        { editor->panLfoAmountControl->slider.get(), EditorLayout::panLfoAmount },
        { editor->panLfoShape.get(), EditorLayout::panLfoShape },
        { editor->cutoffControl->slider.get(), EditorLayout::cutoff },
        { editor->resonanceControl->slider.get(), EditorLayout::resonance },
        { editor->filterTypeControl->slider.get(), EditorLayout::filterType },
        { editor->filterLfoSpeedControl->slider.get(), EditorLayout::filterLfoSpeed },
        { editor->filterLfoAmountControl->slider.get(), EditorLayout::filterLfoAmount },
        { editor->filterLfoSyncControl->button.get(), EditorLayout::filterLfoSync },
        { editor->filterLfoShape.get(), EditorLayout::filterLfoShape },
        { editor->filterPositionControl->button.get(), EditorLayout::filterPosition },
        { &editor->filterPositionLabel, EditorLayout::filterPositionLabel },
        { editor->mixControl->slider.get(), EditorLayout::mixAmount },
        { &editor->optionsMenu, EditorLayout::optionsButton },
    };

    // Starting at -1 lets the first child be at index 0; a component that is not a child gives -1
    // and fails; requiring each index to exceed the last makes the child order match the table's
    // order.
    int previousIndex = -1;
    for (const auto& [component, bounds] : placed)
    {
        ASSERT_NE (component, nullptr);
        EXPECT_EQ (component->getBounds(), bounds.scaled (0.666f)) << component->getName();
        EXPECT_TRUE (component->isVisible());
        const auto index = editor->getIndexOfChildComponent (component);
        EXPECT_GT (index, previousIndex);
        previousIndex = index;
    }
}

TEST_F (EditorWindow, KnobsBubblesAndTooltipsAsLaidOut)
{
    auto editor = open (0.666f);

    auto* feedback = dynamic_cast<qm::UIKit::KnobSlider*> (editor->feedbackControl->slider.get());
    ASSERT_NE (feedback, nullptr);
    // The knob sweeps from 225 to 495 degrees, 270 degrees in all, over 45 lights.
    EXPECT_EQ (feedback->getNumLights(), 45);
    EXPECT_EQ (feedback->getStartAngle(), 225.0);
    EXPECT_EQ (feedback->getEndAngle(), 495.0);
    EXPECT_EQ (feedback->getLightMode(), qm::UIKit::KnobSlider::fillFromStart);
    EXPECT_EQ (dynamic_cast<qm::UIKit::KnobSlider*> (editor->panControl->slider.get())->getLightMode(),
               qm::UIKit::KnobSlider::bipolar);
    EXPECT_EQ (dynamic_cast<qm::UIKit::KnobSlider*> (editor->panLfoAmountControl->slider.get())->getLightMode(),
               qm::UIKit::KnobSlider::bipolarRedGreen);
    EXPECT_EQ (dynamic_cast<qm::UIKit::KnobSlider*> (editor->delayTimeControl->slider.get())->getNumLights(), 5);

    // Bubble sides come from each control's look-and-feel.
    EXPECT_EQ (&editor->feedbackControl->slider->getLookAndFeel(), &editor->popUpLeftLookAndFeel);
    EXPECT_EQ (&editor->panControl->slider->getLookAndFeel(), &editor->popUpRightLookAndFeel);
    EXPECT_EQ (&editor->cutoffControl->slider->getLookAndFeel(), &editor->popUpAboveLookAndFeel);
    EXPECT_EQ (&editor->mixControl->slider->getLookAndFeel(), &editor->popUpAboveLookAndFeel);
    EXPECT_EQ (&editor->delayTimeControl->slider->getLookAndFeel(), &editor->lookAndFeel);
    // While an editor is open, JUCE's process-wide default look-and-feel is that editor's own
    // lookAndFeel member.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editor->lookAndFeel);

    // Anchors: small knobs 10 x scale from the left at half height; the mix fader top middle.
    const auto& speed = *editor->panLfoSpeedControl->slider;
    // 10 × 0.666 = 6.66, stored as 6.
    EXPECT_EQ ((int) speed.getProperties()["bubbleAnchorX"], 6);
    EXPECT_EQ ((int) speed.getProperties()["bubbleAnchorY"], speed.getHeight() / 2);
    EXPECT_EQ ((int) editor->mixControl->slider->getProperties()["bubbleAnchorX"], 100);
    EXPECT_EQ ((int) editor->mixControl->slider->getProperties()["bubbleAnchorY"], 0);
    // The pan anchor is 260 at scale 1, so 260 × 0.666 = 173.16 gives 173.
    EXPECT_EQ ((int) editor->panControl->slider->getProperties()["bubbleAnchorX"], 173);
    EXPECT_EQ ((int) editor->cutoffControl->slider->getProperties()["bubbleAnchorY"], 53);

    EXPECT_EQ (editor->filterLfoSyncControl->button->getTooltip(), "Sync to host");
    EXPECT_EQ (editor->limiterControl->button->getTooltip(), "Brickwall limit the feedback to 0dB.");
    EXPECT_EQ (editor->delayMultiplierControl->slider->getTooltip(),
               "Multiply the selected delay time.\ne.g. Setting 1/8 and x2\nis equivalent to 1/4 delay.");
    EXPECT_EQ (editor->bufferLockSlider->slider.getTooltip(),
               "Fixes the feedback loop at the division selected.\nFeedback amount has no effect when engaged.");
    EXPECT_EQ (editor->optionsMenu.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST_F (EditorWindow, SyncLegendFollowsTheSyncSwitches)
{
    auto editor = open (1.0f);
    // Rendered at scale 1, so the legend areas below are in scale-1 window pixels.
    const auto plain = render (*editor);
    // Below and beside the pan LFO speed knob, clear of the knob itself.
    const juce::Rectangle<int> panLegend (230, 600, 100, 40), filterLegend (752, 600, 100, 40);

    set ("pan_lfo_sync", 1.0f);
    const auto synced = render (*editor);
    // Turning on pan sync must change only the pan legend area, leaving the filter legend
    // untouched.
    EXPECT_TRUE (differsIn (plain, synced, panLegend));
    EXPECT_FALSE (differsIn (plain, synced, filterLegend));

    set ("filter_lfo_sync", 1.0f);
    EXPECT_TRUE (differsIn (synced, render (*editor), filterLegend));

    set ("pan_lfo_sync", 0.0f);
    set ("filter_lfo_sync", 0.0f);
    // With both switches off again the whole window matches the first picture, so the legend
    // depends only on the current setting, not on what came before.
    EXPECT_TRUE (sameImage (plain, render (*editor)));

    // A new editor opens with the legend of the current setting.
    set ("pan_lfo_sync", 1.0f);
    // The new editor is built while pan sync is on and must draw the same picture as the old
    // editor did once synced.
    editor = open (1.0f);
    EXPECT_TRUE (sameImage (synced, render (*editor)));
}

TEST_F (EditorWindow, FilterPositionLabelFollowsTheHost)
{
    set ("filter_position", 0.0f);
    auto editor = open (0.666f);
    EXPECT_EQ (editor->filterPositionLabel.getText(), "Pre");
    EXPECT_EQ (editor->filterPositionLabel.getFont().getHeight(), 12.0f * 0.666f);
    EXPECT_EQ (editor->filterPositionLabel.findColour (juce::Label::textColourId), juce::Colour (0xf0aaaaaa));

    set ("filter_position", 1.0f);
    EXPECT_EQ (editor->filterPositionLabel.getText(), "Post");

    // From another thread, as host automation arrives: applied on the message thread.
    std::thread host ([this] { set ("filter_position", 0.0f); });
    // Joining the thread does not yet update the label; only pumping the message loop delivers the
    // change.
    host.join();
    pumpMessages (100);
    EXPECT_EQ (editor->filterPositionLabel.getText(), "Pre");

    processor.loadPresetXml (R"(<lumerantDelay><PARAM id="filter_position" value="0"/></lumerantDelay>)");
    pumpMessages (100);
    // Whatever the preset load leaves as the filter position index, the label must agree with it:
    // index 1 shows Post, anything else Pre.
    EXPECT_EQ (editor->filterPositionLabel.getText(), processor.filterPosition->getIndex() == 1 ? "Post" : "Pre");

    // Reopening shows the current setting.
    set ("filter_position", 1.0f);
    editor = open (0.666f);
    EXPECT_EQ (editor->filterPositionLabel.getText(), "Post");
}

TEST_F (EditorWindow, LimiterLightFollowsTheLimiterSwitch)
{
    auto editor = open (0.666f);
    // The light starts off because feedback_limiter has not been set in this fixture's fresh
    // processor.
    EXPECT_FALSE (editor->limiterLight->limiterEnabled);
    set ("feedback_limiter", 1.0f);
    EXPECT_TRUE (editor->limiterLight->limiterEnabled);
    set ("feedback_limiter", 0.0f);
    EXPECT_FALSE (editor->limiterLight->limiterEnabled);
}

TEST_F (EditorWindow, OpeningAndClosingWhileAudioRunsLeavesNothingBehind)
{
    // Prepared before the audio thread starts so processBlock runs on a prepared processor.
    processor.prepareToPlay (48000.0, 256);
    std::atomic<bool> running { true };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        while (running)
        {
            buffer.clear();
            // One non-zero sample per block gives the delay something to carry through each block.
            buffer.setSample (0, 0, 0.5f);
            processor.processBlock (buffer, midi);
        }
    });

    // Host automation from a third thread while editors come and go.
    std::thread automation ([&]
    {
        for (int i = 0; running; ++i)
        {
            // The bit patterns toggle each switch at a different rate: filter_position every step,
            // pan sync every 2 steps, the limiter every 4, while pan_lfo_shape cycles 0, 0.25,
            // 0.5, 0.75, 1.
            set ("filter_position", (float) (i & 1));
            set ("pan_lfo_sync", (float) ((i >> 1) & 1));
            set ("feedback_limiter", (float) ((i >> 2) & 1));
            set ("pan_lfo_shape", (float) (i % 5) / 4.0f);
            juce::Thread::sleep (1);
        }
    });

    const float scales[] = { 0.5f, 0.666f, 1.0f };
    for (int i = 0; i < 50; ++i)
    {
        // Scales cycle 0.5, 0.666, 1.0, so consecutive editors differ in size.
        auto editor = open (scales[i % 3]);
        editor->setVisible (true);
        pumpMessages (5);
        render (*editor);
        // Picks the options menu's about item on i = 0, 10, 20, 30 and 40, five times in all.
        if (i % 10 == 0)
            editor->optionsMenu.handleResult (qm::Legacy::OptionsMenuIds::about);
        pumpMessages (5);
    }

    // Both threads loop on running, so each stops after its current pass; the processor is
    // released only after both have joined.
    running = false;
    automation.join();
    audio.join();

    // The default look-and-feel was the editor's; it lapses to JUCE's own with the editor.
    pumpMessages (50);
    // Once no editor remains, the default look-and-feel is no longer a qm::QMLaF.
    EXPECT_EQ (dynamic_cast<qm::QMLaF*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    // Parameter changes after the last editor went reach no destroyed listener (the sanitizer
    // build reports any use of freed memory here) and queue nothing that outlives it.
    for (const auto* id : { "filter_position", "pan_lfo_sync", "pan_lfo_shape", "filter_lfo_shape", "feedback_limiter" })
        set (id, 1.0f);
    // Delivers anything the parameter changes queued, so a listener left behind by a destroyed
    // editor would be reached here.
    pumpMessages (50);
    processor.releaseResources();
}

TEST_F (EditorWindow, CreateEditorBuildsThisEditorWithoutADisplay)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (dynamic_cast<LumerantDelayAudioProcessorEditor*> (editor.get()), nullptr);
    // The width is the scale-1 width of 1000 times guiSize, truncated by the int cast.
    EXPECT_EQ (editor->getWidth(), (int) (1000 * processor.guiSize));
}

TEST (SpeedLegendArc, StartsAndEndsExactlyOnTheCircle)
{
    const juce::Point<float> centre { 363.0f, 583.0f };
    // Angles are in radians, measured clockwise from the top: x = centre.x + r sin θ, y = centre.y
    // − r cos θ.
    const std::pair<float, float> arcs[] = { { -0.764918f, 0.640495f }, { 0.792729f, 2.32223f } };

    for (const auto& [from, to] : arcs)
    {
        const auto path = SpeedLegend::arc (centre, 42.02f, from, to);
        juce::Path::Iterator it (path);
        std::vector<juce::Point<float>> points;
        while (it.next())
            points.push_back ({ it.x1, it.y1 });

        // A point every 0.05 rad while below the end, then the end itself.
        EXPECT_EQ ((int) points.size(), (int) std::ceil ((to - from) / 0.05f) + 1);
        EXPECT_NEAR (points.front().x, centre.x + 42.02f * std::sin (from), 1.0e-3f);
        EXPECT_NEAR (points.front().y, centre.y - 42.02f * std::cos (from), 1.0e-3f);
        EXPECT_NEAR (points.back().x, centre.x + 42.02f * std::sin (to), 1.0e-3f);
        EXPECT_NEAR (points.back().y, centre.y - 42.02f * std::cos (to), 1.0e-3f);
        for (const auto& p : points)
            EXPECT_NEAR (p.getDistanceFrom (centre), 42.02f, 1.0e-3f);
    }
}

TEST_F (EditorWindow, NewSizeMovesBubblesAndLabelFont)
{
    auto editor = open (0.5f);
    // At scale 0.5 the pan anchor is 260 × 0.5 = 130; after setGuiSize (1.0f) it is recomputed to
    // 260, and its y to half the 345-pixel knob height.
    EXPECT_EQ ((int) editor->panControl->slider->getProperties()["bubbleAnchorX"], 130);
    editor->setGuiSize (1.0f);
    EXPECT_EQ ((int) editor->panControl->slider->getProperties()["bubbleAnchorX"], 260);
    EXPECT_EQ ((int) editor->panControl->slider->getProperties()["bubbleAnchorY"], 345 / 2);
    EXPECT_EQ (editor->filterPositionLabel.getFont().getHeight(), 12.0f);
    EXPECT_EQ (editor->mixControl->slider->getBounds(), juce::Rectangle<int> (31, 798, 301, 50));
}
