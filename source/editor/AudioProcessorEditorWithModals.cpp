#include "AudioProcessorEditorWithModals.h"

namespace qm::Legacy
{
namespace
{
/** The editors alive in this process, oldest first (message thread only). */
juce::Array<AudioProcessorEditorWithModals*>& openEditors()
{
    static juce::Array<AudioProcessorEditorWithModals*> editors;
    return editors;
}
} // namespace

AudioProcessorEditorWithModals::AudioProcessorEditorWithModals (juce::AudioProcessor& processor)
    : juce::AudioProcessorEditor (processor)
{
    about.window.setVisible (true);
    about.window.scroller.setVisible (true);

    // Everything inside this window takes its look from this editor, whatever happens to
    // the process-wide default while other instances open and close.
    setLookAndFeel (&lookAndFeel);
    openEditors().add (this);
}

AudioProcessorEditorWithModals::~AudioProcessorEditorWithModals()
{
    openEditors().removeFirstMatchingValue (this);
    setLookAndFeel (nullptr);

    // The default is held by weak reference: if it is ours, hand it to another open editor
    // before it is destroyed, or other windows' menus and tooltips would fall back to
    // JUCE's stock look and font.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (openEditors().isEmpty() ? nullptr : &openEditors().getLast()->lookAndFeel);
}

void AudioProcessorEditorWithModals::installDefaultLookAndFeel()
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
}
} // namespace qm::Legacy
