// The control-port LV2 plug-in's core, driven directly: port values to parameters, and the
// same output as the processor for the same settings, tempo and block partition.

#include "EngineTestSupport.h"
#include "lv2controls/ControlPortProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

using Lv2Controls::ControlPortProcessor;

namespace
{
// Finds the id's position in ParameterIds::inHostOrder. That position is the index used by
// applyControl and parameter(). An unknown id throws, so a misspelt id in a case fails the test
// instead of giving -1 as an index.
int indexOf (const std::string& id)
{
    const auto& ids = ParameterIds::inHostOrder;
    for (size_t i = 0; i < ids.size(); ++i)
        if (id == ids[i])
            return (int) i;
    throw std::runtime_error ("no parameter " + id);
}

// Converts the parameter's normalised value back to its plain range, so expectations use the same
// units as port values (for example feedback 120, not a value between 0 and 1).
float plain (const ControlPortProcessor& core, const std::string& id)
{
    const auto& p = core.parameter (indexOf (id));
    return p.convertFrom0to1 (p.getValue());
}

using Settings = std::vector<std::pair<const char*, float>>;

/** A noise burst then silence, so the echoes, the loop and the LFOs all have material. */
std::vector<float> testSignal (int length)
{
    // The fixed seed gives every call the same noise, so the core and the processor process
    // identical input.
    juce::Random random (7);
    std::vector<float> signal ((size_t) length, 0.0f);
    // Only the first 3000 samples (or fewer, for a shorter length) get noise in [-0.8, 0.8):
    // nextFloat gives [0, 1), which is scaled by 1.6 and shifted by 0.8. Everything after that
    // stays zero.
    for (int i = 0; i < std::min (length, 3000); ++i)
        signal[(size_t) i] = random.nextFloat() * 1.6f - 0.8f;
    return signal;
}

/** Left and right of the core's output for the signal on both inputs, in runs of the given
    lengths (repeated until the signal ends). */
std::vector<std::vector<float>> runCore (ControlPortProcessor& core, const std::vector<float>& input,
                                         const std::vector<int>& partition)
{
    std::vector<std::vector<float>> out (2, std::vector<float> (input.size()));
    size_t start = 0;
    // k steps through the partition in a cycle. The loop ends once start reaches the end of the
    // input.
    for (size_t k = 0; start < input.size(); ++k)
    {
        // The last run is cut to whatever remains. For example, the runs 100, 256, 1, 37, 511 over
        // 24000 samples repeat with a total of 905 per cycle, and the final run takes only what is
        // left.
        const auto n = std::min ((size_t) partition[k % partition.size()], input.size() - start);
        // The same mono input is passed as both left and right, and each channel writes straight
        // into its own output vector at the same offset.
        core.process (input.data() + start, input.data() + start, out[0].data() + start, out[1].data() + start,
                      (uint32_t) n);
        start += n;
    }
    return out;
}

// Mirrors runCore through the JUCE processor. Each run is copied into a new two-channel buffer of
// exactly n samples, so processBlock sees the same block lengths as the core. The buffer is
// processed in place and copied out, with an empty MIDI buffer each time.
std::vector<std::vector<float>> runProcessor (EngineTest::Rig& rig, const std::vector<float>& input,
                                              const std::vector<int>& partition)
{
    std::vector<std::vector<float>> out (2, std::vector<float> (input.size()));
    juce::MidiBuffer midi;
    size_t start = 0;
    for (size_t k = 0; start < input.size(); ++k)
    {
        const auto n = std::min ((size_t) partition[k % partition.size()], input.size() - start);
        juce::AudioBuffer<float> buffer (2, (int) n);
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, input.data() + start, (int) n);
        rig.processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            std::copy_n (buffer.getReadPointer (c), n, out[(size_t) c].data() + start);
        start += n;
    }
    return out;
}

// Holds one setup that is applied the same way to both engines. capacity is passed to both
// constructors next to the sample rate, and partition gives the run lengths.
struct SameAsProcessorCase
{
    const char* name;
    Settings settings;
    double bpm;
    double sampleRate;
    int capacity;
    std::vector<int> partition;
};

