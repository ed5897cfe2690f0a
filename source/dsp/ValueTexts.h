#pragma once

#include <juce_core/juce_core.h>

/** The texts the host shows for parameter values. Each ignores the host's length limit
    and returns the whole text. */
namespace ValueTexts
{
juce::String feedback (float value);
juce::String pan (float value);
juce::String cutoff (float value);
juce::String resonance (float value);
juce::String mix (float value);
juce::String amount (float value);

/** "1.00 Hz" when free running; the note length of the synced step when synced. */
juce::String speed (float value, bool synced, float maxSpeed);

/** The note length of one of the 96 sync steps, e.g. "3/16", "1 bar Triplet". */
juce::String syncedSpeed (float value, float maxSpeed);
} // namespace ValueTexts
