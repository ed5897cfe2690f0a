/*
 * Checks the texts parameters show: through the host's path from plain value to normalised value
 * to getText, straight from the ValueTexts functions, as note lengths for LFO speeds while a sync
 * switch is on, and when typed text is read back into a value.
 */
#include "EngineTestSupport.h"

#include "dsp/ValueTexts.h"

#include <gtest/gtest.h>

using EngineTest::parameter;
using EngineTest::set;

namespace
{
/** The text the host shows for a plain value of a parameter. */
std::string hostText (LumerantDelayAudioProcessor& processor, const char* id, float plainValue)
{
    auto& p = parameter (processor, id);
    // The plain value is normalised first, as a host holds it, so the parameter's own range and
    // snapping act before the text is made.
    return p.getText (p.convertTo0to1 (plainValue), 3).toStdString(); // a short limit is ignored
}

// A parameter id, a plain value and the text expected for it.
struct TextCase
{
    const char* id;
    float value;
    const char* text;
};

// Values that survive the host's normalised round trip unchanged, so the host text is the
// value text of exactly this value.
const TextCase hostCases[] = {
    { "feedback", 69.0f, "69%" },
    { "feedback", 199.9f, "199%" },
    { "feedback", 0.0f, "0%" },
    { "pan", 0.0f, "C" },
    { "pan", 50.0f, "50R" },
    { "pan", -50.0f, "-50L" },
    { "pan", 0.5f, "0R" },
    { "pan", -0.5f, "0L" },
    { "pan", -100.0f, "-100L" },
    { "pan", 100.0f, "100R" },
    { "cutoff", 50.0f, "1330 Hz" },
    { "cutoff", 0.00001f, "109 Hz" },
    { "cutoff", 100.0f, "16206 Hz" },
    { "cutoff", 25.0f, "381 Hz" },
    { "cutoff", 75.0f, "4643 Hz" },
    { "resonance", 1.0f, "Mild" },
    { "resonance", 12.5f, "Mild" },
    { "resonance", 12.6f, "Wild" },
    { "resonance", 25.75f, "Wild" },
    { "mix_amount", 100.0f, "100W/0D" },
    { "mix_amount", 0.0f, "0W/100D" },
    { "mix_amount", 33.3f, "33W/66D" },
    { "pan_lfo_amount", 100.0f, "+100%" },
    { "pan_lfo_amount", 0.0f, "0%" },
    { "pan_lfo_amount", -50.0f, "-50%" },
    { "filter_lfo_amount", 0.4f, "+0%" },
    { "pan_lfo_speed", 1.0f, "1.00 Hz" },
    { "pan_lfo_speed", 13.5244f, "13.52 Hz" },
    { "filter_lfo_speed", 0.0f, "0.00 Hz" },
    { "filter_lfo_speed", 100.0f, "100.00 Hz" },
    { "feedback_limiter", 1.0f, "On" },
    { "feedback_limiter", 0.0f, "Off" },
    { "pan_lfo_sync", 1.0f, "On" },
    { "filter_lfo_sync", 0.0f, "Off" },
    { "delay_time", 4.0f, "1/128" },
    { "delay_multiplier", 0.0f, "x1" },
    { "delay_type", 2.0f, "Triplet" },
    { "feedback_buffer_lock", 12.0f, "1/32T" },
    { "filter_type", 3.0f, "High Pass" },
    { "filter_position", 0.0f, "Pre" },
    { "pan_lfo_shape", 4.0f, "Random" },
};
} // namespace

// One processor serves every case, as hostText reads texts and sets no value.
TEST (ValueTexts, HostShowsTheTextOfEachValue)
{
    LumerantDelayAudioProcessor processor;
    for (const auto& c : hostCases)
        EXPECT_EQ (hostText (processor, c.id, c.value), c.text) << c.id << " at " << c.value;
}

TEST (ValueTexts, TextFunctionsOfTheExactValues)
{
    // The rules applied to the exact examples (independent of the host's snapping).
    EXPECT_EQ (ValueTexts::feedback (199.9f), "199%");
    // The side letter follows the sign even where the number shown is 0, so -0.5 gives "0L" and
    // 0.5 gives "0R".
    EXPECT_EQ (ValueTexts::pan (-0.5f), "0L");
    EXPECT_EQ (ValueTexts::pan (0.5f), "0R");
    EXPECT_EQ (ValueTexts::pan (-100.0f), "-100L");
    // 12.5 is still Mild; 12.6 is already Wild.
    EXPECT_EQ (ValueTexts::resonance (12.5f), "Mild");
    EXPECT_EQ (ValueTexts::resonance (12.6f), "Wild");
    // 33.3 shows 33 wet and 66 dry: the two parts need not add up to 100.
    EXPECT_EQ (ValueTexts::mix (33.3f), "33W/66D");
    // A positive amount keeps its plus sign when shown as 0, while a negative one shown as 0 loses
    // its sign.
    EXPECT_EQ (ValueTexts::amount (0.4f), "+0%");
    EXPECT_EQ (ValueTexts::amount (-0.4f), "0%");
    // A value just above zero gives 109 Hz, the bottom of the cutoff texts; 50 gives 1330 Hz.
    EXPECT_EQ (ValueTexts::cutoff (0.00001f), "109 Hz");
    EXPECT_EQ (ValueTexts::cutoff (50.0f), "1330 Hz");
}

