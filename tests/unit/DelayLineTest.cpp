#include "EngineTestSupport.h"

#include <gtest/gtest.h>

using EngineTest::Rig;

namespace
{
constexpr int lineLength = 1323000;

// "1/8" "x1" "Straight" at 120 bpm and 48 kHz: 12000 samples.
void setEighth (Rig& rig)
{
    rig.set ("delay_time", 0.0f);
    rig.set ("delay_multiplier", 0.0f);
    rig.set ("delay_type", 0.0f);
}
} // namespace

TEST (DelayLine, EchoesCrossTheEndOfTheLineIntact)
{
    Rig rig (48000.0, 512, 120.0);
    EngineTest::setPlainEcho (rig.processor);
    setEighth (rig);
    rig.set ("feedback", 100.0f);

    // The first block is split by the end of the line: its first 100 samples go to the end,
    // the rest to the start. Feedback repeats must be read and written across it as well.
    rig.processor.engine.writePosition = lineLength - 100;
    auto input = EngineTest::impulse (40000, 50, 0.5f);
    input[300] = -0.25f;
    const auto out = rig.run (input);

    EXPECT_EQ (EngineTest::nonZeroAt (out[0]), (std::vector<int> { 12050, 12300, 24050, 24300, 36050, 36300 }));
    for (int repeat = 1; repeat <= 3; ++repeat)
    {
        EXPECT_EQ (out[0][(size_t) (12000 * repeat + 50)], 0.5f);
        EXPECT_EQ (out[1][(size_t) (12000 * repeat + 300)], -0.25f);
    }
    EXPECT_EQ (rig.processor.engine.writePosition, (lineLength - 100 + 40000) % lineLength);
}

TEST (DelayLine, ADelayShorterThanTheBlockHearsEveryRepeat)
{
    // "1/128" at 120 bpm, 48 kHz: 750 samples, in blocks of 4096. Repeats that fall into the
    // block that wrote them are heard as well, each at half the level of the one before.
    Rig rig (48000.0, 4096, 120.0);
    EngineTest::setPlainEcho (rig.processor);
    rig.set ("delay_time", 4.0f);
    rig.set ("delay_multiplier", 0.0f);
    rig.set ("feedback", 50.0f);

    const auto out = rig.run (EngineTest::impulse (3 * 4096, 0));

    std::vector<int> expected;
    for (int at = 750; at < 3 * 4096; at += 750)
        expected.push_back (at);
    ASSERT_EQ (EngineTest::nonZeroAt (out[0]), expected);
    float level = 1.0f;
    for (const int at : expected)
    {
        EXPECT_EQ (out[0][(size_t) at], level) << at;
        level *= 0.5f;
    }
}

TEST (DelayLine, MonoIsWrittenAtFullLevelAndStereoAsTheAverage)
{
    {
        Rig mono (48000.0, 512, 120.0, 1);
        EXPECT_EQ (mono.processor.getTotalNumInputChannels(), 1);
        EngineTest::setPlainEcho (mono.processor);
        setEighth (mono);
        const auto out = mono.run (EngineTest::impulse (12512, 7, 0.8f));
        ASSERT_EQ (out.size(), 1u);
        EXPECT_EQ (EngineTest::nonZeroAt (out[0]), std::vector<int> { 12007 });
        EXPECT_EQ (out[0][12007], 0.8f);
    }
    {
        // Identical sides: the same level as mono.
        Rig stereo (48000.0, 512, 120.0);
        EngineTest::setPlainEcho (stereo.processor);
        setEighth (stereo);
        const auto out = stereo.run (EngineTest::impulse (12512, 7, 0.8f));
        EXPECT_EQ (out[0][12007], 0.8f);
        EXPECT_EQ (out[1][12007], 0.8f);
    }
    {
        // One side only: half of it, on both outputs.
        Rig stereo (48000.0, 512, 120.0);
        EngineTest::setPlainEcho (stereo.processor);
        setEighth (stereo);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        buffer.clear();
        buffer.setSample (0, 7, 0.8f);
        buffer.setSample (1, 9, -0.3f);
        stereo.processor.processBlock (buffer, midi);
        const auto out = stereo.runSilence (12512);
        EXPECT_EQ (out[0][12007 - 512], 0.4f);
        EXPECT_EQ (out[1][12007 - 512], 0.4f);
        EXPECT_EQ (out[0][12009 - 512], -0.15f);
    }
}

