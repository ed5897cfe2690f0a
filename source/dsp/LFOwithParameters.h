#pragma once

#include "LFO.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace qm::Legacy
{
/** An LFO together with its four host parameters (speed, shape, sync, amount). The same
    class builds the parameters for any LFO from a name, an identifier prefix and three
    numbers, and turns their values and the host tempo into oscillator settings. */
class LFOwithParameters
{
public:
    LFOwithParameters (juce::String displayName, juce::String identifierPrefix,
                       float maximumSpeed, float defaultAmountValue, float defaultSpeedValue);

    std::unique_ptr<juce::AudioParameterFloat> createSpeedParameter (int versionHint);
    std::unique_ptr<juce::AudioParameterChoice> createShapeParameter (int versionHint);
    std::unique_ptr<juce::AudioParameterBool> createSyncParameter (int versionHint);
    std::unique_ptr<juce::AudioParameterFloat> createAmountParameter (int versionHint);

    /** Once per block, on the audio thread: rate from speed (or from the tempo when
        synced), depth from amount scaled by depthScale, and the shape. */
    void updateFromParameters (double bpm, float depthScale) noexcept;

    /** The LFO rate in Hz of a synced speed, four cycles per beat at the shortest step. */
    static double syncedRate (float speedValue, float maxSpeed, double bpm) noexcept;

    juce::AudioParameterFloat* speed = nullptr;
    juce::AudioParameterBool* sync = nullptr;
    juce::AudioParameterChoice* shape = nullptr;
    juce::AudioParameterFloat* amount = nullptr;

    juce::String name;
    juce::String idPrefix;
    float maxSpeed;
    float defaultAmount;
    float defaultSpeed;

    LFO lfo;
};
} // namespace qm::Legacy
