/*
 * Checks the editor's custom controls against a real processor's parameter tree, driving them with
 * hand-built mouse events and host-style parameter changes rather than a desktop. Each fixture
 * declares the processor first, then the control, then any attachment, so construction runs in
 * that order and destruction runs in reverse; an attachment therefore never outlives the slider or
 * tree it refers to. Values go in through setFromHost, the same normalised path a host uses, and
 * come back out of the tree through choiceIndex, so each assertion sees what reached the
 * parameter. Where a control receives its updates as posted messages, the test pumps the message
 * loop before it checks.
 */
#include "EditorTestSupport.h"

#include "BinaryData.h"
#include "editor/AttachedControlBase.h"
#include "editor/BufferLockSlider.h"
#include "editor/DelayTypeSlider.h"
#include "editor/LFOShape.h"
#include "editor/LimiterLight.h"
#include "processor/PluginProcessor.h"
#include "uikit/LeftClickOnly.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace EditorTestSupport;
using Attachment = juce::AudioProcessorValueTreeState::SliderAttachment;

namespace
{
// Reads the plain value, not the normalised one, and truncates it to int, which for a choice
// parameter is its index: a stored 7.0 gives 7.
int choiceIndex (LumerantDelayAudioProcessor& p, const char* id)
{
    return (int) p.parameters.getRawParameterValue (id)->load();
}

// Converts the plain value to 0..1 through the parameter's own range, then notifies as a host
// would. The id must exist in the tree; the pointer is not checked.
void setFromHost (LumerantDelayAudioProcessor& p, const char* id, float plainValue)
{
    auto* parameter = p.parameters.getParameter (id);
    parameter->setValueNotifyingHost (p.parameters.getParameterRange (id).convertTo0to1 (plainValue));
}

/** Counts what the host is told: value changes and gesture begins and ends. */
struct HostListener : juce::AudioProcessorListener
{
    // Counts each value notification; the counts are absolute, so each test needs its own
    // listener.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    // Empty, but it must be overridden to make the struct concrete.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }

    int changes = 0, begins = 0, ends = 0;
};

//==============================================================================
struct BufferLockSliderTest : ::testing::Test
{
    // 909 pixels give 13 cells of 909 / 13 = 69.92 pixels each.
    BufferLockSliderTest() { slider.setBounds (0, 0, 909, 66); }

    // y = 30 lies inside the 66-pixel height, so only x decides the cell.
    void press (float x, juce::ModifierKeys mods = leftButton) { slider.mouseDown (mouseEvent (slider, { x, 30.0f }, mods)); }
    void release (float x, juce::ModifierKeys mods = leftButton) { slider.mouseUp (mouseEvent (slider, { x, 30.0f }, mods)); }
    // Reads the parameter rather than the slider, so a pass means the press reached the tree.
    int selected() { return choiceIndex (processor, "feedback_buffer_lock"); }

    LumerantDelayAudioProcessor processor;
    qm::LeftClickOnly<BufferLockSlider> slider;
    // Declared after processor and slider, so it is built last and destroyed first.
    Attachment attachment { processor.parameters, "feedback_buffer_lock", slider };
};

// The attachment takes the parameter's range, 0..12 in steps of 1.
TEST_F (BufferLockSliderTest, TakesItsRangeFromTheThirteenChoices)
{
    EXPECT_EQ (slider.getMinimum(), 0.0);
    EXPECT_EQ (slider.getMaximum(), 12.0);
    EXPECT_EQ (slider.getInterval(), 1.0);
}

TEST_F (BufferLockSliderTest, ALeftPressSelectsTheCellUnderItAtOnce)
{
    struct Case { int width; float x; int expected; };
    // Cells are width / 13 wide; a press on a boundary or outside the row changes nothing (-1).
    const Case cases[] = {
        { 909, 70.0f, 1 },    // 69.92 < 70 < 139.85
        { 909, 69.0f, 0 },
        { 909, 1.0f, 0 },
        { 909, 0.0f, -1 },
        { 909, 908.0f, 12 },
        { 909, 909.0f, -1 },
        { 909, -5.0f, -1 },
        { 910, 70.0f, -1 },   // exactly between cells 0 and 1
        { 910, 71.0f, 1 },
        { 910, 839.0f, 11 },
    };

    // Each case starts from 5, so a case that expects -1 shows up as the value still being 5.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " wide, x = " + juce::String (c.x));
        setFromHost (processor, "feedback_buffer_lock", 5.0f);
        // Resizing between cases changes the cell width: at 910, cells are exactly 70 wide, so x =
        // 70 falls on a boundary.
        slider.setSize (c.width, 66);

        press (c.x);
        // No message loop between the press and this check: the change is synchronous.
        EXPECT_EQ (selected(), c.expected < 0 ? 5 : c.expected);
        // pressX keeps the press position as an int until release puts it back to -1.
        EXPECT_EQ (slider.pressX, (int) c.x);

        release (c.x);
        EXPECT_EQ (slider.pressX, -1);
    }
}

