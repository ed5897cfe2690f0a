/*
 * Tests the LFO by setting its fields directly (waveform, phaseIncrement, phase) and stepping it
 * with advance(), then reading phase, value, target and step; one cycle spans 32768 phase units,
 * the length of each lookup table. Other tests go through a Rig so the processor's parameters
 * reach its pan and filter LFOs, checking how speed, sync, amount and shape turn into
 * phaseIncrement, depth and waveform. The tables are shared by every LFO and live only while one
 * holds them.
 */
#include "EngineTestSupport.h"

#include "dsp/LFO.h"

#include <gtest/gtest.h>

#include <cmath>

using EngineTest::Rig;
using qm::Legacy::LFO;

TEST (Lfo, TablesHoldTheFourShapes)
{
    const auto tables = LFO::LookUpTables::getSharedTables();
    const auto& sine = tables->forShape (1);
    const auto& triangle = tables->forShape (2);
    const auto& square = tables->forShape (3);
    const auto& ramp = tables->forShape (4);

    for (const auto* table : { &sine, &triangle, &square, &ramp })
        ASSERT_EQ (table->size(), 32768u);

    struct Entry
    {
        const std::vector<double>* table;
        int index;
        double value;
    };
    // Pinned values: the square is -1 for indices 0 to 16383 and +1 from 16384. The ramp climbs
    // 2/32768 per index, so entry 32767 is -1 + 2 x 32767/32768 = 0.99993896484375. The triangle
    // falls by 1/8192 per index from 0.
    const Entry entries[] = {
        { &triangle, 0, 0.0 },          { &triangle, 1, -1.0 / 8192.0 }, { &triangle, 8192, -1.0 },
        { &triangle, 8193, -1.0 },      { &triangle, 24577, 1.0 },       { &triangle, 24578, 1.0 },
        { &triangle, 32767, 3.0 / 8192.0 },
        { &square, 0, -1.0 },           { &square, 16383, -1.0 },        { &square, 16384, 1.0 },
        { &square, 32767, 1.0 },
        { &ramp, 0, -1.0 },             { &ramp, 16384, 0.0 },           { &ramp, 32767, 0.99993896484375 },
        { &sine, 0, 0.0 },
    };
    for (const auto& e : entries)
        EXPECT_EQ ((*e.table)[(size_t) e.index], e.value) << e.index;

    // The sine's angle is accumulated, not computed per index: entry k is the sine of k
    // additions of 2 pi / 32768.
    double angle = 0.0;
    // ASSERT_EQ is exact, so the angle must be summed in the same order as the table builder;
    // computing k x 2 pi / 32768 directly could differ in the last bits.
    for (int k = 0; k < 32768; ++k)
    {
        ASSERT_EQ (sine[(size_t) k], std::sin (angle)) << k;
        angle += 2.0 * 3.14159265358979323846 / 32768.0;
    }
    // Only near, not equal: after 8192 additions the summed angle is not exactly pi/2.
    EXPECT_NEAR (sine[8192], 1.0, 1.0e-12);
    EXPECT_NEAR (sine[24576], -1.0, 1.0e-12);
}

TEST (Lfo, TablesAreBuiltOnceAndFreedWithTheirLastUser)
{
    // A weak_ptr watches the tables without owning them, so it expires only once `first`, the
    // processor and both its LFOs have let go.
    std::weak_ptr<const LFO::LookUpTables> watch;
    {
        auto first = LFO::LookUpTables::getSharedTables();
        LumerantDelayAudioProcessor processor;
        EXPECT_EQ (processor.panLfo.lfo.tables, first);
        EXPECT_EQ (processor.filterLfo.lfo.tables, first);
        EXPECT_EQ (LFO::LookUpTables::getSharedTables(), first);
        watch = first;
    }
    EXPECT_TRUE (watch.expired());

    // A new user builds them anew, with the same content.
    LFO lfo;
    ASSERT_NE (lfo.tables, nullptr);
    EXPECT_EQ (lfo.tables->forShape (2)[8192], -1.0);
}

