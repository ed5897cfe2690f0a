#include "EngineTestSupport.h"

#include "dsp/BlockRamps.h"
#include "dsp/StateVariableFilter.h"

#include <gtest/gtest.h>

#include <cmath>

using EngineTest::Rig;

namespace
{
constexpr double eBase = 2.71828182846; // the literal the cutoff mapping uses, not the library's e

/** The cutoff in Hz for a normalised position b, as the engine must compute it. */
float cutoffHz (double b)
{
    return static_cast<float> (std::pow (eBase, 5.0 * b + 4.0));
}

/** g as specified: T and the tan argument in float, 2 x cutoff x pi via double. */
float expectedG (float cutoff, float sampleRate)
{
    const float T = 1.0f / sampleRate;
    const float a = static_cast<float> (static_cast<double> (2.0f * cutoff) * 3.14159265358979323846);
    return std::tan (a * T * 0.5f) * (2.0f / T) * T * 0.5f;
}

/** Peak output level of a filter fed a sine of the given frequency (after settling). */
double sineGain (int response, float cutoff, float q, double frequency)
{
    StateVariableFilter filter;
    filter.setSampleRate (48000.0f);
    filter.setParameters (response, cutoff, q);
    double peak = 0.0;
    for (int i = 0; i < 48000; ++i)
    {
        const auto x = static_cast<float> (std::sin (2.0 * 3.14159265358979323846 * frequency * i / 48000.0));
        const double y = filter.processSample (x, 0);
        if (i > 24000)
            peak = std::max (peak, std::abs (y));
    }
    return peak;
}

void setFilter (Rig& rig, int type, int position, float cutoff, float resonance)
{
    rig.set ("filter_type", (float) type);
    rig.set ("filter_position", (float) position);
    rig.set ("cutoff", cutoff);
    rig.set ("resonance", resonance);
}
} // namespace

TEST (Filter, CoefficientsAtTheDefaultCutoff)
{
    const float cutoff = cutoffHz (0.5);
    EXPECT_NEAR (cutoff, 665.14f, 0.01f);

    StateVariableFilter filter;
    filter.setSampleRate (48000.0f);
    filter.setParameters (StateVariableFilter::lowPass, cutoff, 1.0f);
    EXPECT_EQ (filter.g, expectedG (cutoff, 48000.0f));
    EXPECT_NEAR (filter.g, std::tan (3.14159265358979323846 * 665.14 / 48000.0), 1.0e-6);
    EXPECT_EQ (filter.R, 0.5f);

    filter.setParameters (StateVariableFilter::lowPass, cutoff, 25.75f);
    EXPECT_EQ (filter.R, 1.0f / 51.5f);
    EXPECT_NEAR (filter.R, 0.0194, 0.0001);

    // Through the processor: the first block ramps from 1.0 to the parameter and lands on it.
    Rig rig (48000.0, 512, 120.0);
    rig.set ("filter_lfo_amount", 0.0f);
    setFilter (rig, 1, 1, 50.0f, 1.0f);
    rig.runSilence (512);
    const float c = rig.processor.cutoff->get() / 100.0f;
    EXPECT_EQ (rig.processor.engine.lastCutoff, c);
    EXPECT_EQ (rig.processor.engine.filter.cutoff, cutoffHz ((double) c));
    EXPECT_EQ (rig.processor.engine.filter.g, expectedG (cutoffHz ((double) c), 48000.0f));
    EXPECT_EQ (rig.processor.engine.filter.response, StateVariableFilter::lowPass);
}

