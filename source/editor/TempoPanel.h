#pragma once

#include "Modal.h"
#include "standalone/AppTempo.h"
#include "standalone/TapTempo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

/** The standalone app's tempo panel, shown in the modal overlay: a number field, minus and
    plus buttons and a tap button. OK sets the user's tempo; a text outside the range is
    refused with a note and a disabled OK. */
class TempoPanel : public juce::Component
{
public:
    explicit TempoPanel (AppTempo& tempoToSet);

    /** The tempo in the field, if it is one the app accepts. */
    std::optional<double> typedBpm() const;

    /** Puts a tempo into the field as the app shows it. */
    void setFieldBpm (double bpm);

    /** Taps at a time in seconds; the tap button passes the hi-res clock. */
    void tapAt (double timeSeconds);

    /** Shows the panel in the overlay, the field starting at the user's tempo. */
    void showIn (qm::Modal& modal, juce::Component& editor);

    void resized() override;

    juce::TextEditor field;
    juce::TextButton minusButton { "-" }, plusButton { "+" }, tapButton { "Tap" };
    juce::Label note;

private:
    void fieldChanged();
    void step (double delta);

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

/** "Tempo: N bpm..." and "Follow JACK transport", ticked while a JACK tempo is followed.
    The tick only reports: whether the app follows JACK is decided by the device type. */
void addItems (juce::PopupMenu& menu, const AppTempo& tempo);
} // namespace TempoMenu
