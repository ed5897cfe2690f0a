#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The 49 factory presets in eight groups: fixed preset documents, usable without the
    editor (the options menu, the command-line renderer and the tests read them). */
namespace FactoryPresets
{
struct Preset
{
    const char* name;
    const char* xml; // the document exactly as shipped, in its own historical form
};

struct Group
{
    const char* name;
    std::vector<Preset> presets;
};

/** The groups in menu order, each with its presets in menu order. */
const std::vector<Group>& table();

/** Finds a preset by its name ("Bling Pong") or by "Group/Name"; nullptr when none matches. */
const Preset* find (const juce::String& nameOrGroupAndName);
} // namespace FactoryPresets
