#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Render
{
/** The built-in demo: a two-bar phrase at 120 bpm (4 seconds), plucked notes on a
    syncopated eighth-note pattern with a soft click on every beat, stereo. Synthesised
    from fixed numbers, so every run gives the same samples. */
juce::AudioBuffer<float> makeDemoSignal (double sampleRate);

inline constexpr double demoSampleRate = 48000.0;
} // namespace Render
