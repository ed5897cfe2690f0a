/*
 * Creates the four host parameters of one LFO and keeps a raw pointer to each.
 * updateFromParameters reads them on the audio thread to set the owned LFO's rate, depth and
 * shape. All four create functions must run before the first update, which dereferences every
 * pointer.
 */
#include "LFOwithParameters.h"

#include "ParameterChoices.h"
#include "SyncSteps.h"
#include "ValueTexts.h"

namespace qm::Legacy
{
LFOwithParameters::LFOwithParameters (juce::String displayName, juce::String identifierPrefix,
                                      float maximumSpeed, float defaultAmountValue, float defaultSpeedValue)
    : name (std::move (displayName)),
      idPrefix (std::move (identifierPrefix)),
      maxSpeed (maximumSpeed),
      defaultAmount (defaultAmountValue),
      defaultSpeed (defaultSpeedValue)
{
}

std::unique_ptr<juce::AudioParameterFloat> LFOwithParameters::createSpeedParameter (int versionHint)
{
    // The text reads this binding's sync switch, so the host shows note lengths while synced.
    auto text = [this] (float value, int) {
        // The sync parameter may not exist yet when the host first asks for a text; the
        // free-running text is shown then.
        const bool synced = sync != nullptr && sync->get();
        return ValueTexts::speed (value, synced, maxSpeed);
    };

    auto parameter = std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { idPrefix + "_speed", versionHint }, name + " Speed",
        juce::NormalisableRange<float> (0.0f, maxSpeed, 0.0f, 1.0f), defaultSpeed,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction (text));
    speed = parameter.get();
    return parameter;
}

std::unique_ptr<juce::AudioParameterChoice> LFOwithParameters::createShapeParameter (int versionHint)
{
    auto parameter = std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { idPrefix + "_shape", versionHint }, name + " Shape",
        ParameterChoices::lfoShape(), 1);
    shape = parameter.get();
    return parameter;
}

std::unique_ptr<juce::AudioParameterBool> LFOwithParameters::createSyncParameter (int versionHint)
{
    auto parameter = std::make_unique<juce::AudioParameterBool> (
        juce::ParameterID { idPrefix + "_sync", versionHint }, name + " Sync", false,
        juce::AudioParameterBoolAttributes().withStringFromValueFunction (
            [] (bool on, int) { return juce::String (on ? "On" : "Off"); }));
    sync = parameter.get();
    return parameter;
}

std::unique_ptr<juce::AudioParameterFloat> LFOwithParameters::createAmountParameter (int versionHint)
{
    auto parameter = std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { idPrefix + "_amount", versionHint }, name + " Amount",
        juce::NormalisableRange<float> (-100.0f, 100.0f, 0.0f, 1.0f), defaultAmount,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction (
            [] (float value, int) { return ValueTexts::amount (value); }));
    amount = parameter.get();
    return parameter;
}

double LFOwithParameters::syncedRate (float speedValue, float maximumSpeed, double bpm) noexcept
{
    const int j = SyncSteps::index (speedValue, maximumSpeed);
    // Four cycles per beat: at 120 bpm, base is 8 Hz. Straight steps divide it by 1 to 32, so j 3
    // gives 2 Hz. Triplet steps run 1.5 times faster, so j 32 gives 12 Hz. Dotted steps run at two
    // thirds, so j 64 gives about 5.33 Hz.
    const double base = (1.0 / (60.0 / bpm)) * 4.0;

    if (j < 32)
        return base / (j + 1);
    if (j <= 63)
        return base * 1.5 / (j - 31);
    return base * 0.6666666666666666 / (j - 63);
}

void LFOwithParameters::updateFromParameters (double bpm, float depthScale) noexcept
{
    const float speedValue = speed->get();
    const double rate = sync->get() ? syncedRate (speedValue, maxSpeed, bpm) : static_cast<double> (speedValue);

    // Table entries per sample, rate x 32768 / sample rate: 1 Hz at 48000 Hz advances about 0.68
    // entries, so one table cycle takes 48000 samples.
    lfo.phaseIncrement = rate / (lfo.sampleRate * 0.000030517578125); // 2^-15
    // Amount is a percentage, so 50 with depthScale 1 gives depth 0.5.
    lfo.depth = amount->get() * depthScale / 100.0;

    const int shapeIndex = shape->getIndex();
    // Indices 0 to 4 become waveforms 1 to 5, where 5 is the random shape.
    if (shapeIndex < 5)
        lfo.waveform = shapeIndex + 1;
}
} // namespace qm::Legacy
