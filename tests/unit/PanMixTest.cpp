#include "EngineTestSupport.h"

#include "dsp/PanGains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using EngineTest::Rig;

namespace
{
// A constant wet signal: a DC input with no feedback is, after the delay, a constant echo.
// "1/128" at 120 bpm, 48 kHz: 750 samples.
Rig& dcRig (Rig& rig)
{
    EngineTest::setPlainEcho (rig.processor);
    rig.set ("delay_time", 4.0f);
    rig.set ("delay_multiplier", 0.0f);
    return rig;
}
} // namespace

TEST (PanMix, BalanceLawAttenuatesOnlyTheFarSide)
{
    struct Case
    {
        float pan, left, right;
    };
    const Case cases[] = {
        { 0.0f, 0.5f, 0.5f },   { -100.0f, 0.5f, 0.0f }, { 100.0f, 0.0f, 0.5f },
        { 50.0f, 0.25f, 0.5f }, { -50.0f, 0.5f, 0.25f },
    };
    for (const auto& c : cases)
    {
        Rig rig (48000.0, 512, 120.0);
        dcRig (rig).set ("pan", c.pan);
        rig.runSilence (512); // the first block ramps from the centre
        const auto out = rig.run (std::vector<float> (2048, 0.5f));
        EXPECT_EQ (out[0][1500], c.left) << c.pan;
        EXPECT_EQ (out[1][1500], c.right) << c.pan;
    }
}

TEST (PanMix, SquarePanLfoAlternatesHardLeftAndRight)
{
    Rig rig (48000.0, 480, 120.0);
    dcRig (rig);
    rig.set ("pan_lfo_amount", 100.0f);
    rig.set ("pan_lfo_shape", 2.0f);
    rig.set ("pan_lfo_speed", 10.0f); // 4800-sample cycle: 2400 left, 2400 right
    const auto out = rig.run (std::vector<float> (24000, 0.5f));

    int hardLeft = 0, hardRight = 0, between = 0;
    for (size_t i = 1000; i < out[0].size(); ++i)
    {
        const float l = out[0][i], r = out[1][i];
        if (l == 0.5f && r == 0.0f)
            ++hardLeft;
        else if (l == 0.0f && r == 0.5f)
            ++hardRight;
        else
        {
            ++between;
            // While gliding the near side stays at unity.
            EXPECT_TRUE (l == 0.5f || r == 0.5f) << i;
        }
    }
    // Each of the ~9.6 edges is a 120-sample ramp (in two 60-sample halves).
    EXPECT_GT (hardLeft, 9000);
    EXPECT_GT (hardRight, 9000);
    EXPECT_LE (between, 10 * 121);
    EXPECT_GE (between, 9 * 119);
}

TEST (PanMix, PanLfoCannotPushPastFullRight)
{
    Rig rig (48000.0, 512, 120.0);
    dcRig (rig).set ("pan", 100.0f);
    rig.set ("pan_lfo_amount", 100.0f);
    rig.set ("pan_lfo_shape", 0.0f);
    rig.set ("pan_lfo_speed", 20.0f);
    const auto out = rig.run (std::vector<float> (24000, 0.5f));
    for (size_t i = 1000; i < out[0].size(); ++i)
    {
        ASSERT_EQ (out[1][i], 0.5f) << i; // the right side never drops
        ASSERT_GE (out[0][i], 0.0f) << i;
        ASSERT_LE (out[0][i], 0.5f) << i;
    }
}

