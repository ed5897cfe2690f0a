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

/** One plug-in of a bundle: the VST3, or one of the two LV2 plug-ins, found by URI as the
    LV2 bundle holds both. */
struct BundledPlugin
{
    const char* name;
    PluginFormat format;
    const char* lv2Uri;
};

void PrintTo (const BundledPlugin& plugin, std::ostream* os) { *os << plugin.name; }

class BundleRuns : public ::testing::TestWithParam<BundledPlugin>
{
};

/** HOME pointed at a fresh folder while it lives, then back; the folder is removed. */
struct HomeOfItsOwn
{
    HomeOfItsOwn()
    {
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~HomeOfItsOwn()
    {
        ::setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    const juce::String previous = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    const juce::File folder = [] {
        auto made = juce::File::createTempFile ("home");
        made.createDirectory();
        return made;
    }();
};

// An echo of an impulse comes out: the binary loads with its libraries, prepares and runs.
TEST_P (BundleRuns, AnImpulseComesBackAsAnEcho)
{
    const auto& param = GetParam();
    juce::String error;
    std::unique_ptr<HostedPlugin> plugin;
    if (param.lv2Uri == nullptr)
        plugin = HostedPlugin::loadBundle (param.format, bundleFor (param.format), 48000.0, 512, error);
    else
    {
        // JUCE's LV2 host searches only the default folders: the bundle is linked into a
        // ~/.lv2 of this test's own for as long as the plug-in is found and created. The
        // home is the test's alone, as both LV2 plug-ins' tests may run at once.
        const HomeOfItsOwn home;
        const auto userFolder = home.folder.getChildFile (".lv2");
        ASSERT_TRUE (userFolder.createDirectory());
        ASSERT_TRUE (bundleFor (param.format).createSymbolicLink (userFolder.getChildFile ("lumerantDelay.lv2"), true));
        plugin = HostedPlugin::loadLv2Uri (param.lv2Uri, 48000.0, 512, error);
    }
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

INSTANTIATE_TEST_SUITE_P (Formats, BundleRuns,
                          ::testing::Values (BundledPlugin { "VST3", PluginFormat::vst3, nullptr },
                                             BundledPlugin { "LV2", PluginFormat::lv2,
                                                             "https://quillmoor.com/plugins/lumerantDelay" },
                                             BundledPlugin { "LV2controls", PluginFormat::lv2,
                                                             "https://quillmoor.com/plugins/lumerantDelay/controls" }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace

