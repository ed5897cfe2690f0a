#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace Render
{
/** A host's transport as the renderer plays it: always playing, at one tempo, from the
    start of the file. The plug-in reads only the tempo; the rest is what a host reports. */
class FixedTempoPlayHead : public juce::AudioPlayHead
{
public:
    FixedTempoPlayHead (double bpmToReport, double sampleRateToUse) : bpm (bpmToReport), sampleRate (sampleRateToUse) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature {});
        info.setTimeInSamples (samplePosition);
        info.setTimeInSeconds (static_cast<double> (samplePosition) / sampleRate);
        info.setPpqPosition (static_cast<double> (samplePosition) / sampleRate * bpm / 60.0);
        info.setIsPlaying (true);
        return info;
    }

    /** Moves the transport on by one processed block. */
    void advance (int numSamples) { samplePosition += numSamples; }

private:
    double bpm, sampleRate;
    juce::int64 samplePosition = 0;
};
} // namespace Render
