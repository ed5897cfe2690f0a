/*
 * Tests the standalone tempo chain. StandaloneTempo picks each block's tempo from an attached
 * transport or from the user's value. TempoRange parses typed tempi, AppTempo combines the command
 * line, the saved settings and the JACK switch, and TapTempo turns tap times into a tempo.
 * FakeTransport stands in for JACK; its tempo is changed between bpmForBlock calls to show that a
 * change counts from the next block. A last test runs a standalone processor block by block to
 * show the app tempo reaching the delay time, while a play head's own tempo still wins.
 */
#include "EngineTestSupport.h"

#include "standalone/AppTempo.h"
#include "standalone/StandaloneTempo.h"
#include "standalone/TapTempo.h"
#include "standalone/TempoRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
/** A transport whose tempo the test sets; nothing while it reports none. */
struct FakeTransport : TransportTempo
{
    // An empty optional models a transport with no timebase master.
    std::optional<double> bpm;
    std::optional<double> currentBpm() noexcept override { return bpm; }
};
} // namespace

TEST (StandaloneTempo, UsesTheUserTempoWithoutATransport)
{
    StandaloneTempo tempo;
    // 120 until the user sets a tempo.
    EXPECT_EQ (tempo.bpmForBlock(), 120.0);

    tempo.setUserBpm (96.0);
    EXPECT_EQ (tempo.bpmForBlock(), 96.0);
    EXPECT_FALSE (tempo.isFollowingTransport());
}

TEST (StandaloneTempo, RefusesUserTempiOutsideTheRange)
{
    StandaloneTempo tempo;
    tempo.setUserBpm (96.0);

    // Values just outside each end, zero, negative values, NaN and infinity are all ignored, and
    // the previous 96 stays.
    for (double bad : { 19.99, 999.01, 0.0, -120.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity() })
    {
        tempo.setUserBpm (bad);
        EXPECT_EQ (tempo.bpmForBlock(), 96.0) << bad;
    }

    // Both ends of 20 to 999 are inclusive.
    tempo.setUserBpm (20.0);
    EXPECT_EQ (tempo.bpmForBlock(), 20.0);
    tempo.setUserBpm (999.0);
    EXPECT_EQ (tempo.bpmForBlock(), 999.0);
}

TEST (StandaloneTempo, FollowsTheTransportBlockByBlock)
{
    StandaloneTempo tempo;
    FakeTransport transport;
    tempo.setUserBpm (100.0);
    tempo.attachTransport (&transport);

    // Attaching alone changes nothing while the transport reports no tempo.
    EXPECT_EQ (tempo.bpmForBlock(), 100.0) << "no timebase master yet";
    EXPECT_FALSE (tempo.isFollowingTransport());

    transport.bpm = 90.0;
    EXPECT_EQ (tempo.bpmForBlock(), 90.0);
    EXPECT_TRUE (tempo.isFollowingTransport());

    transport.bpm = 150.0;
    EXPECT_EQ (tempo.bpmForBlock(), 150.0) << "a change takes effect at the next block";
}

TEST (StandaloneTempo, HoldsTheLastTransportTempoWhenItStopsReporting)
{
    StandaloneTempo tempo;
    FakeTransport transport;
    tempo.setUserBpm (100.0);
    tempo.attachTransport (&transport);

    transport.bpm = 90.0;
    tempo.bpmForBlock();

    // No tempo, zero, a negative value and NaN all count as silence. The last good 90 is held, and
    // the tempo still counts as following.
    for (auto silent : { std::optional<double>(), std::optional<double> (0.0), std::optional<double> (-5.0),
                         std::optional<double> (std::numeric_limits<double>::quiet_NaN()) })
    {
        transport.bpm = silent;
        EXPECT_EQ (tempo.bpmForBlock(), 90.0);
        EXPECT_TRUE (tempo.isFollowingTransport());
    }
}

