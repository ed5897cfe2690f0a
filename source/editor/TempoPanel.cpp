#include "TempoPanel.h"

#include "standalone/TempoRange.h"
#include "uikit/Palette.h"

namespace
{
constexpr double stepBpm = 1.0;
} // namespace

TempoPanel::TempoPanel (AppTempo& tempoToSet) : tempo (tempoToSet)
{
    field.setInputRestrictions (6, "0123456789.");
    field.setJustification (juce::Justification::centred);
    field.setTitle ("Tempo in bpm");
    field.onTextChange = [this] { fieldChanged(); };
    field.onReturnKey = [this]
    {
        if (shownIn != nullptr && typedBpm())
            shownIn->okButton.onClick();
    };

    minusButton.onClick = [this] { step (-stepBpm); };
    plusButton.onClick = [this] { step (stepBpm); };
    tapButton.onClick = [this] { tapAt (juce::Time::getMillisecondCounterHiRes() / 1000.0); };

    note.setJustificationType (juce::Justification::centred);
    note.setColour (juce::Label::textColourId, juce::Colour (qm::UIKit::Palette::red));

    for (auto* child : std::initializer_list<juce::Component*> { &field, &minusButton, &plusButton, &tapButton, &note })
        addAndMakeVisible (child);
}

std::optional<double> TempoPanel::typedBpm() const
{
    return TempoRange::parse (field.getText());
}

void TempoPanel::setFieldBpm (double bpm)
{
    // The field's own change message comes later, from the message loop.
    field.setText (TempoRange::format (bpm), false);
    fieldChanged();
}

void TempoPanel::tapAt (double timeSeconds)
{
    if (const auto bpm = tapper.tap (timeSeconds))
        setFieldBpm (*bpm);
}

void TempoPanel::step (double delta)
{
    const double from = typedBpm().value_or (tempo.getUserBpm());
    setFieldBpm (juce::jlimit (TempoRange::minimumBpm, TempoRange::maximumBpm, std::round (from) + delta));
}

void TempoPanel::fieldChanged()
{
    const bool valid = typedBpm().has_value();
    note.setText (valid ? juce::String() : TempoRange::refusal(), juce::dontSendNotification);

    if (shownIn != nullptr)
        shownIn->okButton.setEnabled (valid);
}

void TempoPanel::showIn (qm::Modal& modal, juce::Component& editor)
{
    auto* top = editor.getTopLevelComponent();
    auto picture = top->createComponentSnapshot (top->getLocalBounds(), true, 1.0f);

    qm::ModalOptions options;
    options.background = &picture;
    options.title = "Tempo";
    options.flags = qm::modalOKButton | qm::modalCancelButton | qm::modalShowTitle | qm::modalNoPicture;
    options.width = 300;
    options.height = 150;
    options.content = this;

    modal.onResult = [this] (int result, qm::Modal*)
    {
        if (result == qm::modalResultOK)
            if (const auto bpm = typedBpm())
                tempo.setUserBpm (*bpm);

        if (result != qm::modalResultShown)
            shownIn = nullptr;
    };

    modal.show (options);
    shownIn = &modal;
    tapper = {};
    setFieldBpm (tempo.getUserBpm());
    field.grabKeyboardFocus();
}

void TempoPanel::resized()
{
    auto area = getLocalBounds();
    auto row = area.removeFromTop (30);
    const int buttonWidth = 30;

    minusButton.setBounds (row.removeFromLeft (buttonWidth));
    tapButton.setBounds (row.removeFromRight (60));
    row.removeFromRight (10);
    plusButton.setBounds (row.removeFromRight (buttonWidth));
    field.setBounds (row.reduced (5, 0));

    note.setBounds (area.removeFromTop (24));
}

namespace TempoMenu
{
void addItems (juce::PopupMenu& menu, const AppTempo& appTempo)
{
    const bool following = appTempo.isFollowingJack();
    menu.addItem (tempo, "Tempo: " + TempoRange::format (appTempo.getUserBpm()) + " bpm...");
    menu.addItem (followJack, "Follow JACK transport", following, following);
}
} // namespace TempoMenu
