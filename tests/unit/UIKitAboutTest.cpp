/*
 * Tests the scrolling about window and its text preparation. The window places its text component
 * just below its bottom edge, and its per-tick speed rises to 0.5, brakes to 0 on a plain press,
 * or speeds up to about 1.7 on a popup-menu press. The text wraps back to the bottom once it has
 * left the top. The fixture calls timerCallback directly in place of a running timer, and sets
 * mouseIsDown and fastForward directly in place of mouse events. Other tests check the
 * mouse-button mapping, the About panel's child layout and click pass-through, and how the
 * placeholders are filled.
 */
#include "uikit/About.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct AboutWindowTest : ::testing::Test
{
    AboutWindowTest()
    {
        window.scroller.text = "Lumerant Delay\nby quillmoor\n\n" + juce::String::repeatedString ("credits line\n", 30);
        window.setBounds (0, 0, 300, 200);
    }

    // Each element is the speed after its tick, so speeds[0] already reflects one step.
    std::vector<float> ticks (int n)
    {
        std::vector<float> speeds;
        for (int i = 0; i < n; ++i)
        {
            window.timerCallback();
            speeds.push_back (window.speed);
        }
        return speeds;
    }

    // These are the two fields a real mouseDown sets; a popup-menu click selects fast forward.
    void press (bool popupMenuClick)
    {
        window.mouseIsDown = true;
        window.fastForward = popupMenuClick;
    }

    void release() { window.mouseIsDown = false; }

    qm::AboutWindow window;
};
} // namespace

TEST_F (AboutWindowTest, ResizePutsTheTextJustBelowTheBottomEdge)
{
    EXPECT_FLOAT_EQ (window.scrollY, 200.0f);
    EXPECT_EQ (window.scroller.getBounds().getPosition(), juce::Point<int> (0, 200));
    EXPECT_EQ (window.scroller.getWidth(), 280);

    const auto layout = qm::AboutScroller::layoutText (window.scroller.text, 280.0f);
    // The scroller's height is the laid-out text height plus 20, truncated to an int.
    EXPECT_EQ (window.scroller.getHeight(), (int) (layout.getHeight() + 20.0f));
    EXPECT_GT (window.scroller.getHeight(), 200);

    ticks (40);
    EXPECT_LT (window.scrollY, 200.0f);
    // Resizing resets scrollY to the new bottom edge, so scrolling progress is lost.
    window.setBounds (0, 0, 300, 250);
    EXPECT_FLOAT_EQ (window.scrollY, 250.0f);
    EXPECT_EQ (window.scroller.getY(), 250);
}

TEST_F (AboutWindowTest, FromRestRisesByAStepPerTickAndHoldsAtHalfAPixel)
{
    const auto speeds = ticks (14);
    // From rest the speed climbs 0.05 per tick: 0.05, 0.10 … 0.45 over the first nine ticks. Index
    // 9 is left unchecked, and from index 10 on the speed is exactly 0.5.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR (speeds[(size_t) i], 0.05f * (float) (i + 1), 1.0e-5f);
    for (size_t i = 10; i < speeds.size(); ++i)
        EXPECT_EQ (speeds[i], 0.5f);

    // The text moves up by the speed on every tick.
    const auto before = window.scrollY;
    window.timerCallback();
    EXPECT_FLOAT_EQ (window.scrollY, before - 0.5f);
    // The scroller's y is scrollY truncated to an int.
    EXPECT_EQ (window.scroller.getY(), (int) window.scrollY);
}

TEST_F (AboutWindowTest, PlainPressStopsWithinElevenTicksAndNeverRunsBackwards)
{
    // Twenty ticks leave the window cruising at 0.5 before the press.
    ticks (20);
    press (false);

    auto lastY = window.scrollY;
    int stoppedAfter = -1;
    for (int i = 1; i <= 30; ++i)
    {
        window.timerCallback();
        EXPECT_GE (window.speed, 0.0f);
        EXPECT_LE (window.scrollY, lastY);
        lastY = window.scrollY;
        if (stoppedAfter < 0 && window.speed == 0.0f)
            stoppedAfter = i;
    }

    ASSERT_GT (stoppedAfter, 0);
    // At 0.05 per tick, braking from 0.5 takes ten steps; the check allows eleven.
    EXPECT_LE (stoppedAfter, 11);
    EXPECT_EQ (window.speed, 0.0f);

    release();
    const auto speeds = ticks (12);
    EXPECT_NEAR (speeds.front(), 0.05f, 1.0e-6f);
    EXPECT_EQ (speeds.back(), 0.5f);
}

