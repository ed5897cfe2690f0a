/*
 * Produces the presets Turtle and the manifest entries from the factory preset table.
 * collectPresets turns each group into a bank and each preset into an entry with a unique address
 * and, when asked, its port values. Each preset goes through the processor's own loader, and for
 * each control a probe ControlPortProcessor finds the port value that reproduces the engine's
 * value exactly. presetsTtl writes the banks, then the presets with their values.
 * withManifestEntries replaces everything from its marker on with entries that point at the
 * description files.
 */
#include "ControlsDescription.h"

#include "ControlPortProcessor.h"
#include "ControlPorts.h"
#include "ControlsTurtle.h"
#include "editor/FactoryPresets.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace Lv2Controls::Description
{
namespace
{
using namespace Turtle;

const juce::String uri (pluginUri);

// Everything this plug-in adds to the manifest follows this line, so a later run can
// replace it.
constexpr const char* manifestMarker = "# lumerantDelay (controls): the control-port plug-in and its presets";

float plainValue (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

/** What the engine reads from a parameter: the float it holds, or its step. */
float engineValue (const juce::RangedAudioParameter& parameter)
{
    // Float parameters give their held value, choices their index and switches 0 or 1; any other
    // type falls back to the plain value.
    if (const auto* number = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
        return number->get();
    if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
        return static_cast<float> (choice->getIndex());
    if (const auto* toggle = dynamic_cast<const juce::AudioParameterBool*> (&parameter))
        return toggle->get() ? 1.0f : 0.0f;
    return plainValue (parameter);
}

/** The port value that the control-port plug-in turns into exactly the value the engine
    reads after the preset loaded: that value itself, or the nearest float that lands on it
    where the way through the normalised range moves a value by an ulp. */
float portValueFor (ControlPortProcessor& probe, int index, float target)
{
    // Leaves the probe's parameter at the last value tried. After the target itself, each round
    // steps one ulp further out on each side, above before below, so the nearest landing value
    // wins and an upward one wins ties. After 64 rounds, 129 tries in all, it returns the target.
    auto landsOnTarget = [&] (float portValue) {
        probe.applyControl (index, portValue);
        return engineValue (probe.parameter (index)) == target;
    };

    if (landsOnTarget (target))
        return target;

    auto above = target, below = target;
    for (int step = 0; step < 64; ++step)
    {
        above = std::nextafter (above, std::numeric_limits<float>::infinity());
        below = std::nextafter (below, -std::numeric_limits<float>::infinity());
        if (landsOnTarget (above))
            return above;
        if (landsOnTarget (below))
            return below;
    }
    jassertfalse;
    return target;
}

/** Preset and bank addresses, unique even if two names give the same slug. */
struct Addresses
{
    juce::String next (const juce::String& kind, const juce::String& base)
    {
        // The kind prefix keeps banks and presets apart. A repeated base gets -2, -3 and so on, so
        // a second preset with slug "x" becomes preset-x-2.
        auto candidate = base;
        for (int n = 2; used.contains (kind + candidate); ++n)
            candidate = base + "-" + juce::String (n);
        used.add (kind + candidate);
        return uri + "#" + kind + "-" + candidate;
    }

    juce::StringArray used;
};

struct PresetEntry
{
    juce::String address, bank, label;
    std::vector<float> values;
};

struct BankEntry
{
    juce::String address, label;
};

/** The factory table as the plug-in applies it: each preset through the processor's own
    loader on a fresh instance, then every parameter's plain value. */
void collectPresets (std::vector<BankEntry>& banks, std::vector<PresetEntry>& presets, bool readValues)
{
    Addresses addresses;
    std::unique_ptr<ControlPortProcessor> probe;
    // Only the probe's parameters are used; no audio runs through it, so 48 kHz and 64 samples
    // serve.
    if (readValues)
        probe = std::make_unique<ControlPortProcessor> (48000.0, 64);

    for (const auto& group : FactoryPresets::table())
    {
        const auto groupName = juce::String::fromUTF8 (group.name);
        banks.push_back ({ addresses.next ("bank", slugOf (groupName)), groupName });

        for (const auto& preset : group.presets)
        {
            const auto name = juce::String::fromUTF8 (preset.name);
            // A preset belongs to the bank pushed just above.
            PresetEntry entry { addresses.next ("preset", slug (groupName, name)), banks.back().address, name, {} };

            if (readValues)
            {
                // A fresh processor per preset, so no preset's values carry into the next.
                LumerantDelayAudioProcessor processor;
                processor.loadPresetXml (juce::String::fromUTF8 (preset.xml));
                for (int i = 0; i < ControlPortProcessor::numControls; ++i)
                {
                    // Looked up by id in host order, so values[i] belongs to port i.
                    const auto& loaded = *processor.parameters.getParameter (ParameterIds::inHostOrder[(size_t) i]);
                    entry.values.push_back (portValueFor (*probe, i, engineValue (loaded)));
                }
            }
            presets.push_back (std::move (entry));
        }
    }
}
} // namespace

juce::String presetsTtl()
{
    std::vector<BankEntry> banks;
    std::vector<PresetEntry> presets;
    collectPresets (banks, presets, true);

    juce::String ttl (prefixes);
    // Banks are written first, then each preset with one value per port in host order.
    for (const auto& bank : banks)
        ttl << iri (bank.address) << "\n\ta pset:Bank ;\n\tlv2:appliesTo " << iri (uri) << " ;\n"
            << "\trdfs:label " << quoted (bank.label) << " .\n\n";

    for (const auto& preset : presets)
    {
        ttl << iri (preset.address) << "\n\ta pset:Preset ;\n\tlv2:appliesTo " << iri (uri) << " ;\n"
            << "\trdfs:label " << quoted (preset.label) << " ;\n"
            << "\tpset:bank " << iri (preset.bank) << " ;\n\tlv2:port";

        juce::StringArray ports;
        for (size_t i = 0; i < preset.values.size(); ++i)
            ports.add ("\n\t\t[ lv2:symbol " + quoted (ParameterIds::inHostOrder[i]) + " ; pset:value "
                       + number (preset.values[i]) + " ]");
        ttl << ports.joinIntoString (" ,") << " .\n\n";
    }
    return ttl;
}

juce::String withManifestEntries (const juce::String& manifest)
{
    // Everything from the marker on is dropped and rewritten, so running this again on its own
    // output gives the same text. Without the marker, the whole manifest is kept.
    auto kept = manifest.contains (manifestMarker) ? manifest.upToFirstOccurrenceOf (manifestMarker, false, false)
                                                   : manifest;
    kept = kept.trimEnd();

    std::vector<BankEntry> banks;
    std::vector<PresetEntry> presets;
    // No values are needed, so no processors are built. The walk runs in the same order as in
    // presetsTtl, so the addresses match.
    collectPresets (banks, presets, false);

    juce::String entries;
    entries << manifestMarker << "\n"
            << "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
            << "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
            << "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n\n"
            << iri (uri) << "\n\ta lv2:Plugin ;\n\tlv2:binary <" << binaryFile << "> ;\n"
            << "\trdfs:seeAlso <" << pluginFile << "> .\n";

    for (const auto& preset : presets)
        entries << "\n" << iri (preset.address) << "\n\ta pset:Preset ;\n\tlv2:appliesTo " << iri (uri) << " ;\n"
                << "\trdfs:seeAlso <" << presetsFile << "> .\n";

    // A blank line separates the kept text from the new entries; an empty manifest gives the
    // entries alone.
    return (kept.isEmpty() ? juce::String() : kept + "\n\n") + entries;
}
} // namespace Lv2Controls::Description
