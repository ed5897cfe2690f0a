#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The tempi a user may set for the standalone app. */
namespace TempoRange
{
inline constexpr double minimumBpm = 20.0;
inline constexpr double maximumBpm = 999.0;

inline bool contains (double bpm) noexcept
{
    return bpm >= minimumBpm && bpm <= maximumBpm; // false for NaN too
}

/** Every tempo the app takes from the user (typed, tapped, stepped, on the command line or
    saved) and every tempo it shows has this one precision: a tenth of a bpm. */
double roundToTenth (double bpm);

/** A tempo typed by the user or given on the command line, to a tenth; nothing when the
    text is not a plain number inside the range. */
std::optional<double> parse (const juce::String& text);

/** A tempo as the app shows it: whole numbers without decimals, others to one decimal. */
juce::String format (double bpm);

/** The sentence shown when a typed tempo is refused. */
juce::String refusal();
} // namespace TempoRange
