// The host's buffer size is a latency setting, never a sound setting: with steady settings
// the output is the same to the bit whether the host sends one sample at a time or 8192,
// for delays from one sample to longer than the block.

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using EngineTest::Rig;

namespace
{
struct Delay
{
    double sampleRate, bpm;
    float time, multiplier, type; // choice indices
    int expectedSamples;
};

// From a single sample to longer than the largest block, across rates and tempos.
const Delay delays[] {
    { 48000.0, 100000.0, 4, 0, 0, 1 },     // 1/128 x1 at an absurd tempo: one sample
    { 48000.0, 999.0, 4, 0, 0, 90 },       // 1/128 x1
    { 48000.0, 120.0, 4, 0, 0, 750 },      // 1/128 x1
    { 22050.0, 180.0, 0, 0, 0, 3675 },     // 1/8 x1
    { 44100.0, 133.0, 3, 2, 1, 5595 },     // 1/64 x3 dotted
    { 96000.0, 150.0, 2, 1, 2, 12799 },    // 1/32 x2 triplet
    { 48000.0, 100.0, 1, 3, 0, 28800 },    // 1/16 x4
};

const int blocks[] { 7, 64, 512, 1000, 4096, 8192 };

/** The settings around the delay; mix, pan and cutoff start at their targets, so that no
    first-block ramp (which is per host block by design) shows. */
struct Sound
{
    const char* name;
    void (*apply) (Rig&);
};

const Sound sounds[] {
    { "plain feedback", [] (Rig& rig) {
         rig.set ("feedback", 80.0f);
         rig.set ("filter_type", 0.0f);
     } },
    { "filter and its LFO in the loop, limiter at 200 %", [] (Rig& rig) {
         rig.set ("feedback", 200.0f);
         rig.set ("feedback_limiter", 1.0f);
         rig.set ("filter_type", 2.0f); // band pass
         rig.set ("filter_position", 0.0f);
         rig.set ("resonance", 6.0f);
         rig.set ("filter_lfo_amount", 60.0f);
         rig.set ("filter_lfo_speed", 30.0f);
     } },
    { "filter on the output", [] (Rig& rig) {
         rig.set ("feedback", 90.0f);
         rig.set ("filter_type", 1.0f); // low pass
         rig.set ("filter_position", 1.0f);
         rig.set ("filter_lfo_amount", -70.0f);
     } },
};

template <typename SampleType>
std::vector<std::vector<SampleType>> render (const Delay& delay, const Sound& sound, int block)
{
    Rig rig (delay.sampleRate, block, delay.bpm);
    rig.set ("delay_time", delay.time);
    rig.set ("delay_multiplier", delay.multiplier);
    rig.set ("delay_type", delay.type);
    rig.set ("mix_amount", 100.0f);
    rig.set ("pan", 0.0f);
    rig.set ("cutoff", 100.0f);
    rig.set ("pan_lfo_amount", 50.0f);
    sound.apply (rig);

    // A burst of noise, then silence for three delays and more.
    juce::Random random (11);
    std::vector<SampleType> input ((size_t) std::max (20000, 3 * delay.expectedSamples + 1000));
    for (size_t i = 0; i < 200; ++i)
        input[i] = static_cast<SampleType> (random.nextFloat() - 0.5f);

    auto out = rig.template run<SampleType> (input, block);
    EXPECT_EQ (rig.processor.engine.delayInSamples, delay.expectedSamples);
    return out;
}

template <typename SampleType>
std::string firstDifference (const std::vector<std::vector<SampleType>>& a, const std::vector<std::vector<SampleType>>& b)
{
    for (size_t c = 0; c < a.size(); ++c)
        for (size_t i = 0; i < a[c].size(); ++i)
            if (a[c][i] != b[c][i])
                return "channel " + std::to_string (c) + " sample " + std::to_string (i) + ": " + std::to_string (a[c][i])
                       + " against " + std::to_string (b[c][i]) + " with one-sample blocks";
    return "none";
}

template <typename SampleType>
void checkEveryBlockSoundsLikeOneSampleBlocks()
{
    for (const auto& sound : sounds)
        for (const auto& delay : delays)
        {
            const auto reference = render<SampleType> (delay, sound, 1);
            for (const int block : blocks)
            {
                const auto out = render<SampleType> (delay, sound, block);
                EXPECT_TRUE (out == reference) << sound.name << ", delay " << delay.expectedSamples << ", blocks of "
                                               << block << ": first difference at " << firstDifference (out, reference);
            }
        }
}
} // namespace

TEST (HostBlockSize, EveryBlockSizeSoundsLikeOneSampleBlocks)
{
    checkEveryBlockSoundsLikeOneSampleBlocks<float>();
}

TEST (HostBlockSize, EveryBlockSizeSoundsLikeOneSampleBlocksInDoublePrecision)
{
    checkEveryBlockSoundsLikeOneSampleBlocks<double>();
}
