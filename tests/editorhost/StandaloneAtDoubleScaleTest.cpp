// The standalone app on a desktop scaled to 200 % (an Xvfb whose XSETTINGS say
// Gdk/WindowScalingFactor 2, set up by with-xsettings.sh): its window has two physical pixels
// per pixel, and what the screen shows of the editor is what the editor paints at that pixel
// scale (the snapshot command's picture), 2x artwork included. The screens are kept in the
// review folder: standalone-<size>-at-2x.png.
#include "XvfbScreen.h"

#include "editor/PluginEditor.h"
#include "tools/render/EditorSnapshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace
{
const juce::File review (LUMERANT_EDITOR_REVIEW);
const juce::File frameBuffer = review.getChildFile ("fb-standalone_at_200_percent");

/** A top-level window of the app as xwininfo lists it: "0x... "Name": (...)  WxH+X+Y  +X+Y". */
std::optional<juce::Rectangle<int>> appWindow()
{
    juce::ChildProcess xwininfo;
    if (! xwininfo.start (juce::StringArray { LUMERANT_XWININFO, "-root", "-children" }))
        return {};

    for (const auto& line : juce::StringArray::fromLines (xwininfo.readAllProcessOutput()))
    {
        if (! line.containsIgnoreCase ("lumerant"))
            continue;

        for (const auto& token : juce::StringArray::fromTokens (line, " ", "\""))
        {
            const auto size = token.upToFirstOccurrenceOf ("+", false, false);
            const auto position = token.fromFirstOccurrenceOf ("+", false, false);
            if (! size.containsChar ('x') || ! position.containsChar ('+') || ! size.containsOnly ("0123456789x"))
                continue;
            return juce::Rectangle<int> (position.upToFirstOccurrenceOf ("+", false, false).getIntValue(),
                                         position.fromFirstOccurrenceOf ("+", false, false).getIntValue(),
                                         size.upToFirstOccurrenceOf ("x", false, false).getIntValue(),
                                         size.fromFirstOccurrenceOf ("x", false, false).getIntValue());
        }
    }

    return {};
}

/** The app with a fresh home folder whose default-size file holds the size. */
class App
{
public:
    explicit App (const juce::String& size)
    {
        home = juce::File::createTempFile ("home");
        auto data = home.getChildFile (".config/Application Support/quillmoor/lumerantDelay");
        data.createDirectory();
        data.getChildFile (".uidefault").replaceWithText (size);

        const auto previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
        const auto previousConfig = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        started = process.start (LUMERANT_STANDALONE_APP, 0);
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", previousConfig.toRawUTF8(), 1);
    }

    ~App()
    {
        process.kill();
        home.deleteRecursively();
    }

    bool started = false;
    juce::ChildProcess process;

private:
    juce::File home;
};

/** Of a grid of every fifth pixel, how many the screen shows as painted. */
double shareShownAsPainted (const juce::Image& screen, const juce::Image& painted)
{
    int same = 0, all = 0;
    for (int y = 0; y < painted.getHeight(); y += 5)
        for (int x = 0; x < painted.getWidth(); x += 5, ++all)
            same += painted.getPixelAt (x, y).withAlpha (1.0f) == screen.getPixelAt (x, y) ? 1 : 0;
    return (double) same / (double) all;
}
} // namespace

TEST (StandaloneAt200Percent, TheWindowShowsTheEditorPaintedForItsPhysicalPixels)
{
    const std::tuple<const char*, float, int, int> sizes[] = { { "1", 1.0f, 2000, 1800 }, { "0.666", 0.666f, 1332, 1198 } };

    for (const auto& [name, size, width, height] : sizes)
    {
        SCOPED_TRACE (name);
        LumerantDelayAudioProcessor processor;
        const auto painted = Render::paintEditor (processor, size, 2.0f);
        ASSERT_EQ (painted.getWidth(), width);

        App app (name);
        ASSERT_TRUE (app.started);

        // The window is the editor with a border of the same width on every side and the
        // title bar above it, all in physical pixels. Look until the screen shows the editor
        // as it paints (a loaded machine takes a while to open and paint it), at most 60 s.
        juce::Image shown;
        double share = 0.0;
        std::optional<juce::Rectangle<int>> window;
        for (int attempt = 0; attempt < 300 && share < 0.9; ++attempt)
        {
            juce::Thread::sleep (200);
            window = appWindow();
            if (! window || window->getWidth() < width)
                continue;
            const auto border = (window->getWidth() - width) / 2;
            const juce::Rectangle<int> editor (window->getX() + border, window->getBottom() - border - height, width, height);
            shown = XvfbScreen::grab (frameBuffer, editor);
            if (shown.getBounds() == painted.getBounds())
                share = shareShownAsPainted (shown, painted);
        }

        ASSERT_TRUE (window.has_value()) << "no window";
        EXPECT_GE (window->getWidth(), width);
        EXPECT_LE (window->getWidth(), width + 16);
        EXPECT_GE (window->getHeight(), height);
        EXPECT_GE (share, 0.9) << "of the editor's pixels the screen shows as painted at two pixels per pixel";
        EXPECT_TRUE (XvfbScreen::writePng (shown, review.getChildFile ("standalone-" + juce::String (name) + "-at-2x.png")));
    }
}
