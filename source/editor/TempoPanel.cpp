/*
 * Builds the tempo panel and the options-menu entries for tempo. Every change to the field,
 * whether typed, stepped by the buttons or set by a tap, ends in fieldChanged. fieldChanged parses
 * the text with TempoRange, sets the note and, while the panel is shown, enables or disables the
 * modal's OK button. showIn links the panel to a modal through shownIn. The modal's result handler
 * writes a parsable typed tempo to AppTempo on OK and clears the link on any result other than
 * shown.
 */
#include "TempoPanel.h"

#include "standalone/TempoRange.h"
#include "uikit/Fonts.h"
#include "uikit/Palette.h"

#include <cmath>

namespace
{
using namespace qm::UIKit;

/** Digits with at most one decimal, five characters at most ("999.9"). */
struct TempoInputFilter : juce::TextEditor::InputFilter
{
    // Checks each incoming character against the text as it would stand with the highlighted
    // region replaced, keeping those that fit and skipping the rest rather than stopping. With
    // "120" and an empty selection at its end, pasting "5.25" accepts "5" ("1205") and "."
    // ("1205."). It then refuses both "2" and "5", because "1205.2" is six characters.
    juce::String filterNewText (juce::TextEditor& editor, const juce::String& newInput) override
    {
        const auto selection = editor.getHighlightedRegion();
        const auto text = editor.getText();
        const auto before = text.substring (0, selection.getStart());
        const auto after = text.substring (selection.getEnd());

        juce::String accepted;
        for (auto c : newInput)
        {
            const auto candidate = before + accepted + juce::String::charToString (c) + after;
            const int point = candidate.indexOfChar ('.');
            const bool fits = candidate.length() <= 5 && (point < 0 || candidate.length() - point - 1 <= 1);
            // A dot is allowed only when none is in the kept text on either side or among the
            // accepted characters, so the candidate holds at most one and indexOfChar above finds
            // it.
            const bool allowed = juce::CharacterFunctions::isDigit (c) || (c == '.' && before.indexOfChar ('.') < 0
                                                                            && after.indexOfChar ('.') < 0
                                                                            && accepted.indexOfChar ('.') < 0);
            if (allowed && fits)
                accepted += juce::String::charToString (c);
        }
        return accepted;
    }
};

// Both the height of the button row and the side of the square minus and plus buttons.
constexpr int rowHeight = 34;
} // namespace

TempoPanel::StepButton::StepButton (const juce::String& name, bool isPlus) : juce::Button (name), plus (isPlus)
{
    setTitle (name);
}

// Both buttons get the horizontal bar; only plus adds the vertical one. On a 34 by 34 button the
// side is 34, so a bar is round(13.6) = 14 long and max(2, round(3.4)) = 3 thick.
void TempoPanel::StepButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    getLookAndFeel().drawButtonBackground (g, *this, Palette::midGrey, highlighted, down);

    // The bars scale with the button: two fifths of its side, a tenth thick.
    const auto bounds = getLocalBounds().toFloat();
    const float side = juce::jmin (bounds.getWidth(), bounds.getHeight());
    const float length = std::round (side * 0.4f);
    const float thickness = juce::jmax (2.0f, std::round (side * 0.1f));
    const auto centre = bounds.getCentre();

    g.setColour (isEnabled() ? juce::Colours::white : Palette::lightGrey);
    g.fillRect (juce::Rectangle<float> (length, thickness).withCentre (centre));
    if (plus)
        g.fillRect (juce::Rectangle<float> (thickness, length).withCentre (centre));
}

void TempoPanel::FieldLook::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Thick, full-strength outline only while the field or a child of it has focus and is
    // editable; otherwise a 1-pixel outline at 55% alpha.
    const bool focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    g.setColour (focused ? Palette::lightGrey : Palette::lightGrey.withMultipliedAlpha (0.55f));
    g.drawRect (0, 0, width, height, focused ? 2 : 1);
}

TempoPanel::TempoPanel (AppTempo& tempoToSet) : tempo (tempoToSet)
{
    field.setLookAndFeel (&fieldLook);
    // The true hands the filter to the editor, which deletes it.
    field.setInputFilter (new TempoInputFilter(), true);
    field.setJustification (juce::Justification::centred);
    field.setFont (Fonts::semiBold.withHeight (20.0f));
    field.setSelectAllWhenFocused (true);
    // A selection that shows: typing replaces it.
    field.setColour (juce::TextEditor::highlightColourId, Palette::lightGrey);
    field.setColour (juce::TextEditor::highlightedTextColourId, Palette::darkGrey);
    field.setTitle ("Tempo in bpm");
    field.onTextChange = [this] { fieldChanged(); };
    // Return confirms like OK, but only while shown in a modal and only when the text parses; on
    // an unparsable text it does nothing.
    field.onReturnKey = [this]
    {
        if (shownIn != nullptr && typedBpm())
            shownIn->okButton.onClick();
    };

    unit.setFont (Fonts::regular.withHeight (15.0f));
    unit.setColour (juce::Label::textColourId, Palette::lightGrey);
    unit.setJustificationType (juce::Justification::centredLeft);
    unit.setInterceptsMouseClicks (false, false);

    minusButton.onClick = [this] { step (-1); };
    plusButton.onClick = [this] { step (1); };
    tapButton.onClick = [this] { tapAt (juce::Time::getMillisecondCounterHiRes() / 1000.0); };

    note.setJustificationType (juce::Justification::centred);
    note.setFont (Fonts::regular.withHeight (13.0f));
    note.setColour (juce::Label::textColourId, Palette::red);

    for (auto* child : std::initializer_list<juce::Component*> { &field, &unit, &minusButton, &plusButton, &tapButton, &note })
        addAndMakeVisible (child);
}

