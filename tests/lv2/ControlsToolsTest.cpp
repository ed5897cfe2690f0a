// The control-port plug-in driven by Debian's LV2 tools from the build's LV2 folder:
// lv2apply renders a file exactly as lumerant-render does with the same settings, and
// lv2info shows the plug-in's ports and presets.

#include "RunProgram.h"
#include "SoundFiles.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
using lumerant::lv2test::run;
using lumerant::lv2test::Sound;

constexpr const char* controlsUri = "https://quillmoor.com/plugins/lumerantDelay/controls";

class ControlsTools : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Only the build's plug-ins: an installed copy of the bundle must not answer instead.
        setenv ("LV2_PATH", juce::File (LUMERANT_LV2_BUNDLE).getParentDirectory().getFullPathName().toRawUTF8(), 1);
    }

    void SetUp() override { folder.getFile().createDirectory(); }

    juce::String path (const char* name) const { return folder.getFile().getChildFile (name).getFullPathName(); }

    juce::TemporaryFile folder;
};

/** 1.5 s at 48 kHz: a full-scale impulse on both channels, then a burst of noise that is
    not the same on the two, so that panning, the filter and the limiter have work. */
Sound impulseAndNoise()
{
    Sound sound;
    sound.sampleRate = 48000;
    sound.channels.assign (2, std::vector<float> (72000, 0.0f));
    sound.channels[0][0] = sound.channels[1][0] = 1.0f;
    juce::Random random (21);

    for (size_t i = 24000; i < 26400; ++i)
        for (auto& channel : sound.channels)
            channel[i] = 0.9f * (2.0f * random.nextFloat() - 1.0f);

    return sound;
}

/** The first sample at which two sounds differ in their bits, or -1; -2 when their shapes differ. */
long firstDifference (const Sound& a, const Sound& b, size_t& channelOut)
{
    if (a.channels.size() != b.channels.size() || a.length() != b.length())
        return -2;

    for (size_t c = 0; c < a.channels.size(); ++c)
    {
        for (size_t i = 0; i < a.length(); ++i)
        {
            if (std::memcmp (&a.channels[c][i], &b.channels[c][i], sizeof (float)) != 0)
            {
                channelOut = c;
                return (long) i;
            }
        }
    }

    return -1;
}

using Settings = std::vector<std::pair<const char*, const char*>>; // port symbol = parameter id, plain value

struct ToolCase
{
    const char* name;
    Settings settings;
    Settings rendererSettings; // when the renderer needs other words for the same
};

// lv2apply runs the plug-in one frame per run() (lilv 0.24.14), so the renderer runs
// blocks of one sample; no tempo reaches either, which both read as 120 bpm.
TEST_F (ControlsTools, Lv2applyRendersWhatTheRendererRenders)
{
    const ToolCase cases[] = {
        { "plain echo", { { "delay_time", "0" }, { "pan_lfo_amount", "0" } }, {} },
        { "filter in the loop and the limiter",
          { { "delay_time", "3" }, { "feedback", "185" }, { "feedback_limiter", "1" }, { "filter_type", "2" },
            { "filter_position", "0" }, { "resonance", "12" }, { "cutoff", "70" }, { "filter_lfo_speed", "5" },
            { "filter_lfo_amount", "-40" }, { "pan_lfo_shape", "0" }, { "pan_lfo_amount", "60" }, { "mix_amount", "70" } },
          {} },
        { "buffer lock, synced LFOs and a low pass after the loop",
          { { "delay_time", "2" }, { "delay_multiplier", "3" }, { "delay_type", "2" }, { "feedback_buffer_lock", "7" },
            { "pan", "-30" }, { "pan_lfo_sync", "1" }, { "pan_lfo_speed", "7.5" }, { "pan_lfo_shape", "3" },
            { "filter_type", "1" }, { "filter_lfo_sync", "1" }, { "filter_lfo_speed", "33" }, { "filter_lfo_shape", "2" },
            { "cutoff", "40" }, { "resonance", "4" }, { "mix_amount", "55.5" } },
          {} },
        // Out of range is clamped, not finite is ignored (the default stays).
        { "hostile values",
          { { "delay_time", "99" }, { "delay_type", "-7" }, { "feedback", "nan" }, { "cutoff", "inf" },
            { "mix_amount", "150" }, { "resonance", "1e30" }, { "pan_lfo_amount", "0" } },
          { { "delay_time", "4" }, { "delay_type", "0" }, { "mix_amount", "100" }, { "resonance", "25.75" },
            { "pan_lfo_amount", "0" } } },
    };

    const auto input = path ("input.wav");
    ASSERT_TRUE (lumerant::lv2test::writeFloatWav (input.toStdString(), impulseAndNoise()));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto fromLv2apply = path ("lv2apply.wav"), fromRenderer = path ("renderer.wav");
        juce::StringArray lv2apply { LUMERANT_LV2APPLY, "-i", input, "-o", fromLv2apply };
        juce::StringArray renderer { LUMERANT_RENDER_BINARY, "-q", "--block", "1", "--tail", "0", "--bits", "float" };

        for (const auto& [symbol, value] : c.settings)
            lv2apply.addArray ({ "-c", symbol, value });

        for (const auto& [id, value] : c.rendererSettings.empty() ? c.settings : c.rendererSettings)
            renderer.addArray ({ "--set", juce::String (id) + "=" + value });

        lv2apply.add (controlsUri);
        renderer.addArray ({ input, fromRenderer });

        const auto applied = run (lv2apply);
        ASSERT_EQ (applied.exitCode, 0) << lv2apply.joinIntoString (" ") << "\n" << applied.output;
        const auto rendered = run (renderer);
        ASSERT_EQ (rendered.exitCode, 0) << renderer.joinIntoString (" ") << "\n" << rendered.output;

        const auto a = lumerant::lv2test::readSound (fromLv2apply.toStdString());
        const auto b = lumerant::lv2test::readSound (fromRenderer.toStdString());
        ASSERT_EQ (a.channels.size(), 2u);
        ASSERT_EQ (a.length(), 72000u);
        EXPECT_EQ (a.sampleRate, 48000);

        size_t channel = 0;
        const long at = firstDifference (a, b, channel);
        EXPECT_EQ (at, -1) << "lv2apply " << a.channels.size() << " x " << a.length() << ", renderer "
                           << b.channels.size() << " x " << b.length() << "; at sample " << at << " of channel " << channel
                           << ": " << (at >= 0 ? a.channels[channel][(size_t) at] : 0.0f) << " and "
                           << (at >= 0 ? b.channels[channel][(size_t) at] : 0.0f);

        // Not two silences: the impulse's echo is there.
        float late = 0.0f;

        for (size_t i = 1000; i < a.length(); ++i)
            late = std::max (late, std::abs (a.channels[0][i]));

        EXPECT_GT (late, 0.01f);
    }
}