// A right press and release neither selects nor records a press. After the left press, the drags
// would reach cells 8 and 12, yet the selection stays at cell 1.
TEST_F (BufferLockSliderTest, RightPressesAndDragsAfterAPressChangeNothing)
{
    setFromHost (processor, "feedback_buffer_lock", 4.0f);

    press (70.0f, rightButton);
    release (70.0f, rightButton);
    EXPECT_EQ (selected(), 4);
    EXPECT_EQ (slider.pressX, 0);

    press (70.0f);
    ASSERT_EQ (selected(), 1);
    // The last argument is the mouse-down position, so the drag is seen as starting at the
    // original press.
    slider.mouseDrag (mouseEvent (slider, { 600.0f, 30.0f }, leftButton, { 70.0f, 30.0f }));
    slider.mouseDrag (mouseEvent (slider, { 880.0f, 0.0f }, leftButton, { 70.0f, 30.0f }));
    release (880.0f);
    EXPECT_EQ (selected(), 1);
}

TEST_F (BufferLockSliderTest, ADoubleClickReturnsToOff)
{
    // The first press of the double-click selects its cell, the double-click then sets the
    // parameter's default (the attachment's double-click value).
    press (500.0f);
    release (500.0f);
    // 500 / 69.92 = 7.15, so the press lands in cell 7.
    ASSERT_EQ (selected(), 7);
    press (500.0f);
    slider.mouseDoubleClick (mouseEvent (slider, { 500.0f, 30.0f }, leftButton));
    release (500.0f);
    // 0 is the default that the attachment sets on a double-click.
    EXPECT_EQ (selected(), 0);
}

TEST_F (BufferLockSliderTest, DrawsThePressedCellPressedUntilRelease)
{
    // 13 x 69 pixels: every button at its own size on whole pixels, so cells compare exactly.
    slider.setSize (13 * 69, 69);
    // Each cell's top-left corner, 69 pixels apart on whole pixels.
    const auto cellAt = [] (int i) { return juce::Point<int> (i * 69, 0); };

    // 3 × 69 + 30 = 237, in the middle of cell 3.
    press (3 * 69 + 30);
    auto image = render (slider);
    // While the button is held, the pressed cell uses the selected-and-pressed image and the other
    // cells use the normal one.
    EXPECT_TRUE (regionEquals (image, cellAt (3), slider.selectedPressedImage));
    for (int i : { 0, 1, 2, 4, 12 })
        EXPECT_TRUE (regionEquals (image, cellAt (i), slider.normalImage)) << "cell " << i;

    release (3 * 69 + 30);
    image = render (slider);
    EXPECT_TRUE (regionEquals (image, cellAt (3), slider.selectedImage));
    EXPECT_TRUE (regionEquals (image, cellAt (4), slider.normalImage));

    // A right press draws no pressed button.
    press (5 * 69 + 30, rightButton);
    image = render (slider);
    // Cell 3 stays selected and cell 5 stays normal, so the right press changed neither.
    EXPECT_TRUE (regionEquals (image, cellAt (3), slider.selectedImage));
    EXPECT_TRUE (regionEquals (image, cellAt (5), slider.normalImage));
}

