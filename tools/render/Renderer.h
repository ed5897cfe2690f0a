#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <functional>
#include <optional>

class LumerantDelayAudioProcessor;

namespace Render
{
/** Audio to be rendered, read from the start, block by block. */
class AudioInput
{
public:
    virtual ~AudioInput() = default;
    virtual int getNumChannels() const = 0;
    virtual double getSampleRate() const = 0;
    /** The length the input announces; -1 when it does not know (a stream). */
    virtual juce::int64 getLength() const = 0;
    /** Reads up to numSamples of every channel into destination and returns how many it
        read: fewer only where the input ends, even before its announced length. */
    virtual int read (float* const* destination, int numSamples) = 0;
};

/** Audio held in memory (the demo signal, tests). */
class BufferInput : public AudioInput
{
public:
    BufferInput (juce::AudioBuffer<float> audio, double rate) : buffer (std::move (audio)), sampleRate (rate) {}
    int getNumChannels() const override { return buffer.getNumChannels(); }
    double getSampleRate() const override { return sampleRate; }
    juce::int64 getLength() const override { return buffer.getNumSamples(); }
    int read (float* const* destination, int numSamples) override
    {
        const int n = std::min (numSamples, buffer.getNumSamples() - position);
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            juce::FloatVectorOperations::copy (destination[channel], buffer.getReadPointer (channel, position), n);
        position += n;
        return n;
    }

private:
    juce::AudioBuffer<float> buffer;
    double sampleRate;
    int position = 0;
};

struct RenderSettings
{
    int blockSize = 512;
    std::optional<double> bpm;         // none: no play head at all
    bool doublePrecision = false;
    std::optional<double> tailSeconds; // none: the default tail rule (TailDetector)
};

/** Output below -100 dBFS counts as silence for the default tail. */
inline constexpr double tailSilenceThreshold = 1.0e-5;
/** The default tail never runs longer than the plug-in's own reported tail. */
inline constexpr double maxDefaultTailSeconds = 60.0;

/** The default tail rule: rendering stops once the output has stayed below -100 dBFS on
    every channel for one delay time. With a shorter quiet stretch an echo may still be on
    its way through the line; after a full delay time of quiet there is none left. */
class TailDetector
{
public:
    /** Looks at one block of output; returns how many of its samples belong to the tail
        (all of them until the rule is met, then up to and including the sample that met it). */
    int feed (const float* const* channels, int numChannels, int numSamples, int delayInSamples);
    bool isFinished() const { return finished; }

private:
    juce::int64 quietRun = 0;
    bool finished = false;
};

struct RenderProgress
{
    juce::int64 inputDone = 0, inputLength = 0; // inputLength 0: not known
    juce::int64 tailDone = 0, tailLimit = 0;
    bool tailIsEstimate = false; // the default tail ends early; tailLimit is its cap
    double sampleRate = 0;
};

struct RenderResult
{
    juce::int64 inputSamples = 0;
    juce::int64 tailSamples = 0;
    bool cancelled = false;
    juce::String failure; // empty on success (or cancellation)
};

/** Receives each rendered block (the first numSamples of every channel). */
using OutputSink = std::function<bool (const juce::AudioBuffer<float>& block, int numSamples)>;

/** Plays the input through the processor as a host would: sets the bus layout to the
    input's channel count, prepares it at the input's rate and block size, feeds it block
    by block with a play head giving the tempo (none without --bpm), then renders the tail
    with silent input. Stops early when cancel becomes true. */
RenderResult render (LumerantDelayAudioProcessor& processor, AudioInput& input, const RenderSettings& settings,
                     const OutputSink& output, const std::function<void (const RenderProgress&)>& progress = {},
                     const std::atomic<bool>* cancel = nullptr);
} // namespace Render
