// Writes the standalone app's settings file for the JACK tests: the JACK device with both
// inputs live (and JUCE's input mute left on from ALSA), a user's tempo of 96 bpm, and a plug-in state whose output is the dry impulse plus one clean echo
// ("1/16" "x3" "Straight", no feedback, no filter, no pan movement, half wet).
// Usage: lumerant_jack_app_settings SETTINGS_FILE

#include "processor/PluginProcessor.h"
#include "standalone/AppTempo.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " SETTINGS_FILE\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    LumerantDelayAudioProcessor processor;

    const std::pair<const char*, float> plainValues[] = {
        { "delay_time", 1.0f }, { "delay_multiplier", 2.0f }, { "delay_type", 0.0f },
        { "feedback", 0.0f },   { "filter_type", 0.0f },      { "pan", 0.0f },
        { "pan_lfo_amount", 0.0f }, { "filter_lfo_amount", 0.0f }, { "mix_amount", 50.0f },
    };

    for (const auto& [id, value] : plainValues)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    juce::MemoryBlock state;
    processor.getStateInformation (state);

    juce::PropertiesFile::Options options;
    options.applicationName = "lumerantDelay";
    juce::PropertiesFile settings (juce::File (juce::String (argv[1])), options);

    // No rate or buffer size: the JACK device takes the server's.
    juce::XmlElement device ("DEVICESETUP");
    device.setAttribute ("deviceType", "JACK");
    device.setAttribute ("audioOutputDeviceName", "system");
    device.setAttribute ("audioInputDeviceName", "system");
    settings.setValue ("audioSetup", &device);
    // What JUCE's player kept after a run on ALSA: the input muted. On JACK the app must
    // play its input all the same.
    settings.setValue ("shouldMuteInput", true);
    settings.setValue ("filterState", state.toBase64Encoding());
    settings.setValue (AppTempo::settingsKey, 96.0); // the user's tempo, as the app keeps it

    if (! settings.save())
    {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }

    return 0;
}