// Between them, the cases use three sample rates, an uneven partition that includes a one-sample
// run, runs longer than a capacity of 64, feedback of 180 with the limiter on, and synced LFOs.
const std::vector<SameAsProcessorCase> sameAsProcessorCases {
    { "defaults", {}, 120.0, 48000.0, 512, { 512 } },
    { "uneven runs", { { "delay_time", 2 }, { "feedback", 90 } }, 97.5, 44100.0, 256, { 100, 256, 1, 37, 511 } },
    { "runs longer than the engine takes",
      { { "delay_time", 2 }, { "delay_type", 2 }, { "pan", -40 } }, 140.0, 96000.0, 64, { 1000, 129, 64 } },
    { "loop past unity under the limiter with the filter in the loop",
      { { "feedback", 180 }, { "feedback_limiter", 1 }, { "filter_type", 1 }, { "filter_position", 0 },
        { "cutoff", 70 }, { "resonance", 8 }, { "filter_lfo_speed", 3 }, { "filter_lfo_shape", 0 } },
      120.0, 48000.0, 512, { 300 } },
    { "synced LFOs and a buffer lock",
      { { "pan_lfo_sync", 1 }, { "pan_lfo_speed", 7 }, { "pan_lfo_shape", 3 }, { "filter_lfo_sync", 1 },
        { "filter_type", 3 }, { "feedback_buffer_lock", 7 }, { "mix_amount", 60 } },
      133.0, 48000.0, 128, { 128, 77 } },
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo (const SameAsProcessorCase& c, std::ostream* out)
{
    *out << c.name;
}

class SameAsProcessor : public ::testing::TestWithParam<SameAsProcessorCase>
{
};
} // namespace

// Out-of-range values are clamped to the parameter's range, and a choice parameter takes the
// nearest step: 2.6 becomes 3. The minimums come from the cases, for example cutoff 0 becomes
// 0.00001 and resonance 0 becomes 1.
TEST (Lv2Controls, PortValuesSetTheParametersClampedToTheirRanges)
{
    struct Case
    {
        const char* id;
        float portValue;
        float expected;
    };
    const Case cases[] {
        { "delay_time", 3.0f, 3.0f },
        { "delay_time", 9.0f, 4.0f },
        { "delay_time", -2.0f, 0.0f },
        { "delay_multiplier", 2.6f, 3.0f }, // a choice takes the nearest step
        { "feedback_buffer_lock", 12.0f, 12.0f },
        { "feedback", 150.5f, 150.5f },
        { "feedback", 250.0f, 200.0f },
        { "feedback", -1.0f, 0.0f },
        { "feedback_limiter", 1.0f, 1.0f },
        { "pan", -100.0f, -100.0f },
        { "pan", -300.0f, -100.0f },
        { "pan_lfo_speed", 25.0f, 20.0f },
        { "filter_lfo_speed", 55.5f, 55.5f },
        { "cutoff", 0.0f, 0.00001f },
        { "cutoff", 1000.0f, 100.0f },
        { "resonance", 0.0f, 1.0f },
        { "filter_type", 3.0f, 3.0f },
        { "filter_position", 0.0f, 0.0f },
        { "mix_amount", 33.0f, 33.0f },
    };

    for (const auto& c : cases)
    {
        // Each case gets a new core, so a value from an earlier case cannot carry over.
        ControlPortProcessor core (48000.0, 64);
        core.applyControl (indexOf (c.id), c.portValue);
        EXPECT_FLOAT_EQ (plain (core, c.id), c.expected) << c.id << " = " << c.portValue;
    }
}

TEST (Lv2Controls, NonFiniteValuesKeepTheLastGoodOne)
{
    ControlPortProcessor core (48000.0, 64);
    const int feedback = indexOf ("feedback");
    core.applyControl (feedback, 120.0f);

    // Each non-finite value must leave the last value that was applied, 120, in place.
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity() })
    {
        core.applyControl (feedback, bad);
        EXPECT_FLOAT_EQ (plain (core, "feedback"), 120.0f);
    }

    // A bad value does not count as applied: a good one after it still takes effect.
    core.applyControl (feedback, 30.0f);
    EXPECT_FLOAT_EQ (plain (core, "feedback"), 30.0f);
}