TEST (DelayLine, PrepareToPlayKeepsTheLineAndThePosition)
{
    Rig rig (48000.0, 512, 120.0);
    EngineTest::setPlainEcho (rig.processor);
    setEighth (rig);

    rig.run (EngineTest::impulse (6144, 100));
    const int position = rig.processor.engine.writePosition;
    EXPECT_EQ (position, 6144);

    rig.processor.releaseResources();
    rig.processor.prepareToPlay (48000.0, 256);
    EXPECT_EQ (rig.processor.engine.writePosition, position);

    const auto out = rig.runSilence (8192, 256);
    EXPECT_EQ (EngineTest::nonZeroAt (out[0]), std::vector<int> { 12100 - 6144 });
}

TEST (DelayLine, ZeroLengthBlockLeavesEverythingAsItWas)
{
    Rig rig (48000.0, 512, 120.0);
    rig.set ("mix_amount", 30.0f);
    rig.set ("pan", 40.0f);
    rig.run (EngineTest::impulse (1000, 0));

    auto& engine = rig.processor.engine;
    const int position = engine.writePosition;
    const float mix = engine.lastMix, panValue = engine.lastPan, cutoffValue = engine.lastCutoff;
    const double panPhase = rig.processor.panLfo.lfo.phase, filterPhase = rig.processor.filterLfo.lfo.phase;
    const float s1 = engine.filter.s1;

    rig.set ("mix_amount", 80.0f);
    rig.playHead.bpm = 60.0;
    juce::AudioBuffer<float> empty (2, 0);
    juce::AudioBuffer<double> emptyDouble (2, 0);
    juce::MidiBuffer midi;
    rig.processor.processBlock (empty, midi);
    rig.processor.processBlock (emptyDouble, midi);

    EXPECT_EQ (engine.writePosition, position);
    EXPECT_EQ (engine.lastMix, mix);
    EXPECT_EQ (engine.lastPan, panValue);
    EXPECT_EQ (engine.lastCutoff, cutoffValue);
    EXPECT_EQ (engine.delayInSamples, 17999); // default "1/16" "x3", still at 120 bpm
    EXPECT_EQ (rig.processor.panLfo.lfo.phase, panPhase);
    EXPECT_EQ (rig.processor.filterLfo.lfo.phase, filterPhase);
    EXPECT_EQ (engine.filter.s1, s1);
}

TEST (DelayLine, HostBlockLongerThanAnnouncedIsProcessedInPieces)
{
    // Announced 256: the read buffers hold 512. A 3000-sample block is processed as pieces
    // of at most 512, exactly as if the host had sent blocks of 512; once the ramps have
    // settled, exactly as if it had sent the announced 256.
    auto configure = [] (Rig& rig) {
        rig.set ("delay_time", 4.0f); // 750 samples: shorter than the host block
        rig.set ("delay_multiplier", 0.0f);
        rig.set ("feedback", 70.0f);
        rig.set ("filter_type", 1.0f);
        rig.set ("cutoff", 60.0f);
        rig.set ("mix_amount", 60.0f);
    };
    juce::Random random (7);
    std::vector<float> input (6000);
    for (auto& s : input)
        s = random.nextFloat() * 2.0f - 1.0f;

    Rig longBlocks (48000.0, 256, 120.0);
    configure (longBlocks);
    const auto a = longBlocks.run (input, 3000);

    Rig announced (48000.0, 256, 120.0);
    configure (announced);
    // Same pieces: 512 x 5 + 440 per host block of 3000. The first piece also carries the
    // parameter ramps, which span a piece, not the host block.
    std::vector<std::vector<float>> b (2, std::vector<float> (input.size()));
    for (size_t hostStart = 0; hostStart < input.size(); hostStart += 3000)
        for (size_t start = 0; start < 3000; start += 512)
        {
            const size_t n = std::min<size_t> (512, 3000 - start);
            std::vector<float> piece (input.begin() + (long) (hostStart + start), input.begin() + (long) (hostStart + start + n));
            const auto out = announced.run (piece, (int) n);
            for (size_t c = 0; c < 2; ++c)
                std::copy (out[c].begin(), out[c].end(), b[c].begin() + (long) (hostStart + start));
        }

    EXPECT_EQ (a, b);
    for (float s : a[0])
        ASSERT_TRUE (std::isfinite (s));

    // The same sound again, now against blocks of the announced size: a piece that left out
    // a sample (passing it dry and never writing it into the line) shows here, where
    // comparing with blocks of the piece size would repeat the fault on both sides.
    EXPECT_EQ (longBlocks.run (input, 3000), announced.run (input, 256));
    EXPECT_EQ (longBlocks.processor.engine.writePosition, 2 * (int) input.size());
}

TEST (DelayLine, ProcessingBeforePrepareIsSafe)
{
    LumerantDelayAudioProcessor processor;
    juce::AudioBuffer<float> buffer (2, 1024);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    juce::AudioBuffer<float> longer (2, 5000);
    longer.clear();
    processor.processBlock (longer, midi);
    EXPECT_EQ (processor.engine.writePosition, 6024);
}
