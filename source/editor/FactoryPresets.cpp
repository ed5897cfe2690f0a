#include "FactoryPresets.h"

namespace FactoryPresets
{
// table() is defined with the preset data in FactoryPresetData.cpp.

const Preset* find (const juce::String& nameOrGroupAndName)
{
    for (const auto& group : table())
        for (const auto& preset : group.presets)
            if (nameOrGroupAndName == preset.name
                || nameOrGroupAndName == juce::String (group.name) + "/" + preset.name)
                return &preset;
    return nullptr;
}
} // namespace FactoryPresets
