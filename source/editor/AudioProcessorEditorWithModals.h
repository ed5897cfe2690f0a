#pragma once

#include "Modal.h"
#include "uikit/About.h"
#include "uikit/QMLaF.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace qm::Legacy
{
/** The maker's editor base: a look-and-feel object, an about panel and a modal overlay that
    can show it (or any other panel) above the whole editor. The derived editor installs the
    look-and-feel as the process-wide default, adds the overlay as its topmost child and keeps it covering the window. */
class AudioProcessorEditorWithModals : public juce::AudioProcessorEditor
{
public:
    explicit AudioProcessorEditorWithModals (juce::AudioProcessor& processor);
    ~AudioProcessorEditorWithModals() override;

    /** Makes lookAndFeel the process-wide default, for menus and windows that have no parent
        here. When this editor closes, the default passes to another open editor's. */
    void installDefaultLookAndFeel();

    qm::QMLaF lookAndFeel;
    qm::About about; // only ever shown as the overlay's content
    qm::Modal modal;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorEditorWithModals)
};
} // namespace qm::Legacy
