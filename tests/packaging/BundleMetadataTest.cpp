// The bundles as a host finds them through JUCE's hosting classes: what the VST3 factory
// tells a host about the plug-in, and each bundle loading and processing. The bundles are
// the build's, or those named by LUMERANT_TEST_VST3_BUNDLE and LUMERANT_TEST_LV2_BUNDLE (the
// package test points them into an unpacked .deb).

#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using lumerant::host::HostedPlugin;
using lumerant::host::PluginFormat;

juce::File bundleFor (PluginFormat format)
{
    const auto* variable = format == PluginFormat::vst3 ? "LUMERANT_TEST_VST3_BUNDLE" : "LUMERANT_TEST_LV2_BUNDLE";
    const char* given = std::getenv (variable);

    if (given != nullptr && *given != '\0')
        return juce::File (given);

    return juce::File (format == PluginFormat::vst3 ? LUMERANT_VST3_BUNDLE : LUMERANT_LV2_BUNDLE);
}

// Hosts sort by the category and show the vendor and version from the factory's class info.
TEST (Vst3Metadata, DescribesADelayEffectByItsMaker)
{
    const auto types = HostedPlugin::findTypes (PluginFormat::vst3, bundleFor (PluginFormat::vst3));
    ASSERT_EQ (types.size(), 1u);
    const auto& description = types.front();
    EXPECT_EQ (description.name, "lumerantDelay");
    EXPECT_EQ (description.category, "Fx|Delay");
    EXPECT_EQ (description.manufacturerName, "quillmoor");
    EXPECT_EQ (description.version, LUMERANT_VERSION);
    EXPECT_FALSE (description.isInstrument);
}

class BundleRuns : public ::testing::TestWithParam<PluginFormat>
{
};

// An echo of an impulse comes out: the binary loads with its libraries, prepares and runs.
TEST_P (BundleRuns, AnImpulseComesBackAsAnEcho)
{
    juce::String error;
    auto plugin = HostedPlugin::loadBundle (GetParam(), bundleFor (GetParam()), 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;

    juce::AudioBuffer<float> buffer (2, 48000);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, 1.0f);
    plugin->process (buffer);

    const auto late = buffer.getMagnitude (0, 1000, buffer.getNumSamples() - 1000);
    EXPECT_GT (late, 1.0e-3f);
    EXPECT_LT (late, 10.0f);
}

const char* nameOf (PluginFormat format) { return format == PluginFormat::vst3 ? "VST3" : "LV2"; }

INSTANTIATE_TEST_SUITE_P (Formats, BundleRuns, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                          [] (const auto& info) { return std::string (nameOf (info.param)); });
} // namespace

namespace lumerant::host
{
inline void PrintTo (PluginFormat format, std::ostream* os) { *os << nameOf (format); }
} // namespace lumerant::host