TEST_F (AboutWindowTest, PopupMenuPressSpeedsUpToAboutOnePointSevenAndReleaseFallsBack)
{
    ticks (20);
    press (true);

    const auto speeds = ticks (40);
    // Climbing from 0.5 by 0.05, the speed reaches 1.7 after 24 ticks, well within 40, and then
    // holds.
    EXPECT_NEAR (speeds.back(), 1.7f, 0.01f);
    EXPECT_GE (speeds.back(), 1.666f);
    // It stops at the first step that reaches 1.666.
    for (size_t i = 1; i < speeds.size(); ++i)
    {
        if (speeds[i - 1] >= 1.666f)
        {
            EXPECT_EQ (speeds[i], speeds[i - 1]);
        }
    }

    release();
    const auto back = ticks (40);
    // On release the first tick takes 0.05 off, and 40 ticks are enough to fall the 24 steps back
    // to 0.5.
    EXPECT_NEAR (back.front(), speeds.back() - 0.05f, 1.0e-5f);
    EXPECT_EQ (back.back(), 0.5f);
}

TEST_F (AboutWindowTest, TextWrapsToTheBottomOnceItHasLeftTheWindow)
{
    const auto height = (float) window.scroller.getHeight();
    // After one tick at 0.5, scrollY becomes -height - 0.25, so the text has fully left the top
    // and wraps to the bottom edge at 200.
    window.scrollY = -height + 0.25f;
    window.speed = 0.5f;

    window.timerCallback();
    EXPECT_FLOAT_EQ (window.scrollY, 200.0f);
    EXPECT_EQ (window.scroller.getY(), 200);
}

TEST (UIKitAbout, MousePressesChooseStopOrFastForward)
{
    qm::AboutWindow window;
    window.setBounds (0, 0, 100, 100);
    auto source = juce::Desktop::getInstance().getMainMouseSource();

    // Builds a press at (10, 10) on the window with the given modifier keys.
    auto event = [&] (juce::ModifierKeys mods)
    {
        return juce::MouseEvent (source, { 10.0f, 10.0f }, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &window, &window,
                                 juce::Time(), { 10.0f, 10.0f }, juce::Time(), 1, false);
    };

    window.mouseDown (event (juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (window.mouseIsDown);
    EXPECT_FALSE (window.fastForward);

    window.mouseUp (event ({}));
    EXPECT_FALSE (window.mouseIsDown);

    window.mouseDown (event (juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (window.fastForward);

    // A ctrl-left press is treated the same as a right press and selects fast forward.
    window.mouseDown (event (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier)));
    EXPECT_TRUE (window.fastForward);
}

TEST (UIKitAbout, PanelHoldsTheWindowAndTheScrollerLetsClicksThrough)
{
    qm::About about;
    about.setBounds (0, 0, 240, 320);

    EXPECT_EQ (about.window.getParentComponent(), &about);
    EXPECT_TRUE (about.window.isVisible());
    EXPECT_EQ (about.window.getBounds(), juce::Rectangle<int> (0, 0, 240, 320));
    EXPECT_EQ (about.window.scroller.getParentComponent(), &about.window);
    EXPECT_TRUE (about.window.scroller.isVisible());

    bool clicks = true, childClicks = true;
    // The scroller takes no clicks itself or for its children, so presses reach the window's mouse
    // handlers.
    about.window.scroller.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_FALSE (childClicks);
    // The scroller keeps a cached image, so moving it each tick can reuse its drawn pixels.
    EXPECT_NE (about.window.scroller.getCachedComponentImage(), nullptr);
}

TEST (UIKitAbout, TextPreparationFillsVersionAndTheVstLineByFormat)
{
    const juce::String raw ("Lumerant Delay {{versionString}}\n{{VST}}\nthanks {{versionString}}");

    // {{versionString}} becomes "v" plus the version. {{VST}} becomes the trademark line only for
    // VST3; for other formats the placeholder is removed while its line break stays.
    EXPECT_EQ (qm::prepareAboutText (raw, "1.2.3", juce::AudioProcessor::wrapperType_Standalone),
               "Lumerant Delay v1.2.3\n\nthanks v1.2.3");
    EXPECT_EQ (qm::prepareAboutText (raw, "1.2.3", juce::AudioProcessor::wrapperType_LV2),
               "Lumerant Delay v1.2.3\n\nthanks v1.2.3");
    EXPECT_EQ (qm::prepareAboutText (raw, "1.2.3", juce::AudioProcessor::wrapperType_VST3),
               "Lumerant Delay v1.2.3\nVST is a trademark of Steinberg Media Technologies GmbH, registered in Europe and other countries.\n\nthanks v1.2.3");

    // The embedded text carries both placeholders; prepared, none is left.
    const auto embedded = juce::String::fromUTF8 (BinaryData::about_txt, BinaryData::about_txtSize);
    EXPECT_TRUE (embedded.contains ("{{versionString}}"));
    EXPECT_TRUE (embedded.contains ("{{VST}}"));
    // The one-argument overload prepares the embedded text with the build's version string.
    const auto prepared = qm::prepareAboutText (juce::AudioProcessor::wrapperType_VST3);
    EXPECT_FALSE (prepared.contains ("{{"));
    EXPECT_TRUE (prepared.contains ("v" LUMERANT_VERSION_STRING));
    EXPECT_TRUE (prepared.contains ("VST is a trademark"));
    EXPECT_FALSE (qm::prepareAboutText (juce::AudioProcessor::wrapperType_Standalone).contains ("VST is a trademark"));
}
