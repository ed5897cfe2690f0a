/*
 * Handles the Options menu of JUCE's standalone window so that saving and loading state go through
 * bounded helpers. buttonClicked builds the same four items and sends save and load to chooseFile
 * and every other choice to the base class's handleMenuResult. chooseFile keeps its FileChooser in
 * a member while the asynchronous dialog is open. Its callback records the last file, then calls
 * writeState or readState and shows an alert when they fail. writeState hands the processor's
 * state bytes to the durable writer; readState refuses missing or oversized files before reading
 * them.
 */
#include "AppWindow.h"

#include "processor/DurableFile.h"
#include "processor/PresetXml.h"

namespace
{
// A state is the parameter document in its envelope: a few kilobytes.
constexpr juce::int64 maxStateBytes = (juce::int64) PresetXml::maxDocumentBytes + 64;
} // namespace

bool AppWindow::writeState (juce::AudioProcessor& processor, const juce::File& file, juce::String& reason)
{
    juce::MemoryBlock data;
    processor.getStateInformation (data);
    return DurableFile::replaceWith (file, data.getData(), data.getSize(), &reason);
}

bool AppWindow::readState (juce::AudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock data;
    // maxStateBytes is the document limit plus 64 bytes for the envelope, 65600 bytes; a 70 kB
    // file is refused without being loaded.
    if (! file.existsAsFile() || file.getSize() > maxStateBytes || ! file.loadFileAsData (data))
        return false;

    // The cast to int cannot overflow because the size has already been checked against
    // maxStateBytes.
    processor.setStateInformation (data.getData(), (int) data.getSize());
    return true;
}

void AppWindow::buttonClicked (juce::Button*)
{
    juce::PopupMenu menu;
    menu.addItem (audioSettings, TRANS ("Audio/MIDI Settings..."));
    menu.addSeparator();
    menu.addItem (saveState, TRANS ("Save current state..."));
    menu.addItem (loadState, TRANS ("Load a saved state..."));
    menu.addSeparator();
    menu.addItem (resetState, TRANS ("Reset to default state"));

    // The menu is asynchronous; if the window is deleted before a choice is made, safeThis becomes
    // null and the callback does nothing. A result of 0 means the menu was dismissed.
    juce::Component::SafePointer<AppWindow> safeThis (this);
    menu.showMenuAsync (juce::PopupMenu::Options(), [safeThis] (int result)
    {
        if (safeThis == nullptr || result == 0)
            return;

        if (result == saveState || result == loadState)
            safeThis->chooseFile (result == saveState);
        else
            safeThis->handleMenuResult (result);
    });
}

void AppWindow::chooseFile (bool saving)
{
    auto& holder = *pluginHolder;
    // The chooser is kept in a member because launchAsync needs it alive until its callback runs;
    // a later launch replaces it.
    chooser = std::make_unique<juce::FileChooser> (saving ? TRANS ("Save current state") : TRANS ("Load a saved state"),
                                                   holder.getLastFile());
    const int flags = saving ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                   | juce::FileBrowserComponent::warnAboutOverwriting
                             : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

    juce::Component::SafePointer<AppWindow> safeThis (this);
    chooser->launchAsync (flags, [safeThis, saving] (const juce::FileChooser& fc)
    {
        // An empty result means the dialog was cancelled.
        if (safeThis == nullptr || fc.getResult() == juce::File() || safeThis->getAudioProcessor() == nullptr)
            return;

        auto& holder = *safeThis->pluginHolder;
        // The last file is recorded before the write, so the next dialog opens there even when the
        // write fails.
        holder.setLastFile (fc);
        auto& processor = *safeThis->getAudioProcessor();
        juce::String reason;

        if (saving && ! writeState (processor, fc.getResult(), reason))
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, TRANS ("Error whilst saving"),
                                                    fc.getResult().getFullPathName() + ": " + reason);
        else if (! saving && ! readState (processor, fc.getResult()))
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, TRANS ("Error whilst loading"),
                                                    TRANS ("Couldn't read from the specified file!"));
    });
}