TEST (Lfo, PrepareSetsTheGlideAndRestartsThePhase)
{
    LFO lfo;
    // Before prepare the glide is one sample and the rate is 44100.
    EXPECT_EQ (lfo.glideSamples, 1.0);
    EXPECT_EQ (lfo.sampleRate, 44100.0);

    lfo.phase = 1234.0;
    lfo.value = 0.25;
    lfo.prepare (48000.0);
    // The glide is the rate over 400: 48000 gives 120 and 44100 gives 110.25. At 100 Hz that would
    // be 0.25, which rises to the one-sample floor.
    EXPECT_EQ (lfo.glideSamples, 120.0);
    EXPECT_EQ (lfo.phase, 0.0);
    EXPECT_EQ (lfo.value, 0.25); // the output carries on
    lfo.prepare (44100.0);
    EXPECT_EQ (lfo.glideSamples, 110.25);
    lfo.prepare (100.0);
    EXPECT_EQ (lfo.glideSamples, 1.0);

    // The processor hands its rate to both LFOs.
    Rig rig (96000.0, 64);
    // 96000 / 400 = 240, showing prepareToPlay reached the pan LFO.
    EXPECT_EQ (rig.processor.panLfo.lfo.glideSamples, 240.0);
    EXPECT_EQ (rig.processor.filterLfo.lfo.sampleRate, 96000.0);
}

TEST (Lfo, SquareEdgeBecomesARampOfTheGlideLength)
{
    LFO lfo;
    lfo.prepare (48000.0);
    lfo.waveform = 3;
    lfo.phaseIncrement = 1.0;

    // Settle on -1 during the first half, then cross the edge at phase 16384.
    for (int i = 0; i < 16383; ++i)
        lfo.advance();
    ASSERT_EQ (lfo.value, -1.0);

    // With a 120-sample glide the value moves 2/120 per sample, from -1 toward +1. After 119 steps
    // it is about 0.983; the 120th lands on 1.
    const double step = 2.0 / 120.0;
    for (int k = 1; k <= 119; ++k)
    {
        lfo.advance();
        ASSERT_NEAR (lfo.value, -1.0 + k * step, 1.0e-12) << k;
    }
    EXPECT_LT (lfo.value, 1.0);
    lfo.advance();
    EXPECT_NEAR (lfo.value, 1.0, 1.0e-12);
    lfo.advance();
    EXPECT_EQ (lfo.value, 1.0);
    for (int i = 0; i < 1000; ++i)
        lfo.advance();
    EXPECT_EQ (lfo.value, 1.0);
}

TEST (Lfo, RandomShapeDrawsOncePerCycle)
{
    LFO lfo;
    lfo.prepare (48000.0);
    lfo.waveform = 5;
    // An increment of 32.768 wraps the 32768-unit phase every 1000 samples.
    lfo.phaseIncrement = 32768.0 / 1000.0; // a 1000-sample cycle

    // Nothing before the end of the first cycle.
    for (int i = 0; i < 999; ++i)
        lfo.advance();
    EXPECT_EQ (lfo.value, 0.0);

    for (int cycle = 0; cycle < 5; ++cycle)
    {
        // Run up to the wrap: the cycle start draws a new target.
        while (true)
        {
            const double before = lfo.phase;
            lfo.advance();
            // A wrap shows as the phase falling below its previous value.
            if (lfo.phase < before)
                break;
        }
        const double target = lfo.target;
        EXPECT_GE (target, -1.0);
        EXPECT_LT (target, 1.0);
        // It glides there within 120 samples and then holds until the next cycle.
        for (int i = 0; i < 121; ++i)
            lfo.advance();
        // The glide may stop one step short of the target, so the tolerance is one step.
        EXPECT_NEAR (lfo.value, target, std::abs (lfo.step) + 1.0e-12);
        const double held = lfo.value;
        for (int i = 0; i < 700; ++i)
            lfo.advance();
        EXPECT_EQ (lfo.value, held);
        EXPECT_EQ (lfo.target, target);
    }
}

TEST (Lfo, SineAndTriangleStartInOppositeDirections)
{
    for (int shape : { 1, 2 })
    {
        LFO lfo;
        lfo.prepare (48000.0);
        lfo.waveform = shape;
        // At 2 Hz and 48 kHz, 2000 samples is a twelfth of a cycle. There the sine has risen,
        // while the triangle, whose table falls first, has gone negative.
        lfo.phaseIncrement = 32768.0 * 2.0 / 48000.0; // 2 Hz
        for (int i = 0; i < 2000; ++i)
            lfo.advance();
        if (shape == 1)
            EXPECT_GT (lfo.value, 0.1);
        else
            EXPECT_LT (lfo.value, -0.1);
    }
}

