#include "PrivateHome.h"

#include "editor/PluginEditor.h"
#include "standalone/AppTempo.h"

#include <gtest/gtest.h>

namespace
{
/** The texts of the main menu's own entries, in order. */
juce::StringArray mainEntries (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().text);
    return texts;
}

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
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
        processor = std::make_unique<LumerantDelayAudioProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        editor = std::make_unique<LumerantDelayAudioProcessorEditor> (*processor, processor->parameters);
        editor->setVisible (true);
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
        PrivateHome::TearDown();
    }

    LumerantDelayAudioProcessorEditor::Menu& menu() { return editor->optionsMenu; }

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
    processor->appTempo->setUserBpm (96.0);
    const auto built = menu().buildMenu();

    EXPECT_EQ (mainEntries (built),
               juce::StringArray ({ "UI Size", "Presets", "Tempo: 96 bpm...", "Follow JACK transport", "About..." }));

    const auto* follow = findItem (built, TempoMenu::followJack);
    ASSERT_NE (follow, nullptr);
    EXPECT_FALSE (follow->isTicked) << "not on JACK";
}

TEST_F (StandaloneMenuTest, TheJackEntryIsTickedWhileATransportTempoIsFollowed)
{
    struct Master : TransportTempo
    {
        std::optional<double> currentBpm() noexcept override { return 90.0; }
    } master;

    processor->appTempo->source.attachTransport (&master);
    processor->appTempo->source.bpmForBlock();

    const auto built = menu().buildMenu();
    const auto* follow = findItem (built, TempoMenu::followJack);
    ASSERT_NE (follow, nullptr);
    EXPECT_TRUE (follow->isTicked);

    processor->appTempo->source.attachTransport (nullptr);
}

TEST_F (StandaloneMenuTest, OKSetsTheTypedTempoAndCancelKeepsTheOld)
{
    auto& panel = openPanel();
    EXPECT_EQ (panel.field.getText(), "120");

    type (panel, "96");
    editor->modal.okButton.onClick();
    EXPECT_EQ (processor->appTempo->getUserBpm(), 96.0);
    EXPECT_FALSE (editor->modal.isVisible());

    auto& again = openPanel();
    EXPECT_EQ (again.field.getText(), "96");
    type (again, "140");
    editor->modal.cancelButton.onClick();
    EXPECT_EQ (processor->appTempo->getUserBpm(), 96.0);
}

TEST_F (StandaloneMenuTest, OutOfRangeTextIsRefusedClearly)
{
    auto& panel = openPanel();

    for (const char* bad : { "19", "1000", "", "." })
    {
        type (panel, bad);
        EXPECT_FALSE (editor->modal.okButton.isEnabled()) << bad;
        EXPECT_EQ (panel.note.getText(), "Enter a tempo from 20 to 999 bpm.") << bad;
    }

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
        juce::TextButton* button;
        const char* expected;
    };
    const Case cases[] = {
        { "120", &panel.plusButton, "121" },
        { "120", &panel.minusButton, "119" },
        { "96.4", &panel.plusButton, "97" },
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

    for (double t : { 100.0, 100.6, 101.2, 101.8 })
        panel.tapAt (t);

    EXPECT_EQ (panel.field.getText(), "100");
}

TEST (PluginMenu, HasNoTempoEntries)
{
    LumerantDelayAudioProcessor processor;
    LumerantDelayAudioProcessorEditor editor (processor, processor.parameters);
    const auto built = editor.optionsMenu.buildMenu();

    EXPECT_EQ (findItem (built, TempoMenu::tempo), nullptr);
    EXPECT_EQ (findItem (built, TempoMenu::followJack), nullptr);

    editor.optionsMenu.handleResult (TempoMenu::tempo);
    EXPECT_FALSE (editor.modal.isVisible());
}