TEST (Lv2Controls, StartsWithTheProcessorsDefaults)
{
    ControlPortProcessor core (48000.0, 64);
    LumerantDelayAudioProcessor processor;
    for (const auto* id : ParameterIds::inHostOrder)
    {
        // Compares every parameter with a default-constructed processor's parameter of the same
        // id: exact plain values, and display names cut to 100 characters.
        auto& expected = *processor.parameters.getParameter (id);
        EXPECT_EQ (plain (core, id), expected.convertFrom0to1 (expected.getValue())) << id;
        EXPECT_EQ (core.parameter (indexOf (id)).getName (100), expected.getName (100)) << id;
    }
}

TEST (Lv2Controls, TempoIsTheLastPositiveFiniteOneOr120)
{
    ControlPortProcessor core (48000.0, 64);
    // Before any tempo has been noted, the core reports 120.
    EXPECT_EQ (core.tempo(), 120.0);

    core.noteTempo (93.0);
    // Zero, negative, NaN and infinite tempos are ignored, so the last good tempo, 93, stays.
    for (double ignored : { 0.0, -120.0, std::nan (""), std::numeric_limits<double>::infinity() })
    {
        core.noteTempo (ignored);
        EXPECT_EQ (core.tempo(), 93.0) << ignored;
    }
}

TEST_P (SameAsProcessor, SampleForSample)
{
    const auto& c = GetParam();
    // The rig and the core get the same sample rate, capacity and tempo before any setting is
    // applied.
    EngineTest::Rig rig (c.sampleRate, c.capacity, c.bpm);
    ControlPortProcessor core (c.sampleRate, c.capacity);
    core.noteTempo (c.bpm);

    // The settings are applied in the same order to both engines, with the same plain values.
    for (const auto& [id, value] : c.settings)
    {
        rig.set (id, value);
        core.applyControl (indexOf (id), value);
    }

    // 24000 samples is half a second at 48 kHz, or 0.25 s at 96 kHz.
    const auto input = testSignal (24000);
    const auto expected = runProcessor (rig, input, c.partition);
    const auto actual = runCore (core, input, c.partition);

    // Sums the squares of both channels of the processor's output. The case must make sound, so
    // that two silent outputs cannot pass by matching.
    double energy = 0.0;
    for (const auto& channel : expected)
        energy = std::inner_product (channel.begin(), channel.end(), channel.begin(), energy);
    ASSERT_GT (energy, 1.0) << "the case makes no sound";

    // Requires exact float equality. ASSERT stops at the first mismatch and reports its channel
    // and sample.
    for (size_t channel = 0; channel < 2; ++channel)
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_EQ (actual[channel][i], expected[channel][i]) << "channel " << channel << ", sample " << i;
}

// gtest names may contain only letters, digits and underscores, so every other character becomes
// '_': "uneven runs" gives "uneven_runs". The cast to unsigned char keeps isalnum defined for
// negative chars.
INSTANTIATE_TEST_SUITE_P (Lv2Controls, SameAsProcessor, ::testing::ValuesIn (sameAsProcessorCases),
                          [] (const auto& info) {
                              std::string name = info.param.name;
                              for (auto& ch : name)
                                  if (! std::isalnum ((unsigned char) ch))
                                      ch = '_';
                              return name;
                          });

TEST (Lv2Controls, ARunOfNoSamplesChangesNothing)
{
    ControlPortProcessor reference (48000.0, 256), core (48000.0, 256);
    const auto input = testSignal (4000);
    // The sentinel value 5.0 shows whether a zero-length call writes to its outputs.
    std::vector<float> untouchedLeft (8, 5.0f), untouchedRight (8, 5.0f);

    // The core runs 1000 samples, then an empty run, then 3000, while the reference runs all 4000
    // in runs of 256. Matching therefore also needs the output to be the same for different run
    // splits.
    const auto before = runCore (core, std::vector<float> (input.begin(), input.begin() + 1000), { 256 });
    core.process (input.data(), input.data(), untouchedLeft.data(), untouchedRight.data(), 0);
    const auto after = runCore (core, std::vector<float> (input.begin() + 1000, input.end()), { 256 });

    EXPECT_EQ (untouchedLeft, std::vector<float> (8, 5.0f));
    EXPECT_EQ (untouchedRight, std::vector<float> (8, 5.0f));

    const auto whole = runCore (reference, input, { 256 });
    // Only the left channel is compared against the reference.
    for (size_t i = 0; i < 1000; ++i)
        ASSERT_EQ (before[0][i], whole[0][i]) << i;
    for (size_t i = 0; i < 3000; ++i)
        ASSERT_EQ (after[0][i], whole[0][1000 + i]) << i;
}

