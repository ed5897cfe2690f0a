#include "Presets.h"

#include "UsageError.h"
#include "editor/FactoryPresets.h"

#include <numeric>

namespace Render
{
namespace
{
constexpr const char* documentTag = "lumerantDelay";

[[noreturn]] void fail (const juce::String& message)
{
    throw UsageError (message.toStdString());
}

juce::StringArray factoryNames (bool withGroups)
{
    juce::StringArray names;
    for (const auto& group : FactoryPresets::table())
        for (const auto& preset : group.presets)
            names.add (withGroups ? juce::String (group.name) + "/" + preset.name : juce::String (preset.name));
    return names;
}

juce::String groupOf (const FactoryPresets::Preset* wanted)
{
    for (const auto& group : FactoryPresets::table())
        for (const auto& preset : group.presets)
            if (&preset == wanted)
                return group.name;
    return {};
}

ResolvedPreset readPresetFile (const juce::File& file, const juce::String& description)
{
    if (! file.existsAsFile() || ! file.hasReadAccess())
        fail ("cannot read preset file " + file.getFullPathName());

    // A preset document is a few kilobytes; anything huge is not one.
    if (file.getSize() > 16 * 1024 * 1024)
        fail (file.getFullPathName() + " is not a Lumerant Delay preset (too large)");

    const auto text = file.loadFileAsString();
    if (! isPresetDocument (text))
        fail (file.getFullPathName() + " is not a Lumerant Delay preset (expected an XML document with the root <lumerantDelay>)");
    return { description, text };
}
} // namespace

bool isPresetDocument (const juce::String& xmlText)
{
    auto xml = juce::parseXML (xmlText);
    return xml != nullptr && xml->getTagName().equalsIgnoreCase (documentTag);
}

int editDistance (const juce::String& aText, const juce::String& bText)
{
    const auto a = aText.toLowerCase();
    const auto b = bText.toLowerCase();
    std::vector<int> previous ((size_t) b.length() + 1), current ((size_t) b.length() + 1);
    std::iota (previous.begin(), previous.end(), 0);

    for (int i = 1; i <= a.length(); ++i)
    {
        current[0] = i;
        for (int j = 1; j <= b.length(); ++j)
        {
            const int substitution = previous[(size_t) j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[(size_t) j] = std::min ({ previous[(size_t) j] + 1, current[(size_t) j - 1] + 1, substitution });
        }
        std::swap (previous, current);
    }
    return previous[(size_t) b.length()];
}

juce::StringArray closestNames (const juce::String& query, const juce::StringArray& candidates, int count)
{
    std::vector<std::pair<int, int>> ranked; // distance, index
    for (int i = 0; i < candidates.size(); ++i)
        ranked.emplace_back (editDistance (query, candidates[i]), i);
    std::stable_sort (ranked.begin(), ranked.end(), [] (auto& x, auto& y) { return x.first < y.first; });

    juce::StringArray result;
    for (size_t i = 0; i < ranked.size() && result.size() < count; ++i)
        result.addIfNotAlreadyThere (candidates[ranked[i].second]);
    return result;
}

ResolvedPreset resolvePreset (const juce::String& nameOrPath, const PresetCatalogue& catalogue)
{
    if (auto* preset = FactoryPresets::find (nameOrPath))
        return { "factory preset " + groupOf (preset) + "/" + preset->name, preset->xml };

    for (const auto& name : catalogue.userPresetNames)
        if (name == nameOrPath)
            return readPresetFile (catalogue.userPresetFolder.getChildFile (name + ".xml"), "user preset " + name);

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (nameOrPath);
    if (file.existsAsFile())
        return readPresetFile (file, "preset file " + file.getFullPathName());

    if (nameOrPath.endsWithIgnoreCase (".xml"))
        fail ("preset file not found: " + nameOrPath);

    // A name with a slash is compared with "Group/Name", a plain name with the names.
    auto candidates = factoryNames (nameOrPath.containsChar ('/'));
    for (const auto& name : catalogue.userPresetNames)
        candidates.add (name);

    const auto closest = closestNames (nameOrPath, candidates, 3);
    if (closest.isEmpty())
        fail ("unknown preset \"" + nameOrPath + "\" (no factory or user presets, and no such file)");
    fail ("unknown preset \"" + nameOrPath + "\"; closest: " + closest.joinIntoString (", "));
}

juce::String describePresets (const PresetCatalogue& catalogue)
{
    juce::String out;
    out << "Factory presets (--preset \"Name\" or \"Group/Name\"):\n";
    if (FactoryPresets::table().empty())
        out << "  (none)\n";
    for (const auto& group : FactoryPresets::table())
    {
        out << "  " << group.name << "\n";
        for (const auto& preset : group.presets)
            out << "    " << preset.name << "\n";
    }

    out << "User presets (" << catalogue.userPresetFolder.getFullPathName() << "):\n";
    if (catalogue.userPresetNames.empty())
        out << "  (none)\n";
    for (const auto& name : catalogue.userPresetNames)
        out << "  " << name << "\n";
    return out;
}
} // namespace Render
