#pragma once

#include "Modal.h"
#include "standalone/AppTempo.h"
#include "standalone/TapTempo.h"
#include "uikit/QMLaF.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

/** The standalone app's tempo panel, shown in the modal overlay: a number field with its
    unit, minus and plus buttons and a tap button. The field opens with its value selected,
    so typing replaces it, and takes a tenth of a bpm at most, the precision the app uses
    everywhere. OK sets the user's tempo; a text outside the range is refused with a note
    and a disabled OK. */
class TempoPanel : public juce::Component
{
public:
    explicit TempoPanel (AppTempo& tempoToSet);
    ~TempoPanel() override;

    /** The tempo in the field, if it is one the app accepts. */
    std::optional<double> typedBpm() const;

    /** Puts a tempo into the field as the app shows it. */
    void setFieldBpm (double bpm);

    /** Taps at a time in seconds; the tap button passes the hi-res clock. */
    void tapAt (double timeSeconds);

    /** Shows the panel in the overlay, the field starting at the user's tempo, selected. */
    void showIn (qm::Modal& modal, juce::Component& editor);

    void resized() override;

    /** A minus or plus drawn in code, large enough to hit and read at every window size. */
    class StepButton : public juce::Button
    {
    public:
        StepButton (const juce::String& name, bool isPlus);
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    private:
        const bool plus;
    };

    /** The field's outline stays drawn while it is not focused, so it reads as a field. */
    struct FieldLook : qm::QMLaF
    {
        void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    };

    FieldLook fieldLook;
    juce::TextEditor field;
    juce::Label unit { {}, "bpm" };
    StepButton minusButton { "Slower", false }, plusButton { "Faster", true };
    juce::TextButton tapButton { "Tap" };
    juce::Label note;

private:
    void fieldChanged();
    void step (int direction);

    AppTempo& tempo;
    TapTempo tapper;
    qm::Modal* shownIn = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoPanel)
};

/** The standalone's entries in the options menu. */
namespace TempoMenu
{
inline constexpr int tempo = 10;
inline constexpr int followJack = 11;

/** "Tempo: N bpm..." with the tempo in use ("Tempo: 150 bpm (JACK)..." while JACK's), and
    the "Follow JACK transport" switch, greyed while the device is not JACK. */
void addItems (juce::PopupMenu& menu, const AppTempo& tempo);

/** The entry's text for the tempo now in use. */
juce::String tempoEntryText (const AppTempo& tempo);

/** "Follow JACK transport" chosen: flips the switch while on JACK (greyed otherwise). */
void toggleFollowJack (AppTempo& tempo);
} // namespace TempoMenu
