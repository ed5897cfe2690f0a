#pragma once

#include "JackTransport.h"
#include "StandaloneTempo.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <optional>

/** The standalone app's side of the tempo, on the message thread: the user's tempo from the
    command line (--bpm N) or the app's settings file, and the JACK transport attached while
    the app plays on a JACK device. The processor asks `source` for each block's tempo. */
class AppTempo : private juce::Timer
{
public:
    static constexpr const char* settingsKey = "userBpm";
    static constexpr const char* jackClientName = "lumerantDelay-tempo";

    AppTempo();
    ~AppTempo() override;

    /** Sets the user's tempo and keeps it in the settings file; out of range is ignored. */
    void setUserBpm (double bpm);
    double getUserBpm() const noexcept { return source.getUserBpm(); }

    bool isFollowingJack() const noexcept { return source.isFollowingTransport(); }

    /** The tempo given as "--bpm N" or "--bpm=N", if any and in range. */
    static std::optional<double> bpmFromCommandLine (const juce::StringArray& arguments);

    StandaloneTempo source;

private:
    void timerCallback() override;
    void followDeviceType (const juce::String& deviceType);

    // Kept until destruction once connected: the audio thread may still be reading it
    // when the user switches to another device type.
    std::unique_ptr<JackTransport> jack;
    bool settingsRead = false;
    bool bpmFromArguments = false;

    JUCE_DECLARE_NON_COPYABLE (AppTempo)
};
