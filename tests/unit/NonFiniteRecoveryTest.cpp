// A NaN or infinity reaching the engine (a broken input, or a loop that overflowed) must
// pass, not stick: once the input is finite again, the output is finite again within one
// delay time, whatever the feedback, lock or filter settings.

#include "EngineTestSupport.h"

#include <cmath>
#include <limits>

namespace
{
using namespace EngineTest;

struct Case
{
    const char* name;
    float poison;
    bool filterInLoop;
    bool lockAfterwards;
};

template <typename SampleType>
void expectRecovery (const Case& c)
{
    Rig rig; // 120 bpm, 48 kHz: the default delay is 17999 samples
    rig.set ("feedback", 95.0f);
    rig.set ("filter_type", 1.0f);
    rig.set ("filter_position", c.filterInLoop ? 0.0f : 1.0f);
    rig.set ("resonance", 20.0f);

    auto input = impulse<SampleType> (2048, 10, SampleType (0.5));
    input[700] = static_cast<SampleType> (c.poison);
    rig.run<SampleType> (input);

    if (c.lockAfterwards)
        rig.set ("feedback_buffer_lock", 1.0f); // capture a loop from the line after the poison

    // One delay time of finite input later, nothing non-finite is left anywhere.
    rig.runSilence<SampleType> (18000 + 512);
    const auto out = rig.runSilence<SampleType> (3 * 18000);
    for (const auto& channel : out)
        for (size_t i = 0; i < channel.size(); ++i)
            ASSERT_TRUE (std::isfinite (channel[i])) << c.name << " at sample " << i;

    if (c.lockAfterwards)
        return; // the captured loop may hold only silence

    // And the echoes of the finite part of the input are still there.
    double energy = 0.0;
    for (auto x : out[0])
        energy += (double) x * (double) x;
    EXPECT_GT (energy, 0.0) << c.name;
}

const Case cases[] {
    { "NaN, filter after the loop", std::numeric_limits<float>::quiet_NaN(), false, false },
    { "NaN, filter in the loop", std::numeric_limits<float>::quiet_NaN(), true, false },
    { "infinity, filter in the loop", std::numeric_limits<float>::infinity(), true, false },
    { "minus infinity, then the lock", -std::numeric_limits<float>::infinity(), false, true },
};
} // namespace

TEST (NonFiniteRecovery, OutputIsFiniteAgainWithinOneDelayTime)
{
    for (const auto& c : cases)
    {
        expectRecovery<float> (c);
        expectRecovery<double> (c);
    }
}

TEST (NonFiniteRecovery, RunawayFeedbackThatOverflowsDoesNotPoisonTheLine)
{
    // 200 % feedback without the limiter grows until single precision overflows; the
    // overflowed samples are dropped rather than kept as infinities.
    Rig rig (48000.0, 512, 120.0);
    rig.set ("feedback", 200.0f);
    rig.set ("delay_time", 4.0f); // 1/128: short, so the growth is quick
    rig.set ("delay_multiplier", 0.0f);
    rig.run<float> (impulse<float> (512, 0, 1.0f));
    rig.runSilence<float> (48000 * 4);

    const auto* line = rig.processor.engine.delayBuffer.getReadPointer (0);
    for (int i = 0; i < DelayEngine::maxDelaySamples; ++i)
        ASSERT_TRUE (std::isfinite (line[i])) << "line sample " << i;

    rig.set ("feedback", 50.0f);
    rig.runSilence<float> (48000);
    const auto out = rig.runSilence<float> (4096);
    for (auto x : out[0])
        ASSERT_TRUE (std::isfinite (x));
}