TEST (StandaloneTempo, FallsBackToTheUserTempo)
{
    FakeTransport transport;
    transport.bpm = 90.0;

    {
        SCOPED_TRACE ("the transport is detached (the app left JACK)");
        StandaloneTempo tempo;
        tempo.setUserBpm (100.0);
        tempo.attachTransport (&transport);
        tempo.bpmForBlock();
        // Detaching drops the held 90 at once.
        tempo.attachTransport (nullptr);
        EXPECT_EQ (tempo.bpmForBlock(), 100.0);
        EXPECT_FALSE (tempo.isFollowingTransport());
    }
    {
        SCOPED_TRACE ("the user sets a tempo after the timebase master has gone");
        StandaloneTempo tempo;
        tempo.attachTransport (&transport);
        tempo.bpmForBlock();
        // The master goes away and leaves a held 90, which setUserBpm then replaces.
        transport.bpm.reset();
        tempo.setUserBpm (100.0);
        EXPECT_EQ (tempo.bpmForBlock(), 100.0);
        EXPECT_FALSE (tempo.isFollowingTransport());
    }
}

TEST (StandaloneTempo, SwitchedOffItUsesTheUserTempoWhateverTheTransportSays)
{
    StandaloneTempo tempo;
    FakeTransport transport;
    tempo.setUserBpm (100.0);
    tempo.attachTransport (&transport);
    transport.bpm = 150.0;

    EXPECT_EQ (tempo.bpmForBlock(), 150.0);
    EXPECT_EQ (tempo.bpmInUse(), 150.0);

    tempo.setFollowTransport (false);
    // Switching off takes effect at once for bpmInUse, not only at the next block.
    EXPECT_FALSE (tempo.isFollowingTransport()) << "at once, before the next block";
    EXPECT_EQ (tempo.bpmInUse(), 100.0);
    EXPECT_EQ (tempo.bpmForBlock(), 100.0);

    transport.bpm.reset();
    tempo.setFollowTransport (true);
    // Switching back on with no transport tempo uses the user's 100, not the 150 held earlier.
    EXPECT_EQ (tempo.bpmForBlock(), 100.0) << "the tempo held before the switch went off is gone";
    transport.bpm = 140.0;
    EXPECT_EQ (tempo.bpmForBlock(), 140.0);
    EXPECT_TRUE (tempo.isFollowingTransport());
}

