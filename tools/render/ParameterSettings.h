#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Render
{
/** Finds a parameter by identifier; nullptr when none has it. */
juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id);

/** The plain value (index, 0/1 or the float in its own units) that text gives for the
    parameter: a choice's text ("1/8", "Low Pass", any case) or its index, "On"/"Off"
    (or yes/no, true/false, 1/0) for a switch, and for a float the leading number of the
    text as JUCE reads typed values ("-50L" is -50). Unlike JUCE it refuses what it would
    silently clamp or default: throws UsageError naming the choices or the range. */
float parsePlainValue (const juce::RangedAudioParameter& parameter, const juce::String& text);

/** Applies one "id=value" setting. Throws UsageError for an unknown identifier (listing
    the valid ones) or an unusable value. */
void applySetting (juce::AudioProcessor& processor, const juce::String& setting);

/** One line per parameter: identifier, current value, default, and range or choices. */
juce::String describeParameters (juce::AudioProcessor& processor);

/** A number as a person would type it: "69", "0.5", "0.00001", "25.75". */
juce::String formatNumber (double value);
} // namespace Render