TEST (Lv2Controls, AliasedBuffersGiveTheSameOutput)
{
    const auto input = testSignal (6000);
    const std::vector<float> silence (input.size(), 0.0f);
    // Four cores get the same input and pan, so each buffer arrangement can be compared with the
    // separate one.
    ControlPortProcessor separate (48000.0, 512), inPlace (48000.0, 512), oneInput (48000.0, 512),
        swapped (48000.0, 512);
    for (auto* core : { &separate, &inPlace, &oneInput, &swapped })
        core->applyControl (indexOf ("pan"), 60.0f); // left and right differ

    std::vector<float> left (input.size()), right (input.size());
    // The reference run uses distinct buffers for everything, with the signal on the left input
    // and silence on the right.
    separate.process (input.data(), silence.data(), left.data(), right.data(), (uint32_t) input.size());

    // Outputs written over the inputs they came from.
    auto l = input, r = silence;
    inPlace.process (l.data(), r.data(), l.data(), r.data(), (uint32_t) input.size());
    EXPECT_EQ (l, left);
    EXPECT_EQ (r, right);

    // Each output over the other channel's input.
    l = input;
    r = silence;
    // Left output goes into the right input's buffer and right output into the left input's
    // buffer. Both must still equal the reference, as if all input had been read before any output
    // was written.
    swapped.process (l.data(), r.data(), r.data(), l.data(), (uint32_t) input.size());
    EXPECT_EQ (r, left);
    EXPECT_EQ (l, right);

    // Both inputs on one buffer, which is also the left output.
    ControlPortProcessor fresh (48000.0, 512);
    fresh.applyControl (indexOf ("pan"), 60.0f);
    std::vector<float> freshLeft (input.size()), freshRight (input.size());
    fresh.process (input.data(), input.data(), freshLeft.data(), freshRight.data(), (uint32_t) input.size());
    auto shared = input;
    std::vector<float> sharedRight (input.size());
    oneInput.process (shared.data(), shared.data(), shared.data(), sharedRight.data(), (uint32_t) input.size());
    EXPECT_EQ (shared, freshLeft);
    EXPECT_EQ (sharedRight, freshRight);
}

TEST (Lv2Controls, LimiterActiveTellsWhetherTheLimiterActedInThatRun)
{
    ControlPortProcessor core (48000.0, 512);
    const auto loud = testSignal (512);
    const std::vector<float> silence (512, 0.0f);
    std::vector<float> left (512), right (512);

    // The limiter is off by default, so even loud input makes process return false.
    EXPECT_FALSE (core.process (loud.data(), loud.data(), left.data(), right.data(), 512))
        << "the limiter is off";

    // Sets feedback to 200, the top of its range according to the clamping test, with the limiter
    // on and a delay time of 4, so the loop grows until the limiter acts.
    core.applyControl (indexOf ("feedback"), 200.0f);
    core.applyControl (indexOf ("feedback_limiter"), 1.0f);
    core.applyControl (indexOf ("delay_time"), 4.0f);
    bool limited = false;
    // Gives up after 40 runs of 512 samples (20480 samples, about 0.43 s at 48 kHz) and stops at
    // the first run the limiter acted in.
    for (int run = 0; run < 40 && ! limited; ++run)
        limited = core.process (loud.data(), loud.data(), left.data(), right.data(), 512);
    EXPECT_TRUE (limited);

    // With the loop emptied, no sample is limited any more.
    core.applyControl (indexOf ("feedback"), 0.0f);
    // Twenty silent runs with feedback 0 empty the loop, so the next run must report that the
    // limiter did not act.
    for (int run = 0; run < 20; ++run)
        core.process (silence.data(), silence.data(), left.data(), right.data(), 512);
    EXPECT_FALSE (core.process (silence.data(), silence.data(), left.data(), right.data(), 512));
}