TEST (TempoRange, ParsesOnlyPlainNumbersInsideTheRange)
{
    struct Case
    {
        const char* text;
        std::optional<double> expected;
    };
    // Only plain decimals, with optional surrounding spaces, parse; exponents, units and words do
    // not. Values round to a tenth, so 96.25 gives 96.3. 19.96 gives 20.0 and is accepted, while
    // 19.9 is refused.
    const Case cases[] = {
        { "96", 96.0 },      { " 128.5 ", 128.5 }, { "20", 20.0 },  { "999", 999.0 },
        { "19.9", {} },      { "1000", {} },       { "0", {} },     { "-120", {} },
        { "", {} },          { ".", {} },          { "12abc", {} }, { "1.2.3", {} },
        { "1e3", {} },       { "nan", {} },        { "inf", {} },   { "120 bpm", {} },
        // One precision everywhere: a tenth of a bpm.
        { "96.25", 96.3 },   { "128.44", 128.4 },  { "19.96", 20.0 }, { "999.04", 999.0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (TempoRange::parse (c.text), c.expected) << '"' << c.text << '"';

    EXPECT_EQ (TempoRange::refusal(), "Enter a tempo from 20 to 999 bpm.");
}

TEST (AppTempo, ReadsTheTempoFromTheCommandLine)
{
    struct Case
    {
        juce::StringArray arguments;
        std::optional<double> expected;
    };
    // The value may follow --bpm as the next argument or after "=", anywhere in the list. A
    // missing, non-numeric or out-of-range value, or a bare number, gives nothing.
    const Case cases[] = {
        { { "--bpm", "96" }, 96.0 },
        { { "--bpm=132.5" }, 132.5 },
        { { "--other", "--bpm", "20" }, 20.0 },
        { { "--bpm" }, {} },
        { { "--bpm", "5000" }, {} },
        { { "--bpm", "fast" }, {} },
        { { "96" }, {} },
        { {}, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (AppTempo::bpmFromCommandLine (c.arguments), c.expected) << c.arguments.joinIntoString (" ");
}

TEST (AppTempo, TheCommandLineWinsOverTheSavedTempoForThatRunOnly)
{
    struct Case
    {
        juce::StringArray arguments;
        const char* saved;
        double expected;
    };
    // A refused or absent --bpm leaves the saved tempo in force. An unreadable saved value, or
    // none, falls back to 120.
    const Case cases[] = {
        { { "--bpm", "140" }, "96", 140.0 },
        { { "--bpm=140" }, "96", 140.0 },
        { {}, "96", 96.0 },
        { { "--bpm", "5000" }, "96", 96.0 }, // refused: the saved tempo stands
        { {}, "fast", 120.0 },
        { {}, nullptr, 120.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" ") + " saved " + (c.saved != nullptr ? c.saved : "nothing"));
        juce::PropertySet settings;
        if (c.saved != nullptr)
            settings.setValue (AppTempo::settingsKey, c.saved);

        AppTempo tempo (c.arguments);
        tempo.useSettings (settings);

        EXPECT_EQ (tempo.getUserBpm(), c.expected);
        EXPECT_EQ (tempo.source.bpmForBlock(), c.expected);
        // The settings hold exactly what was saved before, so a tempo taken from --bpm is not
        // written back.
        EXPECT_EQ (settings.getValue (AppTempo::settingsKey), juce::String (c.saved)) << "--bpm is never saved";
    }
}

TEST (AppTempo, KeepsTheUserTempoAndTheJackSwitchInTheSettings)
{
    juce::PropertySet settings;
    {
        AppTempo tempo (juce::StringArray {});
        tempo.useSettings (settings);
        EXPECT_TRUE (tempo.followsJack()) << "on until switched off";

        // 96.44 is kept at tenth-of-a-bpm precision: it is stored as "96.4" and read back as 96.4.
        tempo.setUserBpm (96.44);
        tempo.setFollowJack (false);
    }

    // The values are in settings once this AppTempo is gone.
    EXPECT_EQ (settings.getValue (AppTempo::settingsKey), "96.4");
    EXPECT_FALSE (settings.getBoolValue (AppTempo::followJackKey, true));

    AppTempo next (juce::StringArray {});
    next.useSettings (settings);
    EXPECT_EQ (next.getUserBpm(), 96.4);
    EXPECT_FALSE (next.followsJack());
    // The saved switch also reaches the StandaloneTempo inside.
    EXPECT_FALSE (next.source.followsTransport());
}

TEST (AppTempo, AttachesTheTransportOnlyWhileTheDeviceIsJack)
{
    AppTempo tempo (juce::StringArray {});
    int connections = 0;
    // Counts connections and hands out a transport that already reports 150, so following shows as
    // soon as JACK is selected.
    tempo.connectTransport = [&connections]
    {
        ++connections;
        auto transport = std::make_unique<FakeTransport>();
        transport->bpm = 150.0;
        return std::unique_ptr<TransportTempo> (std::move (transport));
    };

    tempo.followDeviceType ("ALSA");
    EXPECT_FALSE (tempo.isOnJack());
    // On ALSA no transport is attached, so the default 120 is used.
    EXPECT_EQ (tempo.source.bpmForBlock(), 120.0);
    EXPECT_EQ (connections, 0);

    tempo.followDeviceType (AppTempo::jackDeviceType);
    EXPECT_TRUE (tempo.isOnJack());
    EXPECT_EQ (tempo.source.bpmForBlock(), 150.0);
    EXPECT_TRUE (tempo.isFollowingJack());

    tempo.followDeviceType ("ALSA");
    tempo.followDeviceType (AppTempo::jackDeviceType);
    // Leaving JACK and coming back reuses the first connection.
    EXPECT_EQ (connections, 1) << "one client for the app's life";

    tempo.followDeviceType ("ALSA");
    // Leaving JACK detaches the transport, so the tempo returns to 120.
    EXPECT_EQ (tempo.source.bpmForBlock(), 120.0);
    EXPECT_FALSE (tempo.isFollowingJack());
}

TEST (TapTempo, AveragesTheLastFourTaps)
{
    TapTempo tapper;
    EXPECT_FALSE (tapper.tap (10.0)) << "one tap is no tempo yet";
    // Two taps half a second apart give one interval of 0.5 s, and 60 / 0.5 = 120 bpm.
    EXPECT_DOUBLE_EQ (*tapper.tap (10.5), 120.0);
    // The tempo comes from the mean interval, here (0.5 + 0.6) / 2 = 0.55 s, about 109.1 bpm.
    EXPECT_DOUBLE_EQ (*tapper.tap (11.1), 60.0 / 0.55);
    EXPECT_DOUBLE_EQ (*tapper.tap (11.6), 60.0 / (1.6 / 3.0));

    // The fifth tap drops the first: taps 10.5, 11.1, 11.6, 12.0.
    EXPECT_DOUBLE_EQ (*tapper.tap (12.0), 60.0 / (1.5 / 3.0));
}

TEST (TapTempo, APauseOfTwoSecondsStartsANewCount)
{
    TapTempo tapper;
    tapper.tap (0.0);
    tapper.tap (0.25); // 240 bpm

    // 2.25 - 0.25 = 2.0 s, which already counts as a pause.
    EXPECT_FALSE (tapper.tap (2.25)) << "exactly two seconds later: a new first tap";
    // 2.85 - 2.25 = 0.6 s, which is 100 bpm.
    EXPECT_DOUBLE_EQ (*tapper.tap (2.85), 100.0) << "the old taps no longer count";

    // The 1.99 s interval stays in the count, so the mean is (4.84 - 2.25) / 2 = 1.295 s, about
    // 46.3 bpm.
    EXPECT_DOUBLE_EQ (*tapper.tap (4.84), 60.0 / ((4.84 - 2.25) / 2.0)) << "1.99 s is no pause";
}

TEST (TapTempo, RefusesTapsOutsideTheRangeAndClocksGoingBack)
{
    TapTempo tapper;
    tapper.tap (1.0);
    // The 0.05 s interval yields no tempo at all rather than 999.
    EXPECT_FALSE (tapper.tap (1.05)) << "1200 bpm is above 999";

    TapTempo backwards;
    backwards.tap (5.0);
    EXPECT_FALSE (backwards.tap (4.0)) << "a clock going back starts a new count";
    // 4.0 became the first tap, so 4.5 gives one interval of 0.5 s.
    EXPECT_DOUBLE_EQ (*backwards.tap (4.5), 120.0);
}

TEST (StandaloneProcessor, TakesItsTempoFromTheAppWhenThePlayHeadHasNone)
{
    // setTypeOfNextNewPlugin makes this processor a standalone one, which gives it an appTempo.
    // The type is reset right after so that later processors are not standalone.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    LumerantDelayAudioProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    ASSERT_NE (processor.appTempo, nullptr);

    EngineTest::TestPlayHead playHead; // like JUCE's standalone player: a position, no tempo
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;

    FakeTransport transport;
    processor.appTempo->source.attachTransport (&transport);

    struct Step
    {
        std::optional<double> transportBpm;
        juce::Optional<double> hostBpm;
        int expectedDelay; // "1/16" "x3" "Straight", the defaults
    };
    // Each expected delay is one sample under three sixteenths at 48000 Hz. At 120 bpm that is
    // 0.375 s × 48000 = 18000; likewise 24000 at 90 bpm, 14400 at 150 bpm and 22500 at 96 bpm.
    const Step steps[] = {
        { {}, {}, 17999 },   // the user's tempo, 120 until set
        { 90.0, {}, 23999 }, // JACK at 90 bpm
        { 150.0, {}, 14399 },
        { {}, {}, 14399 },   // the master has gone: held
        { {}, 96.0, 22499 }, // a play head with a tempo still wins
    };

    for (const auto& step : steps)
    {
        transport.bpm = step.transportBpm;
        playHead.bpm = step.hostBpm;
        buffer.clear();
        processor.processBlock (buffer, midi);
        EXPECT_EQ (processor.engine.delayInSamples, step.expectedDelay);
    }

    // The transport is a local that is destroyed before the processor, so it is detached first.
    processor.appTempo->source.attachTransport (nullptr);
}

TEST (StandaloneProcessor, PlugInFormatsHaveNoAppTempo)
{
    LumerantDelayAudioProcessor processor;
    // Without setTypeOfNextNewPlugin the wrapper type is not standalone, so no app tempo is
    // created.
    EXPECT_EQ (processor.appTempo, nullptr);
}