TEST (Filter, OneSampleFollowsTheTrapezoidalEquations)
{
    StateVariableFilter filter;
    filter.setSampleRate (44100.0f);
    filter.setParameters (StateVariableFilter::bandPass, 1234.5f, 3.0f);
    filter.s1 = 0.3f;
    filter.s2 = -0.2f;
    const float g = filter.g, R = filter.R, x = 0.7f;

    const float hp = (x - (2.0f * R + g) * 0.3f - (-0.2f)) / (g * g + (2.0f * R * g + 1.0f));
    const double bp = (double) 0.3f + (double) hp * (double) g;
    const double lp = (double) g * bp + (double) -0.2f;

    EXPECT_EQ (filter.processSample (x, 0), bp);
    EXPECT_EQ (filter.s1, (float) ((double) hp * (double) g + bp));
    EXPECT_EQ (filter.s2, (float) ((double) g * bp + lp));

    for (auto [response, expected] : { std::pair { StateVariableFilter::lowPass, lp },
                                       std::pair { StateVariableFilter::highPass, (double) hp } })
    {
        filter.setParameters (response, 1234.5f, 3.0f);
        filter.s1 = 0.3f;
        filter.s2 = -0.2f;
        EXPECT_EQ (filter.processSample (x, 0), expected);
    }

    filter.active = false;
    EXPECT_EQ (filter.processSample (0.123f, 0), (double) 0.123f);
}

TEST (Filter, ResponsesPassAndStopWhereTheyShould)
{
    const float cutoff = 665.0f;
    // Low pass: unity well below, strong attenuation well above.
    EXPECT_NEAR (sineGain (StateVariableFilter::lowPass, cutoff, 0.707f, 50.0), 1.0, 0.02);
    EXPECT_LT (sineGain (StateVariableFilter::lowPass, cutoff, 0.707f, 10000.0), 0.01);
    // High pass: the reverse.
    EXPECT_LT (sineGain (StateVariableFilter::highPass, cutoff, 0.707f, 50.0), 0.01);
    EXPECT_NEAR (sineGain (StateVariableFilter::highPass, cutoff, 0.707f, 15000.0), 1.0, 0.02);
    // Band pass: peaks at the cutoff (gain Q there), falls away on both sides.
    const double atCutoff = sineGain (StateVariableFilter::bandPass, cutoff, 2.0f, cutoff);
    EXPECT_NEAR (atCutoff, 2.0, 0.05);
    EXPECT_LT (sineGain (StateVariableFilter::bandPass, cutoff, 2.0f, cutoff / 8.0), atCutoff / 4.0);
    EXPECT_LT (sineGain (StateVariableFilter::bandPass, cutoff, 2.0f, cutoff * 8.0), atCutoff / 4.0);
    EXPECT_GT (atCutoff, sineGain (StateVariableFilter::bandPass, cutoff, 2.0f, cutoff * 1.5));
    EXPECT_GT (atCutoff, sineGain (StateVariableFilter::bandPass, cutoff, 2.0f, cutoff / 1.5));
}

