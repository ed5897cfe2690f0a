// The editor on a real (Xvfb) desktop: its window at the three sizes, the options menu
// opened by the mouse, and many openings and closings while audio runs.
#include "EditorTestSupport.h"
#include "XvfbScreen.h"

#include "editor/PluginEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using namespace EditorTestSupport;

const juce::File review (LUMERANT_EDITOR_REVIEW);

/** An editor as a host shows it: on the desktop in a window of its own. */
std::unique_ptr<LumerantDelayAudioProcessorEditor> showEditor (LumerantDelayAudioProcessor& processor, float scale,
                                                               juce::Point<int> topLeft = { 40, 30 })
{
    processor.guiSize = scale;
    auto editor = std::make_unique<LumerantDelayAudioProcessorEditor> (processor, processor.parameters);
    editor->setTopLeftPosition (topLeft);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar); // without one JUCE sets a window type atom that a bare Xvfb lacks
    editor->setVisible (true);
    pumpMessages (300);
    return editor;
}
const juce::File frameBuffer = review.getChildFile ("fb-editor_on_display");

/** Whether the screen shows what the editor paints (nine in ten of a grid of pixels). On a
    loaded machine a window can take a few seconds to be painted, so look again until it is,
    or 10 s have passed. */
bool screenShowsWhatItPaints (LumerantDelayAudioProcessorEditor& editor)
{
    const auto painted = render (editor);
    const int enough = (editor.getWidth() / 7) * (editor.getHeight() / 7) * 9 / 10;

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        if (attempt > 0)
            pumpMessages (100);

        const auto shot = XvfbScreen::grab (frameBuffer).getClippedImage (editor.getScreenBounds());
        if (! shot.isValid())
            return false;

        int same = 0;
        for (int y = 0; y < editor.getHeight(); y += 7)
            for (int x = 0; x < editor.getWidth(); x += 7)
                same += painted.getPixelAt (x, y).withAlpha (1.0f) == shot.getPixelAt (x, y) ? 1 : 0;

        if (same > enough)
            return true;
    }

    return false;
}
} // namespace

TEST (EditorOnDisplay, OpensAtTheThreeSizes)
{
    ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr) << "no display";
    LumerantDelayAudioProcessor processor;
    const std::tuple<float, int, int, const char*> sizes[] = { { 0.5f, 500, 450, "0.5" }, { 0.666f, 666, 599, "0.666" },
                                                               { 1.0f, 1000, 900, "1" } };

    for (const auto& [scale, width, height, name] : sizes)
    {
        auto editor = showEditor (processor, scale);
        auto* peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);
        EXPECT_EQ (peer->getBounds().getWidth(), width);
        EXPECT_EQ (peer->getBounds().getHeight(), height);

        EXPECT_TRUE (screenShowsWhatItPaints (*editor)) << name;
        EXPECT_TRUE (XvfbScreen::writePng (XvfbScreen::grab (frameBuffer).getClippedImage (editor->getScreenBounds()),
                                           review.getChildFile ("desktop-" + juce::String (name) + ".png")));
    }
}

TEST (EditorOnDisplay, OnlyALeftReleaseOnTheButtonOpensTheMenu)
{
    LumerantDelayAudioProcessor processor;
    auto editor = showEditor (processor, 1.0f);
    auto& button = editor->optionsMenu;
    const auto children = editor->getNumChildComponents();

    button.mouseUp (mouseEvent (button, { 5.0f, 5.0f }, rightButton));
    pumpMessages (100);
    EXPECT_EQ (editor->getNumChildComponents(), children);

    button.mouseUp (mouseEvent (button, { 5.0f, 5.0f }, leftButton));
    ASSERT_EQ (editor->getNumChildComponents(), children + 1) << "the menu opens inside the editor";
    auto* menuWindow = editor->getChildComponent (editor->getNumChildComponents() - 1);
    EXPECT_TRUE (editor->getLocalBounds().contains (menuWindow->getBounds()));

    pumpMessages (50);
    const auto screen = XvfbScreen::grab (frameBuffer);
    if (screen.isValid())
        XvfbScreen::writePng (screen.getClippedImage (editor->getScreenBounds()), review.getChildFile ("desktop-menu.png"));

    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages (300);
    EXPECT_EQ (editor->getNumChildComponents(), children);

    // Closing the editor with the menu open takes the menu with it.
    button.mouseUp (mouseEvent (button, { 5.0f, 5.0f }, leftButton));
    pumpMessages (100);
    editor.reset();
    pumpMessages (100);
}

