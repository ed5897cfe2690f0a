#pragma once

#include <juce_core/juce_core.h>

/** Two-word names ("Tired Kangaroos", "Zany Research") proposed by the save dialog when no
    preset file was opened yet. */
namespace PresetNames
{
inline constexpr int adjectiveCount = 231;
inline constexpr int nounCount = 183;
inline constexpr int uncountableNounCount = 61;

const juce::StringArray& adjectives();
const juce::StringArray& nouns();
const juce::StringArray& uncountableNouns(); // never take an added "s"

/** The adjective bent into a past form: tiring gives tired, breaking broke; a few words
    whose past form reads badly ("danced") stay as they are. */
juce::String pastForm (const juce::String& adjective);

/** The first character in upper case, the rest unchanged. */
juce::String capitalised (const juce::String& word);

/** A name drawn from the generator: adjective (a third of them in past form), then a noun,
    countable ones plural three times in ten. */
juce::String randomName (juce::Random& random);

/** The same from a new system-seeded generator. */
juce::String randomName();
} // namespace PresetNames
