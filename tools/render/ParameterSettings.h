#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Render
{
/** Finds a parameter by identifier; nullptr when none has it. */
juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id);

/** The plain value (index, 0/1 or the float in its own units) that text gives for the
    parameter. A choice: its text ("1/8", "Low Pass", any case) or its index. A switch:
    On/Off, yes/no, true/false or 1/0. A float: a plain number in its own units ("80",
    also "80.5%" with its unit), a text it shows exactly as --list-params prints it ("-50L",
    "1330 Hz", "5/16" for a synced LFO speed), which reads back to the simplest value
    showing it, or a short form of one ("50L" for "-50L", "40W" or "60D" for "40W/60D",
    "50%" for "+50%"). Anything else, and a number outside the range, throws UsageError
    naming the accepted forms. */
float parsePlainValue (const juce::RangedAudioParameter& parameter, const juce::String& text);

/** Applies one "id=value" setting. Throws UsageError for an unknown identifier (listing
    the valid ones) or an unusable value. */
void applySetting (juce::AudioProcessor& processor, const juce::String& setting);

/** One line per parameter: identifier, current value, default, and range or choices. */
juce::String describeParameters (juce::AudioProcessor& processor);

/** "0 to 200": the range in the parameter's own units. */
juce::String rangeText (const juce::RangedAudioParameter& parameter);

/** The default in the parameter's own units (index for a choice, 0/1 for a switch). */
float plainDefault (const juce::RangedAudioParameter& parameter);

/** A number as a person would type it: "69", "0.5", "0.00001", "25.75". */
juce::String formatNumber (double value);
} // namespace Render
