// Sample rates and block sizes a host may use, in any order, with the plug-in busy:
// every output sample is finite and none is subnormal.

#include "ValidationSupport.h"

#include <limits>

namespace
{
using namespace validation;

const double sampleRates[] = { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
const int blockSizes[] = { 1, 17, 64, 512, 4096, 8192 };

// Long feedback, a resonant filter inside the loop and both LFOs moving: the settings under
// which a state error would grow.
void makeBusy (HostedPlugin& plugin)
{
    plugin.setParameterNormalised ("Feedback Amount", 0.49f);
    plugin.setParameterNormalised ("Filter Resonance", 1.0f);
    choose (plugin, "Filter Type", 2);
    choose (plugin, "Filter Position", 0);
    plugin.setParameterNormalised ("Filter LFO Speed", 0.2f);
    plugin.setParameterNormalised ("Pan LFO Speed", 0.5f);
    choose (plugin, "Delay Time", 4);
}

/** About `seconds` of noise followed by as much silence (the decaying tail is where
    subnormals appear), in blocks of `blockSize`. */
void render (HostedPlugin& plugin, double sampleRate, int blockSize, double seconds, juce::Random& random,
             const std::string& context)
{
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    const int blocks = std::max (2, (int) (seconds * sampleRate) / blockSize);

    for (int i = 0; i < 2 * blocks; ++i)
    {
        if (i < blocks)
            fillNoise (block, random);
        else
            block.clear();

        processBlock (plugin, block, midi);
        int channel = 0;
        const int bad = firstBadSample (block, channel);
        ASSERT_EQ (bad, -1) << context << ", block " << i << ", channel " << channel << ": "
                            << block.getSample (channel, bad);
    }
}

class Processing : public ::testing::TestWithParam<BuiltPlugin>
{
};

// One instance re-prepared at every rate and block size, with and without releaseResources
// in between, as hosts do when the user changes the audio settings.
TEST_P (Processing, EveryRateAndBlockSizeGivesFiniteNormalOutput)
{
    auto plugin = load (GetParam(), 44100.0, 512);
    ASSERT_NE (plugin, nullptr);
    makeBusy (*plugin);
    juce::Random random (3);
    bool release = false;

    for (const double rate : sampleRates)
    {
        for (const int size : blockSizes)
        {
            const auto context = std::to_string ((int) rate) + " Hz, blocks of " + std::to_string (size);

            if (release)
                plugin->instance().releaseResources();

            release = ! release;
            // prepareToPlay alone, as hosts call it: JUCE's VST3 host skips re-preparing a
            // running plug-in whose rate and block size it already holds, so setting those
            // first would leave the plug-in prepared for smaller blocks than it then gets.
            plugin->playHead().setSampleRate (rate);
            plugin->instance().prepareToPlay (rate, size);
            // Single-sample blocks are slow through a host; a shorter stretch shows the same.
            render (*plugin, rate, size, size == 1 ? 0.02 : 0.1, random, context);
        }
    }
}

// Blocks of random length up to the prepared maximum, empty ones included, the way hosts
// split their buffers around loop points and automation.
TEST_P (Processing, RandomBlockLengthsIncludingEmptyOnes)
{
    juce::Random random (4);

    for (const double rate : { 44100.0, 96000.0 })
    {
        auto plugin = load (GetParam(), rate, 4096);
        ASSERT_NE (plugin, nullptr);
        makeBusy (*plugin);
        juce::AudioBuffer<float> storage (2, 4096);
        juce::MidiBuffer midi;

        for (int i = 0; i < 400; ++i)
        {
            const int length = random.nextInt (8) == 0 ? 0 : random.nextInt (4097);
            juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), 2, 0, length);
            fillNoise (block, random);
            processBlock (*plugin, block, midi);
            EXPECT_CLEAN_AUDIO (block, rate << " Hz, block " << i << " of " << length);
        }
    }
}

// A burst of NaN, infinities and huge values through the loaded plug-in: once the input is
// finite again, the output is finite again within one delay time (17999 samples for the
// default 1/16 x3 at 120 bpm and 48 kHz), with feedback, the filter in the loop and the
// buffer lock all holding state.
TEST_P (Processing, NonFiniteBurstClearsWithinOneDelayTime)
{
    const float poisons[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max() };

    for (const bool lock : { false, true })
    {
        SCOPED_TRACE (lock ? "buffer lock on" : "buffer lock off");
        auto plugin = load (GetParam(), 48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        plugin->setParameterNormalised ("Feedback Amount", 0.45f);
        choose (*plugin, "Filter Type", 1);
        choose (*plugin, "Filter Position", 0);
        plugin->setParameterNormalised ("Filter Resonance", 1.0f);

        juce::Random random (5);
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> block (2, 512);

        for (int i = 0; i < 40; ++i)
        {
            fillNoise (block, random);

            if (i == 20)
                for (int s = 100; s < 300; ++s)
                    for (int channel = 0; channel < 2; ++channel)
                        block.setSample (channel, s, poisons[(s + channel) % 4]);

            if (lock && i == 30)
                choose (*plugin, "Feedback Buffer Lock", 7);

            processBlock (*plugin, block, midi);
        }

        // Finite input since sample 300 of block 20: 19 blocks (9428 samples) so far.
        // 17999 - 9428 = 8571 more samples reach one delay time; the block holding that
        // sample may still carry the poison, so checking starts after it.
        int sinceFinite = 19 * 512 - 300;

        while (sinceFinite < 17999)
        {
            fillNoise (block, random);
            processBlock (*plugin, block, midi);
            sinceFinite += 512;
        }

        for (int i = 0; i < 200; ++i)
        {
            fillNoise (block, random);
            processBlock (*plugin, block, midi);
            int channel = 0;
            const int bad = firstBadSample (block, channel);
            ASSERT_EQ (bad, -1) << "sample " << sinceFinite + bad << " after the burst, channel " << channel << ": "
                                << block.getSample (channel, bad);
            sinceFinite += 512;
        }

        // Still an echo, not silence (a loop locked while the line held the burst may
        // rightly hold silence).
        if (! lock)
        {
            EXPECT_GT (block.getRMSLevel (0, 0, 512), 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, Processing, everyBuiltPlugin(), builtPluginName);
} // namespace
