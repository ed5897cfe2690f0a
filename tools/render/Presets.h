#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Render
{
/** A preset document found for a --preset argument. */
struct ResolvedPreset
{
    juce::String description; // "factory preset Quendral/Bling Pong", "preset file /x/y.xml"
    juce::String xmlText;
    juce::String note; // when the name also fits another preset: which was taken, how to get the other
};

/** Where preset names are looked up: the factory table and the user's preset folder. */
struct PresetCatalogue
{
    std::vector<juce::String> userPresetNames; // as the processor lists them
    juce::File userPresetFolder;
};

/** Resolves, in this order: a factory preset by name or "Group/Name", a user preset by
    name (both compared exactly first, then without regard to case), a path to a preset
    file. A factory preset wins over a user preset of the same name, and the note says so.
    Throws UsageError for an unknown name (with the closest names), a file that cannot be
    read, or a document that is not a Lumerant Delay preset. */
ResolvedPreset resolvePreset (const juce::String& nameOrPath, const PresetCatalogue& catalogue);

/** Case-insensitive edit distance (insertions, deletions, substitutions). */
int editDistance (const juce::String& a, const juce::String& b);

/** Up to count candidates close to the query (an edit distance of at most a third of its
    length, or 2), nearest first; ties keep the candidates' order. */
juce::StringArray closestNames (const juce::String& query, const juce::StringArray& candidates, int count);

/** The --list-presets text: factory presets by group, then the user presets. */
juce::String describePresets (const PresetCatalogue& catalogue);

/** True when the plug-in's reader takes the text as its parameter document. */
bool isPresetDocument (const juce::String& xmlText);
} // namespace Render