TEST (Filter, CutoffRampIsGeometricAndLandsOnTheTarget)
{
    // 10 -> 90 over a block of 512: the factor is 9^(1/512), computed as a float.
    const float f = std::exp ((std::log (0.9f) - std::log (0.1f)) / 512.0f);
    EXPECT_NEAR (f, std::pow (9.0, 1.0 / 512.0), 1.0e-6);

    BlockRamps::Multiplicative ramp (0.1f, 0.9f, 512);
    float expected = 0.1f;
    for (int k = 1; k < 512; ++k)
    {
        expected *= f;
        ASSERT_EQ (ramp.next(), expected) << k;
    }
    EXPECT_EQ (ramp.next(), 0.9f);
    EXPECT_EQ (ramp.next(), 0.9f); // and stays

    // Targets within a float epsilon of the start: no ramp at all, the start throughout.
    const float start = 0.5f, nearby = std::nextafter (0.5f, 1.0f);
    BlockRamps::Multiplicative still (start, nearby, 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (still.next(), start);

    // Through the processor: the second block ends exactly on the new target.
    Rig rig (48000.0, 512, 120.0);
    rig.set ("filter_lfo_amount", 0.0f);
    setFilter (rig, 1, 0, 10.0f, 1.0f);
    rig.runSilence (512);
    rig.set ("cutoff", 90.0f);
    rig.runSilence (512);
    const float target = rig.processor.cutoff->get() / 100.0f;
    EXPECT_EQ (rig.processor.engine.lastCutoff, target);
    EXPECT_EQ (rig.processor.engine.filter.cutoff, cutoffHz ((double) target));
}

TEST (Filter, LfoSweepIsClampedToTheCutoffRange)
{
    struct Case
    {
        float cutoff;
        double lfoValue;
        bool clamped;
    };
    const Case cases[] = {
        { 100.0f, 1.0, true },      // b stays at 1: 8103.08 Hz
        { 0.00001f, -1.0, true },   // b stays at 0: 54.598 Hz
        { 100.0f, -1.0, false },    // depth 0.5 moves b by half the range
        { 30.0f, 0.5, false },
    };
    for (const auto& c : cases)
    {
        Rig rig (48000.0, 1, 120.0);
        rig.set ("filter_lfo_amount", 100.0f);
        rig.set ("filter_lfo_speed", 0.0f);
        setFilter (rig, 1, 0, c.cutoff, 1.0f);
        rig.runSilence (2); // the cutoff ramp from 1.0 settles within two one-sample blocks
        auto& lfo = rig.processor.filterLfo.lfo;
        lfo.value = lfo.target = c.lfoValue;
        lfo.step = 0.0;
        rig.runSilence (1);
        EXPECT_EQ (lfo.depth, 0.5);

        const double b = juce::jlimit (0.0, 1.0, c.lfoValue * 0.5 + (double) (rig.processor.cutoff->get() / 100.0f));
        EXPECT_EQ (rig.processor.engine.filter.cutoff, cutoffHz (b)) << c.cutoff << " " << c.lfoValue;
        if (c.clamped)
        {
            EXPECT_TRUE (b == 0.0 || b == 1.0);
        }
    }
    EXPECT_NEAR (cutoffHz (1.0), 8103.08f, 0.01f);
    EXPECT_NEAR (cutoffHz (0.0), 54.598f, 0.001f);
}

TEST (Filter, NonePassesTheSignalUntouchedInBothPositions)
{
    for (int position : { 0, 1 })
    {
        Rig rig (48000.0, 512, 120.0);
        EngineTest::setPlainEcho (rig.processor);
        rig.set ("feedback", 50.0f);
        rig.set ("delay_time", 4.0f);
        rig.set ("delay_multiplier", 0.0f);
        setFilter (rig, 0, position, 10.0f, 20.0f);
        const auto out = rig.run (EngineTest::impulse (2048, 0, 0.8f));
        EXPECT_EQ (out[0][750], 0.8f) << position;
        EXPECT_EQ (out[0][1500], 0.4f) << position;
        EXPECT_EQ (EngineTest::nonZeroAt (out[0]), (std::vector<int> { 750, 1500 })) << position;
    }
}

TEST (Filter, StateRunsOnAcrossNoneAndPositionChanges)
{
    Rig rig (48000.0, 256, 120.0);
    rig.set ("filter_lfo_amount", 0.0f);
    rig.set ("mix_amount", 100.0f);
    rig.set ("delay_time", 4.0f); // 750 samples: the wet signal starts within the first block
    setFilter (rig, 1, 1, 40.0f, 20.0f);
    juce::Random random (3);
    std::vector<float> noise (2048);
    for (auto& s : noise)
        s = random.nextFloat() - 0.5f;
    rig.run (noise);
    rig.run (noise);

    auto& filter = rig.processor.engine.filter;
    const float s1 = filter.s1, s2 = filter.s2;
    ASSERT_NE (s1, 0.0f);

    // "None": the states do not move, whatever passes.
    rig.set ("filter_type", 0.0f);
    rig.run (noise);
    EXPECT_EQ (filter.s1, s1);
    EXPECT_EQ (filter.s2, s2);
    EXPECT_FALSE (filter.active);

    // A new prepareToPlay keeps them too.
    rig.processor.prepareToPlay (48000.0, 1);

    // Back to low pass, now in the loop: the first loop sample starts from the same states.
    rig.set ("filter_type", 1.0f);
    rig.set ("filter_position", 0.0f);
    rig.set ("feedback", 0.0f);
    StateVariableFilter reference = filter;
    const float c = rig.processor.cutoff->get() / 100.0f;
    reference.setParameters (StateVariableFilter::lowPass, cutoffHz ((double) c), rig.processor.resonance->get());
    juce::AudioBuffer<float> one (2, 1);
    one.clear();
    juce::MidiBuffer midi;
    // The loop sample is the line's fresh input (silence) plus nothing fed back.
    rig.processor.processBlock (one, midi);
    reference.processSample (0.0f, 0);
    EXPECT_EQ (filter.s1, reference.s1);
    EXPECT_EQ (filter.s2, reference.s2);
    EXPECT_NE (filter.s1, 0.0f);
}

TEST (Filter, PreFilteringDarkensEveryRepeat)
{
    // Low pass in the loop: each repeat is filtered again, so its high-frequency content
    // (the sample-to-sample difference of a click) shrinks repeat after repeat.
    Rig rig (48000.0, 512, 120.0);
    EngineTest::setPlainEcho (rig.processor);
    rig.set ("delay_time", 4.0f);
    rig.set ("delay_multiplier", 0.0f);
    rig.set ("feedback", 150.0f);
    setFilter (rig, 1, 0, 40.0f, 1.0f);
    const auto out = rig.run (EngineTest::impulse (750 * 6, 0));

    double previousRoughness = 1.0e9;
    for (int repeat = 1; repeat < 5; ++repeat)
    {
        double roughness = 0.0, energy = 0.0;
        for (int i = 750 * repeat; i < 750 * (repeat + 1) - 1; ++i)
        {
            roughness += std::abs ((double) out[0][(size_t) i + 1] - out[0][(size_t) i]);
            energy += std::abs ((double) out[0][(size_t) i]);
        }
        EXPECT_LT (roughness / energy, previousRoughness) << repeat;
        previousRoughness = roughness / energy;
    }
}

// With the filter in the loop the engine works through a block in chunks, the filter LFO a
// chunk ahead of the filter. Nothing of that may show: with steady settings the output is
// the same to the bit whatever the host's block sizes. (One block of silence first lets the
// smoothing of the settings arrive the same way in every run.)
template <typename SampleType>
void checkFilterInLoopIgnoresBlockPartition()
{
    auto render = [] (int block) {
        Rig rig (8000.0, 512, 120.0); // delay: 2000 samples
        rig.set ("delay_time", 0.0f);
        rig.set ("delay_multiplier", 0.0f);
        rig.set ("feedback", 150.0f);
        rig.set ("feedback_limiter", 1.0f);
        setFilter (rig, 2, 0, 80.0f, 12.0f);
        rig.set ("filter_lfo_amount", 100.0f);
        rig.set ("filter_lfo_speed", 40.0f);
        rig.set ("pan_lfo_amount", 100.0f);
        rig.set ("pan_lfo_speed", 7.0f);
        rig.template runSilence<SampleType> (512, 512);
        juce::Random random (7);
        std::vector<SampleType> input (9000);
        for (size_t i = 0; i < 400; ++i)
            input[i] = static_cast<SampleType> (random.nextFloat() * 2.0f - 1.0f);
        return rig.template run<SampleType> (input, block);
    };

    const auto reference = render (512);
    for (const int block : { 1, 37, 63, 64, 65, 200, 1000 })
        EXPECT_EQ (render (block), reference) << "blocks of " << block;
}

TEST (Filter, InTheLoopTheOutputIgnoresTheBlockPartition)
{
    checkFilterInLoopIgnoresBlockPartition<float>();
    checkFilterInLoopIgnoresBlockPartition<double>();
}
