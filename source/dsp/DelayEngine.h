#pragma once

#include "BlockRamps.h"
#include "EngineMath.h"
#include "LFOwithParameters.h"
#include "StateVariableFilter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

/** The audio path: a tempo-synced mono delay line with a per-sample feedback loop, a
    brickwall limiter, a feedback buffer lock, a multimode filter inside the loop or on
    the wet output, and a panned dry/wet output stage.

    One engine serves both sample types. Only the precision the host uses has its long
    lines (the delay line and the lock loop): the float ones from construction, replaced by
    the double ones when the engine is prepared for double precision (and back). A block in
    the other precision, from a host that switched without preparing again, is converted to
    the prepared precision and back, so nothing is allocated on the audio thread and the
    echoes carry on. Positions, the filter, the LFOs and the ramp memories are shared. */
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

    /** Sizes the read buffers for blocks of up to twice blockSize, gives the precision in
        use its long lines (moving the other precision's line content over and freeing its
        lines), re-arms the lock and passes the rate on. Positions and filter state are kept. */
    void prepare (double sampleRate, int blockSize, bool doublePrecision);

    /** True when the long lines are the double-precision ones. */
    bool linesAreDouble() const noexcept { return delayBufferDouble.getNumSamples() > 0; }

    /** The longest block process() takes; the processor splits longer host blocks. */
    int maxBlockSize() const noexcept { return readBuffer.getNumSamples(); }

    /** Runs one block in place. channels holds at least max(numInputChannels,
        numOutputChannels) pointers when those are 1 or 2; only the first two channels are
        used. numSamples must be 1 to maxBlockSize(). Math is the accuracy policy of the
        modulation path (EngineMath.h): FastMath in the plug-in, ExactMath as the reference. */
    template <typename SampleType, typename Math = FastMath>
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

    /** Gives SampleType the long lines, carrying the line content over from the other
        precision, and frees the other precision's long lines. */
    template <typename SampleType>
    void moveLinesTo();

    /** Runs a block whose precision has no lines through the precision that has them. */
    template <typename SampleType, typename Math>
    void processConverted (SampleType* const* channels, int numInputChannels, int numOutputChannels,
                           int numSamples, double bpm) noexcept;

    template <typename SampleType>
    juce::AudioBuffer<SampleType>& conversionBuffer() noexcept;

    /** Sizes the per-block buffers to capacity samples and clears the read buffers. */
    void sizeBlockBuffers (int capacity);

    int readStart() const noexcept;

    template <typename SampleType>
    void writeInput (SampleType* const* channels, int numInputChannels, int numSamples) noexcept;

    /** The wet block from the line, or from the lock loop while the lock is engaged;
        true when it came from the line. */
    template <typename SampleType>
    bool fillReadBuffer (int numSamples) noexcept;

    /** After the feedback loop of a block longer than the delay: the part of the wet block
        that lies within the block's own writes, read again with its feedback. */
    template <typename SampleType>
    void rereadFedBackWet (int numSamples) noexcept;

    template <typename SampleType, typename Math>
    void runFeedbackLoop (int numSamples, bool filterInLoop, BlockRamps::Multiplicative& cutoffRamp) noexcept;

    /** One sample of the serial feedback loop: limited (when on), silenced when not
        finite, written at w; then w and r move on round the line. */
    template <typename SampleType>
    void storeFeedback (SampleType* line, SampleType x, bool limiterOn, int& w, int& r) noexcept;

    /** The feedback loop with an active filter in it, with both LFOs moved into its
        serial loop: see the definition. Leaves the filter set as for the block's last
        sample, and both LFOs' outputs in panModulation and filterModulation. */
    template <typename SampleType, typename Math>
    void runFilteredFeedbackLoop (int numSamples, int filterTypeIndex, BlockRamps::Multiplicative& cutoffRamp) noexcept;

    /** Coefficients of count samples from start, whose filter LFO outputs are in
        filterModulation: the cutoff ramp moves on by count. */
    template <typename Math>
    void computeCoefficientsOf (int start, int count, BlockRamps::Multiplicative& cutoffRamp) noexcept;

    template <typename SampleType, typename Math>
    void runOutputStage (SampleType* const* channels, int numOutputChannels, int numSamples,
                         bool filterOnOutput, BlockRamps::Multiplicative& cutoffRamp) noexcept;

    /** Sets the filter for the next sample from the smoothed normalised cutoff c and the
        filter LFO's current output (value x depth, before clamping). */
    template <typename Math>
    void updateFilter (float c, double lfoOutput) noexcept
    {
        const int type = params.filterType->getIndex();

        // "None" stores nothing, so the cutoff need not be computed at all.
        if (type < 1 || type > 3)
            filter.active = false;
        else
            setFilterFrom<Math> (type, c, lfoOutput);
    }

    /** The filter LFO, cutoff ramp and filter coefficients of every sample of a block, into
        filterCoefficients(), leaving the filter set as for the block's last sample. */
    template <typename Math>
    void computeFilterCoefficients (int numSamples, BlockRamps::Multiplicative& cutoffRamp) noexcept;

    template <typename Math>
    void setFilterFrom (int filterTypeIndex, float c, double lfoOutput) noexcept;

    Parameters params;

    // Two channels of a block converted to the precision that has the lines.
    juce::AudioBuffer<float> conversion;
    juce::AudioBuffer<double> conversionDouble;

    // Per-block LFO outputs (value x depth), one per sample, sized with the read buffers.
    std::vector<double> panModulation;
    std::vector<double> filterModulation;

    // The output stage's per-sample mix and pan, its gains, and the wet block after a
    // filter on the output; sized with the read buffers.
    std::vector<float> mixValues, panValues, dryGains, leftWetGains, rightWetGains, filteredWet;
    std::vector<double> filteredWetDouble;

    template <typename SampleType>
    SampleType* filteredWetBlock() noexcept;

    // The filter's cutoff (Hz) and coefficients for each sample of a block, when it is in
    // the loop.
    std::vector<float> cutoffValues, filterGains, filterDampingPlusGains, filterDenominators;
    StateVariableFilter::CoefficientArrays filterCoefficients() noexcept
    {
        return { filterGains.data(), filterDampingPlusGains.data(), filterDenominators.data() };
    }

    // The last cutoff exponent and frequency: pow is skipped while the sweep stands still.
    double lastExponentInput = -1.0;
    float lastCutoffHz = 0.0f;
};
