#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_data_structures/juce_data_structures.h>

/** Whether the standalone app mutes its audio input, remembered per kind of device.
    JUCE's player mutes the input by default so that a laptop's microphone cannot howl
    through its speakers. On JACK the input is a port the user patches on purpose, so there
    the input starts unmuted; ALSA and other devices keep JUCE's guard. Each kind keeps the
    user's own choice ("Mute audio input" in the audio settings) across device changes and
    restarts. */
class InputMute : private juce::ChangeListener
{
public:
    /** JUCE's own key, now the choice for devices other than JACK. */
    static constexpr const char* otherDevicesKey = "shouldMuteInput";
    static constexpr const char* jackKey = "shouldMuteJackInput";

    /** Follows the device manager's type from now on; muteValue is JUCE's "Mute audio
        input" value. Both must outlive this object or finish() must be called first. */
    InputMute (juce::Value& muteValue, const juce::PropertySet& settings, juce::AudioDeviceManager& devices);
    ~InputMute() override;

    /** Applies the choice of the kind of device now in use (and keeps the one it leaves). */
    void deviceTypeIs (const juce::String& typeName);

    /** Keeps the current choice and stops following; call before the device manager and the
        mute value go. */
    void finish();

    /** Writes both choices (after JUCE has written its key on its way out). */
    void writeTo (juce::PropertySet& settings) const;

private:
    enum Kind { none = -1, other = 0, jack = 1 };
    static Kind kindOf (const juce::String& typeName);
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    juce::Value* mute;
    juce::AudioDeviceManager* deviceManager;
    bool muted[2];
    Kind current = none;

    JUCE_DECLARE_NON_COPYABLE (InputMute)
};
