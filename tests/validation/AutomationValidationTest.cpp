// Parameter changes while the plug-in processes: sample-accurate automation split into
// short blocks, and a message thread that moves parameters and saves the state while the
// audio thread runs (run under ThreadSanitizer in its own build tree).

#include "ValidationSupport.h"

#include <atomic>
#include <thread>

namespace
{
using namespace validation;

class Automation : public ::testing::TestWithParam<BuiltPlugin>
{
};

// Hosts that split their buffers at automation points hand over blocks of 32 samples
// with a parameter change before each.
TEST_P (Automation, RandomChangesEveryThirtyTwoSamples)
{
    auto plugin = load (GetParam(), 48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    const auto parameters = plugin->pluginParameters();
    juce::Random random (6);
    juce::AudioBuffer<float> block (2, 32);
    juce::MidiBuffer midi;

    for (int i = 0; i < 48000 / 32; ++i)
    {
        for (int changes = random.nextInt (3); changes > 0; --changes)
        {
            auto* parameter = parameters[random.nextInt (parameters.size())];
            // Full feedback without the limiter may legitimately run away; keep it in range.
            const bool isFeedback = parameter->getName (64) == "Feedback Amount";
            parameter->setValueNotifyingHost (isFeedback ? 0.45f * random.nextFloat() : random.nextFloat());
        }

        fillNoise (block, random);
        processBlock (*plugin, block, midi);
        EXPECT_CLEAN_AUDIO (block, "block " << i);
    }
}

// A host's message thread (this one) sets parameters and takes the state while its audio
// thread processes.
TEST_P (Automation, MessageThreadChangesAndSavesWhileTheAudioThreadProcesses)
{
    auto plugin = load (GetParam(), 48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    const auto parameters = plugin->pluginParameters();
    std::atomic<bool> running { true };
    std::atomic<int> badBlocks { 0 }, blocks { 0 };

    std::thread audio ([&] {
        juce::Random random (7);
        juce::AudioBuffer<float> block (2, 256);
        juce::MidiBuffer midi;

        while (running.load() || blocks.load() < 50)
        {
            fillNoise (block, random);
            processBlock (*plugin, block, midi);
            int channel = 0;

            if (firstBadSample (block, channel) >= 0)
                ++badBlocks;

            ++blocks;
        }
    });

    juce::Random random (8);
    juce::MemoryBlock state;

    for (int i = 0; i < 300; ++i)
    {
        auto* parameter = parameters[random.nextInt (parameters.size())];
        const bool isFeedback = parameter->getName (64) == "Feedback Amount";
        parameter->setValueNotifyingHost (isFeedback ? 0.45f * random.nextFloat() : random.nextFloat());

        if (i % 10 == 0)
        {
            state.reset();
            plugin->instance().getStateInformation (state);
            EXPECT_GT (state.getSize(), 0u);
        }

        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    running = false;
    audio.join();
    EXPECT_EQ (badBlocks.load(), 0) << "of " << blocks.load() << " blocks";
}

INSTANTIATE_TEST_SUITE_P (Formats, Automation, everyBuiltPlugin(), builtPluginName);
} // namespace
