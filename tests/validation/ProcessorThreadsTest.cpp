// The processor driven directly from two threads the way a host drives it: the audio
// thread in processBlock while the message thread moves parameters, takes the state and
// reads the limiter flag. Built and run under ThreadSanitizer, which reports any access to
// shared data that is not ordered between the two.

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
struct PlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        return info;
    }
};

template <typename SampleType>
void runWhileTheMessageThreadWorks (int blockSize)
{
    LumerantDelayAudioProcessor processor;
    PlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);
    const auto parameters = processor.getParameters();

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, badBlocks { 0 };

    std::thread audio ([&] {
        juce::Random random (1);
        juce::AudioBuffer<SampleType> buffer (2, blockSize);
        juce::MidiBuffer midi;

        while (running.load() || blocks.load() < 20)
        {
            // Sub-blocks of 32 samples with a change of a random parameter before each, as a
            // host splitting its buffer at automation points.
            for (int start = 0; start < blockSize; start += 32)
            {
                parameters[random.nextInt (parameters.size())]->setValue (0.45f * random.nextFloat());
                juce::AudioBuffer<SampleType> block (buffer.getArrayOfWritePointers(), 2, start, std::min (32, blockSize - start));

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < block.getNumSamples(); ++i)
                        block.setSample (channel, i, (SampleType) (random.nextFloat() - 0.5f));

                processor.processBlock (block, midi);

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < block.getNumSamples(); ++i)
                        if (! std::isfinite (block.getSample (channel, i)))
                            ++badBlocks;
            }

            ++blocks;
        }
    });

    juce::Random random (2);

    for (int i = 0; i < 200; ++i)
    {
        parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());

        if (i % 10 == 0)
        {
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            EXPECT_GT (state.getSize(), 0u);
        }

        processor.limiterActive.exchange (false);
        std::this_thread::sleep_for (std::chrono::microseconds (300));
    }

    running = false;
    audio.join();
    processor.setPlayHead (nullptr);
    EXPECT_EQ (badBlocks.load(), 0) << "of " << blocks.load() << " blocks";
}

TEST (ProcessorThreads, ParametersAndStateOnTheMessageThreadWhileProcessingFloat)
{
    runWhileTheMessageThreadWorks<float> (256);
}

TEST (ProcessorThreads, ParametersAndStateOnTheMessageThreadWhileProcessingDouble)
{
    runWhileTheMessageThreadWorks<double> (256);
}
} // namespace