TEST (PanMix, MixRampFadesToExactlyDryOnTheLastSample)
{
    Rig rig (48000.0, 512, 120.0);
    dcRig (rig);
    const std::vector<float> input (2048, 0.5f);
    rig.run (input); // wet is 0.5 from sample 750 on

    // 100 -> 0: the next block goes linearly from all wet to all dry.
    rig.set ("mix_amount", 0.0f);
    std::vector<float> dry (512);
    for (size_t i = 0; i < dry.size(); ++i)
        dry[i] = 0.25f + (float) i / 2048.0f;
    const auto out = rig.run (dry);

    const float step = (0.0f - 1.0f) / 512.0f;
    float m = 1.0f;
    for (int k = 1; k <= 512; ++k)
    {
        m = k < 512 ? m + step : 0.0f;
        const float expected = dry[(size_t) k - 1] * (1.0f - m) + (1.0f * m) * 0.5f;
        ASSERT_EQ (out[0][(size_t) k - 1], expected) << k;
        ASSERT_EQ (out[1][(size_t) k - 1], expected) << k;
    }
    EXPECT_EQ (out[0][511], dry[511]);

    // Settled at 0: output is the input, bit for bit.
    const auto settled = rig.run (dry);
    EXPECT_EQ (settled[0], dry);
    EXPECT_EQ (settled[1], dry);
}

TEST (PanMix, DrySignalStaysInItsChannel)
{
    Rig rig (48000.0, 512, 120.0);
    dcRig (rig).set ("mix_amount", 50.0f);
    rig.set ("pan", -100.0f);
    rig.runSilence (1024);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int i = 0; i < 512; ++i)
    {
        buffer.setSample (0, i, 0.0f);
        buffer.setSample (1, i, 0.8f);
    }
    rig.processor.processBlock (buffer, midi);
    // No wet yet (the echo is 750 samples away): the right input is halved, the left stays silent.
    EXPECT_EQ (buffer.getSample (0, 100), 0.0f);
    EXPECT_EQ (buffer.getSample (1, 100), 0.4f);
}

// The block form against the law written out per sample: every lane of the four-wide path
// and the tail, positions past both ends, the centre from either side and a NaN LFO output.
TEST (PanMix, BlockGainsFollowTheLawInEveryLane)
{
    struct Case
    {
        float mix, pan;
        double lfo;
        float dry, leftWet, rightWet;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        { 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },      { 1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 1.0f },
        { 1.0f, -0.5f, 0.0f, 0.0f, 1.0f, 0.5f },     { 0.5f, 0.25f, 0.5f, 0.5f, 0.125f, 0.5f },
        { 1.0f, 1.0f, 3.0f, 0.0f, 0.0f, 1.0f },      { 1.0f, -1.0f, -3.0f, 0.0f, 1.0f, 0.0f },
        { 0.25f, 1.0f, -0.5f, 0.75f, 0.125f, 0.25f }, { 1.0f, -0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
        { 0.0f, -0.75f, 0.0f, 1.0f, 0.0f, 0.0f },    { 1.0f, 0.5f, -5.0f, 0.0f, 1.0f, 0.5f },
        { 0.5f, 0.0f, 1.0e-300, 0.5f, 0.5f, 0.5f },
    };
    const int n = (int) std::size (cases);
    std::vector<float> mix, pan, dry ((size_t) n), leftWet ((size_t) n), rightWet ((size_t) n);
    std::vector<double> lfo;
    for (const auto& c : cases)
    {
        mix.push_back (c.mix);
        pan.push_back (c.pan);
        lfo.push_back (c.lfo);
    }
    // A NaN from the LFO passes the clamps as it would per sample: the gains turn NaN.
    mix.push_back (1.0f);
    pan.push_back (0.0f);
    lfo.push_back (nan);
    for (auto* v : { &dry, &leftWet, &rightWet })
        v->push_back (0.0f);

    for (int offset : { 0, 1, 3 }) // the same cases in other lanes
    {
        const int count = n + 1 - offset;
        PanGains::compute (mix.data() + offset, pan.data() + offset, lfo.data() + offset,
                           { dry.data(), leftWet.data(), rightWet.data() }, count);
        for (int i = 0; i < count - 1; ++i)
        {
            const auto& c = cases[i + offset];
            EXPECT_EQ (dry[(size_t) i], c.dry) << i + offset;
            EXPECT_EQ (leftWet[(size_t) i], c.leftWet) << i + offset;
            EXPECT_EQ (rightWet[(size_t) i], c.rightWet) << i + offset;
        }
        EXPECT_TRUE (std::isnan (leftWet[(size_t) count - 1]) && std::isnan (rightWet[(size_t) count - 1]));
    }
}
