#include "FactoryPresets.h"

namespace FactoryPresets
{
const std::vector<Group>& table()
{
    static const std::vector<Group> groups;
    return groups;
}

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