TEST (EditorOnDisplay, AboutPanelAndSizesFromTheMenu)
{
    LumerantDelayAudioProcessor processor;
    auto editor = showEditor (processor, 0.666f);

    editor->optionsMenu.handleResult (qm::Legacy::OptionsMenuIds::about);
    pumpMessages (600);
    EXPECT_TRUE (editor->modal.isVisible());
    const auto screen = XvfbScreen::grab (frameBuffer);
    if (screen.isValid())
        XvfbScreen::writePng (screen.getClippedImage (editor->getScreenBounds()), review.getChildFile ("desktop-about.png"));

    editor->optionsMenu.handleResult (qm::Legacy::OptionsMenuIds::large);
    pumpMessages (200);
    ASSERT_NE (editor->getPeer(), nullptr);
    EXPECT_EQ (editor->getPeer()->getBounds().getWidth(), 1000);
    EXPECT_EQ (editor->getPeer()->getBounds().getHeight(), 900);
    EXPECT_EQ (editor->modal.getBounds(), editor->getLocalBounds());
}

TEST (EditorOnDisplay, OpeningAndClosingFiftyTimesWhileAudioRuns)
{
    LumerantDelayAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    std::atomic<bool> running { true };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (int i = 0; running; ++i)
        {
            buffer.clear();
            buffer.setSample (0, 0, 0.9f);
            processor.processBlock (buffer, midi);
            if (i % 64 == 0)
                processor.parameters.getParameter ("feedback_limiter")->setValueNotifyingHost ((float) ((i / 64) & 1));
        }
    });

    for (int i = 0; i < 50; ++i)
    {
        auto editor = showEditor (processor, i % 2 == 0 ? 0.5f : 0.666f);
        if (i % 10 == 0)
            editor->optionsMenu.handleResult (qm::Legacy::OptionsMenuIds::about);
        pumpMessages (20);
    }

    running = false;
    audio.join();
    pumpMessages (100);
    EXPECT_EQ (dynamic_cast<qm::QMLaF*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
    processor.releaseResources();
}

TEST (EditorOnDisplay, TwoEditorsKeepTheirLookAfterAThirdCloses)
{
    // The third opened last, so its look-and-feel is the process-wide default when it closes.
    LumerantDelayAudioProcessor first, second, third;
    auto left = showEditor (first, 0.5f, { 20, 40 });
    auto right = showEditor (second, 0.5f, { 560, 40 });
    auto closing = showEditor (third, 0.5f, { 290, 520 });
    closing.reset();
    pumpMessages (200);

    // The options menu of one must keep the kit's look and font. JUCE keeps a menu open only
    // while one of the process's windows has the keyboard focus, which a bare Xvfb gives
    // nobody until asked.
    right->toFront (true);
    auto& button = left->optionsMenu;
    juce::Desktop::setMousePosition (button.getScreenBounds().getCentre());
    pumpMessages (200);
    button.mouseUp (mouseEvent (button, { 5.0f, 5.0f }, leftButton));
    pumpMessages (300);

    EXPECT_TRUE (screenShowsWhatItPaints (*left));
    EXPECT_TRUE (screenShowsWhatItPaints (*right));
    EXPECT_NE (dynamic_cast<qm::QMLaF*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    const auto both = left->getScreenBounds().getUnion (right->getScreenBounds());
    EXPECT_TRUE (XvfbScreen::writePng (XvfbScreen::grab (frameBuffer).getClippedImage (both),
                                       review.getChildFile ("desktop-two-editors-after-a-third-closed.png")));

    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages (100);
}

TEST (EditorOnDisplay, TheFadersDesktopBubblePointsAtItsAnchorAtEverySize)
{
    // The mix fader's bubble lives on the desktop, in screen pixels; below size 1 a bubble
    // aimed without the editor's scale would point beside the fader.
    const std::pair<float, const char*> sizes[] = { { 0.5f, "0.5" }, { 0.666f, "0.666" }, { 1.0f, "1" } };

    for (const auto& [scale, name] : sizes)
    {
        SCOPED_TRACE (name);
        LumerantDelayAudioProcessor processor;
        auto editor = showEditor (processor, scale);
        auto& mix = *editor->mixControl->slider;

        const auto centre = mix.getLocalBounds().getCentre().toFloat();
        mix.mouseDown (mouseEvent (mix, centre, leftButton));
        mix.mouseDrag (mouseEvent (mix, centre + juce::Point<float> (30.0f, 0.0f), leftButton, centre));
        mix.mouseDrag (mouseEvent (mix, centre - juce::Point<float> (30.0f, 0.0f), leftButton, centre));
        pumpMessages (50);

        auto* bubble = mix.getCurrentPopupDisplay();
        ASSERT_NE (bubble, nullptr);
        EXPECT_TRUE (bubble->isOnDesktop());

        // A bubble above its anchor ends its arrow in the middle of its bottom edge; the mix
        // anchor is the middle of the fader's top edge, (31, 798, 301, 50) in design units.
        const auto b = bubble->getScreenBounds();
        const juce::Point<int> tip (b.getX() + b.getWidth() / 2, b.getBottom());
        const juce::Point<int> anchor ((int) (31.0f * scale) + (int) (301.0f * scale) / 2, (int) (798.0f * scale));
        const auto expected = editor->getScreenPosition() + anchor;
        EXPECT_EQ (tip, expected) << "tip at " << tip.toString() << ", anchor at " << expected.toString();

        mix.mouseUp (mouseEvent (mix, centre, leftButton));
    }
}
