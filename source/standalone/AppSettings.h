#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

/** The standalone app's settings file (~/.config/lumerantDelay.settings): the audio device,
    the plug-in state, the window position and the app's own choices, in the XML layout of
    JUCE's PropertiesFile so that files written by earlier versions still load.
    The file is read through the hardened XML reader (it may have been edited or damaged by
    hand) and written only through the durable writer: a change is saved a few seconds
    after it is made, and save() writes it at once. */
class AppSettings : public juce::PropertySet, private juce::Timer
{
public:
    static constexpr int saveDelayMilliseconds = 3000;

    /** Loads the file if it exists; a file that cannot be read gives empty settings (and is
        replaced at the next save). */
    explicit AppSettings (const juce::File& fileToUse);
    ~AppSettings() override;

    /** ~/.config/lumerantDelay.settings, where JUCE's standalone app has always kept them. */
    static juce::File defaultFile();

    const juce::File& getFile() const noexcept { return file; }

    /** Writes the file now if anything changed since it was last written. False, with the
        reason, when the write failed; the old file is then untouched. */
    bool saveIfNeeded (juce::String* reason = nullptr);

    /** The whole file as it would be written now. */
    juce::String toXmlText() const;

private:
    void propertyChanged() override;
    void timerCallback() override;
    void load();

    juce::File file;
    bool needsSaving = false;

    JUCE_DECLARE_NON_COPYABLE (AppSettings)
};
