// The built VST3 and LV2 plug-ins loaded through JUCE's hosting classes, as a DAW loads
// them: what the host finds, the parameters and texts it sees, and the echo it hears.
#include "BuiltPlugins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using lumerant::host::BuiltPlugin;
using lumerant::host::HostedPlugin;
using lumerant::host::PluginFormat;

namespace
{
// In the order of the processor's parameter list.
const juce::StringArray parameterNames {
    "Delay Time", "Delay Multiplier", "Delay Type", "Feedback Amount", "Feedback Buffer Lock",
    "Feedback Limiter", "Pan", "Pan LFO Speed", "Pan LFO Shape", "Pan LFO Sync", "Pan LFO Amount",
    "Filter Cutoff", "Filter Resonance", "Filter Type", "Filter LFO Speed", "Filter LFO Shape",
    "Filter LFO Sync", "Filter LFO Amount", "Filter Position", "Mix Amount"
};

// Lists compare as one text so that a failure prints the texts.
std::string joined (const juce::StringArray& texts)
{
    return texts.joinIntoString (" | ").toStdString();
}

juce::StringArray namesOf (const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    juce::StringArray names;

    for (auto* parameter : parameters)
        names.add (parameter->getName (1024));

    return names;
}

class HostedBundle : public ::testing::TestWithParam<BuiltPlugin>
{
protected:
    std::unique_ptr<HostedPlugin> load (double sampleRate = 44100.0, int blockSize = 512)
    {
        juce::String error;
        auto plugin = GetParam().load (sampleRate, blockSize, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    // Choices are set by step index, the step count every host derives from the plug-in's
    // description; the host then shows the step's text.
    static void choose (HostedPlugin& plugin, const juce::String& name, int index, const juce::String& text)
    {
        auto* parameter = plugin.findParameter (name);
        ASSERT_NE (parameter, nullptr) << name;
        const int steps = parameter->getNumSteps();
        ASSERT_GT (steps, index) << name;
        parameter->setValueNotifyingHost ((float) index / (float) (steps - 1));
        EXPECT_EQ (parameter->getCurrentValueAsText(), text) << name;
    }
};

// The VST3 bundle holds the plug-in; the LV2 bundle holds JUCE's plug-in and the
// control-port one, and nothing else.
TEST (HostedBundles, HoldTheirPluginsAndNoOthers)
{
    const auto identifiersIn = [] (const BuiltPlugin& plugin) {
        juce::StringArray identifiers;

        for (const auto& type : HostedPlugin::findTypes (plugin.format, plugin.bundle()))
            identifiers.add (type.fileOrIdentifier);

        identifiers.sort (false);
        return joined (identifiers);
    };

    EXPECT_EQ (HostedPlugin::findTypes (PluginFormat::vst3, lumerant::host::vst3Plugin.bundle()).size(), 1u);
    EXPECT_EQ (identifiersIn (lumerant::host::lv2Plugin),
               joined ({ lumerant::host::lv2Uri, lumerant::host::lv2ControlsUri }));
}

TEST_P (HostedBundle, IsAStereoEffect)
{
    const auto types = HostedPlugin::findTypes (GetParam().format, GetParam().bundle());
    const auto found = std::find_if (types.begin(), types.end(), [] (const auto& type) {
        return GetParam().format == PluginFormat::vst3 || type.fileOrIdentifier == GetParam().identifier;
    });
    ASSERT_NE (found, types.end());

    const auto& description = *found;
    EXPECT_EQ (description.name, GetParam().isControls() ? "lumerantDelay (controls)" : "lumerantDelay");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);

    if (GetParam().format == PluginFormat::vst3)
    {
        EXPECT_EQ (description.manufacturerName, "quillmoor");
    }
}

TEST_P (HostedBundle, ExposesItsTwentyParameters)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->instance().getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin->instance().getTotalNumOutputChannels(), 2);

    auto names = namesOf (plugin->pluginParameters());

