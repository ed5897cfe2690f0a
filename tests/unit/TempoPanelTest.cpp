/*
 * Tests the options menu's tempo features in the standalone build. It checks the entries and their
 * order, and how the JACK switch chooses between the user's tempo and a transport tempo. It also
 * drives the tempo panel the menu opens: the typing filter, the range check, the step buttons, tap
 * tempo, and OK and Cancel. The fixture makes the processor while the next-plugin type is
 * standalone, so the processor has an appTempo, and then builds and shows an editor. Tests choose
 * entries through handleResult and read them back through buildMenu. The last test checks that a
 * plugin-typed processor's menu has no tempo entries at all.
 */
#include "EditorTestSupport.h"
#include "PrivateHome.h"

#include "editor/PluginEditor.h"
#include "standalone/AppTempo.h"

#include <gtest/gtest.h>

namespace
{
/** The texts of the main menu's own entries, in order. */
juce::StringArray mainEntries (const juce::PopupMenu& menu)
{
    // The iterator is built without its recursive flag, so items inside the submenus are not
    // walked and only the top-level texts are collected.
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().text);
    return texts;
}

// The returned pointer points into the menu passed in, so it is valid only while that menu lives;
// callers therefore keep the built menu in a local. Ids inside submenus are not found and give
// nullptr.
const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, int id)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().itemID == id)
            return &it.getItem();
    return nullptr;
}

/** Types a text into the field: the editor tells the panel through its change callback. */
void type (TempoPanel& panel, const juce::String& text)
{
    // setText is called without a notification, so the change callback is called by hand on the
    // next line; this relies on the panel having set onTextChange.
    panel.field.setText (text, false);
    panel.field.onTextChange();
}

/** The standalone app's processor (as JUCE's wrapper creates it) with its editor. */
class StandaloneMenuTest : public PrivateHome
{
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        // The wrapper type is read when the processor is constructed, so it must be set just
        // before the make_unique and reset right after, or later processors in other tests would
        // also think they are standalone.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
        processor = std::make_unique<LumerantDelayAudioProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        editor = std::make_unique<LumerantDelayAudioProcessorEditor> (*processor, processor->parameters);
        editor->setVisible (true);
    }

    // The editor is destroyed before the processor it was built on, the reverse of construction.
    void TearDown() override
    {
        editor.reset();
        processor.reset();
        PrivateHome::TearDown();
    }

    LumerantDelayAudioProcessorEditor::Menu& menu() { return editor->optionsMenu; }

    // EXPECT is used rather than ASSERT because gtest's ASSERT needs a void function and this one
    // returns a reference.
    TempoPanel& openPanel()
    {
        menu().handleResult (TempoMenu::tempo);
        EXPECT_TRUE (editor->modal.isVisible());
        return *menu().tempoPanel;
    }

    std::unique_ptr<LumerantDelayAudioProcessor> processor;
    std::unique_ptr<LumerantDelayAudioProcessorEditor> editor;
};
} // namespace

TEST_F (StandaloneMenuTest, OffersTheTempoAndTheJackTickBeforeAbout)
{
    // A whole number shows without a decimal, as in "96 bpm". No JACK device type has been set, so
    // the switch is greyed yet still ticked by default.
    processor->appTempo->setUserBpm (96.0);
    const auto built = menu().buildMenu();

    EXPECT_EQ (mainEntries (built),
               juce::StringArray ({ "UI Size", "Presets", "Tempo: 96 bpm...", "Follow JACK transport", "About..." }));

    const auto* follow = findItem (built, TempoMenu::followJack);
    ASSERT_NE (follow, nullptr);
    EXPECT_FALSE (follow->isEnabled) << "greyed: not on JACK";
    EXPECT_TRUE (follow->isTicked) << "the switch is on until the user turns it off";
}

