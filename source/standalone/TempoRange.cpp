#include "TempoRange.h"

#include <cmath>

namespace TempoRange
{
std::optional<double> parse (const juce::String& text)
{
    const auto trimmed = text.trim();

    // getDoubleValue reads "12abc" as 12 and "" as 0; only a whole number text is a tempo.
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.") || trimmed.indexOfChar ('.') != trimmed.lastIndexOfChar ('.')
        || trimmed == ".")
        return std::nullopt;

    // The app holds tempi to a tenth of a bpm, as it shows them.
    const double bpm = roundToTenth (trimmed.getDoubleValue());
    if (! contains (bpm))
        return std::nullopt;

    return bpm;
}

double roundToTenth (double bpm)
{
    return std::round (bpm * 10.0) / 10.0;
}

juce::String format (double bpm)
{
    const double tenths = roundToTenth (bpm);
    if (tenths == std::floor (tenths))
        return juce::String ((juce::int64) tenths);
    return juce::String (tenths, 1);
}

juce::String refusal()
{
    return "Enter a tempo from " + juce::String ((int) minimumBpm) + " to " + juce::String ((int) maximumBpm) + " bpm.";
}
} // namespace TempoRange
