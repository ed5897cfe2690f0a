// Loading and unloading as hosts do, and the channel layouts a host may ask for.

#include "ValidationSupport.h"

namespace
{
using namespace validation;

class Lifecycle : public ::testing::TestWithParam<BuiltPlugin>
{
};

/** How often the plug-in's bundle lists it. */
long timesListed (const BuiltPlugin& built)
{
    const auto types = HostedPlugin::findTypes (built.format, built.bundle());
    return std::count_if (types.begin(), types.end(), [&] (const juce::PluginDescription& type) {
        return built.format == PluginFormat::vst3 || type.fileOrIdentifier == built.identifier;
    });
}

// The first instance of a process loads the library cold; the rest find it loaded. Each
// cycle processes a block so that every instance runs before it is destroyed.
TEST_P (Lifecycle, TwentyCreateDestroyCyclesEachLoadingExactlyOnePlugin)
{
    juce::Random random (1);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;

    for (int cycle = 0; cycle < 20; ++cycle)
    {
        SCOPED_TRACE ("cycle " + std::to_string (cycle));
        ASSERT_EQ (timesListed (GetParam()), 1);

        auto plugin = load (GetParam(), 44100.0, 512);
        ASSERT_NE (plugin, nullptr);
        fillNoise (audio, random);
        processBlock (*plugin, audio, midi);
        EXPECT_CLEAN_AUDIO (audio, "cycle " << cycle);
    }
}

// Two instances alive at once keep their own engines: the second one's input never
// reaches the first one's output.
TEST_P (Lifecycle, InstancesLoadedSideBySideKeepTheirOwnState)
{
    auto quiet = load (GetParam());
    auto loud = load (GetParam());
    ASSERT_TRUE (quiet != nullptr && loud != nullptr);

    juce::Random random (2);
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> silence (2, 512), noise (2, 512);

    for (int block = 0; block < 100; ++block)
    {
        silence.clear();
        fillNoise (noise, random);
        processBlock (*loud, noise, midi);
        processBlock (*quiet, silence, midi);
        ASSERT_EQ (silence.getMagnitude (0, 512), 0.0f) << "block " << block;
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, Lifecycle, everyBuiltPlugin(), builtPluginName);

//==============================================================================
// Equal input and output sets are accepted and anything else refused. A VST3 host
// negotiates the layout with the plug-in; an LV2 plug-in has fixed ports (two in, two out)
// and a host cannot change them, so there only its own pair to pair exists. Hosts know the
// two ports of a side as a stereo pair by their designations (port groups' left and right),
// which both LV2 plug-ins declare.
struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet input, output;
    bool acceptedByVst3, acceptedByLv2, acceptedByControls;
};

TEST_P (Lifecycle, AcceptsEqualChannelSetsAndRefusesMismatchedOnes)
{
    const auto stereo = juce::AudioChannelSet::stereo(), mono = juce::AudioChannelSet::mono();
    const auto twoChannels = juce::AudioChannelSet::discreteChannels (2);
    const LayoutCase cases[] = {
        { "stereo to stereo", stereo, stereo, true, true, true },
        { "two channels to two", twoChannels, twoChannels, false, false, false },
        { "mono to mono", mono, mono, true, false, false },
        { "stereo to mono", stereo, mono, false, false, false },
        { "mono to stereo", mono, stereo, false, false, false },
        { "two channels to stereo", twoChannels, stereo, false, false, false },
    };

    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);
    auto& instance = plugin->instance();
    instance.releaseResources(); // JUCE's VST3 host asks the plug-in only while it is inactive

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        const bool expected = GetParam().format == PluginFormat::vst3 ? c.acceptedByVst3
                              : GetParam().isControls()              ? c.acceptedByControls
                                                                     : c.acceptedByLv2;
        EXPECT_EQ (instance.checkBusesLayoutSupported (layout), expected) << c.name;
    }
}

// Mono in and mono out, once the host has set it, carries the echo of the mono input.
TEST (LifecycleVst3, MonoToMonoProcessesTheEcho)
{
    auto plugin = load (vst3Plugin, 48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    auto& instance = plugin->instance();

    instance.releaseResources();
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (instance.setBusesLayout (mono));
    instance.prepareToPlay (48000.0, 512);
    ASSERT_EQ (instance.getTotalNumInputChannels(), 1);
    ASSERT_EQ (instance.getTotalNumOutputChannels(), 1);

    ASSERT_TRUE (plugin->setParameterNormalised ("Mix Amount", 1.0f));     // wet only
    ASSERT_TRUE (plugin->setParameterNormalised ("Pan LFO Amount", 0.5f)); // no pan movement
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> block (1, 512);
    block.clear();
    processBlock (*plugin, block, midi); // delivers the parameter changes

    // The default delay at 120 bpm and 48 kHz is 17999 samples.
    juce::AudioBuffer<float> audio (1, 512 * 40);
    audio.clear();
    audio.setSample (0, 0, 1.0f);

    for (int start = 0; start < audio.getNumSamples(); start += 512)
    {
        juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), 1, start, 512);
        processBlock (*plugin, view, midi);
    }

    EXPECT_CLEAN_AUDIO (audio, "mono");
    const float* out = audio.getReadPointer (0);
    const auto first = std::find_if (out, out + audio.getNumSamples(), [] (float s) { return s != 0.0f; }) - out;
    EXPECT_EQ (first, 17999);
}
} // namespace
