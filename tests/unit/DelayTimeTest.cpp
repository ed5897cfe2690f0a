#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using EngineTest::Rig;

namespace
{
void setDelay (Rig& rig, int time, int multiplier, int type)
{
    rig.set ("delay_time", (float) time);
    rig.set ("delay_multiplier", (float) multiplier);
    rig.set ("delay_type", (float) type);
}

int delayAfterOneBlock (Rig& rig)
{
    rig.runSilence (64);
    return rig.processor.engine.delayInSamples;
}
} // namespace

TEST (DelayTime, WorkedValuesFollowTheSinglePrecisionNoteLength)
{
    struct Case
    {
        double bpm, rate;
        int time, multiplier, type;
        int expected;
    };
    const Case cases[] = {
        { 120.0, 48000.0, 0, 0, 0, 12000 }, // "1/8" "x1" "Straight"
        { 120.0, 48000.0, 1, 2, 0, 17999 }, // "1/16" "x3": (2/3) in float makes it one short of 18000
        { 120.0, 48000.0, 1, 2, 1, 26999 }, // "1/16" "x3" "Dotted"
        { 120.0, 44100.0, 0, 0, 2, 14699 }, // "1/8" "x1" "Triplet": 1.33333, not 4/3
        { 90.0, 44100.0, 4, 0, 0, 918 },    // "1/128" "x1" "Straight"
        { 120.0, 48000.0, 0, 3, 1, 71999 }, // "1/8" "x4" "Dotted": (1/4)/1.5 in float is a little long
        { 120.0, 48000.0, 4, 0, 0, 750 },
    };
    for (const auto& c : cases)
    {
        Rig rig (c.rate, 512, c.bpm);
        setDelay (rig, c.time, c.multiplier, c.type);
        EXPECT_EQ (delayAfterOneBlock (rig), c.expected) << c.bpm << " bpm " << c.rate << " Hz " << c.time << c.multiplier << c.type;
    }
}

TEST (DelayTime, TheEchoArrivesExactlyAfterTheDelay)
{
    Rig rig (48000.0, 512, 120.0);
    EngineTest::setPlainEcho (rig.processor);
    setDelay (rig, 1, 2, 0);
    const auto out = rig.run (EngineTest::impulse (20000, 3));
    EXPECT_EQ (EngineTest::nonZeroAt (out[0]), std::vector<int> { 3 + 17999 });
    EXPECT_EQ (EngineTest::nonZeroAt (out[1]), std::vector<int> { 3 + 17999 });
    EXPECT_EQ (out[0][3 + 17999], 1.0f);
}

TEST (DelayTime, MissingOrUnusableTempoMeans120Bpm)
{
    // "1/8" "x1" "Straight" at 48 kHz: 12000 samples at 120 bpm.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        bool playHead, position;
        juce::Optional<double> bpm;
    };
    const Case cases[] = {
        { "no play head", false, false, {} },  { "no position", true, false, {} },
        { "no tempo", true, true, {} },        { "zero", true, true, 0.0 },
        { "negative", true, true, -90.0 },     { "not a number", true, true, nan },
        { "minus infinity", true, true, -std::numeric_limits<double>::infinity() },
    };
    for (const auto& c : cases)
    {
        Rig rig (48000.0, 512);
        setDelay (rig, 0, 0, 0);
        rig.playHead.hasPosition = c.position;
        rig.playHead.bpm = c.bpm;
        if (! c.playHead)
            rig.processor.setPlayHead (nullptr);
        EXPECT_EQ (delayAfterOneBlock (rig), 12000) << c.what;
    }
}

TEST (DelayTime, KeepsTheLastTempoTheHostReported)
{
    Rig rig (48000.0, 512, 90.0);
    setDelay (rig, 0, 0, 0);
    EXPECT_EQ (delayAfterOneBlock (rig), 16000);

    // Blocks without a usable tempo keep 90 bpm rather than jumping to 120.
    rig.playHead.bpm = {};
    EXPECT_EQ (delayAfterOneBlock (rig), 16000);
    rig.playHead.hasPosition = false;
    EXPECT_EQ (delayAfterOneBlock (rig), 16000);
    rig.playHead.hasPosition = true;
    rig.playHead.bpm = 0.0;
    EXPECT_EQ (delayAfterOneBlock (rig), 16000);
    rig.playHead.bpm = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ (delayAfterOneBlock (rig), 16000);
    rig.processor.setPlayHead (nullptr);
    EXPECT_EQ (delayAfterOneBlock (rig), 16000);

    rig.processor.setPlayHead (&rig.playHead);
    rig.playHead.bpm = 60.0;
    EXPECT_EQ (delayAfterOneBlock (rig), 24000);
}

TEST (DelayTime, TempoChangeMovesTheReadPositionAtTheNextBlock)
{
    Rig rig (48000.0, 500, 120.0);
    EngineTest::setPlainEcho (rig.processor);
    setDelay (rig, 0, 0, 0);

    // Two impulses a block apart; the tempo halves between them, so the second echo comes
    // after twice the delay, without a crossfade.
    auto first = rig.run (EngineTest::impulse (500, 0));
    rig.playHead.bpm = 60.0;
    const auto out = rig.run (EngineTest::impulse (30000, 0));
    (void) first;
    // After the tempo change the delay is 24000: the first impulse (written 500 samples
    // earlier) is heard at 23500, the second at 24000.
    EXPECT_EQ (EngineTest::nonZeroAt (out[0]), (std::vector<int> { 23500, 24000 }));
}

TEST (DelayTime, LongestDelayIsTheLineLength)
{
    // At 192 kHz "1/8" "x4" "Dotted" exceeds the line below about 26.1 bpm.
    struct Case
    {
        double bpm;
        int expected;
    };
    const Case cases[] = {
        { 26.2, 1319083 }, // (30 / 26.2) / ((1 / 4) / 1.5) x 192000 = 1319083.93
        { 26.1, 1323000 }, // 1324137.9 samples: just past the line
        { 26.0, 1323000 },
        { 1.0, 1323000 },
        { 1.0e-12, 1323000 }, // would overflow an int if converted first
    };
    for (const auto& c : cases)
    {
        Rig rig (192000.0, 512, c.bpm);
        setDelay (rig, 0, 3, 1);
        EXPECT_EQ (delayAfterOneBlock (rig), c.expected) << c.bpm;
    }
}

TEST (DelayTime, ShortestDelayIsOneSample)
{
    // A huge tempo truncates the delay to zero samples; one sample is used, and the echo of
    // an impulse is then the next sample.
    Rig rig (48000.0, 64, 1.0e9);
    EngineTest::setPlainEcho (rig.processor);
    setDelay (rig, 4, 0, 0);
    rig.runSilence (64);
    EXPECT_EQ (rig.processor.engine.delayInSamples, 1);
    const auto out = rig.run (EngineTest::impulse (64, 10));
    EXPECT_EQ (EngineTest::nonZeroAt (out[0]), std::vector<int> { 11 });
}
