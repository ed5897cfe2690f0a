#include "AudioProcessorEditorWithModals.h"

namespace qm::Legacy
{
AudioProcessorEditorWithModals::AudioProcessorEditorWithModals (juce::AudioProcessor& processor)
    : juce::AudioProcessorEditor (processor)
{
    about.window.setVisible (true);
    about.window.scroller.setVisible (true);
}

AudioProcessorEditorWithModals::~AudioProcessorEditorWithModals() = default;
} // namespace qm::Legacy
