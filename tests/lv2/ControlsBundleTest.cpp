// The control-port plug-in as lilv reads it from the built bundle: its identity, its ports
// against the processor's own parameters, and its presets against the processor loading
// the same factory presets.

#include "editor/FactoryPresets.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include "BundleWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace
{
using lumerant::lv2test::BundleWorld;
using lumerant::lv2test::Node;

// The plug-in URI that SetUp looks up and that the triple queries use as subject; the preset and
// bank URIs checked below must start with it followed by "#preset-" or "#bank-".
constexpr const char* controlsUri = "https://quillmoor.com/plugins/lumerantDelay/controls";
constexpr const char* lv2 = "http://lv2plug.in/ns/lv2core#";
constexpr const char* atom = "http://lv2plug.in/ns/ext/atom#";
constexpr const char* pset = "http://lv2plug.in/ns/ext/presets#";
constexpr const char* rdfs = "http://www.w3.org/2000/01/rdf-schema#";
constexpr const char* doap = "http://usefulinc.com/ns/doap#";

// Joins a prefix and a local name into a full URI; world->rdf is used the same way with "type".
std::string str (const std::string& a, const char* b) { return a + b; }

class ControlsBundle : public ::testing::Test
{
protected:
    // One BundleWorld serves the whole suite, so the bundle is read once; TearDownTestSuite
    // releases it after the last test.
    static void SetUpTestSuite() { world = std::make_unique<BundleWorld> (LUMERANT_LV2_BUNDLE); }
    static void TearDownTestSuite() { world.reset(); }

    void SetUp() override
    {
        plugin = world->plugin (controlsUri);
        // A fatal failure in SetUp keeps gtest from running the test body, so every test below may
        // use plugin without checking it.
        ASSERT_NE (plugin, nullptr) << controlsUri << " is not in " << LUMERANT_LV2_BUNDLE;
    }

    const LilvPort* port (uint32_t index) const { return lilv_plugin_get_port_by_index (plugin, index); }

    bool portIs (uint32_t index, const std::string& classUri) const
    {
        // The node from world->uri is a temporary that lives to the end of this statement, long
        // enough for the call.
        return lilv_port_is_a (plugin, port (index), world->uri (classUri).get());
    }

    bool portHas (uint32_t index, const std::string& propertyUri) const
    {
        return lilv_port_has_property (plugin, port (index), world->uri (propertyUri).get());
    }

    std::string symbolOf (uint32_t index) const
    {
        // The symbol node belongs to the plug-in's port and is not freed here; its text is copied
        // into the returned string.
        return lilv_node_as_string (lilv_port_get_symbol (plugin, port (index)));
    }

    // Shared by all tests in the suite; plugin is looked up again before each test.
    static std::unique_ptr<BundleWorld> world;
    const LilvPlugin* plugin = nullptr;
};

std::unique_ptr<BundleWorld> ControlsBundle::world;

/** The value a host sees for a parameter of a processor: its plain value. */
float plainValue (juce::RangedAudioParameter& parameter, float normalised)
{
    // Maps a normalised 0..1 value into the parameter's own range; for a linear range 0..200, 0.5
    // gives 100, while a skewed range gives another value.
    return parameter.convertFrom0to1 (normalised);
}

juce::RangedAudioParameter& parameterOf (LumerantDelayAudioProcessor& processor, const char* id)
{
    // An unknown id gives null. The throw becomes a failure of the running test, because gtest
    // reports exceptions that escape a test body.
    auto* parameter = processor.parameters.getParameter (id);

    if (parameter == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);

    return *parameter;
}

/** The texts of a choice or switch, by step; empty for a continuous parameter. */
juce::StringArray stepTexts (juce::RangedAudioParameter& parameter)
{
    // A choice's steps are its choice strings in index order.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        return choice->choices;

    // A switch has two steps, off (0) and on (1), each with the text the parameter shows for it,
    // up to 64 characters.
    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return { parameter.getText (0.0f, 64), parameter.getText (1.0f, 64) };

    // No texts marks the parameter as continuous, which selects the landmark checks further down.
    return {};
}

TEST_F (ControlsBundle, IsADelayPluginWithItsNameLicenceAndNoUi)
{
    EXPECT_EQ (Node (lilv_plugin_get_name (plugin)).text(), "lumerantDelay (controls)");
    EXPECT_TRUE (world->ask (controlsUri, str (world->rdf, "type"), str (lv2, "DelayPlugin")));

    const auto licence = world->objectText (controlsUri, str (doap, "license"));
    // Either form of the GPL licence URI is accepted.
    EXPECT_TRUE (licence == "http://usefulinc.com/doap/licenses/gpl" || licence == "https://spdx.org/licenses/GPL-3.0-or-later")
        << licence;

    // The same maker and version as the bundle's JUCE plug-in.
    const auto* juceUri = "https://quillmoor.com/plugins/lumerantDelay";
    // Without the JUCE plug-in in the world, the comparisons that follow would have nothing to
    // compare against, so the test stops here.
    ASSERT_NE (world->plugin (juceUri), nullptr);
    EXPECT_EQ (Node (lilv_plugin_get_author_name (plugin)).text(), Node (lilv_plugin_get_author_name (world->plugin (juceUri))).text());
    // Checking for non-empty keeps two missing author names from passing as equal.
    EXPECT_FALSE (Node (lilv_plugin_get_author_name (plugin)).text().empty());

    for (const auto* version : { "minorVersion", "microVersion" })
    {
        EXPECT_EQ (world->objectText (controlsUri, str (lv2, version)), world->objectText (juceUri, str (lv2, version))) << version;
        // As with the author, the version must match and also be present.
        EXPECT_FALSE (world->objectText (controlsUri, str (lv2, version)).empty()) << version;
    }

    // The UI list is allocated for the caller and freed once its size has been read.
    LilvUIs* uis = lilv_plugin_get_uis (plugin);
    EXPECT_EQ (lilv_uis_size (uis), 0u);
    lilv_uis_free (uis);

    // lilv_file_uri_parse returns a newly allocated path; it is copied into a juce::String before
    // lilv_free releases it.
    char* path = lilv_file_uri_parse (lilv_node_as_uri (lilv_plugin_get_library_uri (plugin)), nullptr);
    const juce::String library (path);
    lilv_free (path);
    EXPECT_TRUE (library.endsWith ("/lumerantDelay_controls.so")) << library;
}

// It asks hosts for nothing: without the URID map (lv2apply gives no features, see
// ControlsRun) it runs at 120 bpm; its time port may stay unconnected.
TEST_F (ControlsBundle, RequiresNoFeatureAndIsHardRealTimeCapable)
{
    // texts yields a set of URI strings; an empty set of required features means a host may
    // instantiate the plug-in with none.
    EXPECT_TRUE (world->texts (lilv_plugin_get_required_features (plugin)).empty());

    const auto optional = world->texts (lilv_plugin_get_optional_features (plugin));
    EXPECT_TRUE (optional.count ("http://lv2plug.in/ns/ext/urid#map") == 1);
    EXPECT_TRUE (optional.count (str (lv2, "hardRTCapable")) == 1);
    EXPECT_TRUE (optional.count ("http://lv2plug.in/ns/ext/options#options") == 1);
    // Bounded block length must not be listed at all, so a count of 0 is expected.
    EXPECT_TRUE (optional.count ("http://lv2plug.in/ns/ext/buf-size#boundedBlockLength") == 0);
}

TEST_F (ControlsBundle, HasTwentyControlInputsTheLimiterLightStereoAudioAndATimePort)
{
    // 20 control inputs, 1 limiter output, 2 audio inputs, 2 audio outputs and 1 time port add up
    // to 26.
    ASSERT_EQ (lilv_plugin_get_num_ports (plugin), 26u);

    const auto count = [&] (const std::string& a, const std::string& b) {
        // The trailing nullptr ends lilv's variadic class list, so only ports that belong to both
        // classes are counted.
        return lilv_plugin_get_num_ports_of_class (plugin, world->uri (a).get(), world->uri (b).get(), nullptr);
    };
    EXPECT_EQ (count (str (lv2, "ControlPort"), str (lv2, "InputPort")), 20u);
    EXPECT_EQ (count (str (lv2, "ControlPort"), str (lv2, "OutputPort")), 1u);
    EXPECT_EQ (count (str (lv2, "AudioPort"), str (lv2, "InputPort")), 2u);
    EXPECT_EQ (count (str (lv2, "AudioPort"), str (lv2, "OutputPort")), 2u);

    EXPECT_EQ (symbolOf (20), "limiterActive");
    EXPECT_TRUE (portIs (20, str (lv2, "ControlPort")) && portIs (20, str (lv2, "OutputPort")));
    EXPECT_TRUE (portHas (20, str (lv2, "toggled")));

    const std::pair<uint32_t, const char*> audio[] = { { 21, "in_left" }, { 22, "in_right" }, { 23, "out_left" }, { 24, "out_right" } };

    for (const auto& [index, symbol] : audio)
    {
        EXPECT_EQ (symbolOf (index), symbol);
        EXPECT_TRUE (portIs (index, str (lv2, "AudioPort")));
        // Indices 21 and 22 are inputs and 23 and 24 are outputs, matching the audio table above.
        EXPECT_TRUE (portIs (index, str (lv2, index < 23 ? "InputPort" : "OutputPort"))) << symbol;
    }

    // Each side's pair is one stereo group, left and right by designation.
    const auto portValues = [&] (uint32_t index, const char* predicate) {
        // Returns a set, so a port's values compare regardless of order.
        return world->texts (lilv_port_get_value (plugin, port (index), world->uri (predicate).get()));
    };
    const std::string group = "http://lv2plug.in/ns/ext/port-groups#group";
    const std::string designation = "http://lv2plug.in/ns/lv2core#designation";
    const std::string pg = "http://lv2plug.in/ns/ext/port-groups#";
    for (const auto& [index, symbol] : audio)
    {
        // Ports 21 and 23 carry left, 22 and 24 carry right.
        const bool input = index < 23, left = index == 21 || index == 23;
        EXPECT_EQ (portValues (index, group.c_str()),
                   std::set<std::string> { "https://quillmoor.com/plugins/lumerantDelay/controls#" + std::string (input ? "input" : "output") })
            << symbol;
        EXPECT_EQ (portValues (index, designation.c_str()), std::set<std::string> { pg + (left ? "left" : "right") }) << symbol;
    }

    EXPECT_EQ (symbolOf (25), "control");
    EXPECT_TRUE (portIs (25, str (atom, "AtomPort")) && portIs (25, str (lv2, "InputPort")));
    // connectionOptional is what lets a host leave this port unconnected.
    EXPECT_TRUE (portHas (25, str (lv2, "connectionOptional")));

    const auto portSubject = [&] (const char* predicate) {
        return world->texts (lilv_port_get_value (plugin, port (25), world->uri (predicate).get()));
    };
    EXPECT_EQ (portSubject ("http://lv2plug.in/ns/ext/atom#bufferType"), std::set<std::string> { str (atom, "Sequence") });
    EXPECT_EQ (portSubject ("http://lv2plug.in/ns/ext/atom#supports"),
               std::set<std::string> { "http://lv2plug.in/ns/ext/time#Position" });
    // The lv2:control designation marks this port as the plug-in's main control input.
    EXPECT_EQ (portSubject ("http://lv2plug.in/ns/lv2core#designation"), std::set<std::string> { str (lv2, "control") });
}

// Symbols, names, ranges, defaults and step texts are the processor's own parameters.
TEST_F (ControlsBundle, ControlInputsAreTheProcessorsParametersInHostOrder)
{
    // A freshly made processor holds every parameter at its default, which the ports' defaults are
    // compared against.
    LumerantDelayAudioProcessor processor;
    // Guards the loop below, which reads ports 0 to 19 by index.
    ASSERT_GE (lilv_plugin_get_num_ports (plugin), 20u);

    for (uint32_t index = 0; index < 20; ++index)
    {
        // The host order is the expected port order: the id at position i must be the symbol of
        // port i.
        const char* id = ParameterIds::inHostOrder[index];
        SCOPED_TRACE (id);
        auto& parameter = parameterOf (processor, id);

        EXPECT_EQ (symbolOf (index), id);
        EXPECT_TRUE (portIs (index, str (lv2, "ControlPort")) && portIs (index, str (lv2, "InputPort")));
        EXPECT_EQ (Node (lilv_port_get_name (plugin, port (index))).text(), parameter.getName (1024).toStdString());

        LilvNode *defaultValue = nullptr, *minimum = nullptr, *maximum = nullptr;
        // lilv returns new nodes that the caller owns, so they are freed below once they have been
        // compared.
        lilv_port_get_range (plugin, port (index), &defaultValue, &minimum, &maximum);
        // A failure here ends the whole test, not just this parameter.
        ASSERT_TRUE (defaultValue != nullptr && minimum != nullptr && maximum != nullptr);
        EXPECT_EQ (lilv_node_as_float (minimum), parameter.getNormalisableRange().start);
        EXPECT_EQ (lilv_node_as_float (maximum), parameter.getNormalisableRange().end);
        // getDefaultValue is normalised, while the port default is a plain value, so the default
        // is converted before comparing.
        EXPECT_EQ (lilv_node_as_float (defaultValue), plainValue (parameter, parameter.getDefaultValue()));
        lilv_node_free (defaultValue);
        lilv_node_free (minimum);
        lilv_node_free (maximum);

        const auto texts = stepTexts (parameter);
        const bool stepped = ! texts.isEmpty();
        EXPECT_EQ (portHas (index, str (lv2, "integer")), stepped);
        // A stepped parameter must be both integer and enumeration, and a continuous one neither.
        EXPECT_EQ (portHas (index, str (lv2, "enumeration")), stepped);

        // Scale points by value.
        std::map<float, std::string> points;
        // Scale points are keyed by value, so the map is sorted; a second point with the same
        // value would replace the first one's label.
        LilvScalePoints* scalePoints = lilv_port_get_scale_points (plugin, port (index));

        LILV_FOREACH (scale_points, i, scalePoints)
        {
            const auto* point = lilv_scale_points_get (scalePoints, i);
            points[lilv_node_as_float (lilv_scale_point_get_value (point))] = lilv_node_as_string (lilv_scale_point_get_label (point));
        }

        lilv_scale_points_free (scalePoints);

        // A parameter with step texts must list exactly its step indices as points, each labelled
        // with that step's text.
        if (stepped)
        {
            // Every step 0 .. n-1 with its text, and nothing else.
            std::map<float, std::string> expected;

            // For three choices, expected becomes {0: first, 1: second, 2: third}.
            for (int step = 0; step < texts.size(); ++step)
                expected[(float) step] = texts[step].toStdString();

            EXPECT_EQ (points, expected);
        }
        else
        {
            // Landmarks, if any, inside the range, each labelled first with the text the
            // plug-in shows there.
            for (const auto& [value, label] : points)
            {
                // Every landmark value must lie within the parameter's range.
                EXPECT_TRUE (value >= parameter.getNormalisableRange().start && value <= parameter.getNormalisableRange().end) << value;
                const auto text = parameter.getText (parameter.convertTo0to1 (value), 1024).toStdString();
                // rfind (text, 0) == 0 is a prefix test: the label may add words after the text
                // the plug-in shows at that value, but it must begin with that text.
                EXPECT_EQ (label.rfind (text, 0), 0u) << "at " << value << ": " << label << ", the plug-in shows " << text;
            }
        }
    }
}

//==============================================================================
// Every factory preset is there once, named exactly as in the plug-in, in a bank named
// after its group.
TEST_F (ControlsBundle, ListsTheFortyNineFactoryPresetsInBanksByGroup)
{
    // Each record carries the preset's URI and label, plus its bank URI and bank label.
    const auto listed = world->presetsOf (plugin);
    ASSERT_EQ (listed.size(), 49u);

    // Multisets keep duplicates, so a preset listed twice shows up as a mismatch instead of
    // collapsing into one entry.
    std::multiset<std::pair<std::string, std::string>> found, expected; // (bank label, preset label)
    std::set<std::string> uris;
    std::map<std::string, std::string> bankOfGroup;

    for (const auto& preset : listed)
    {
        found.insert ({ preset.bankLabel, preset.label });
        uris.insert (preset.uri);
        EXPECT_EQ (preset.uri.rfind (std::string (controlsUri) + "#preset-", 0), 0u) << preset.uri;
        EXPECT_EQ (preset.bank.rfind (std::string (controlsUri) + "#bank-", 0), 0u) << preset.bank;
        // Each bank must be typed pset:Bank in the data lilv loaded.
        EXPECT_TRUE (world->ask (preset.bank, str (world->rdf, "type"), str (pset, "Bank"))) << preset.bank;

        // One bank per group.
        auto [it, added] = bankOfGroup.emplace (preset.bankLabel, preset.bank);
        // emplace keeps the first bank seen for a label, so a later preset with the same bank
        // label but a different bank URI fails here.
        EXPECT_EQ (it->second, preset.bank) << preset.bankLabel;
    }

    // The bank label expected for each preset is the name of its group in the factory table.
    for (const auto& group : FactoryPresets::table())
        for (const auto& preset : group.presets)
            expected.insert ({ group.name, preset.name });

    // 49 distinct URIs for 49 listed presets means no two presets share a URI.
    EXPECT_EQ (uris.size(), 49u);
    // One bank label per group: the number of distinct labels must equal the number of groups.
    EXPECT_EQ (bankOfGroup.size(), FactoryPresets::table().size());
    EXPECT_EQ (found, expected);
}

} // namespace