TEST_F (StandaloneMenuTest, TheJackSwitchDecidesWhoseTempoIsInUseAndTheEntryShowsIt)
{
    struct Master : TransportTempo
    {
        std::optional<double> currentBpm() noexcept override { return 150.0; }
    };

    // The local PropertySet lets the test see the switch being stored, and the connectTransport
    // factory makes a transport that always reports 150 bpm.
    auto& appTempo = *processor->appTempo;
    juce::PropertySet settings;
    appTempo.useSettings (settings);
    appTempo.setUserBpm (96.0);
    appTempo.connectTransport = [] { return std::unique_ptr<TransportTempo> (std::make_unique<Master>()); };
    // Following the JACK device type is what enables the switch and lets the transport tempo win
    // while the switch is on.
    appTempo.followDeviceType (AppTempo::jackDeviceType);

    struct Step
    {
        bool chooseSwitch;
        const char* expectedEntry;
        bool expectedTick;
        double expectedBpm;
    };
    // Starting on, the three steps go 150 with "(JACK)" in the entry, then off to the user's 96,
    // then on again to 150.
    const Step steps[] = {
        { false, "Tempo: 150 bpm (JACK)...", true, 150.0 },
        { true, "Tempo: 96 bpm...", false, 96.0 },
        { true, "Tempo: 150 bpm (JACK)...", true, 150.0 },
    };

    for (const auto& step : steps)
    {
        if (step.chooseSwitch)
            menu().handleResult (TempoMenu::followJack);

        const double bpm = appTempo.source.bpmForBlock();
        const auto built = menu().buildMenu();
        const auto* follow = findItem (built, TempoMenu::followJack);
        ASSERT_NE (follow, nullptr);

        EXPECT_EQ (bpm, step.expectedBpm);
        EXPECT_TRUE (mainEntries (built).contains (step.expectedEntry)) << mainEntries (built).joinIntoString (" | ");
        EXPECT_TRUE (follow->isEnabled) << "on JACK";
        EXPECT_EQ (follow->isTicked, step.expectedTick);
        // The default of true means a missing key reads as on, matching the switch's starting
        // state.
        EXPECT_EQ (settings.getBoolValue (AppTempo::followJackKey, true), step.expectedTick) << "kept with the settings";
    }

    // Once the device is not JACK, choosing the switch does not toggle it, and the user's tempo is
    // used even though followsJack stays true.
    appTempo.followDeviceType ("ALSA");
    menu().handleResult (TempoMenu::followJack);
    EXPECT_TRUE (appTempo.followsJack()) << "greyed: choosing it changes nothing";
    EXPECT_EQ (appTempo.source.bpmForBlock(), 96.0);
}

TEST_F (StandaloneMenuTest, TypingReplacesTheTempoTheFieldOpensWith)
{
    auto& panel = openPanel();
    // The field opens holding "120" with all three characters selected, so the first keys typed
    // replace it.
    EXPECT_EQ (panel.field.getHighlightedRegion(), juce::Range<int> (0, 3)) << "all of \"120\" selected";

    // insertTextAtCaret passes through the field's input filter, as real key presses do, unlike
    // setText.
    panel.field.insertTextAtCaret ("100"); // as typed keys arrive
    EXPECT_EQ (panel.field.getText(), "100");
    EXPECT_TRUE (editor->modal.okButton.isEnabled());

    // A tenth at most, the precision used everywhere; digits and one point only.
    struct Case
    {
        const char* typed;
        const char* expected;
    };
    // "96.25" keeps one digit after the point; "1x2-0" drops the non-digits; "9.9.9" drops the
    // second point and the digit that would make a second decimal; "123456" stops at five
    // characters.
    const Case cases[] = { { "96.25", "96.2" }, { "1x2-0", "120" }, { "9.9.9", "9.9" }, { "123456", "12345" } };

    for (const auto& c : cases)
    {
        panel.field.selectAll();
        panel.field.insertTextAtCaret (c.typed);
        EXPECT_EQ (panel.field.getText(), c.expected) << c.typed;
    }
}

TEST_F (StandaloneMenuTest, TheFieldLooksLikeAFieldWithItsUnitAndLargeSteps)
{
    auto& panel = openPanel();
    // Focus is moved to the editor so the field is drawn in its unfocused state.
    editor->grabKeyboardFocus(); // the field unfocused
    ASSERT_FALSE (panel.field.hasKeyboardFocus (true));

    const auto field = EditorTestSupport::render (panel.field);
    // The pixel four rows above the bottom is inside the field and the bottom row is its outline,
    // which must be brighter by more than 0.2.
    const auto inside = field.getPixelAt (field.getWidth() / 2, field.getHeight() - 4);
    const auto edge = field.getPixelAt (field.getWidth() / 2, field.getHeight() - 1);
    EXPECT_GT (edge.getBrightness(), inside.getBrightness() + 0.2f) << "an outline while not focused";

    EXPECT_EQ (panel.unit.getText(), "bpm");
    EXPECT_TRUE (panel.unit.isVisible());
    EXPECT_EQ (panel.unit.getX(), panel.field.getRight()) << "right of the number";

    for (auto* button : { &panel.minusButton, &panel.plusButton })
    {
        const auto image = EditorTestSupport::render (*button);
        int lit = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            lit += image.getPixelAt (x, image.getHeight() / 2).getBrightness() > 0.9f ? 1 : 0;
        // For a 30-pixel-wide button, at least 10 pixels on the middle row must be brighter than
        // 0.9.
        EXPECT_GE (lit * 3, image.getWidth()) << button->getName() << ": the bar spans a third of the button";
    }
}

