/*
 * Tests the processor's fixed answers to a host, and its engine's state after construction and
 * after prepareToPlay, using the Rig helper. Layout support is checked case by case. A float run
 * is compared with a double run of the same input and settings. This shows that the two sample
 * paths compute the same signal and leave the shared state in the same place.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

using EngineTest::Rig;

TEST (Processor, AcceptsOnlyEqualInputAndOutputLayouts)
{
    LumerantDelayAudioProcessor processor;
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    // Equal input and output sets are accepted, including both disabled. Any mismatch, even
    // disabled against stereo, is refused.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },  { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::mono(), false },   { Set::mono(), Set::stereo(), false },
        { Set::disabled(), Set::stereo(), false }, { Set::disabled(), Set::disabled(), true },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
    // With no layout applied, the processor keeps two channels each way.
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

TEST (Processor, AnswersTheHostsFixedQuestions)
{
    LumerantDelayAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "lumerantDelay");
    EXPECT_TRUE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getTailLengthSeconds(), 60.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_TRUE (processor.getProgramName (0).isEmpty());
    EXPECT_FALSE (processor.limiterActive.load());
    EXPECT_EQ (processor.engine.writePosition, 0);
    EXPECT_EQ (processor.engine.currentSampleRate, 44100.0);
    // 1323000 samples is 30 s at 44100 Hz, the rate the engine starts with before any prepare.
    EXPECT_EQ (processor.engine.delayBuffer.getNumSamples(), 1323000);
    EXPECT_EQ (processor.engine.lockBuffer.getNumSamples(), 1323000);
    EXPECT_EQ (processor.engine.delayBufferDouble.getNumSamples(), 0); // until double precision is prepared
    EXPECT_EQ (processor.engine.lastMix, 1.0f);
    EXPECT_EQ (processor.engine.lastPan, 0.0f);
    EXPECT_EQ (processor.engine.lastCutoff, 1.0f);
    EXPECT_TRUE (processor.engine.lockCaptureArmed);
}

TEST (Processor, PrepareSizesTheReadBuffersToTwiceTheBlock)
{
    // The Rig prepares the processor, so 300-sample blocks give 600-sample read buffers. Preparing
    // again with 64-sample blocks gives 128, and the filter follows the new rate.
    Rig rig (44100.0, 300);
    EXPECT_EQ (rig.processor.engine.readBuffer.getNumSamples(), 600);
    EXPECT_EQ (rig.processor.engine.readBufferDouble.getNumSamples(), 600);
    EXPECT_EQ (rig.processor.engine.currentSampleRate, 44100.0);
    rig.processor.prepareToPlay (96000.0, 64);
    EXPECT_EQ (rig.processor.engine.readBuffer.getNumSamples(), 128);
    EXPECT_EQ (rig.processor.engine.filter.sampleRate, 96000.0f);
}

TEST (Processor, FloatAndDoublePathsAgree)
{
    // Everything engaged except the random shape (each processor seeds its own generator).
    auto configure = [] (Rig& rig) {
        rig.set ("delay_time", 3.0f);
        rig.set ("delay_multiplier", 3.0f);
        rig.set ("feedback", 85.0f);
        rig.set ("feedback_limiter", 1.0f);
        rig.set ("filter_type", 2.0f);
        rig.set ("filter_position", 0.0f);
        rig.set ("cutoff", 70.0f);
        rig.set ("resonance", 3.0f);
        rig.set ("filter_lfo_shape", 0.0f);
        rig.set ("filter_lfo_speed", 7.0f);
        rig.set ("pan_lfo_shape", 2.0f);
        rig.set ("pan_lfo_sync", 1.0f);
        rig.set ("pan", 30.0f);
        rig.set ("mix_amount", 70.0f);
    };

    // A fixed seed gives both rigs the same noise, between -0.8 and 0.8.
    juce::Random random (11);
    std::vector<float> input (24000);
    for (auto& s : input)
        s = (random.nextFloat() - 0.5f) * 1.6f;
    std::vector<double> inputDouble (input.begin(), input.end());

    Rig single (48000.0, 512);
    configure (single);
    Rig twin (48000.0, 512);
    configure (twin);

    const auto a = single.run (input);
    const auto b = twin.run (inputDouble);

    // worst is the largest per-sample gap between the float and double outputs over both channels.
    // peak guards against both paths agreeing only because the output is near silent.
    double worst = 0.0, peak = 0.0;
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < input.size(); ++i)
        {
            worst = std::max (worst, std::abs ((double) a[c][i] - b[c][i]));
            peak = std::max (peak, std::abs (b[c][i]));
        }
    EXPECT_GT (peak, 0.1);
    EXPECT_LT (worst, 1.0e-4);

    // Shared state ended in the same place.
    EXPECT_EQ (single.processor.engine.writePosition, twin.processor.engine.writePosition);
    // Exact equality: the pan LFO phase must advance identically in both paths, not just closely.
    EXPECT_EQ (single.processor.panLfo.lfo.phase, twin.processor.panLfo.lfo.phase);
}