    if (! GetParam().isJuceLv2())
    {
        // The VST3's parameter list and the control ports, in the processor's order.
        EXPECT_EQ (joined (names), joined (parameterNames));
    }
    else
    {
        // LV2 parameters are properties of the plug-in, not numbered ports: a host lists
        // them in its own order (JUCE's sorts them by identifier).
        auto expected = parameterNames;
        names.sort (false);
        expected.sort (false);
        EXPECT_EQ (joined (names), joined (expected));
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedBundle, lumerant::host::everyBuiltPlugin(), lumerant::host::builtPluginName);

//==============================================================================
struct EchoCase
{
    double bpm;
    double sampleRate;
    int delayTime, multiplier, type;
    const char *delayTimeText, *multiplierText, *typeText;
    int expectedDelay;
};

void PrintTo (const EchoCase& c, std::ostream* os)
{
    *os << c.bpm << " bpm, " << c.sampleRate << " Hz, " << c.delayTimeText << " " << c.multiplierText << " "
        << c.typeText;
}

class HostedEcho : public HostedBundle
{
};

// The first echo of an impulse lands on the sample the tempo gives: an eighth note
// (30 / bpm seconds) divided by the division's factor, times the multiplier and the type's
// factor, computed in single precision and truncated.
TEST_P (HostedEcho, FirstEchoOfAnImpulseFollowsTheHostTempo)
{
    const EchoCase cases[] = {
        { 133.0, 44100.0, 3, 3, 1, "1/64", "x4", "Dotted", 7460 },
        { 120.0, 48000.0, 1, 2, 0, "1/16", "x3", "Straight", 17999 },
        { 120.0, 48000.0, 0, 0, 0, "1/8", "x1", "Straight", 12000 },
        { 120.0, 44100.0, 0, 0, 2, "1/8", "x1", "Triplet", 14699 },
        { 90.0, 44100.0, 4, 0, 0, "1/128", "x1", "Straight", 918 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::PrintToString (c));
        auto plugin = load (c.sampleRate, 512);
        ASSERT_NE (plugin, nullptr);
        plugin->playHead().setBpm (c.bpm);

        choose (*plugin, "Delay Time", c.delayTime, c.delayTimeText);
        choose (*plugin, "Delay Multiplier", c.multiplier, c.multiplierText);
        choose (*plugin, "Delay Type", c.type, c.typeText);
        ASSERT_TRUE (plugin->setParameterNormalised ("Mix Amount", 1.0f));     // 100: wet only
        ASSERT_TRUE (plugin->setParameterNormalised ("Pan LFO Amount", 0.5f)); // 0: wet centred

        // A few silent blocks deliver the parameter changes; the delay line stays silent.
        juce::AudioBuffer<float> audio (2, 4 * 512);
        audio.clear();
        plugin->process (audio);

        const int length = (c.expectedDelay / 512 + 2) * 512;
        audio.setSize (2, length);
        audio.clear();
        audio.setSample (0, 0, 1.0f);
        audio.setSample (1, 0, 1.0f);
        plugin->process (audio);

        for (int channel = 0; channel < 2; ++channel)
        {
            const float* samples = audio.getReadPointer (channel);
            const auto* first = std::find_if (samples, samples + length, [] (float s) { return s != 0.0f; });
            EXPECT_EQ (first - samples, c.expectedDelay) << "channel " << channel;

            // Centred, the echo of the mono sum of a full-scale impulse is full scale.
            EXPECT_EQ (samples[c.expectedDelay], 1.0f) << "channel " << channel;
        }
    }
}

// A host block of 2048 samples with a delay of 750: the repeats that fall into the block
// that wrote them are heard, as with small blocks.
TEST_P (HostedEcho, RepeatsWithinOneHostBlockAreHeard)
{
    auto plugin = load (48000.0, 2048);
    ASSERT_NE (plugin, nullptr);
    plugin->playHead().setBpm (120.0);
    choose (*plugin, "Delay Time", 4, "1/128");
    choose (*plugin, "Delay Multiplier", 0, "x1");
    choose (*plugin, "Delay Type", 0, "Straight");
    ASSERT_TRUE (plugin->setParameterNormalised ("Feedback Amount", 0.4f)); // 80 %
    ASSERT_TRUE (plugin->setParameterNormalised ("Mix Amount", 1.0f));
    ASSERT_TRUE (plugin->setParameterNormalised ("Pan LFO Amount", 0.5f));

    juce::AudioBuffer<float> audio (2, 2048);
    audio.clear();
    plugin->process (audio);

    audio.clear();
    audio.setSample (0, 0, 1.0f);
    audio.setSample (1, 0, 1.0f);
    plugin->process (audio);

    for (int channel = 0; channel < 2; ++channel)
    {
        std::vector<int> heard;
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (audio.getSample (channel, i) != 0.0f)
                heard.push_back (i);
        EXPECT_EQ (heard, (std::vector<int> { 750, 1500 })) << "channel " << channel;
        EXPECT_EQ (audio.getSample (channel, 750), 1.0f);
        EXPECT_FLOAT_EQ (audio.getSample (channel, 1500), 0.8f);
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedEcho, lumerant::host::everyBuiltPlugin(), lumerant::host::builtPluginName);

//==============================================================================
// VST3 hosts ask the plug-in for every value text.
class HostedVst3Texts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        plugin = lumerant::host::vst3Plugin.load (44100.0, 512, error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    juce::AudioProcessorParameter& parameter (const juce::String& name)
    {
        auto* found = plugin->findParameter (name);
        EXPECT_NE (found, nullptr) << name;
        return found != nullptr ? *found : *plugin->instance().getParameters().getFirst();
    }

    std::unique_ptr<HostedPlugin> plugin;
};

TEST_F (HostedVst3Texts, DefaultsReadAsTheHostShowsThem)
{
    const juce::StringArray expected { "1/16", "x3", "Straight", "69%", "Off", "Off", "C", "1.00 Hz",
                                       "Triangle", "Off", "+100%", "1330 Hz", "Mild", "None", "1.00 Hz",
                                       "Triangle", "Off", "+100%", "Post", "100W/0D" };
    juce::StringArray texts;

    for (auto* p : plugin->pluginParameters())
        texts.add (p->getCurrentValueAsText());

    EXPECT_EQ (joined (texts), joined (expected));
}

TEST_F (HostedVst3Texts, TextsAcrossTheRanges)
{
    struct TextCase
    {
        const char* name;
        float normalised;
        const char* text;
    };

    const TextCase cases[] = {
        { "Pan", 0.0f, "-100L" },
        { "Pan", 0.75f, "50R" },
        { "Feedback Amount", 1.0f, "200%" },
        { "Filter Cutoff", 0.0f, "109 Hz" },
        { "Filter Cutoff", 1.0f, "16206 Hz" },
        { "Filter Resonance", 1.0f, "Wild" },
        { "Mix Amount", 0.0f, "0W/100D" },
        { "Pan LFO Amount", 0.25f, "-50%" },
        { "Pan LFO Speed", 0.5f, "10.00 Hz" },
        { "Feedback Buffer Lock", 1.0f, "1/32T" },
        { "Filter Position", 0.0f, "Pre" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parameter (c.name).getText (c.normalised, 1024), c.text) << c.name << " at " << c.normalised;
}

TEST_F (HostedVst3Texts, SyncSwitchesTheSpeedTextOfItsOwnLfo)
{
    auto& panSpeed = parameter ("Pan LFO Speed");
    auto& filterSpeed = parameter ("Filter LFO Speed");

    parameter ("Pan LFO Sync").setValueNotifyingHost (1.0f);
    EXPECT_EQ (panSpeed.getText (0.5f, 1024), "1 bar Triplet");
    EXPECT_EQ (filterSpeed.getText (0.1f, 1024), "10.00 Hz");

    parameter ("Filter LFO Sync").setValueNotifyingHost (1.0f);
    EXPECT_EQ (filterSpeed.getText (0.1f, 1024), "5/8");

    parameter ("Pan LFO Sync").setValueNotifyingHost (0.0f);
    EXPECT_EQ (panSpeed.getText (0.5f, 1024), "10.00 Hz");
}
//==============================================================================
// LV2 hosts take the texts of choices and switches from the bundle's scale points: JUCE's
// plug-in declares them for its patch parameters, the controls plug-in for its ports.
class HostedLv2Texts : public ::testing::TestWithParam<BuiltPlugin>
{
};

TEST_P (HostedLv2Texts, ChoiceStepsCarryTheirTexts)
{
    const std::pair<const char*, juce::StringArray> choices[] = {
        { "Delay Time", { "1/8", "1/16", "1/32", "1/64", "1/128" } },
        { "Delay Multiplier", { "x1", "x2", "x3", "x4" } },
        { "Delay Type", { "Straight", "Dotted", "Triplet" } },
        { "Feedback Buffer Lock", { "Off", "1/4", "1/4D", "1/4T", "1/8", "1/8D", "1/8T", "1/16", "1/16D",
                                    "1/16T", "1/32", "1/32D", "1/32T" } },
        { "Feedback Limiter", { "Off", "On" } },
        { "Pan LFO Shape", { "Sine", "Triangle", "Square", "Ramp", "Random" } },
        { "Pan LFO Sync", { "Off", "On" } },
        { "Filter Type", { "None", "Low Pass", "Band Pass", "High Pass" } },
        { "Filter LFO Shape", { "Sine", "Triangle", "Square", "Ramp", "Random" } },
        { "Filter LFO Sync", { "Off", "On" } },
        { "Filter Position", { "Pre", "Post" } },
    };

    juce::String error;
    auto plugin = GetParam().load (44100.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;

    for (const auto& [name, texts] : choices)
    {
        auto* parameter = plugin->findParameter (name);
        ASSERT_NE (parameter, nullptr) << name;
        ASSERT_EQ (parameter->getNumSteps(), texts.size()) << name;
        EXPECT_EQ (joined (parameter->getAllValueStrings()), joined (texts)) << name;
    }

    EXPECT_EQ (plugin->findParameter ("Delay Time")->getCurrentValueAsText(), "1/16");
    EXPECT_EQ (plugin->findParameter ("Delay Multiplier")->getCurrentValueAsText(), "x3");
    EXPECT_EQ (plugin->findParameter ("Filter Position")->getCurrentValueAsText(), "Post");
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedLv2Texts,
                          ::testing::Values (lumerant::host::lv2Plugin, lumerant::host::lv2ControlsPlugin),
                          lumerant::host::builtPluginName);
} // namespace
