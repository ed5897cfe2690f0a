// Only the precision a host uses holds the long lines. A switch prepared by the host moves
// the line over with its echoes; a block in the other precision without a prepare is
// converted, so it sounds as the prepared precision would and allocates nothing.

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
constexpr int lineLength = DelayEngine::maxDelaySamples;

void expectLinesIn (const DelayEngine& engine, bool doublePrecision)
{
    EXPECT_EQ (engine.delayBuffer.getNumSamples(), doublePrecision ? 0 : lineLength);
    EXPECT_EQ (engine.lockBuffer.getNumSamples(), doublePrecision ? 0 : lineLength);
    EXPECT_EQ (engine.delayBufferDouble.getNumSamples(), doublePrecision ? lineLength : 0);
    EXPECT_EQ (engine.lockBufferDouble.getNumSamples(), doublePrecision ? lineLength : 0);
    EXPECT_EQ (engine.linesAreDouble(), doublePrecision);
}

void prepareIn (Rig& rig, bool doublePrecision)
{
    rig.processor.setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                          : juce::AudioProcessor::singlePrecision);
    rig.processor.prepareToPlay (48000.0, rig.blockSize);
}
} // namespace

TEST (LineMemory, OnlyThePreparedPrecisionHoldsLines)
{
    Rig rig; // prepared in single precision
    expectLinesIn (rig.processor.engine, false);

    prepareIn (rig, true);
    expectLinesIn (rig.processor.engine, true);

    prepareIn (rig, true); // preparing again keeps the lines
    expectLinesIn (rig.processor.engine, true);

    prepareIn (rig, false);
    expectLinesIn (rig.processor.engine, false);
}

TEST (LineMemory, EchoesCarryOverAPreparedPrecisionSwitch)
{
    // Default delay at 120 bpm, 48 kHz: 17999 samples. The impulse goes in as float, the
    // host then switches to double, and the echo still arrives on time at full level.
    for (const bool toDouble : { true, false })
    {
        Rig rig;
        setPlainEcho (rig.processor);
        if (! toDouble)
            prepareIn (rig, true);

        std::vector<double> heard;
        if (toDouble)
        {
            rig.run<float> (impulse<float> (512, 100, 0.5f));
            prepareIn (rig, true);
            heard = rig.run<double> (std::vector<double> (18000 + 512, 0.0))[0];
        }
        else
        {
            rig.run<double> (impulse<double> (512, 100, 0.5));
            prepareIn (rig, false);
            const auto out = rig.run<float> (std::vector<float> (18000 + 512, 0.0f))[0];
            heard.assign (out.begin(), out.end());
        }

        EXPECT_EQ (nonZeroAt (heard), std::vector<int> { 100 + 17999 - 512 }) << (toDouble ? "to double" : "to float");
        EXPECT_EQ (heard[100 + 17999 - 512], 0.5);
    }
}

TEST (LineMemory, ABlockInTheUnpreparedPrecisionSoundsAsThePreparedOne)
{
    // Every feature on, so the whole engine runs through the conversion.
    auto configure = [] (Rig& rig) {
        rig.set ("feedback", 85.0f);
        rig.set ("feedback_limiter", 1.0f);
        rig.set ("filter_type", 2.0f);
        rig.set ("resonance", 3.0f);
        rig.set ("filter_lfo_speed", 7.0f);
        rig.set ("pan_lfo_shape", 2.0f);
        rig.set ("pan", 30.0f);
        rig.set ("mix_amount", 70.0f);
    };

    juce::Random random (3);
    std::vector<float> input (47 * 512); // whole blocks
    for (auto& s : input)
        s = (random.nextFloat() - 0.5f) * 1.6f;

    Rig single;
    configure (single);
    const auto expected = single.run (input);

    // A host that hands double blocks to a processor prepared for float.
    Rig switched;
    configure (switched);
    juce::AudioBuffer<double> buffer (2, switched.blockSize);
    juce::MidiBuffer midi;
    for (size_t start = 0; start < input.size(); start += (size_t) switched.blockSize)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < switched.blockSize; ++i)
                buffer.setSample (c, i, input[start + (size_t) i]);
        switched.processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < switched.blockSize; ++i)
                ASSERT_EQ (buffer.getSample (c, i), (double) expected[(size_t) c][start + (size_t) i])
                    << "channel " << c << " sample " << start + (size_t) i;
    }
    expectLinesIn (switched.processor.engine, false);
}