TEST_F (BufferLockSliderTest, WritesReviewImages)
{
    const auto background = juce::Colour (0xff2a2a2au);
    // Starts from choice 0 so the first image shows nothing selected.
    setFromHost (processor, "feedback_buffer_lock", 0.0f);
    slider.setSize (909, 66);

    ASSERT_TRUE (writeReviewImage (enlarged (render (slider), 1, background), "buffer_lock_off"));

    // x = 70 selects cell 1, captured once while held and once after release.
    press (70.0f);
    ASSERT_TRUE (writeReviewImage (enlarged (render (slider), 1, background), "buffer_lock_pressing_1_4"));
    release (70.0f);
    ASSERT_TRUE (writeReviewImage (enlarged (render (slider), 1, background), "buffer_lock_selected_1_4"));
}

//==============================================================================
struct DelayTypeSliderTest : ::testing::Test
{
    LumerantDelayAudioProcessor processor;
    qm::LeftClickOnly<DelayTypeSlider> slider;
    Attachment attachment { processor.parameters, "delay_type", slider };
};

TEST_F (DelayTypeSliderTest, ShowsTheFrameOfItsValue)
{
    // One frame's size, so a render can be compared with one frame of the strip.
    slider.setSize (DelayTypeSlider::frameWidth, DelayTypeSlider::frameHeight);
    EXPECT_EQ (slider.getMaximum(), 2.0);

    for (int value = 0; value < 3; ++value)
    {
        setFromHost (processor, "delay_type", (float) value);
        // Host changes reach this slider only as posted messages; without pumping, getValue would
        // still show the old value.
        pumpMessages (20); // the attachment posts host changes to the message thread
        ASSERT_EQ ((int) slider.getValue(), value);

        // The strip stacks frames vertically, 58 pixels each, so value v's frame starts at y = v ×
        // 58.
        const auto frame = slider.stripImage.getClippedImage ({ 0, value * 58, 185, 58 });
        EXPECT_TRUE (sameImage (render (slider), frame)) << "value " << value;
    }
}

TEST_F (DelayTypeSliderTest, FollowsAnUpwardLeftDragButNotTheRightButton)
{
    slider.setBounds (0, 0, 185, 58);
    // The drag goes 229 pixels upward from the centre, far enough to reach the maximum, 2.
    const juce::Point<float> start { 90.0f, 29.0f }, above { 90.0f, -200.0f };

    slider.mouseDown (mouseEvent (slider, start, rightButton));
    slider.mouseDrag (mouseEvent (slider, above, rightButton, start));
    slider.mouseUp (mouseEvent (slider, above, rightButton, start));
    // The right-button drag left the parameter at its default choice, 0.
    EXPECT_EQ (choiceIndex (processor, "delay_type"), 0);

    slider.mouseDown (mouseEvent (slider, start, leftButton));
    slider.mouseDrag (mouseEvent (slider, above, leftButton, start));
    slider.mouseUp (mouseEvent (slider, above, leftButton, start));
    EXPECT_EQ (choiceIndex (processor, "delay_type"), 2);
}

TEST_F (DelayTypeSliderTest, WritesReviewImages)
{
    slider.setSize (185, 58);
    for (int value = 0; value < 3; ++value)
    {
        // Without notification, only the slider moves and the parameter is left alone.
        slider.setValue (value, juce::dontSendNotification);
        ASSERT_TRUE (writeReviewImage (render (slider), "delay_type_" + juce::String (value)));
    }
}

//==============================================================================
/** Records every applyValue call and whether it came on the message thread. */
struct ProbeControl : AttachedControlBase
{
    using AttachedControlBase::AttachedControlBase;

