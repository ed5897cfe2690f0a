#pragma once

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

/** JUCE's standalone window with the title bar's Options menu kept as it is, except that a
    state saved from it goes through the durable writer and a state file is read only up to
    a size no state of ours comes near. */
class AppWindow : public juce::StandaloneFilterWindow
{
public:
    using juce::StandaloneFilterWindow::StandaloneFilterWindow;

    /** Ids of the title bar's menu, as JUCE numbers them. */
    enum MenuIds
    {
        audioSettings = 1,
        saveState = 2,
        loadState = 3,
        resetState = 4
    };

    /** Writes the processor's state to the file; false, with the reason, when it failed
        (the old file then stays). */
    static bool writeState (juce::AudioProcessor& processor, const juce::File& file, juce::String& reason);

    /** The processor's state from the file; false when it cannot be read or is far too large. */
    static bool readState (juce::AudioProcessor& processor, const juce::File& file);

private:
    void buttonClicked (juce::Button*) override;
    void chooseFile (bool saving);

    std::unique_ptr<juce::FileChooser> chooser;
};