TEST (Lfo, FreeRunningSpeedZeroHoldsThePhase)
{
    Rig rig (48000.0, 512);
    rig.set ("pan_lfo_speed", 0.0f);
    rig.set ("pan_lfo_shape", 2.0f); // square: -1 at phase 0
    // Speed 0 while free running gives a zero increment, so the phase stays at 0, where the square
    // reads -1.
    rig.runSilence (2048);
    EXPECT_EQ (rig.processor.panLfo.lfo.phase, 0.0);
    EXPECT_EQ (rig.processor.panLfo.lfo.value, -1.0);
}

TEST (Lfo, SyncedRatesFollowTheTempoInSixteenths)
{
    struct Case
    {
        float speed;      // pan LFO, maxSpeed 20
        double bpm;
        double expectedHz;
    };
    // The middle of step j is speed (j + 0.5) / 95.25 x 20.
    auto speedOf = [] (int j) { return (static_cast<float> (j) + 0.5f) / 95.25f * 20.0f; };
    // At 120 bpm a sixteenth lasts 0.125 s, so one per cycle is 8 Hz, and 32 of them give 0.25 Hz.
    // Step 32 starts the triplet set at 1.5 times the rate, and step 64 starts the dotted set at
    // two thirds. At 90 bpm a sixteenth lasts 1/6 s, giving 6 Hz.
    const Case cases[] = {
        { 0.0f, 120.0, 8.0 },                         // a sixteenth per cycle
        { speedOf (1), 120.0, 4.0 },
        { speedOf (31), 120.0, 8.0 / 32.0 },          // two bars
        { speedOf (32), 120.0, 8.0 * 1.5 },           // jumps back: sixteenth-note triplet
        { speedOf (63), 120.0, 8.0 * 1.5 / 32.0 },
        { speedOf (64), 120.0, 8.0 * 0.6666666666666666 }, // dotted sixteenth
        { 20.0f, 120.0, 8.0 * 0.6666666666666666 / 32.0 }, // 12 beats per cycle
        { 0.0f, 90.0, 6.0 },
    };
    for (const auto& c : cases)
    {
        Rig rig (48000.0, 64, c.bpm);
        rig.set ("pan_lfo_sync", 1.0f);
        rig.set ("pan_lfo_speed", c.speed);
        rig.runSilence (64);
        const double increment = rig.processor.panLfo.lfo.phaseIncrement;
        // Increment x rate / 32768 turns phase units per sample into cycles per second.
        EXPECT_NEAR (increment * 48000.0 / 32768.0, c.expectedHz, 1.0e-12) << c.speed;
    }

    // At the top: one cycle per 12 beats of 0.5 s.
    Rig rig (48000.0, 64, 120.0);
    rig.set ("pan_lfo_sync", 1.0f);
    rig.set ("pan_lfo_speed", 20.0f);
    rig.runSilence (64);
    // Top speed: 8 x (2/3) / 32 = 1/6 Hz, a 6 s period, which is 12 beats of 0.5 s.
    EXPECT_NEAR (32768.0 / rig.processor.panLfo.lfo.phaseIncrement / 48000.0, 6.0, 1.0e-9);

    // Free running: the speed itself in Hz.
    rig.set ("pan_lfo_sync", 0.0f);
    rig.set ("pan_lfo_speed", 5.0f);
    rig.runSilence (64);
    EXPECT_EQ (rig.processor.panLfo.lfo.phaseIncrement, 5.0 * 32768.0 / 48000.0);
}

TEST (Lfo, DepthAndShapeComeFromTheParameters)
{
    Rig rig (48000.0, 64);
    rig.set ("pan_lfo_amount", -100.0f);
    rig.set ("filter_lfo_amount", 100.0f);
    rig.set ("pan_lfo_shape", 3.0f);
    rig.set ("filter_lfo_shape", 4.0f);
    rig.runSilence (64);
    EXPECT_EQ (rig.processor.panLfo.lfo.depth, -1.0);
    EXPECT_EQ (rig.processor.filterLfo.lfo.depth, 0.5); // the filter LFO moves half the range
    // The waveform is the shape parameter plus one, so shape 3 gives waveform 4 and shape 4 gives
    // waveform 5.
    EXPECT_EQ (rig.processor.panLfo.lfo.waveform, 4);
    EXPECT_EQ (rig.processor.filterLfo.lfo.waveform, 5);

    rig.set ("filter_lfo_amount", -37.0f);
    rig.runSilence (64);
    const float amount = rig.processor.filterLfo.amount->get();
    // The expectation is built from the stored parameter value, so the comparison can be exact:
    // -37 gives a depth of about -0.185.
    EXPECT_EQ (rig.processor.filterLfo.lfo.depth, amount * 0.5f / 100.0);
}
