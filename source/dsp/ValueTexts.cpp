/*
 * Turns parameter values into the texts the host displays. Most functions truncate the value
 * towards zero and add a unit or a side marker. speed passes synced values to syncedSpeed, which
 * gets the step from SyncSteps and names its note length.
 */
#include "ValueTexts.h"

#include "SyncSteps.h"

#include <cmath>
#include <numeric>

namespace
{
// Host texts show whole numbers by truncation towards zero, keeping the sign.
juce::String truncated (float value)
{
    return juce::String (static_cast<int> (value));
}
} // namespace

namespace ValueTexts
{
juce::String feedback (float value)
{
    return truncated (value) + "%";
}

juce::String pan (float value)
{
    if (value == 0.0f)
        return "C";

    // The value is truncated before the side is chosen, so -0.5 reads "0L" and 25.9 reads "25R".
    return truncated (value) + (value > 0.0f ? "R" : "L");
}

juce::String cutoff (float value)
{
    // Twice the filter's working frequency; the base is this literal, not the library's e.
    const auto frequency = static_cast<float> (std::pow (2.71828182846, value * 0.05 + 4.0));
    // For example, value 0 gives e^4 ≈ 54.6, which doubles to 109.2 and shows as "109 Hz".
    return truncated (frequency + frequency) + " Hz";
}

juce::String resonance (float value)
{
    return value > 12.5f ? "Wild" : "Mild";
}

juce::String mix (float value)
{
    // Each side is truncated on its own, so 30.6 gives "30W/69D".
    return truncated (value) + "W/" + truncated (100.0f - value) + "D";
}

juce::String amount (float value)
{
    return (value > 0.0f ? "+" : "") + truncated (value) + "%";
}

juce::String speed (float value, bool synced, float maxSpeed)
{
    if (synced)
        return syncedSpeed (value, maxSpeed);

    return juce::String (value, 2) + " Hz";
}

juce::String syncedSpeed (float value, float maxSpeed)
{
    const auto position = SyncSteps::position (value, maxSpeed);
    const auto step = SyncSteps::index (value, maxSpeed);
    const auto sixteenths = step % SyncSteps::stepsPerGroup + 1;
    // The gcd reduces the count to a fraction of a bar. 6 sixteenths share 2 with 32 and read
    // "3/8". 16 reduces to 1/1 and reads "1 bar". 3 shares only 1 and stays "3/16". 32 is handled
    // before any reduction.
    const auto divisor = std::gcd (sixteenths, 32);

    juce::String text;
    if (divisor == 1)
        text = juce::String (sixteenths) + "/16";
    else if (sixteenths == 32)
        text = "2 bars";
    else
    {
        const auto numerator = sixteenths / divisor;
        const auto denominator = 16 / divisor;
        text = (numerator == 1 && denominator == 1) ? juce::String ("1 bar")
                                                    : juce::String (numerator) + "/" + juce::String (denominator);
    }

    // Positions below 32 get no suffix, from 32 they get " Triplet", and from 64 they get "
    // Dotted". Each range reuses the same set of lengths.
    const auto group = static_cast<int> (position + 1.0f);
    if (group >= 65)
        text << " Dotted";
    else if (group >= 33)
        text << " Triplet";

    return text;
}
} // namespace ValueTexts