TempoPanel::~TempoPanel()
{
    field.setLookAndFeel (nullptr);
}

std::optional<double> TempoPanel::typedBpm() const
{
    return TempoRange::parse (field.getText());
}

void TempoPanel::setFieldBpm (double bpm)
{
    // The field's own change message comes later, from the message loop.
    field.setText (TempoRange::format (bpm), false);
    // Called directly so the note and OK state match the new text before this returns.
    fieldChanged();
}

void TempoPanel::tapAt (double timeSeconds)
{
    // The field changes only when the tapper yields a tempo.
    if (const auto bpm = tapper.tap (timeSeconds))
        setFieldBpm (*bpm);
}

// When the field does not parse, the step starts from the user's tempo. The result is clamped to
// TempoRange's limits, so plus at maximumBpm stays there.
void TempoPanel::step (int direction)
{
    // To the next whole bpm in that direction: 96.4 goes to 97 or 96, 120 to 121 or 119.
    const double from = typedBpm().value_or (tempo.getUserBpm());
    const double to = direction > 0 ? std::floor (from) + 1.0 : std::ceil (from) - 1.0;
    setFieldBpm (juce::jlimit (TempoRange::minimumBpm, TempoRange::maximumBpm, to));
}

void TempoPanel::fieldChanged()
{
    // An unparsable text shows the red refusal even while following JACK. The JACK branch turns
    // the note light grey, and any other parsable tempo clears it.
    const bool valid = typedBpm().has_value();

    if (! valid)
    {
        note.setColour (juce::Label::textColourId, Palette::red);
        note.setText (TempoRange::refusal(), juce::dontSendNotification);
    }
    else if (tempo.isFollowingJack())
    {
        note.setColour (juce::Label::textColourId, Palette::lightGrey);
        note.setText ("JACK's tempo is in use while the app follows it.", juce::dontSendNotification);
    }
    else
    {
        note.setText ({}, juce::dontSendNotification);
    }

    if (shownIn != nullptr)
        shownIn->okButton.setEnabled (valid);
}

void TempoPanel::showIn (qm::Modal& modal, juce::Component& editor)
{
    auto picture = qm::Modal::windowPicture (editor);

    qm::ModalOptions options;
    options.background = &picture;
    options.title = "Tempo";
    options.flags = qm::modalOKButton | qm::modalCancelButton | qm::modalShowTitle | qm::modalNoPicture;
    options.width = 320;
    options.height = 160;
    options.content = this;

    // OK with a parsable field sets the user's tempo. Any result other than the shown notice
    // detaches the panel, so later field edits no longer reach that modal's OK button.
    modal.onResult = [this] (int result, qm::Modal*)
    {
        if (result == qm::modalResultOK)
            if (const auto bpm = typedBpm())
                tempo.setUserBpm (*bpm);

        if (result != qm::modalResultShown)
            shownIn = nullptr;
    };

    // shownIn is set only after show, and the tapper is cleared so taps from an earlier showing
    // don't count. setFieldBpm runs after both, so its fieldChanged reaches the now-linked OK
    // button.
    modal.show (options);
    shownIn = &modal;
    tapper = {};
    setFieldBpm (tempo.getUserBpm());
    field.grabKeyboardFocus();
    field.selectAll();
}

// With a 320-pixel-wide panel, minus takes x 0 to 34, tap 256 to 320, then a 12-pixel gap and plus
// 210 to 244. The 8-pixel insets leave 42 to 202, of which the unit gets 166 to 202 and the field
// 42 to 166.
void TempoPanel::resized()
{
    auto area = getLocalBounds();
    auto row = area.removeFromTop (rowHeight);

    minusButton.setBounds (row.removeFromLeft (rowHeight));
    tapButton.setBounds (row.removeFromRight (64));
    row.removeFromRight (12);
    plusButton.setBounds (row.removeFromRight (rowHeight));
    row.reduce (8, 0);

    // The unit right of the number, as it would be written.
    unit.setBounds (row.removeFromRight (36));
    field.setBounds (row);

    area.removeFromTop (4);
    note.setBounds (area.removeFromTop (22));
}

namespace TempoMenu
{
juce::String tempoEntryText (const AppTempo& appTempo)
{
    const bool jack = appTempo.isFollowingJack();
    return "Tempo: " + TempoRange::format (appTempo.bpmInUse()) + " bpm" + (jack ? " (JACK)" : "") + "...";
}

void addItems (juce::PopupMenu& menu, const AppTempo& appTempo)
{
    menu.addItem (tempo, tempoEntryText (appTempo));
    // The switch is enabled only on JACK and ticked while the tempo follows it.
    menu.addItem (followJack, "Follow JACK transport", appTempo.isOnJack(), appTempo.followsJack());
}

void toggleFollowJack (AppTempo& appTempo)
{
    // Off JACK this does nothing.
    if (appTempo.isOnJack())
        appTempo.setFollowJack (! appTempo.followsJack());
}
} // namespace TempoMenu