TEST_F (StandaloneMenuTest, ATappedTempoIsShownAndKeptToATenth)
{
    auto& panel = openPanel();

    // Taps 0.502 s apart give 60 / 0.502 ≈ 119.52 bpm, which the field rounds to a tenth.
    for (double t : { 10.0, 10.502, 11.004, 11.506 }) // 119.52 bpm
        panel.tapAt (t);

    EXPECT_EQ (panel.field.getText(), "119.5");
    editor->modal.okButton.onClick();
    EXPECT_EQ (processor->appTempo->getUserBpm(), 119.5);
    EXPECT_TRUE (mainEntries (menu().buildMenu()).contains ("Tempo: 119.5 bpm..."));
}

TEST_F (StandaloneMenuTest, OKSetsTheTypedTempoAndCancelKeepsTheOld)
{
    auto& panel = openPanel();
    EXPECT_EQ (panel.field.getText(), "120");

    type (panel, "96");
    editor->modal.okButton.onClick();
    EXPECT_EQ (processor->appTempo->getUserBpm(), 96.0);
    EXPECT_FALSE (editor->modal.isVisible());

    // Reopening shows 96, so the panel starts from the current user tempo rather than a fixed
    // default.
    auto& again = openPanel();
    EXPECT_EQ (again.field.getText(), "96");
    type (again, "140");
    editor->modal.cancelButton.onClick();
    EXPECT_EQ (processor->appTempo->getUserBpm(), 96.0);
}

TEST_F (StandaloneMenuTest, OutOfRangeTextIsRefusedClearly)
{
    auto& panel = openPanel();

    // "19" and "1000" lie just outside the range 20 to 999, while "" and "." are not numbers; all
    // four disable OK and show the note.
    for (const char* bad : { "19", "1000", "", "." })
    {
        type (panel, bad);
        EXPECT_FALSE (editor->modal.okButton.isEnabled()) << bad;
        EXPECT_EQ (panel.note.getText(), "Enter a tempo from 20 to 999 bpm.") << bad;
    }

    // The lower edge 20 is accepted, and the note is cleared once the text is valid.
    type (panel, "20");
    EXPECT_TRUE (editor->modal.okButton.isEnabled());
    EXPECT_TRUE (panel.note.getText().isEmpty());
}

TEST_F (StandaloneMenuTest, MinusAndPlusStepByOneInsideTheRange)
{
    auto& panel = openPanel();

    struct Case
    {
        const char* from;
        juce::Button* button;
        const char* expected;
    };
    // A fractional tempo steps to the next whole number in the button's direction, so 96.4 goes to
    // 97 or to 96. The ends 20 and 999 hold. Invalid text such as 5000 steps from the user's tempo
    // of 120, giving 119.
    const Case cases[] = {
        { "120", &panel.plusButton, "121" },
        { "120", &panel.minusButton, "119" },
        { "96.4", &panel.plusButton, "97" },
        { "96.4", &panel.minusButton, "96" },
        { "119.5", &panel.plusButton, "120" },
        { "20", &panel.minusButton, "20" },
        { "999", &panel.plusButton, "999" },
        { "5000", &panel.minusButton, "119" }, // an invalid text steps from the user's tempo
    };

    for (const auto& c : cases)
    {
        type (panel, c.from);
        c.button->onClick();
        EXPECT_EQ (panel.field.getText(), c.expected) << c.from;
    }
}

TEST_F (StandaloneMenuTest, TapsFillTheField)
{
    auto& panel = openPanel();

    // Taps 0.6 s apart give 60 / 0.6 = 100 bpm, shown without a decimal.
    for (double t : { 100.0, 100.6, 101.2, 101.8 })
        panel.tapAt (t);

    EXPECT_EQ (panel.field.getText(), "100");
}

TEST (PluginMenu, HasNoTempoEntries)
{
    // This processor is made with the default wrapper type, so it is not standalone.
    LumerantDelayAudioProcessor processor;
    LumerantDelayAudioProcessorEditor editor (processor, processor.parameters);
    const auto built = editor.optionsMenu.buildMenu();

    EXPECT_EQ (findItem (built, TempoMenu::tempo), nullptr);
    EXPECT_EQ (findItem (built, TempoMenu::followJack), nullptr);

    // Choosing the tempo command here does nothing: no modal panel is shown.
    editor.optionsMenu.handleResult (TempoMenu::tempo);
    EXPECT_FALSE (editor.modal.isVisible());
}
