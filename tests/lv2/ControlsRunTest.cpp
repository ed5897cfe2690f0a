// The control-port plug-in's binary run through lilv as a host runs it, against the
// processor run as a host runs the JUCE plug-in: for the same values, tempo and blocks the
// output is the same to the bit, whatever the run lengths, buffer sharing, port values
// and tempo atoms the host hands over.

#include "editor/FactoryPresets.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include "ControlsInstance.h"
#include "ReferenceProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace lumerant::lv2test;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

/** A step of a host's session: port values to set, a tempo to send, then a run. */
struct Step
{
    std::vector<std::pair<const char*, float>> values;
    std::optional<Tempo> tempo;
    uint32_t frames;
    std::vector<std::pair<const char*, float>> referenceValues {}; // when the processor needs others
    std::optional<double> referenceBpm {};                        // the tempo the processor is told
};

std::vector<float> noise (size_t length, int seed, float level)
{
    juce::Random random (seed);
    std::vector<float> samples (length);

    for (auto& s : samples)
        s = level * (2.0f * random.nextFloat() - 1.0f);

    return samples;
}

/** Runs the steps through both and compares every output sample and the limiter light;
    input left and right are different noises unless `sameInputBuffer`. Returns the
    limiter light after each step. */
struct Hosting
{
    bool inPlace = false;
    bool sameInputBuffer = false;
    bool bareHost = false;
};

std::vector<float> expectSameAsTheProcessor (const std::vector<Step>& steps, double sampleRate, int maxBlock,
                                             Hosting hosting = {}, float level = 0.3f)
{
    const bool inPlace = hosting.inPlace, sameInputBuffer = hosting.sameInputBuffer;
    std::vector<float> lights;
    Controls controls (sampleRate, maxBlock, hosting.bareHost);
    EXPECT_TRUE (controls.loaded()) << controlsUri << " at " << sampleRate << " Hz";

    if (! controls.loaded())
        return lights;

    Reference reference (sampleRate, maxBlock > 0 ? maxBlock : 8192);
    int seed = 1;

    for (size_t s = 0; s < steps.size(); ++s)
    {
        const auto& step = steps[s];
        SCOPED_TRACE ("step " + std::to_string (s) + ", " + std::to_string (step.frames) + " frames");

        for (const auto& [id, value] : step.values)
            controls.set (id, value);

        for (const auto& [id, value] : step.referenceValues.empty() ? step.values : step.referenceValues)
            reference.set (id, value);

        if (step.tempo)
            controls.sendTempo (*step.tempo);

        const auto left = noise (step.frames, seed++, level);
        const auto right = sameInputBuffer ? left : noise (step.frames, seed++, level);
        auto expectedLeft = left, expectedRight = right;
        const bool expectedLimiter = reference.process (expectedLeft.data(), expectedRight.data(), (int) step.frames,
                                                        step.referenceBpm ? step.referenceBpm : std::optional<double>());

        std::vector<float> outL (step.frames + 1, nan), outR (step.frames + 1, nan), inL = left, inR = right;
        float* l = inPlace ? inL.data() : outL.data();
        float* r = inPlace ? inR.data() : outR.data();
        controls.run (inL.data(), sameInputBuffer ? inL.data() : inR.data(), l, r, step.frames);

        for (uint32_t i = 0; i < step.frames; ++i)
        {
            if (l[i] != expectedLeft[i] || r[i] != expectedRight[i])
            {
                ADD_FAILURE() << "sample " << i << ": " << l[i] << ", " << r[i] << " where the processor gives "
                              << expectedLeft[i] << ", " << expectedRight[i];
                return lights;
            }
        }

        if (! inPlace)
        {
            EXPECT_TRUE (std::isnan (outL[step.frames]) && std::isnan (outR[step.frames])) << "wrote past the run";
        }

        if (step.frames > 0)
        {
            EXPECT_EQ (controls.limiterActive, expectedLimiter ? 1.0f : 0.0f);
        }

        lights.push_back (controls.limiterActive);
    }

    return lights;
}

// Long feedback, the filter in the loop and both LFOs running free.
const std::vector<std::pair<const char*, float>> busy {
    { "delay_time", 3 }, { "feedback", 120 }, { "filter_type", 2 }, { "filter_position", 0 }, { "resonance", 6 },
    { "filter_lfo_speed", 7 }, { "pan_lfo_speed", 3 }, { "pan_lfo_shape", 0 }, { "mix_amount", 60 }, { "feedback_limiter", 1 },
};

