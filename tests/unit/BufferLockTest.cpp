#include "EngineTestSupport.h"

#include <gtest/gtest.h>

using EngineTest::Rig;

namespace
{
// 120 bpm, 48 kHz, "1/8" "x1" "Straight": a 12000-sample delay; plain echoes.
struct LockRig : Rig
{
    LockRig() : Rig (48000.0, 512, 120.0)
    {
        EngineTest::setPlainEcho (processor);
        set ("delay_time", 0.0f);
        set ("delay_multiplier", 0.0f);
        set ("delay_type", 0.0f);
    }

    /** Feeds n samples of noise in [low, high) and keeps everything fed so far. */
    std::vector<float> feed (int n, float low, float high)
    {
        std::vector<float> input ((size_t) n);
        for (auto& s : input)
            s = low + random.nextFloat() * (high - low);
        fed.insert (fed.end(), input.begin(), input.end());
        return run (input)[0];
    }

    juce::Random random { 42 };
    std::vector<float> fed;
};

// Independent model of the loop playback: plays the captured samples from a position that
// restarts at 0 on reaching the current length.
struct LoopModel
{
    std::vector<float> captured;
    int position = 0;

    float next (int length)
    {
        const float s = captured[(size_t) position];
        position = position + 1 < length ? position + 1 : 0;
        return s;
    }
};
} // namespace

TEST (BufferLock, LoopLengthIsTheFractionOfTheDelay)
{
    struct Case
    {
        int choice;
        int length;
    };
    // "1/4" 0.5, "1/8T" 0.333f, "1/32T" 0.08325f of 12000, truncated.
    const Case cases[] = { { 1, 6000 }, { 6, 3996 }, { 12, 999 }, { 2, 9000 }, { 9, 1998 } };
    for (const auto& c : cases)
    {
        LockRig rig;
        rig.feed (24576, -1.0f, 1.0f);
        const int start = (int) rig.fed.size();

        rig.set ("feedback_buffer_lock", (float) c.choice);
        const auto out = rig.feed (3 * c.length + 700, 0.0f, 0.0f);

        // The loop is the next `length` samples the plain echo would have played, repeated.
        bool matches = true;
        for (int i = 0; i < (int) out.size() && matches; ++i)
            matches = out[(size_t) i] == rig.fed[(size_t) (start - 12000 + i % c.length)];
        EXPECT_TRUE (matches) << "choice " << c.choice;
        // One sample longer would have been the next sample of the line, which differs.
        EXPECT_NE (out[(size_t) c.length], rig.fed[(size_t) (start - 12000 + c.length)]) << "choice " << c.choice;
    }
}

TEST (BufferLock, ChangingChoiceOrDelayWhileLockedDoesNotCapture)
{
    LockRig rig;
    rig.feed (24576, -1.0f, -0.5f); // negative material in the line
    const int start = (int) rig.fed.size();

    LoopModel model;
    model.captured.assign (rig.fed.begin() + (start - 12000), rig.fed.begin() + (start - 12000 + 6000));

    auto expectModel = [&] (const std::vector<float>& out, int length, const char* stage) {
        bool matches = true;
        for (size_t i = 0; i < out.size() && matches; ++i)
            matches = out[i] == model.next (length);
        EXPECT_TRUE (matches) << stage;
    };

    // "1/4": capture 6000 samples; the line keeps taking new (positive) input meanwhile.
    rig.set ("feedback_buffer_lock", 1.0f);
    expectModel (rig.feed (20480, 0.5f, 1.0f), 6000, "engaged");

    // "1/8": 3000 samples of the same capture, playback continuing from where it was.
    rig.set ("feedback_buffer_lock", 4.0f);
    expectModel (rig.feed (4096, 0.5f, 1.0f), 3000, "other choice");

    // "1/16" delay: 6000 samples, so the "1/8" loop is 1500 long; still no capture.
    rig.set ("delay_time", 1.0f);
    expectModel (rig.feed (4096, 0.5f, 1.0f), 1500, "other delay");

    // "Off" for one block re-arms; engaging again captures the line's recent (positive) input.
    rig.set ("feedback_buffer_lock", 0.0f);
    rig.feed (512, 0.5f, 1.0f);
    rig.set ("feedback_buffer_lock", 1.0f);
    const int recapture = (int) rig.fed.size();
    const auto out = rig.feed (9000, 0.0f, 0.0f);
    bool matches = true;
    for (int i = 0; i < (int) out.size() && matches; ++i)
        matches = out[(size_t) i] == rig.fed[(size_t) (recapture - 6000 + i % 3000)];
    EXPECT_TRUE (matches);
    EXPECT_GT (out[0], 0.0f);
}

TEST (BufferLock, PrepareToPlayRearmsTheCapture)
{
    LockRig rig;
    rig.feed (24576, -1.0f, -0.5f);
    rig.set ("feedback_buffer_lock", 1.0f);
    rig.feed (1024, 0.5f, 1.0f);
    rig.feed (12000, 0.5f, 1.0f);

    rig.processor.prepareToPlay (48000.0, 512);
    const int recapture = (int) rig.fed.size();
    const auto out = rig.feed (512, 0.0f, 0.0f);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (out[(size_t) i], rig.fed[(size_t) (recapture - 12000 + i)]) << i;
}

TEST (BufferLock, TheLineKeepsCirculatingWhileLocked)
{
    LockRig rig;
    rig.set ("feedback", 100.0f);
    rig.feed (512, 0.0f, 0.0f);
    std::vector<float> pulse (512, 0.0f);
    pulse[10] = 0.5f;
    rig.fed.insert (rig.fed.end(), pulse.begin(), pulse.end());
    rig.run (pulse);

    // Locked on silence for three repeats; the pulse keeps circulating in the line.
    rig.set ("feedback_buffer_lock", 1.0f);
    const auto locked = rig.feed (36000 - 1024, 0.0f, 0.0f);
    EXPECT_TRUE (EngineTest::nonZeroAt (locked).empty());

    rig.set ("feedback_buffer_lock", 0.0f);
    const auto unlocked = rig.feed (12000, 0.0f, 0.0f);
    // Written at 522, heard every 12000 samples: at 36522, 12000 samples after the unlock.
    EXPECT_EQ (EngineTest::nonZeroAt (unlocked), std::vector<int> { 36522 - 36000 });
    EXPECT_EQ (unlocked[522], 0.5f);
}
