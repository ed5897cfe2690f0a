#pragma once

#include "JackTransport.h"
#include "StandaloneTempo.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <optional>

/** The standalone app's side of the tempo, on the message thread: the user's tempo from the
    command line (--bpm N, for this run only) or the app's settings file, the "Follow JACK
    transport" switch kept in the settings too, and the JACK transport attached while the app
    plays on a JACK device. The processor asks `source` for each block's tempo. */
class AppTempo : private juce::Timer
{
public:
    static constexpr const char* settingsKey = "userBpm";
    static constexpr const char* followJackKey = "followJackTransport";
    static constexpr const char* jackClientName = "lumerantDelay-tempo";
    static constexpr const char* jackDeviceType = "JACK";

    /** Takes --bpm from the running app's command line, and finds the app's settings and
        device once its window exists. */
    AppTempo();

    /** The same with the given command line. */
    explicit AppTempo (const juce::StringArray& arguments);

    ~AppTempo() override;

    /** Sets the user's tempo and keeps it in the settings; out of range is ignored. */
    void setUserBpm (double bpm);
    double getUserBpm() const noexcept { return source.getUserBpm(); }

    /** The tempo the app plays at now, and whether it is JACK's. */
    double bpmInUse() const noexcept { return source.bpmInUse(); }
    bool isFollowingJack() const noexcept { return source.isFollowingTransport(); }

    /** The "Follow JACK transport" switch: on, JACK's tempo wins while a timebase master
        reports one; off, the user's tempo always. Kept in the settings. */
    bool followsJack() const noexcept { return source.followsTransport(); }
    void setFollowJack (bool shouldFollow);

    /** True while the app plays on a JACK device: only then does the switch matter. */
    bool isOnJack() const noexcept { return onJack; }

    /** Reads the user's tempo (unless the command line gave one: it wins for this run) and
        the switch from the app's settings, which then keep every change. The settings must
        outlive this object. */
    void useSettings (juce::PropertySet& settings);

    /** The audio device type now in use; on JACK the transport is attached. */
    void followDeviceType (const juce::String& deviceType);

    /** The tempo given as "--bpm N" or "--bpm=N", if any and in range. */
    static std::optional<double> bpmFromCommandLine (const juce::StringArray& arguments);

    /** Opens the client that reads the JACK transport; replaceable for tests. */
    std::function<std::unique_ptr<TransportTempo>()> connectTransport = []
    { return std::unique_ptr<TransportTempo> (JackTransport::connect (jackClientName)); };

    StandaloneTempo source;

private:
    void timerCallback() override;

    // Kept until destruction once connected: the audio thread may still be reading it
    // when the user switches to another device type.
    std::unique_ptr<TransportTempo> jack;
    juce::PropertySet* settings = nullptr;
    bool bpmFromArguments = false;
    bool onJack = false;

    JUCE_DECLARE_NON_COPYABLE (AppTempo)
};