// "1/128" "x1": the echo comes back within a few hundred samples, so every step shows the
// tempo it ran at.
const std::vector<std::pair<const char*, float>> shortEcho { { "delay_time", 4 }, { "delay_multiplier", 0 }, { "mix_amount", 50 } };

// A run longer than the capacity is processed in the processor's pieces.
TEST (ControlsRun, LongRunsAreSplitAsTheProcessorSplitsLongBlocks)
{
    struct Case
    {
        const char* name;
        int maxBlock;
        std::vector<uint32_t> runs;
    };

    const Case cases[] = {
        { "capacity from the host's options", 64, { 64, 1000, 65, 1, 129, 64 } },
        { "no options: 8192", 0, { 8192, 10000, 8193, 3 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<Step> steps { { busy, std::nullopt, c.runs.front() } };

        for (size_t i = 1; i < c.runs.size(); ++i)
            steps.push_back ({ {}, std::nullopt, c.runs[i] });

        expectSameAsTheProcessor (steps, 48000.0, c.maxBlock);
    }
}

// Empty runs change nothing; output written over the input, and one buffer for both inputs
// (a mono source), give what separate buffers give.
TEST (ControlsRun, EmptyRunsInPlaceBuffersAndOneInputBufferForBothChannels)
{
    const std::vector<Step> steps { { busy, std::nullopt, 256 }, { {}, std::nullopt, 0 }, { { { "pan", -40 } }, std::nullopt, 256 },
                                    { {}, std::nullopt, 0 }, { {}, std::nullopt, 100 } };

    for (const bool inPlace : { false, true })
        for (const bool sameInputBuffer : { false, true })
        {
            SCOPED_TRACE (std::string (inPlace ? "in place" : "separate outputs") + (sameInputBuffer ? ", one input buffer" : ""));
            expectSameAsTheProcessor (steps, 44100.0, 256, { inPlace, sameInputBuffer, false });
        }
}

// Out of range is clamped; a value that is not finite is ignored and the last good one kept.
TEST (ControlsRun, HostileValuesAreClampedOrIgnored)
{
    const std::vector<Step> steps {
        { { { "feedback", 80 }, { "mix_amount", 70 }, { "pan_lfo_amount", 0 } }, std::nullopt, 512 },
        { { { "feedback", nan }, { "cutoff", inf }, { "filter_type", 1 }, { "pan", -inf } },
          std::nullopt,
          512,
          { { "filter_type", 1 } } },
        { { { "delay_time", 99 }, { "delay_type", -3 }, { "mix_amount", 1.0e30f }, { "resonance", -1 } }, std::nullopt, 512 },
        { { { "feedback_buffer_lock", 12.0f }, { "filter_lfo_amount", -1000 }, { "pan_lfo_speed", nan } },
          std::nullopt,
          4000,
          { { "feedback_buffer_lock", 12.0f }, { "filter_lfo_amount", -1000 } } },
    };

    expectSameAsTheProcessor (steps, 48000.0, 512);
}

// The tempo is the last positive finite beatsPerMinute in any run, in whichever number atom
// the host sends it; 120 before any; kept while the port is unconnected.
TEST (ControlsRun, TempoFromTheTimePortInEveryNumberType)
{
    using T = Tempo::Type;
    const std::vector<Step> steps {
        { shortEcho, std::nullopt, 3000, {}, 120.0 },
        { {}, Tempo { T::floatAtom, 90.0 }, 3000, {}, 90.0 },
        { {}, std::nullopt, 3000, {}, 90.0 },
        { {}, Tempo { T::doubleAtom, 151.25 }, 3000, {}, 151.25 },
        { {}, Tempo { T::intAtom, 77 }, 3000, {}, 77.0 },
        { {}, Tempo { T::longAtom, 200 }, 3000, {}, 200.0 },
        { {}, Tempo { T::floatAtom, 0.0 }, 3000, {}, 200.0 },
        { {}, Tempo { T::doubleAtom, -60.0 }, 3000, {}, 200.0 },
        { {}, Tempo { T::floatAtom, nan }, 3000, {}, 200.0 },
        { {}, Tempo { T::doubleAtom, inf }, 3000, {}, 200.0 },
        { {}, Tempo { T::floatAtom, 133.0 }, 3000, {}, 133.0 },
    };

    expectSameAsTheProcessor (steps, 48000.0, 1024);
}

// What a broken host may send is ignored, and the tempo stays the last good one.
TEST (ControlsRun, BrokenTempoEventsAreIgnored)
{
    using T = Tempo::Type;
    using D = Tempo::Damage;
    const std::vector<Step> steps {
        { shortEcho, Tempo { T::floatAtom, 100.0 }, 3000, {}, 100.0 },
        { {}, Tempo { T::floatAtom, 60.0, D::shortNumber }, 3000, {}, 100.0 },
        { {}, Tempo { T::floatAtom, 60.0, D::numberAsText }, 3000, {}, 100.0 },
        { {}, Tempo { T::doubleAtom, 60.0, D::eventPastEnd }, 3000, {}, 100.0 },
        { {}, Tempo { T::floatAtom, 60.0, D::truncatedSequence }, 3000, {}, 100.0 },
        { {}, Tempo { T::longAtom, 60.0 }, 3000, {}, 60.0 },
    };

    expectSameAsTheProcessor (steps, 48000.0, 1024);
}

TEST (ControlsRun, AnUnconnectedTimePortKeepsTheLastTempo)
{
    Controls controls (48000.0, 512);
    ASSERT_TRUE (controls.loaded());
    Reference reference (48000.0, 512);

    for (const auto& [id, value] : shortEcho)
    {
        controls.set (id, value);
        reference.set (id, value);
    }

    for (int block = 0; block < 6; ++block)
    {
        SCOPED_TRACE ("block " + std::to_string (block));
        std::optional<double> bpm;

        if (block == 1)
        {
            controls.sendTempo ({ Tempo::Type::floatAtom, 97.0 });
            bpm = 97.0;
        }

        controls.connectTimePort (block < 3);
        auto left = noise (512, block, 0.5f), right = noise (512, block + 100, 0.5f);
        auto expectedLeft = left, expectedRight = right;
        reference.process (expectedLeft.data(), expectedRight.data(), 512, bpm);
        controls.run (left.data(), right.data(), left.data(), right.data(), 512);

        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (left[(size_t) i] == expectedLeft[(size_t) i] && right[(size_t) i] == expectedRight[(size_t) i]) << "sample " << i;
    }
}

// The limiter light is 1 in the runs where the limiter changed a sample, else 0 (checked in
// every step above; here a loop that the limiter must hold).
TEST (ControlsRun, TheLimiterLightFollowsTheLimiter)
{
    std::vector<Step> steps { { { { "feedback", 200 }, { "feedback_limiter", 1 }, { "delay_time", 4 } }, std::nullopt, 2048 } };

    for (int i = 0; i < 20; ++i)
        steps.push_back ({ {}, std::nullopt, 2048 });

    steps.push_back ({ { { "feedback_limiter", 0 }, { "feedback", 0 } }, std::nullopt, 2048 });
    const auto lights = expectSameAsTheProcessor (steps, 48000.0, 2048, {}, 0.9f);
    ASSERT_EQ (lights.size(), steps.size());
    EXPECT_EQ (lights.front(), 0.0f); // the first echo has not come back yet
    EXPECT_GT (std::count (lights.begin(), lights.end(), 1.0f), 10);
    EXPECT_EQ (lights.back(), 0.0f);
}

// A host that gives no features (no URID map, no options) and leaves the time port
// unconnected, as lv2apply does: the plug-in runs, at 120 bpm, with blocks up to 8192.
TEST (ControlsRun, RunsInAHostWithoutFeatures)
{
    expectSameAsTheProcessor ({ { busy, std::nullopt, 1 }, { {}, std::nullopt, 9000 }, { { { "delay_time", 0 } }, std::nullopt, 300 } },
                              48000.0, 0, { false, false, true });
}

// A run of 2048 frames with a delay of 750 (120 bpm without a host tempo): the repeat that
// falls into the run that wrote it is heard, as with short runs.
TEST (ControlsRun, RepeatsWithinOneRunAreHeard)
{
    Controls controls (48000.0, 2048);
    ASSERT_TRUE (controls.loaded());
    for (const auto& [id, value] : std::vector<std::pair<const char*, float>> {
             { "delay_time", 4 }, { "delay_multiplier", 0 }, { "feedback", 80 }, { "mix_amount", 100 }, { "pan_lfo_amount", 0 } })
        controls.set (id, value);

    std::vector<float> left (2048, 0.0f), right (2048, 0.0f), outL (2048), outR (2048);
    left[0] = right[0] = 1.0f;
    controls.run (left.data(), right.data(), outL.data(), outR.data(), 2048);

    for (const auto* out : { &outL, &outR })
    {
        std::vector<int> heard;
        for (size_t i = 0; i < out->size(); ++i)
            if ((*out)[i] != 0.0f)
                heard.push_back ((int) i);
        EXPECT_EQ (heard, (std::vector<int> { 750, 1500 }));
        EXPECT_EQ ((*out)[750], 1.0f);
        EXPECT_EQ ((*out)[1500], 0.8f);
    }
}

//==============================================================================
/** What the engine reads from a parameter: the float it holds, or its step. */
float engineValue (juce::RangedAudioParameter& parameter)
{
    if (auto* number = dynamic_cast<juce::AudioParameterFloat*> (&parameter))
        return number->get();
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        return (float) choice->getIndex();
    return dynamic_cast<juce::AudioParameterBool&> (parameter).get() ? 1.0f : 0.0f;
}

bool usesRandomShapes (LumerantDelayAudioProcessor& processor)
{
    return processor.parameters.getRawParameterValue (ParameterIds::panLfoShape)->load() == 4.0f
           || processor.parameters.getRawParameterValue (ParameterIds::filterLfoShape)->load() == 4.0f;
}

// A preset restored through lilv gives the plug-in what the processor's own preset loader
// gives the JUCE plug-in, historical forms included: set as a host sets them, the port
// values land on the very values the loader leaves, and the two sound the same (but for
// presets with a "Random" LFO shape, which is meant not to repeat).
TEST (ControlsRun, EveryPresetActsAsTheProcessorLoadingIt)
{
    auto& lilv = world();
    std::map<std::string, std::string> uriOfName;

    for (const auto& preset : lilv.presetsOf (lilv.plugin (controlsUri)))
        uriOfName[preset.bankLabel + "/" + preset.label] = preset.uri;

    int compared = 0;

    for (const auto& group : FactoryPresets::table())
    {
        for (const auto& preset : group.presets)
        {
            const auto name = std::string (group.name) + "/" + preset.name;
            SCOPED_TRACE (name);
            ASSERT_EQ (uriOfName.count (name), 1u);
            const auto values = lilv.portValuesOf (uriOfName[name]);
            ASSERT_EQ (values.size(), 20u);

            Reference loaded (48000.0, 1024), set (48000.0, 1024);
            ASSERT_TRUE (loaded.processor.loadPresetXml (preset.xml));
            Controls controls (48000.0, 1024);
            ASSERT_TRUE (controls.loaded());

            for (const char* id : ParameterIds::inHostOrder)
            {
                ASSERT_EQ (values.count (id), 1u) << id;
                set.set (id, values.at (id));
                controls.set (id, values.at (id));
                EXPECT_EQ (engineValue (*set.processor.parameters.getParameter (id)),
                           engineValue (*loaded.processor.parameters.getParameter (id)))
                    << id << " from the port value " << values.at (id);
            }

            if (usesRandomShapes (loaded.processor))
                continue;

            ++compared;

            for (int block = 0; block < 4; ++block)
            {
                auto left = noise (1024, 2 * block, 0.5f), right = noise (1024, 2 * block + 1, 0.5f);
                auto expectedLeft = left, expectedRight = right;
                loaded.process (expectedLeft.data(), expectedRight.data(), 1024, std::nullopt);
                controls.run (left.data(), right.data(), left.data(), right.data(), 1024);
                ASSERT_TRUE (left == expectedLeft && right == expectedRight) << "block " << block;
            }
        }
    }

    EXPECT_GT (compared, 30);
}

// Every rate a host may run it at.
TEST (ControlsRun, SampleRatesFrom8To384Kilohertz)
{
    for (const double rate : { 8000.0, 22050.0, 44100.0, 96000.0, 192000.0, 384000.0 })
    {
        SCOPED_TRACE (std::to_string ((int) rate) + " Hz");
        expectSameAsTheProcessor ({ { busy, std::nullopt, 4096 }, { {}, std::nullopt, 4096 } }, rate, 4096);
    }
}
} // namespace
