/*
 * Each function builds a new array of texts in the order whose indices the parameters store.
 */
#pragma once

#include <juce_core/juce_core.h>

/** Choice texts of the choice parameters. The index is what projects and presets store. */
namespace ParameterChoices
{
inline juce::StringArray delayTime() { return { "1/8", "1/16", "1/32", "1/64", "1/128" }; }
inline juce::StringArray delayMultiplier() { return { "x1", "x2", "x3", "x4" }; }
inline juce::StringArray delayType() { return { "Straight", "Dotted", "Triplet" }; }
inline juce::StringArray feedbackBufferLock()
{
    // Off, then each note length as straight, dotted (D) and triplet (T).
    return { "Off", "1/4", "1/4D", "1/4T", "1/8", "1/8D", "1/8T",
             "1/16", "1/16D", "1/16T", "1/32", "1/32D", "1/32T" };
}
// The index plus one is the LFO's waveform number, so Random is 5.
inline juce::StringArray lfoShape() { return { "Sine", "Triangle", "Square", "Ramp", "Random" }; }
inline juce::StringArray filterType() { return { "None", "Low Pass", "Band Pass", "High Pass" }; }
inline juce::StringArray filterPosition() { return { "Pre", "Post" }; }
} // namespace ParameterChoices
