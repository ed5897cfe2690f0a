/*
 * Turns a --preset argument into preset XML text, and builds the --list-presets text and the name
 * suggestions for a missed name. resolvePreset tries the factory table, then the catalogue's user
 * names, then a file on disk. When all of them miss, it ranks factory and user names with
 * closestNames and editDistance to word the error. Every failure is a UsageError thrown by fail.
 * File contents pass through readPresetFile, which checks them with PresetXml before the text is
 * returned.
 */
#include "Presets.h"

#include "NamedFiles.h"
#include "UsageError.h"
#include "editor/FactoryPresets.h"
#include "processor/NativeNames.h"
#include "processor/PresetXml.h"

#include <sys/stat.h>

#include <numeric>

namespace Render
{
namespace
{
[[noreturn]] void fail (const juce::String& message)
{
    throw UsageError (message);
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
    // Read through the plug-in's own reader only: JUCE's can loop for ever on some texts.
    const auto data = readSmallFile (file, PresetXml::maxDocumentBytes, "preset file");
    const auto document = PresetXml::parse (static_cast<const char*> (data.getData()), data.getSize());
    if (document == nullptr || ! PresetXml::hasRootTag (*document))
        fail (file.getFullPathName() + " is not a Lumerant Delay preset (expected an XML document with the root <lumerantDelay>"
              " and no DOCTYPE or processing instruction)");
    // The file's own bytes are returned as UTF-8 text, not a re-serialised document, once they are
    // known to parse.
    return { description, juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize()), {} };
}

const FactoryPresets::Preset* findFactoryPreset (const juce::String& name)
{
    // An exact lookup first. The case-insensitive scan then takes the first preset in table order
    // whose bare or group-qualified name fits.
    if (auto* exact = FactoryPresets::find (name))
        return exact;
    for (const auto& group : FactoryPresets::table())
        for (const auto& preset : group.presets)
            if (name.equalsIgnoreCase (preset.name) || name.equalsIgnoreCase (juce::String (group.name) + "/" + preset.name))
                return &preset;
    return nullptr;
}

// Names this far from the query are guesses, not suggestions.
int closeEnough (const juce::String& query)
{
    // A third of the query's length, at least 2: "Bling" (5 characters) allows 2, and a
    // 12-character query allows 4.
    return std::max (2, query.length() / 3);
}
} // namespace

bool isPresetDocument (const juce::String& xmlText)
{
    auto xml = PresetXml::parse (xmlText);
    return xml != nullptr && PresetXml::hasRootTag (*xml);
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
        if (const int distance = editDistance (query, candidates[i]); distance <= closeEnough (query))
            ranked.emplace_back (distance, i);
    // stable_sort keeps the candidates' order among equal distances.
    std::stable_sort (ranked.begin(), ranked.end(), [] (auto& x, auto& y) { return x.first < y.first; });

    juce::StringArray result;
    for (size_t i = 0; i < ranked.size() && result.size() < count; ++i)
        result.addIfNotAlreadyThere (candidates[ranked[i].second]);
    return result;
}

ResolvedPreset resolvePreset (const juce::String& nameOrPath, const PresetCatalogue& catalogue)
{
    juce::String userPreset;
    // The exact pass runs first, and isEmpty keeps its hit, so an exact match beats a match that
    // differs only in case.
    for (bool ignoringCase : { false, true })
        for (const auto& name : catalogue.userPresetNames)
            if (userPreset.isEmpty() && (ignoringCase ? name.equalsIgnoreCase (nameOrPath) : name == nameOrPath))
                userPreset = name;

    // A factory match wins even when a user preset has the same name; the note then gives the user
    // preset's file path as the way to reach it.
    if (auto* preset = findFactoryPreset (nameOrPath))
    {
        const auto fullName = groupOf (preset) + "/" + preset->name;
        ResolvedPreset resolved { "factory preset " + fullName, preset->xml, {} };
        if (userPreset.isNotEmpty())
            resolved.note = "\"" + nameOrPath + "\" is also a user preset; used the factory preset " + fullName
                            + ". For the user preset give its file: --preset \""
                            + catalogue.userPresetFolder.getChildFile (userPreset + ".xml").getFullPathName() + "\"";
        return resolved;
    }

    if (userPreset.isNotEmpty())
        return readPresetFile (catalogue.userPresetFolder.getChildFile (userPreset + ".xml"), "user preset " + userPreset);

    const auto file = NativeNames::fileFromArgument (nameOrPath);
    struct stat status {};
    // Directories and missing paths fall through to the name suggestions.
    if (::stat (NativeNames::path (file).c_str(), &status) == 0 && ! S_ISDIR (status.st_mode))
        return readPresetFile (file, "preset file " + file.getFullPathName());

    // A missing path ending in .xml is reported as a missing file, without suggestions.
    if (nameOrPath.endsWithIgnoreCase (".xml"))
        fail ("preset file not found: " + nameOrPath);

    // A name with a slash is compared with "Group/Name", a plain name with the names.
    auto candidates = factoryNames (nameOrPath.containsChar ('/'));
    for (const auto& name : catalogue.userPresetNames)
        candidates.add (name);

    const auto closest = closestNames (nameOrPath, candidates, 3);
    if (closest.isEmpty())
        fail ("unknown preset \"" + nameOrPath + "\" (no preset has a similar name, and there is no such file; see --list-presets)");
    // fail never returns, so no return statement follows.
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