// ffmpeg's lv2 filter, a host that does not offer what JUCE's LV2 requires, runs the controls
// plug-in as the README's command does. Its WAV reader hands the filter 4096-byte packets, 512
// frames of stereo float, so the renderer runs 512-sample blocks; no tempo reaches either.
TEST_F (ControlsTools, FfmpegsLv2FilterRendersWhatTheRendererRenders)
{
    const auto input = path ("input.wav"), fromFfmpeg = path ("ffmpeg.wav"), fromRenderer = path ("renderer.wav");
    ASSERT_TRUE (lumerant::lv2test::writeFloatWav (input.toStdString(), impulseAndNoise()));

    const auto ffmpeg = run ({ LUMERANT_FFMPEG, "-nostdin", "-hide_banner", "-loglevel", "error", "-i", input, "-af",
                               "lv2=p=https\\\\://quillmoor.com/plugins/lumerantDelay/controls:c=delay_time=0|feedback=50|mix_amount=40",
                               "-c:a", "pcm_f32le", fromFfmpeg });
    ASSERT_EQ (ffmpeg.exitCode, 0) << ffmpeg.output;

    const auto rendered = run ({ LUMERANT_RENDER_BINARY, "-q", "--tail", "0", "--bits", "float", "--set", "delay_time=0",
                                 "--set", "feedback=50", "--set", "mix_amount=40", input, fromRenderer });
    ASSERT_EQ (rendered.exitCode, 0) << rendered.output;

    const auto a = lumerant::lv2test::readSound (fromFfmpeg.toStdString());
    const auto b = lumerant::lv2test::readSound (fromRenderer.toStdString());
    ASSERT_EQ (a.channels.size(), 2u);
    ASSERT_EQ (a.length(), 72000u);

    size_t channel = 0;
    EXPECT_EQ (firstDifference (a, b, channel), -1) << "channel " << channel;

    // The impulse's first echo at "1/8" "x3" and 120 bpm, 0.75 s: the loudest sample after the
    // dry impulse, outside the noise burst (24000 to 26400) and before its echo (60000).
    const auto level = [&a] (size_t i) { return std::abs (a.channels[0][i]) + std::abs (a.channels[1][i]); };
    size_t loudest = 1;
    for (size_t i = 1; i < 60000; ++i)
        if ((i < 24000 || i >= 26400) && level (i) > level (loudest))
            loudest = i;
    EXPECT_EQ (loudest, 35999u);
}

/** lv2info's port sections, each the text from its "Port N:" line to the next. */
juce::StringArray portSections (const juce::String& info)
{
    juce::StringArray sections;
    int start = info.indexOf ("\n\tPort ");

    while (start >= 0)
    {
        const int next = info.indexOf (start + 1, "\n\tPort ");
        sections.add (info.substring (start, next < 0 ? info.length() : next));
        start = next;
    }

    return sections;
}

// lv2info shows 21 control ports: 20 inputs and the limiter light.
TEST_F (ControlsTools, Lv2infoShowsTwentyOneControlPorts)
{
    const auto result = run ({ LUMERANT_LV2INFO, controlsUri });
    ASSERT_EQ (result.exitCode, 0) << result.output;
    EXPECT_TRUE (result.output.contains ("lumerantDelay (controls)")) << result.output;

    int inputs = 0, outputs = 0;
    const auto sections = portSections (result.output);

    for (const auto& section : sections)
    {
        if (! section.contains ("lv2core#ControlPort"))
            continue;

        inputs += section.contains ("lv2core#InputPort") ? 1 : 0;
        outputs += section.contains ("lv2core#OutputPort") ? 1 : 0;
    }

    EXPECT_EQ (sections.size(), 26);
    EXPECT_EQ (inputs + outputs, 21) << result.output;
    EXPECT_EQ (inputs, 20);
    EXPECT_EQ (outputs, 1);
    EXPECT_TRUE (result.output.contains ("Symbol:      limiterActive")) << result.output;

    // Its preset list names them; one of each historical form.
    for (const auto* preset : { "1/16 x3 Panning", "Vocal Mangler", "Pad Thickener", "Squirp Gun" })
        EXPECT_TRUE (result.output.contains (preset)) << preset;
}
} // namespace
