#pragma once

#include "ControlPorts.h"
#include "dsp/DelayEngine.h"
#include "processor/EngineParameterSet.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Lv2Controls
{
/** The delay engine driven by plain control values instead of a host's parameter tree:
    the core of the control-port LV2 plug-in, free of LV2 types so it can be tested alone.
    It owns the same twenty parameter objects the processor builds and runs the engine as
    the processor's float processBlock does, so equal settings, tempo and block partition
    give equal output. */
class ControlPortProcessor
{
public:
    static constexpr int numControls = static_cast<int> (limiterActivePort);

    /** Block capacity when the host names no maximum block length. */
    static constexpr int defaultCapacity = 8192;

    /** Sizes everything for blocks of up to capacity samples, so run() never allocates. */
    ControlPortProcessor (double sampleRate, int capacity);

    /** Prepares the engine again, as a host's prepareToPlay would. */
    void activate();

    /** Control index i is ParameterIds::inHostOrder[i]. A finite value that differs from the
        last one applied is clamped to the parameter's range and set; a non-finite one is
        ignored and the parameter keeps its value. */
    void applyControl (int index, float plainValue) noexcept;

    /** A tempo the host reported; only a positive finite one replaces the current tempo. */
    void noteTempo (double bpm) noexcept;

    /** The tempo the next block runs at: the last one reported, or 120 bpm. */
    double tempo() const noexcept { return bpm; }

    /** Runs numSamples samples of stereo audio. Any buffer may alias any other; a null input
        reads as silence and a null output is skipped. Returns true when the limiter changed
        a sample in this call. Allocates nothing and locks nothing. */
    bool process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                  uint32_t numSamples) noexcept;

    /** The parameter behind control index i. */
    juce::RangedAudioParameter& parameter (int index) const noexcept { return *controls[(size_t) index]; }

    /** The longest piece handed to the engine in one call. */
    int maxPieceSize() const noexcept { return engine.maxBlockSize(); }

private:
    EngineParameterSet parameterSet;
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> ownedParameters;
    std::array<juce::RangedAudioParameter*, numControls> controls {};
    std::array<float, numControls> lastApplied {};

    DelayEngine engine;
    juce::AudioBuffer<float> scratch;

    double sampleRate;
    int capacity;
    double bpm = 120.0;
};
} // namespace Lv2Controls
