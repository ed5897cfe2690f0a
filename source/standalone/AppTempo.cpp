#include "AppTempo.h"

#include "TempoRange.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <iostream>

namespace
{
// The app's window (and with it the settings and the device manager) appears after the
// processor is built, and the user may change the device type at any time.
constexpr int pollMilliseconds = 100;
} // namespace

AppTempo::AppTempo()
{
    if (juce::JUCEApplicationBase::getInstance() != nullptr)
    {
        const auto arguments = juce::JUCEApplicationBase::getCommandLineParameterArray();

        if (const auto bpm = bpmFromCommandLine (arguments))
        {
            source.setUserBpm (*bpm);
            bpmFromArguments = true;
        }
        else if (arguments.contains ("--bpm") || arguments.joinIntoString (" ").contains ("--bpm="))
        {
            std::cerr << "lumerantDelay: --bpm ignored: " << TempoRange::refusal() << std::endl;
        }
    }

    startTimer (pollMilliseconds);
}

AppTempo::~AppTempo()
{
    stopTimer();
    source.attachTransport (nullptr);
}

std::optional<double> AppTempo::bpmFromCommandLine (const juce::StringArray& arguments)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        if (arguments[i] == "--bpm" && i + 1 < arguments.size())
            return TempoRange::parse (arguments[i + 1]);

        if (arguments[i].startsWith ("--bpm="))
            return TempoRange::parse (arguments[i].fromFirstOccurrenceOf ("=", false, false));
    }

    return std::nullopt;
}

void AppTempo::setUserBpm (double bpm)
{
    if (! TempoRange::contains (bpm))
        return;

    source.setUserBpm (bpm);

    if (auto* holder = juce::StandalonePluginHolder::getInstance())
        if (holder->settings != nullptr)
            holder->settings->setValue (settingsKey, bpm);
}

void AppTempo::timerCallback()
{
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr)
        return;

    if (! settingsRead)
    {
        settingsRead = true;

        // The command line wins over the saved tempo for this run.
        if (! bpmFromArguments && holder->settings != nullptr)
            if (const auto saved = TempoRange::parse (holder->settings->getValue (settingsKey)))
                source.setUserBpm (*saved);
    }

    followDeviceType (holder->deviceManager.getCurrentAudioDeviceType());
}

void AppTempo::followDeviceType (const juce::String& deviceType)
{
    if (deviceType != "JACK")
    {
        source.attachTransport (nullptr);
        return;
    }

    if (jack == nullptr)
        jack = JackTransport::connect (jackClientName);

    source.attachTransport (jack.get());
}