    void applyValue (float value) override
    {
        // values keeps every call in order, so the tests can check both count and sequence.
        values.push_back (value);
        // Records whether each call ran on the message thread, which the thread test checks.
        onMessageThread.push_back (juce::MessageManager::existsAndIsCurrentThread());
    }

    std::vector<float> values;
    std::vector<bool> onMessageThread;
};

TEST (AttachedControlBaseTest, AppliesChangesFromAnotherThreadOnTheMessageThread)
{
    LumerantDelayAudioProcessor processor;
    ProbeControl probe (processor.parameters, "delay_time");

    // Joining before any check means the change has been stored but no posted message has run yet.
    std::thread host ([&] { setFromHost (processor, "delay_time", 3.0f); });
    host.join();

    EXPECT_TRUE (probe.values.empty()); // only stored so far
    // lastValue already holds the new plain value before anything is applied.
    EXPECT_EQ (probe.lastValue.load(), 3.0f);

    pumpMessages();
    ASSERT_EQ (probe.values, std::vector<float> { 3.0f });
    EXPECT_TRUE (probe.onMessageThread[0]);

    // On the message thread the value is applied at once, and a still pending update from
    // another thread is dropped rather than applied late with the same value again.
    std::thread again ([&] { setFromHost (processor, "delay_time", 1.0f); });
    again.join();
    setFromHost (processor, "delay_time", 4.0f);
    EXPECT_EQ (probe.values, (std::vector<float> { 3.0f, 4.0f }));
    pumpMessages();
    EXPECT_EQ (probe.values, (std::vector<float> { 3.0f, 4.0f }));
}

TEST (AttachedControlBaseTest, SendsGesturesAndOnlyRealValueChanges)
{
    LumerantDelayAudioProcessor processor;
    HostListener host;
    processor.addListener (&host);
    ProbeControl probe (processor.parameters, "feedback");

    // Pushes the parameter's current value, 69 for feedback as asserted, into applyValue.
    probe.sendInitialValue();
    ASSERT_EQ (probe.values, std::vector<float> { 69.0f });

    probe.beginGesture();
    // Setting the same value twice inside one gesture gives the host one change, not two.
    probe.setParameterValue (150.0f);
    probe.setParameterValue (150.0f);
    probe.endGesture();
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    EXPECT_EQ (host.changes, 1);
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("feedback")->load(), 150.0f);

    // A control for a parameter the tree does not have does nothing at all.
    ProbeControl orphan (processor.parameters, "no_such_parameter");
    orphan.sendInitialValue();
    orphan.beginGesture();
    orphan.setParameterValue (1.0f);
    orphan.endGesture();
    EXPECT_TRUE (orphan.values.empty());
    EXPECT_EQ (host.begins, 1);
    processor.removeListener (&host);
}

//==============================================================================
struct LFOShapeTest : ::testing::Test
{
    LFOShapeTest()
    {
        // With the timer stopped, only the test's renders repaint the display.
        shapeDisplay.stopTimer(); // the tests repaint by hand
        shapeDisplay.setSize (28, 28);
    }

    LumerantDelayAudioProcessor processor;
    // Built after the processor it attaches to.
    LFOShape shapeDisplay { processor.parameters, "pan_lfo_shape" };
};

TEST_F (LFOShapeTest, StartsWithTheParameterAndFollowsTheHost)
{
    // getShape is the choice index plus one: choice 1 gives 2, choice 3 gives 4, and choice 4
    // gives 5.
    EXPECT_EQ (shapeDisplay.getShape(), 2); // default choice 1, Triangle
    EXPECT_EQ (shapeDisplay.getTooltip(), "LFO Shape");

    std::thread host ([&] { setFromHost (processor, "pan_lfo_shape", 3.0f); });
    host.join();
    // A change from another thread shows only after the message loop runs.
    EXPECT_EQ (shapeDisplay.getShape(), 2);
    pumpMessages();
    EXPECT_EQ (shapeDisplay.getShape(), 4); // Ramp

    setFromHost (processor, "pan_lfo_shape", 4.0f);
    // On the message thread the shape follows at once.
    EXPECT_EQ (shapeDisplay.getShape(), 5);

    shapeDisplay.applyValue (5.0f);
    shapeDisplay.applyValue (-1.0f);
    // 5 and -1 lie outside choices 0..4 and are ignored, so the shape stays 5.
    EXPECT_EQ (shapeDisplay.getShape(), 5);
}

