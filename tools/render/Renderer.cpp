/*
 * Plays audio through the delay processor the way a host would and hands each processed block to a
 * sink. render() first sets the bus layout, play head, precision and rate, then reads the input
 * block by block through a BlockProcessor, then feeds silent blocks for the tail, which a
 * TailDetector may end early. Both loops share one float buffer sized to the block size. Every
 * exit goes through a helper that releases the processor and clears its play head. TailDetector's
 * quiet count carries across calls, so one detector serves the whole tail.
 */
#include "Renderer.h"

#include "FixedTempoPlayHead.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace Render
{
// Counts consecutive samples that are quiet on every channel, carrying the count across blocks.
// Example: with a 480-sample delay and 400 quiet samples at the end of the previous block, sample
// index 79 of this block brings the run to 480, so feed returns 80 and every later call returns 0.
int TailDetector::feed (const float* const* channels, int numChannels, int numSamples, int delayInSamples)
{
    if (finished)
        return 0;

    for (int i = 0; i < numSamples; ++i)
    {
        bool quiet = true;
        for (int channel = 0; channel < numChannels; ++channel)
            quiet = quiet && std::abs (static_cast<double> (channels[channel][i])) < tailSilenceThreshold;

        quietRun = quiet ? quietRun + 1 : 0;
        // A delay of zero still needs one quiet sample, so the tail can only end on a quiet
        // sample.
        if (quietRun >= std::max (1, delayInSamples))
        {
            finished = true;
            return i + 1;
        }
    }
    return numSamples;
}

namespace
{
bool setChannelLayout (LumerantDelayAudioProcessor& processor, int numChannels)
{
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return processor.setBusesLayout (layout);
}

// Runs one block through the processor in the chosen precision. The float buffer holds the
// input on entry and the output on return.
class BlockProcessor
{
public:
    BlockProcessor (LumerantDelayAudioProcessor& p, int numChannels, int blockSize, bool useDouble)
        : processor (p), doublePrecision (useDouble)
    {
        if (doublePrecision)
            doubleBuffer.setSize (numChannels, blockSize);
    }

    void process (juce::AudioBuffer<float>& block)
    {
        const int numSamples = block.getNumSamples();
        if (! doublePrecision)
        {
            processor.processBlock (block, midi);
            return;
        }

        // Wraps the first numSamples of the preallocated double buffer, so a short last block is
        // processed at its own length without allocating; numSamples must not exceed the block
        // size given to the constructor.
        juce::AudioBuffer<double> view (doubleBuffer.getArrayOfWritePointers(), doubleBuffer.getNumChannels(), numSamples);
        for (int channel = 0; channel < block.getNumChannels(); ++channel)
        {
            auto* destination = view.getWritePointer (channel);
            const auto* source = block.getReadPointer (channel);
            for (int i = 0; i < numSamples; ++i)
                destination[i] = static_cast<double> (source[i]);
        }

        processor.processBlock (view, midi);

        for (int channel = 0; channel < block.getNumChannels(); ++channel)
        {
            auto* destination = block.getWritePointer (channel);
            const auto* source = view.getReadPointer (channel);
            for (int i = 0; i < numSamples; ++i)
                destination[i] = static_cast<float> (source[i]);
        }
    }

private:
    LumerantDelayAudioProcessor& processor;
    bool doublePrecision;
    juce::AudioBuffer<double> doubleBuffer;
    juce::MidiBuffer midi;
};
} // namespace

RenderResult render (LumerantDelayAudioProcessor& processor, AudioInput& input, const RenderSettings& settings,
                     const OutputSink& output, const std::function<void (const RenderProgress&)>& progress,
                     const std::atomic<bool>* cancel)
{
    RenderResult result;
    const int numChannels = input.getNumChannels();
    const double sampleRate = input.getSampleRate();
    const int blockSize = settings.blockSize;

    if (! setChannelLayout (processor, numChannels))
    {
        result.failure = "the plug-in refused a " + juce::String (numChannels) + "-channel layout";
        return result;
    }

    std::optional<FixedTempoPlayHead> playHead;
    if (settings.bpm)
        playHead.emplace (*settings.bpm, sampleRate);
    // The play head lives in this function, so finish() clears it before returning and the
    // processor keeps no pointer to it afterwards.
    processor.setPlayHead (playHead ? &*playHead : nullptr);

    processor.setProcessingPrecision (settings.doublePrecision ? juce::AudioProcessor::doublePrecision
                                                               : juce::AudioProcessor::singlePrecision);
    // Stored before prepareToPlay so the processor's own rate and block size agree with what it is
    // prepared for.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    BlockProcessor blockProcessor (processor, numChannels, blockSize, settings.doublePrecision);

    RenderProgress state;
    state.sampleRate = sampleRate;
    // An unknown length (-1) becomes 0, which progress readers take as not known.
    state.inputLength = std::max<juce::int64> (0, input.getLength());
    state.tailIsEstimate = ! settings.tailSeconds.has_value();
    // With no tail length given the cap is 60 seconds: at 48000 Hz, 2,880,000 samples.
    state.tailLimit = static_cast<juce::int64> (std::llround (settings.tailSeconds.value_or (maxDefaultTailSeconds) * sampleRate));

    auto cancelled = [&] { return cancel != nullptr && cancel->load(); };
    auto report = [&] { if (progress) progress (state); };

    auto finish = [&] {
        processor.releaseResources();
        processor.setPlayHead (nullptr);
        return result;
    };

    // The input, block by block, until it ends: where it says, or earlier when it holds
    // less than it announced.
    for (;;)
    {
        if (cancelled())
        {
            result.cancelled = true;
            return finish();
        }

        const int n = input.read (buffer.getArrayOfWritePointers(), blockSize);
        if (n <= 0)
            break;
        // Views the shared buffer's first n samples without copying, so the sink sees only what
        // was read.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), numChannels, n);

        blockProcessor.process (block);
        if (playHead)
            playHead->advance (n);

        if (! output (block, n))
        {
            result.failure = "writing the output failed";
            return finish();
        }
        state.inputDone += n;
        // An input that turns out longer than it announced raises the length as it goes.
        state.inputLength = std::max (state.inputLength, state.inputDone);
        result.inputSamples = state.inputDone;
        report();
        // A short read means the input ended, so no further read is tried.
        if (n < blockSize)
            break;
    }
    // From here the length is what was actually read, also when the input held less than it
    // announced.
    state.inputLength = state.inputDone;

    // The tail: silent input until the tail rule or the given length says stop.
    TailDetector detector;
    while (state.tailDone < state.tailLimit && ! detector.isFinished())
    {
        if (cancelled())
        {
            result.cancelled = true;
            return finish();
        }

        // Example: with a 512-sample block size and 300 samples left under the cap, only 300 are
        // rendered.
        const int n = static_cast<int> (std::min<juce::int64> (blockSize, state.tailLimit - state.tailDone));
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), numChannels, n);
        block.clear();

        blockProcessor.process (block);
        if (playHead)
            playHead->advance (n);

        int keep = n;
        // With a fixed tail length the detector is never fed, so only tailLimit ends the loop;
        // otherwise the samples after the one that met the rule are dropped.
        if (! settings.tailSeconds)
            keep = detector.feed (block.getArrayOfReadPointers(), numChannels, n, processor.engine.delayInSamples);

        if (! output (block, keep))
        {
            result.failure = "writing the output failed";
            return finish();
        }
        state.tailDone += keep;
        result.tailSamples = state.tailDone;
        report();
    }
    return finish();
}
} // namespace Render
