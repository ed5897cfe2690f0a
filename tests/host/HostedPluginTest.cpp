// The built VST3 and LV2 bundles loaded through JUCE's hosting classes, as a DAW loads
// them: what the host finds, the parameters and texts it sees, and the echo it hears.
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using lumerant::host::HostedPlugin;
using lumerant::host::PluginFormat;

namespace
{
const char* const lv2Uri = "https://quillmoor.com/plugins/lumerantDelay";

// In the order of the processor's parameter list.
const juce::StringArray parameterNames {
    "Delay Time", "Delay Multiplier", "Delay Type", "Feedback Amount", "Feedback Buffer Lock",
    "Feedback Limiter", "Pan", "Pan LFO Speed", "Pan LFO Shape", "Pan LFO Sync", "Pan LFO Amount",
    "Filter Cutoff", "Filter Resonance", "Filter Type", "Filter LFO Speed", "Filter LFO Shape",
    "Filter LFO Sync", "Filter LFO Amount", "Filter Position", "Mix Amount"
};

juce::File bundleFor (PluginFormat format)
{
    return juce::File (format == PluginFormat::vst3 ? LUMERANT_VST3_BUNDLE : LUMERANT_LV2_BUNDLE);
}

std::string formatName (const ::testing::TestParamInfo<PluginFormat>& info)
{
    return info.param == PluginFormat::vst3 ? "VST3" : "LV2";
}
} // namespace

namespace lumerant::host
{
void PrintTo (PluginFormat format, std::ostream* os)
{
    *os << (format == PluginFormat::vst3 ? "VST3" : "LV2");
}
} // namespace lumerant::host

namespace
{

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

class HostedBundle : public ::testing::TestWithParam<PluginFormat>
{
protected:
    std::unique_ptr<HostedPlugin> load (double sampleRate = 44100.0, int blockSize = 512)
    {
        juce::String error;
        auto plugin = HostedPlugin::loadBundle (GetParam(), bundleFor (GetParam()), sampleRate, blockSize, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    // Choices are set by step index: the step count is what every host derives from the
    // plug-in's description, whatever texts it shows for the steps.
    static void choose (HostedPlugin& plugin, const juce::String& name, int index, const juce::String& text)
    {
        auto* parameter = plugin.findParameter (name);
        ASSERT_NE (parameter, nullptr) << name;
        const int steps = parameter->getNumSteps();
        ASSERT_GT (steps, index) << name;
        parameter->setValueNotifyingHost ((float) index / (float) (steps - 1));

        if (GetParam() == PluginFormat::vst3)
        {
            EXPECT_EQ (parameter->getCurrentValueAsText(), text) << name;
        }
    }
};

TEST_P (HostedBundle, HoldsExactlyOneStereoEffect)
{
    const auto types = HostedPlugin::findTypes (GetParam(), bundleFor (GetParam()));
    ASSERT_EQ (types.size(), 1u);

    const auto& description = types.front();
    EXPECT_EQ (description.name, "lumerantDelay");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);

    if (GetParam() == PluginFormat::lv2)
    {
        EXPECT_EQ (description.fileOrIdentifier, lv2Uri);
    }
    else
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

    if (GetParam() == PluginFormat::vst3)
    {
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

INSTANTIATE_TEST_SUITE_P (Formats, HostedBundle,
                          ::testing::Values (PluginFormat::vst3, PluginFormat::lv2), formatName);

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

INSTANTIATE_TEST_SUITE_P (Formats, HostedEcho,
                          ::testing::Values (PluginFormat::vst3, PluginFormat::lv2), formatName);

//==============================================================================
// VST3 hosts ask the plug-in for every value text.
class HostedVst3Texts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        plugin = HostedPlugin::loadBundle (PluginFormat::vst3, bundleFor (PluginFormat::vst3), 44100.0, 512, error);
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
// LV2 hosts take the texts of choices and switches from the bundle's scale points.
// JUCE 7.0.5's LV2 wrapper writes their values normalised (0, 0.25 ... 1) against the
// plain range it declares (0 to 4), so hosts put the texts on the wrong steps ("1/16"
// reads "1/128"). Disabled until the build corrects the scale points of the bundle.
TEST (HostedLv2Texts, ChoiceStepsCarryTheirTexts)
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
    auto plugin = HostedPlugin::loadBundle (PluginFormat::lv2, bundleFor (PluginFormat::lv2), 44100.0, 512, error);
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
} // namespace
