// The editor inside the built VST3 and LV2 bundles, loaded and shown through JUCE's hosting
// classes on a private Xvfb: the host's window takes the editor's size at each of the three
// scales, and editors open and close while the plug-in processes audio.
#include "HostedPlugin.h"
#include "XvfbScreen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace juce
{
// JUCE's one-message step of the Linux event loop (juce_linux_Messaging.cpp).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

using lumerant::host::HostedPlugin;
using lumerant::host::PluginFormat;

namespace
{
const juce::File review (LUMERANT_EDITOR_REVIEW);

void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

juce::File bundleFor (PluginFormat format)
{
    return juce::File (format == PluginFormat::vst3 ? LUMERANT_VST3_BUNDLE : LUMERANT_LV2_BUNDLE);
}

juce::String nameOf (PluginFormat format)
{
    return format == PluginFormat::vst3 ? "vst3" : "lv2";
}

/** A home folder of the test's own whose default-size file holds the scale: new instances
    open their editor at that size. */
class ScopedHome
{
public:
    explicit ScopedHome (const juce::String& scaleText)
    {
        folder = juce::File::createTempFile ("home");
        folder.createDirectory();
        auto data = folder.getChildFile (".config/Application Support/quillmoor/lumerantDelay");
        data.createDirectory();
        data.getChildFile (".uidefault").replaceWithText (scaleText);
        previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        previousConfig = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedHome()
    {
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", previousConfig.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

private:
    juce::File folder;
    juce::String previousHome, previousConfig;
};

class EditorInBundle : public ::testing::TestWithParam<PluginFormat>
{
protected:
    std::unique_ptr<HostedPlugin> load()
    {
        juce::String error;
        auto plugin = HostedPlugin::loadBundle (GetParam(), bundleFor (GetParam()), 48000.0, 256, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    /** The host's editor window for the plug-in, on the desktop. */
    static std::unique_ptr<juce::AudioProcessorEditor> show (HostedPlugin& plugin)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.instance().createEditorIfNeeded());
        if (editor == nullptr)
            return editor;
        editor->setTopLeftPosition (40, 30);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar); // without one JUCE sets a window type atom that a bare Xvfb lacks
        editor->setVisible (true);
        pumpMessages (800);
        return editor;
    }
};
} // namespace

TEST_P (EditorInBundle, OpensAtTheThreeSizes)
{
    ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr) << "no display";
    const std::tuple<const char*, int, int> sizes[] = { { "0.5", 500, 450 }, { "0.666", 666, 599 }, { "1", 1000, 900 } };

    for (const auto& [scale, width, height] : sizes)
    {
        ScopedHome home (scale);
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (plugin->instance().hasEditor());

        auto editor = show (*plugin);
        ASSERT_NE (editor, nullptr) << scale;
        EXPECT_EQ (editor->getWidth(), width) << scale;
        EXPECT_EQ (editor->getHeight(), height) << scale;

        // The plug-in paints its artwork into its own X window inside the host's: wait until
        // the screen shows more than one flat colour there (the first load takes longest, and
        // on a loaded machine several seconds).
        juce::Image shot;
        int colourCount = 0;
        for (int attempt = 0; attempt < 200 && colourCount <= 100; ++attempt)
        {
            pumpMessages (100);
            const auto screen = XvfbScreen::grab (review.getChildFile ("fb-editor_in_bundles"));
            ASSERT_TRUE (screen.isValid()) << "no frame buffer file";
            shot = screen.getClippedImage (editor->getScreenBounds());
            juce::SortedSet<juce::uint32> colours;
            for (int y = 0; y < shot.getHeight(); y += 9)
                for (int x = 0; x < shot.getWidth(); x += 9)
                    colours.add (shot.getPixelAt (x, y).getARGB());
            colourCount = colours.size();
        }
        EXPECT_GT (colourCount, 100) << scale;
        EXPECT_TRUE (XvfbScreen::writePng (shot, review.getChildFile (nameOf (GetParam()) + "-" + scale + ".png")));

        editor.reset();
        pumpMessages (100);
    }
}

TEST_P (EditorInBundle, OpensAndClosesWhileProcessing)
{
    ScopedHome home ("0.5");
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepare (48000.0, 256);

    std::atomic<bool> running { true };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 4096);
        while (running)
        {
            buffer.clear();
            buffer.setSample (0, 0, 0.5f);
            plugin->process (buffer);
        }
    });

    for (int i = 0; i < 10; ++i)
    {
        auto editor = show (*plugin);
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 500);
        pumpMessages (50);
    }

    running = false;
    audio.join();
    pumpMessages (100);
    plugin->instance().releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, EditorInBundle, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                          [] (const auto& info) { return std::string (info.param == PluginFormat::vst3 ? "VST3" : "LV2"); });