TEST_F (LFOShapeTest, AMenuChoiceSetsTheParameterInsideOneGesture)
{
    HostListener host;
    processor.addListener (&host);

    // The parameter's listener call comes back into applyValue while the menu handler
    // still holds the lock.
    shapeDisplay.handleMenuResult (102);
    EXPECT_EQ (choiceIndex (processor, "pan_lfo_shape"), 2);
    EXPECT_EQ (shapeDisplay.getShape(), 3);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    EXPECT_EQ (host.changes, 1);

    // The ticked entry again: a gesture, no change.
    shapeDisplay.handleMenuResult (102);
    // Choosing the ticked entry again opens and closes a gesture but sends no change.
    EXPECT_EQ (host.begins, 2);
    EXPECT_EQ (host.ends, 2);
    EXPECT_EQ (host.changes, 1);

    // Dismissed.
    shapeDisplay.handleMenuResult (0);
    EXPECT_EQ (host.begins, 2);
    EXPECT_EQ (choiceIndex (processor, "pan_lfo_shape"), 2);
    processor.removeListener (&host);
}

TEST_F (LFOShapeTest, RightClickOpensNoMenu)
{
    shapeDisplay.mouseUp (mouseEvent (shapeDisplay, { 10.0f, 10.0f }, rightButton));
    // dismissAllActiveMenus reports whether any menu was open; false means the right click opened
    // none.
    EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), false);
}

TEST_F (LFOShapeTest, OnlyTheRandomShapeChangesBetweenRepaints)
{
    for (int choice = 0; choice < 5; ++choice)
    {
        setFromHost (processor, "pan_lfo_shape", (float) choice);
        const auto first = render (shapeDisplay);
        const auto second = render (shapeDisplay);
        // Two renders in a row match for every shape except choice 4, the random one.
        EXPECT_EQ (sameImage (first, second), choice != 4) << "choice " << choice;
    }
}

TEST_F (LFOShapeTest, WritesReviewImages)
{
    const auto background = juce::Colour (0xff101010u);
    const char* names[] = { "sine", "triangle", "square", "ramp", "random" };

    for (int choice = 0; choice < 5; ++choice)
    {
        setFromHost (processor, "pan_lfo_shape", (float) choice);
        shapeDisplay.setSize (28, 28);
        // Both sizes end up as 224-pixel images: 28 × 8 and 56 × 4.
        ASSERT_TRUE (writeReviewImage (enlarged (render (shapeDisplay), 8, background), juce::String ("lfo_shape_") + names[choice]));
        shapeDisplay.setSize (56, 56);
        ASSERT_TRUE (writeReviewImage (enlarged (render (shapeDisplay), 4, background), juce::String ("lfo_shape_56_") + names[choice]));
    }
}

//==============================================================================
struct LimiterLightTest : ::testing::Test
{
    LimiterLightTest()
    {
        // Only tick drives the light, so brightness moves in exact steps.
        light.stopTimer(); // ticks are driven by hand
        light.setSize (35, 35);
        processor.prepareToPlay (44100.0, 512);
        setFromHost (processor, "feedback", 200.0f);
        setFromHost (processor, "feedback_limiter", 1.0f);
        // Feedback at 200 with the limiter on and a fully wet mix drives the engine until it
        // limits.
        setFromHost (processor, "mix_amount", 100.0f);
    }

    /** Plays a loud sine until the engine's limiter reports itself, at most ten seconds. */
    bool playUntilLimiting()
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;

        // 10 × 44100 / 512 = 861 blocks in integer division, just under ten seconds.
        for (int block = 0; block < 10 * 44100 / 512; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.8f * std::sin ((float) (sample + i) * 0.05f));
            sample += 512;

            processor.processBlock (buffer, midi);
            // Stops at the first block that raises the flag, so the caller's ticks start right
            // after the event.
            if (processor.limiterActive.load())
                return true;
        }
        return false;
    }

    std::vector<float> tick (int n)
    {
        std::vector<float> brightness;
        for (int i = 0; i < n; ++i)
        {
            // Calls the timer callback directly and records the brightness after each step.
            light.timerCallback();
            brightness.push_back (light.brightness);
        }
        return brightness;
    }

    LumerantDelayAudioProcessor processor;
    LimiterLight light { processor };
    int sample = 0;
};

TEST_F (LimiterLightTest, FadesUpWhileTheEngineLimitsThenHoldsAndFadesBack)
{
    bool clicks = true, childClicks = true;
    // The light takes no clicks for itself or its children.
    light.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_FALSE (childClicks);
    EXPECT_EQ (tick (3), std::vector<float> (3, 0.0f)); // nothing raised yet

    ASSERT_TRUE (playUntilLimiting());
    const auto rising = tick (10);
    EXPECT_FALSE (processor.limiterActive.load()); // consumed by the first tick

    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR (rising[(size_t) i], 0.1f * (float) (i + 1), 1.0e-5f) << "tick " << i;
    EXPECT_EQ (rising.back(), 1.0f);
    EXPECT_EQ (light.holdTicks, 0);

    // Ten held ticks are over: the light falls back by 0.1 per tick to exactly 0.
    const auto falling = tick (11);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR (falling[(size_t) i], 0.9f - 0.1f * (float) i, 1.0e-5f) << "tick " << i;
    EXPECT_EQ (falling.back(), 0.0f);

    // A new event in the middle of a fade re-arms the hold.
    ASSERT_TRUE (playUntilLimiting());
    tick (1);
    // One tick after the new event, the hold is back at 9 and brightness has risen from 0 to 0.1.
    EXPECT_EQ (light.holdTicks, 9);
    EXPECT_NEAR (light.brightness, 0.1f, 1.0e-5f);
}

TEST_F (LimiterLightTest, IsDarkWhileTheLimiterSwitchIsOff)
{
    // Reference image: offImage scaled to the light's 35 × 35 bounds on a cleared background.
    juce::Image off (juce::Image::ARGB, 35, 35, true);
    {
        juce::Graphics g (off);
        g.drawImage (light.offImage, off.getBounds().toFloat());
    }

    light.limiterEnabled = false;
    // With the switch off, the render is the off image whatever the brightness.
    for (float b : { 0.0f, 0.5f, 1.0f })
    {
        light.brightness = b;
        EXPECT_TRUE (sameImage (render (light), off)) << "brightness " << b;
    }

    light.limiterEnabled = true;
    light.brightness = 0.0f;
    const auto lit = render (light);
    light.brightness = 1.0f;
    const auto active = render (light);
    EXPECT_FALSE (sameImage (lit, off));
    // When enabled, the light differs from the off image even at zero brightness, and full
    // brightness differs again.
    EXPECT_FALSE (sameImage (active, lit));
}

TEST_F (LimiterLightTest, WritesReviewImages)
{
    const auto background = juce::Colour (0xff1c1c1cu);
    light.setSize (81, 81);

    light.limiterEnabled = false;
    ASSERT_TRUE (writeReviewImage (enlarged (render (light), 3, background), "limiter_light_switch_off"));

    light.limiterEnabled = true;
    for (float b : { 0.0f, 0.5f, 1.0f })
    {
        light.brightness = b;
        // File names carry brightness as a percentage: 0, 50 and 100.
        ASSERT_TRUE (writeReviewImage (enlarged (render (light), 3, background),
                                       "limiter_light_on_" + juce::String (juce::roundToInt (b * 100.0f))));
    }
}
} // namespace
