// The generated Turtle, read as text: the port list, the presets' values and the manifest
// entries that survive a second run. Hosts' reading of it is tested against the bundle.

#include "lv2controls/ControlsDescription.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

namespace Description = Lv2Controls::Description;

TEST (Lv2ControlsDescription, NumbersReadBackAsTheSameFloat)
{
    for (float value : { 0.00001f, 0.1f, 1.0f / 3.0f, 54.43751907348633f, 25.75f, -100.0f, 200.0f, 0.0f })
        EXPECT_EQ (Description::number (value).getFloatValue(), value) << Description::number (value);
    EXPECT_EQ (Description::number (69.0f), "69");
}

TEST (Lv2ControlsDescription, SlugsKeepOnlyLowerCaseLettersAndDigits)
{
    EXPECT_EQ (Description::slug ("Defaults", "1/8. Panning"), "defaults-1-8--panning");
    EXPECT_EQ (Description::slug ("Vostrandel", "F# Chirping"), "vostrandel-f--chirping");
}

TEST (Lv2ControlsDescription, ListsTheTwentyControlsInHostOrderThenTheOtherPorts)
{
    const auto ttl = Description::pluginTtl();
    int previous = -1;
    for (const auto* id : ParameterIds::inHostOrder)
    {
        const int at = ttl.indexOf ("lv2:symbol \"" + juce::String (id) + "\"");
        EXPECT_GT (at, previous) << id;
        previous = at;
    }
    for (const auto* symbol : { "limiterActive", "in_left", "in_right", "out_left", "out_right", "control" })
    {
        const int at = ttl.indexOf ("lv2:symbol \"" + juce::String (symbol) + "\"");
        EXPECT_GT (at, previous) << symbol;
        previous = at;
    }
    EXPECT_TRUE (ttl.contains ("rdfs:label \"1/128\" ; rdf:value 4 ]"));
    EXPECT_TRUE (ttl.contains ("rdfs:label \"1330 Hz\" ; rdf:value 50 ]"));
}

TEST (Lv2ControlsDescription, PresetsHoldTheValuesThePluginApplies)
{
    const auto ttl = Description::presetsTtl();

    int presets = 0;
    for (int at = ttl.indexOf ("a pset:Preset"); at >= 0; at = ttl.indexOf (at + 1, "a pset:Preset"))
        ++presets;
    EXPECT_EQ (presets, 49);

    // A cutoff stored as 20000 from before the cutoff was a position lands on the top of the
    // range; the limiter the document does not name keeps its default.
    const auto first = ttl.fromFirstOccurrenceOf ("controls#preset-defaults-1-16-x3-panning>", false, false)
                           .upToFirstOccurrenceOf (" .\n", false, false);
    EXPECT_TRUE (first.contains ("rdfs:label \"1/16 x3 Panning\""));
    EXPECT_TRUE (first.contains ("pset:bank <https://quillmoor.com/plugins/lumerantDelay/controls#bank-defaults>"));
    EXPECT_TRUE (first.contains ("[ lv2:symbol \"cutoff\" ; pset:value 100 ]"));
    EXPECT_TRUE (first.contains ("[ lv2:symbol \"feedback_limiter\" ; pset:value 0 ]"));
    EXPECT_TRUE (first.contains ("[ lv2:symbol \"pan_lfo_speed\" ; pset:value 6.65999985 ]"));
}

TEST (Lv2ControlsDescription, ManifestEntriesAreAddedOnce)
{
    const juce::String juceManifest = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n\n<https://quillmoor.com/plugins/lumerantDelay>\n\ta lv2:Plugin .\n";
    const auto once = Description::withManifestEntries (juceManifest);
    EXPECT_TRUE (once.startsWith (juceManifest.trimEnd()));
    EXPECT_TRUE (once.contains ("lv2:binary <lumerantDelay_controls.so>"));
    EXPECT_EQ (Description::withManifestEntries (once), once);
}
