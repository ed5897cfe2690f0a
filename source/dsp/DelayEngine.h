#pragma once

#include "BlockRamps.h"
#include "LFOwithParameters.h"
#include "StateVariableFilter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

/** The audio path: a tempo-synced mono delay line with a per-sample feedback loop, a
    brickwall limiter, a feedback buffer lock, a multimode filter inside the loop or on
    the wet output, and a panned dry/wet output stage.

    One engine serves both sample types. The float and double callbacks each have their
    own lines; positions, the filter, the LFOs and the ramp memories are shared, so a host
    switching precision carries on where the other path left off. */
class DelayEngine
{
public:
    /** The host parameters the engine reads, once per block, through these pointers. */
    struct Parameters
    {
        juce::AudioParameterChoice* delayTime = nullptr;
        juce::AudioParameterChoice* delayMultiplier = nullptr;
        juce::AudioParameterChoice* delayType = nullptr;
        juce::AudioParameterFloat* feedback = nullptr;
        juce::AudioParameterBool* feedbackLimiter = nullptr;
        juce::AudioParameterChoice* feedbackBufferLock = nullptr;
        juce::AudioParameterFloat* pan = nullptr;
        juce::AudioParameterFloat* cutoff = nullptr;
        juce::AudioParameterFloat* resonance = nullptr;
        juce::AudioParameterChoice* filterType = nullptr;
        juce::AudioParameterChoice* filterPosition = nullptr;
        juce::AudioParameterFloat* mixAmount = nullptr;
        qm::Legacy::LFOwithParameters* panLfo = nullptr;
        qm::Legacy::LFOwithParameters* filterLfo = nullptr;
    };

    /** 30 seconds at 44.1 kHz: the line's length and the longest delay, at any rate. */
    static constexpr int maxDelaySamples = 1323000;

    static constexpr std::array<float, 5> divisionFactors { 1.0f, 2.0f, 4.0f, 8.0f, 16.0f };
    static constexpr std::array<float, 3> typeFactors { 1.0f, 1.5f, 1.33333f };
    static constexpr std::array<float, 13> lockFactors {
        1.0f, 0.5f, 0.75f, 0.666f, 0.25f, 0.375f, 0.333f, 0.125f, 0.1875f, 0.1665f, 0.0625f, 0.09375f, 0.08325f
    };

    DelayEngine();

    void setParameters (const Parameters& newParameters) noexcept { params = newParameters; }

    /** Sizes the read buffers for blocks of up to twice blockSize, re-arms the lock and
        passes the rate on. The lines, positions and filter state are kept. */
    void prepare (double sampleRate, int blockSize);

    /** The longest block process() takes; the processor splits longer host blocks. */
    int maxBlockSize() const noexcept { return readBuffer.getNumSamples(); }

    /** Runs one block in place. channels holds at least max(numInputChannels,
        numOutputChannels) pointers when those are 1 or 2; only the first two channels are
        used. numSamples must be 1 to maxBlockSize(). */
    template <typename SampleType>
    void process (SampleType* const* channels, int numInputChannels, int numOutputChannels,
                  int numSamples, double bpm) noexcept;

    /** Delay in samples for the given settings: (30 / bpm) / q × rate with q = (d / m) / t
        in single precision, truncated and kept within 1 to maxDelaySamples. */
    static int computeDelayInSamples (double bpm, double sampleRate, int timeIndex,
                                      int multiplierIndex, int typeIndex) noexcept;

    /** The feedback limiter's curve; raises limiterActive whenever it changes a sample. */
    template <typename SampleType>
    SampleType limitSample (SampleType x) noexcept;

    // Single-precision lines and the wet block
    juce::AudioBuffer<float> delayBuffer;
    juce::AudioBuffer<float> readBuffer;
    juce::AudioBuffer<float> lockBuffer;
    // Their double-precision twins
    juce::AudioBuffer<double> delayBufferDouble;
    juce::AudioBuffer<double> readBufferDouble;
    juce::AudioBuffer<double> lockBufferDouble;

    StateVariableFilter filter;

    int writePosition = 0;
    int lockPosition = 0;
    int delayInSamples = 1;
    bool lockCaptureArmed = true;
    double currentSampleRate = 44100.0;

    float lastCutoff = 1.0f;
    float lastPan = 0.0f;
    float lastMix = 1.0f;

    std::atomic<bool> limiterActive { false };

private:
    /** The delay line, wet block and lock loop of one precision. */
    template <typename SampleType>
    struct Lines
    {
        juce::AudioBuffer<SampleType>& delay;
        juce::AudioBuffer<SampleType>& read;
        juce::AudioBuffer<SampleType>& lock;
    };

    template <typename SampleType>
    Lines<SampleType> lines() noexcept;

    int readStart() const noexcept;

    template <typename SampleType>
    void writeInput (SampleType* const* channels, int numInputChannels, int numSamples) noexcept;

    template <typename SampleType>
    void fillReadBuffer (int numSamples) noexcept;

    template <typename SampleType>
    void runFeedbackLoop (int numSamples, bool filterInLoop, BlockRamps::Multiplicative& cutoffRamp) noexcept;

    template <typename SampleType>
    void runOutputStage (SampleType* const* channels, int numOutputChannels, int numSamples,
                         bool filterOnOutput, BlockRamps::Multiplicative& cutoffRamp) noexcept;

    /** Sets the filter for the next sample from the smoothed normalised cutoff c and the
        filter LFO's current output (value x depth, before clamping). */
    void updateFilter (float c, double lfoOutput) noexcept
    {
        const int type = params.filterType->getIndex();

        // "None" stores nothing, so the cutoff need not be computed at all.
        if (type < 1 || type > 3)
            filter.active = false;
        else
            setFilterFrom (type, c, lfoOutput);
    }

    void setFilterFrom (int filterTypeIndex, float c, double lfoOutput) noexcept;

    Parameters params;

    // Per-block LFO outputs (value x depth), one per sample, sized with the read buffers.
    std::vector<double> panModulation;
    std::vector<double> filterModulation;

    // The last cutoff exponent and frequency: pow is skipped while the sweep stands still.
    double lastExponentInput = -1.0;
    float lastCutoffHz = 0.0f;
};