TEST (ValueTexts, SyncedSpeedTextsForBothLfos)
{
    struct SyncCase
    {
        const char* id;
        float value;
        const char* text;
    };
    // The 96 steps are 32 straight, 32 Triplet and 32 Dotted texts over the speed range: pan at 10
    // of 20 is step 47.6, so step 47, the 16th Triplet text, "1 bar Triplet"; filter at 10 of 100
    // is step 9.5, so "5/8".
    const SyncCase cases[] = {
        { "pan_lfo_speed", 0.0f, "1/16" },
        { "pan_lfo_speed", 1.0f, "5/16" },
        { "pan_lfo_speed", 5.0f, "3/2" },
        { "pan_lfo_speed", 6.66f, "2 bars" },
        { "pan_lfo_speed", 10.0f, "1 bar Triplet" },
        { "pan_lfo_speed", 13.5244f, "1/16 Dotted" },
        { "pan_lfo_speed", 20.0f, "2 bars Dotted" },
        { "filter_lfo_speed", 50.0f, "1 bar Triplet" },
        { "filter_lfo_speed", 10.0f, "5/8" },
        { "filter_lfo_speed", 0.0f, "1/16" },
        { "filter_lfo_speed", 100.0f, "2 bars Dotted" },
    };

    LumerantDelayAudioProcessor processor;
    // Both switches go on first; with sync off the same values show in Hz.
    set (processor, "pan_lfo_sync", 1.0f);
    set (processor, "filter_lfo_sync", 1.0f);
    for (const auto& c : cases)
        EXPECT_EQ (hostText (processor, c.id, c.value), c.text) << c.id << " at " << c.value;

    // The 32 base texts of one group, walked through the straight range of the pan LFO.
    const char* base[] = { "1/16", "1/8", "3/16", "1/4", "5/16", "3/8", "7/16", "1/2", "9/16", "5/8", "11/16",
                           "3/4", "13/16", "7/8", "15/16", "1 bar", "17/16", "9/8", "19/16", "5/4", "21/16",
                           "11/8", "23/16", "3/2", "25/16", "13/8", "27/16", "7/4", "29/16", "15/8", "31/16",
                           "2 bars" };
    for (int n = 0; n < 32; ++n)
    {
        // The middle of step n: speed = (n + 0.5) / 95.25 x 20.
        const float speed = (static_cast<float> (n) + 0.5f) / 95.25f * 20.0f;
        // 20 is the top of the pan LFO's range, where the text is "2 bars Dotted"; adding 32 or 64
        // steps moves to the same step of the Triplet or Dotted group.
        EXPECT_EQ (ValueTexts::syncedSpeed (speed, 20.0f), base[n]) << n;
        EXPECT_EQ (ValueTexts::syncedSpeed (speed + 32.0f / 95.25f * 20.0f, 20.0f), juce::String (base[n]) + " Triplet") << n;
        EXPECT_EQ (ValueTexts::syncedSpeed (speed + 64.0f / 95.25f * 20.0f, 20.0f), juce::String (base[n]) + " Dotted") << n;
    }
}

TEST (ValueTexts, SyncSwitchChangesTheSpeedTextButNotItsValue)
{
    LumerantDelayAudioProcessor processor;
    auto& speed = parameter (processor, "pan_lfo_speed");
    set (processor, "pan_lfo_speed", 10.0f);
    // Kept so the switch can be shown to change the text only, not the stored value.
    const float normalised = speed.getValue();

    EXPECT_EQ (speed.getCurrentValueAsText(), "10.00 Hz");
    set (processor, "pan_lfo_sync", 1.0f);
    EXPECT_EQ (speed.getCurrentValueAsText(), "1 bar Triplet");
    EXPECT_EQ (speed.getValue(), normalised);
    // The other LFO's switch does not affect this text.
    set (processor, "filter_lfo_sync", 1.0f);
    set (processor, "pan_lfo_sync", 0.0f);
    EXPECT_EQ (speed.getCurrentValueAsText(), "10.00 Hz");
    // The filter speed's default of 1 out of 100 falls in step 0.95, so the first text.
    EXPECT_EQ (parameter (processor, "filter_lfo_speed").getCurrentValueAsText(), "1/16"); // its default, 1
}

TEST (ValueTexts, TypedTextGoesThroughJucesDefaultConversion)
{
    LumerantDelayAudioProcessor processor;
    // Parses the text into a normalised value and maps it back to the plain value a host would
    // then set.
    auto plainOf = [&] (const char* id, const char* text) {
        auto& p = parameter (processor, id);
        return p.convertFrom0to1 (p.getValueForText (text));
    };

    EXPECT_FLOAT_EQ (plainOf ("pan", "-50L"), -50.0f);
    // The letter does not set the sign here: "50L" is read as plus 50.
    EXPECT_FLOAT_EQ (plainOf ("pan", "50L"), 50.0f);
    EXPECT_FLOAT_EQ (plainOf ("feedback", "150%"), 150.0f);
    EXPECT_FLOAT_EQ (plainOf ("cutoff", "1330 Hz"), 100.0f); // a number, clamped into the range
    // "1/32" names step 2 of the delay times, while "1/3" names none and gives 0.
    EXPECT_FLOAT_EQ (plainOf ("delay_time", "1/32"), 2.0f);
    EXPECT_FLOAT_EQ (plainOf ("delay_time", "1/3"), 0.0f);
    // Lower-case "on" is accepted as the On value, and "No" gives Off.
    EXPECT_FLOAT_EQ (plainOf ("feedback_limiter", "on"), 1.0f);
    EXPECT_FLOAT_EQ (plainOf ("feedback_limiter", "No"), 0.0f);
}
