// The editor inside the built VST3 and LV2 bundles, loaded and shown through JUCE's hosting
// classes on a private Xvfb: the host's window takes the editor's size at each of the three
// scales, editors open and close while the plug-in processes audio, and a VST3 editor given a
// host scale factor of 2 paints for two physical pixels per pixel.
#include "EditorLegends.h"
#include "FineDetail.h"
#include "HostedPlugin.h"
#include "XvfbScreen.h"

#include <gtest/gtest.h>
#include <juce_gui_extra/juce_gui_extra.h>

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

/** Dispatches the messages waiting on the host's queue (the LV2 editor is driven by the
    host's idle timer; the VST3 editor by the host's run loop). */
void dispatchPendingMessages()
{
    for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

/** Runs the message loop until the condition holds or a generous deadline has passed: a
    loaded machine can take many seconds to load and paint a plug-in. */
template <typename Condition>
bool runUntil (Condition&& holds, double timeoutMs = 120000.0)
{
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    for (;;)
    {
        dispatchPendingMessages();
        if (holds())
            return true;
        if (juce::Time::getMillisecondCounterHiRes() > deadline)
            return false;
        juce::Thread::sleep (5);
    }
}

/** JUCE 7's LV2 host embeds the plug-in's window in a hidden desktop component of its own,
    which learns its size only from a ConfigureNotify of the plug-in's window. When the
    plug-in has sized its window before the host listens to it (the two talk to the X server
    on separate connections), that component stays 1 x 1 and clips the plug-in's painting
    away although the host's editor has the right size. Give it the editor's size, as the
    host would have done; a host that embeds directly (VST3) has no such component. */
void fitEmbeddingToEditor (juce::Component& editor)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* embedding = dynamic_cast<juce::XEmbedComponent*> (desktop.getComponent (i)))
            if (! embedding->isVisible() && embedding->getWidth() < editor.getWidth())
                embedding->setSize (editor.getWidth(), editor.getHeight());
}

/** Distinct colours on a grid of every ninth pixel: the host's window alone is one flat colour. */
int colourCountOf (const juce::Image& image)
{
    juce::SortedSet<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); y += 9)
        for (int x = 0; x < image.getWidth(); x += 9)
            colours.add (image.getPixelAt (x, y).getARGB());
    return colours.size();
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

/** What the screen shows in the editor's window once the plug-in has painted there. The
    plug-in paints its artwork into its own X window inside the host's, on its own schedule:
    look until the screen shows the painting (more than 100 colours) and the same picture
    twice in a row, so it is not caught half drawn. */
struct EditorOnScreen
{
    juce::Image shot;
    int colourCount = 0;
};

EditorOnScreen waitForPaintedEditor (juce::Component& editor)
{
    EditorOnScreen seen;
    runUntil ([&]
    {
        auto shot = XvfbScreen::grab (review.getChildFile ("fb-editor_in_bundles"), editor.getScreenBounds());
        const bool settled = samePixels (shot, seen.shot);
        seen.shot = std::move (shot);
        seen.colourCount = colourCountOf (seen.shot);
        return seen.colourCount > 100 && settled;
    });
    return seen;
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
        fitEmbeddingToEditor (*editor);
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
        const auto seen = waitForPaintedEditor (*editor);
        ASSERT_TRUE (seen.shot.isValid()) << "no frame buffer file";
        EXPECT_GT (seen.colourCount, 100) << scale;
        EXPECT_EQ (editor->getWidth(), width) << scale;
        EXPECT_EQ (editor->getHeight(), height) << scale;
        EXPECT_TRUE (XvfbScreen::writePng (seen.shot, review.getChildFile (nameOf (GetParam()) + "-" + scale + ".png")));

        editor.reset();
        dispatchPendingMessages();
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
        EXPECT_GT (waitForPaintedEditor (*editor).colourCount, 100) << i;
        EXPECT_EQ (editor->getWidth(), 500);
    }

    running = false;
    audio.join();
    dispatchPendingMessages();
    plugin->instance().releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, EditorInBundle, ::testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                          [] (const auto& info) { return std::string (info.param == PluginFormat::vst3 ? "VST3" : "LV2"); });

TEST (EditorInVst3Host, AtAScaleFactorOfTwoItPaintsItsTwoXPictures)
{
    // As Bitwig or REAPER on a screen at 200 % pass a content scale of 2 to the editor.
    ScopedHome home ("1");
    juce::String error;
    auto plugin = HostedPlugin::loadBundle (PluginFormat::vst3, bundleFor (PluginFormat::vst3), 48000.0, 256, error);
    ASSERT_NE (plugin, nullptr) << error;

    auto screenAt = [&plugin] (float scaleFactor)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->instance().createEditorIfNeeded());
        if (editor == nullptr)
            return juce::Image();
        editor->setScaleFactor (scaleFactor);
        editor->setTopLeftPosition (40, 30);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        const auto seen = waitForPaintedEditor (*editor);
        EXPECT_EQ (editor->getWidth(), juce::roundToInt (1000.0f * scaleFactor));
        EXPECT_EQ (editor->getHeight(), juce::roundToInt (900.0f * scaleFactor));
        editor.reset();
        dispatchPendingMessages();
        return seen.shot;
    };

    const auto oneX = screenAt (1.0f);
    const auto twoX = screenAt (2.0f);
    ASSERT_EQ (oneX.getBounds(), juce::Rectangle<int> (1000, 900));
    ASSERT_EQ (twoX.getBounds(), juce::Rectangle<int> (2000, 1800));
    EXPECT_TRUE (XvfbScreen::writePng (twoX, review.getChildFile ("vst3-1-at-host-scale-2.png")));

    // The legends are printed in the background: only its 2x artwork has this much detail.
    for (const auto& [name, area] : EditorLegends::areas)
    {
        const auto drawn = FineDetail::blockVariance (twoX, area * 2);
        const auto enlarged = FineDetail::enlargedBlockVariance (oneX, area);
        EXPECT_GT (drawn, FineDetail::moreThanEnlarged * enlarged) << name << ": 2x " << drawn << ", 1x enlarged " << enlarged;
    }
}
