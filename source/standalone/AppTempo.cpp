#include "AppTempo.h"

#include "TempoRange.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <iostream>

namespace
{
// The app's window (and with it the settings and the device manager) appears after the
// processor is built, and the user may change the device type at any time.
constexpr int pollMilliseconds = 100;

juce::StringArray appCommandLine()
{
    if (juce::JUCEApplicationBase::getInstance() != nullptr)
        return juce::JUCEApplicationBase::getCommandLineParameterArray();
    return {};
}
} // namespace

AppTempo::AppTempo() : AppTempo (appCommandLine())
{
    startTimer (pollMilliseconds);
}

AppTempo::AppTempo (const juce::StringArray& arguments)
{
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
    bpm = TempoRange::roundToTenth (bpm);
    if (! TempoRange::contains (bpm))
        return;

    source.setUserBpm (bpm);

    if (settings != nullptr)
        settings->setValue (settingsKey, TempoRange::format (bpm));
}

void AppTempo::setFollowJack (bool shouldFollow)
{
    source.setFollowTransport (shouldFollow);

    if (settings != nullptr)
        settings->setValue (followJackKey, shouldFollow);
}

void AppTempo::useSettings (juce::PropertySet& settingsToUse)
{
    settings = &settingsToUse;

    // The command line wins over the saved tempo for this run, and is not saved.
    if (! bpmFromArguments)
        if (const auto saved = TempoRange::parse (settings->getValue (settingsKey)))
            source.setUserBpm (*saved);

    source.setFollowTransport (settings->getBoolValue (followJackKey, true));
}

void AppTempo::timerCallback()
{
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr)
        return;

    if (settings == nullptr && holder->settings != nullptr)
        useSettings (*holder->settings);

    // Only an open device counts: JACK chosen without a server would otherwise try to
    // connect the tempo client at every poll.
    const bool open = holder->deviceManager.getCurrentAudioDevice() != nullptr;
    followDeviceType (open ? holder->deviceManager.getCurrentAudioDeviceType() : juce::String());
}

void AppTempo::followDeviceType (const juce::String& deviceType)
{
    onJack = deviceType == jackDeviceType;

    if (! onJack)
    {
        source.attachTransport (nullptr);
        return;
    }

    if (jack == nullptr)
        jack = connectTransport();

    source.attachTransport (jack.get());
}
