#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using EngineTest::Rig;

namespace
{
// "1/128" at 120 bpm, 48 kHz: a 750-sample delay, longer than the 512-sample blocks, so
// every repeat is heard.
template <typename SampleType = float>
std::vector<SampleType> repeatsOf (SampleType impulseLevel, float feedbackPercent, bool limiter, int count,
                                   bool* limiterRaisedEarly = nullptr)
{
    Rig rig (48000.0, 512, 120.0);
    EngineTest::setPlainEcho (rig.processor);
    rig.set ("delay_time", 4.0f);
    rig.set ("delay_multiplier", 0.0f);
    rig.set ("feedback", feedbackPercent);
    rig.set ("feedback_limiter", limiter ? 1.0f : 0.0f);

    const auto first = rig.template run<SampleType> (EngineTest::impulse<SampleType> (1024, 0, impulseLevel));
    if (limiterRaisedEarly != nullptr)
        *limiterRaisedEarly = rig.processor.limiterActive.load();
    const auto rest = rig.template runSilence<SampleType> (750 * (count + 1));

    std::vector<SampleType> heard;
    for (int k = 1; k <= count; ++k)
    {
        const int t = 750 * k;
        heard.push_back (t < 1024 ? first[0][(size_t) t] : rest[0][(size_t) (t - 1024)]);
    }
    return heard;
}
} // namespace

TEST (Feedback, RepeatLevelsFollowTheFeedbackAmount)
{
    EXPECT_EQ (repeatsOf (0.25f, 0.0f, false, 4), (std::vector<float> { 0.25f, 0.0f, 0.0f, 0.0f }));
    EXPECT_EQ (repeatsOf (0.25f, 50.0f, false, 4), (std::vector<float> { 0.25f, 0.125f, 0.0625f, 0.03125f }));
    EXPECT_EQ (repeatsOf (0.25f, 100.0f, false, 6), std::vector<float> (6, 0.25f));
    // 200 % with nothing to stop it: the line grows without bound.
    EXPECT_EQ (repeatsOf (0.25f, 200.0f, false, 8),
               (std::vector<float> { 0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f }));
    // The limiter is transparent below 0.975.
    EXPECT_EQ (repeatsOf (0.25f, 100.0f, true, 4), std::vector<float> (4, 0.25f));
}

TEST (Feedback, LimiterHoldsTheLineAtFullScaleAt200Percent)
{
    bool raisedEarly = true;
    const auto heard = repeatsOf (0.25f, 200.0f, true, 8, &raisedEarly);

    // 0.25, 0.5, then 1.0 is bent down to 0.995..., then everything above 1 is held at 1.
    const float bent = 0.99500841f;
    EXPECT_EQ (heard, (std::vector<float> { 0.25f, 0.5f, bent, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f }));
    // Nothing above 0.975 in the first 1024 samples (0.25 and 0.5), so the flag stayed down.
    EXPECT_FALSE (raisedEarly);

    const auto heardDouble = repeatsOf (0.25, 200.0f, true, 5);
    volatile double one = 1.0; // evaluated at run time, like the engine's exponential
    // The line holds the double result; the wet signal passes the "Post" filter position,
    // which works in single precision even with "None" selected.
    EXPECT_EQ (heardDouble[2], (double) (float) (1.0 - std::exp (200.0 * one - 205.3)));
    EXPECT_EQ (heardDouble[3], 1.0);
}

TEST (Feedback, LimiterCurveInBothPrecisions)
{
    DelayEngine engine;
    struct Case
    {
        float in, out;
        bool raises;
    };
    const Case cases[] = {
        { 0.975f, 0.975f, false },
        { -0.975f, -0.975f, false },
        { 0.5f, 0.5f, false },
        { 1.0f, 0.99500841f, true },
        { -1.0f, -0.99500841f, true },
        { 1.0001f, 1.0f, true },
        { -1.0001f, -1.0f, true },
        { 37.0f, 1.0f, true },
        // x - exp(200x - 205.3) between the thresholds and full scale.
        { 0.98f, 0.979908586f, true },
        { -0.99f, -0.98932445f, true },
        // The correction is narrowed to float before it is subtracted: subtracting it in
        // double and narrowing the result gives 0.983658016, as does an exponent in float.
        { 0.983855665f, 0.983657956f, true },
        { -0.983855665f, -0.983657956f, true },
    };
    for (const auto& c : cases)
    {
        engine.limiterActive = false;
        EXPECT_EQ (engine.limitSample (c.in), c.out) << c.in;
        EXPECT_EQ (engine.limiterActive.load(), c.raises) << c.in;
    }

    // Double path: thresholds and the exponential in double. 0.975f is a little above the
    // double 0.975, so there it is (very slightly) bent.
    engine.limiterActive = false;
    EXPECT_EQ (engine.limitSample (0.975), 0.975);
    EXPECT_FALSE (engine.limiterActive.load());
    volatile double one = 1.0;
    EXPECT_EQ (engine.limitSample (1.0), 1.0 - std::exp (200.0 * one - 205.3));
    EXPECT_TRUE (engine.limiterActive.load());
    const volatile double above = (double) 0.975f;
    EXPECT_EQ (engine.limitSample (above), above - std::exp (200.0 * above - 205.3));
    EXPECT_EQ (engine.limitSample (-1.5), -1.0);
}

TEST (Feedback, LimiterActsOnTheSampleWrittenIntoTheLine)
{
    struct Case
    {
        float level;
        bool limiter;
        float heard;
        bool raises;
    };
    const Case cases[] = {
        { 0.975f, true, 0.975f, false },
        { 1.0f, true, 0.99500841f, true },
        { -1.5f, true, -1.0f, true },
        { -1.5f, false, -1.5f, false },
    };
    for (const auto& c : cases)
    {
        Rig rig (48000.0, 512, 120.0);
        EngineTest::setPlainEcho (rig.processor);
        rig.set ("delay_time", 4.0f);
        rig.set ("delay_multiplier", 0.0f);
        rig.set ("feedback_limiter", c.limiter ? 1.0f : 0.0f);
        const auto out = rig.run (EngineTest::impulse (1024, 0, c.level));
        EXPECT_EQ (out[0][750], c.heard) << c.level;
        EXPECT_EQ (rig.processor.limiterActive.load(), c.raises) << c.level;
    }
}

TEST (Feedback, LimiterFlagIsNeverClearedByTheEngine)
{
    Rig rig (48000.0, 512, 120.0);
    rig.set ("feedback_limiter", 1.0f);
    rig.run (EngineTest::impulse (512, 0, 1.0f));
    EXPECT_TRUE (rig.processor.limiterActive.load());
    rig.runSilence (4096);
    EXPECT_TRUE (rig.processor.limiterActive.exchange (false));
    rig.runSilence (4096);
    EXPECT_FALSE (rig.processor.limiterActive.load());
}
