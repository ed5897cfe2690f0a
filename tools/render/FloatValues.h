#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Render
{
/** The plain value of a float parameter from what a user typed: a number in its own units,
    its unit after it or not ("80", "80.5%"); a text it shows, exactly as --list-params
    prints it, case and spaces aside ("-50L", "1330 Hz", "5/16" or "2.50 Hz" for an LFO
    speed, whatever its sync switch says now), read back to the simplest value that shows
    it; or a short form of a text ("50L" for "-50L", "40W" or "60D" for "40W/60D", "50%" for
    "+50%"). Throws UsageError for anything else and for a number outside the range, naming
    the forms the parameter takes with examples. */
float readFloatValue (const juce::RangedAudioParameter& parameter, const juce::String& text);
} // namespace Render
