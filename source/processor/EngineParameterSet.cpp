/*
 * Builds the twenty host parameters of the delay engine and records a raw pointer to each in
 * pointers as it goes. The make helper constructs one parameter under a versioned ID and stores
 * its address before ownership passes to the caller. The two LFO bindings create four parameters
 * each. valueTextOf picks the text function that textOnly wraps into each float parameter's
 * attributes.
 */
#include "EngineParameterSet.h"

#include "ParameterIds.h"
#include "dsp/ParameterChoices.h"
#include "dsp/ValueTexts.h"

namespace
{
// The version hint given to every ParameterID built here and to each LFO binding's parameters.
constexpr int versionHint = 1;

template <typename ParameterType, typename... Args>
std::unique_ptr<ParameterType> make (ParameterType*& pointer, const char* id, const char* name, Args&&... args)
{
    auto parameter = std::make_unique<ParameterType> (juce::ParameterID { id, versionHint }, name,
                                                      std::forward<Args> (args)...);
    // The raw pointer is taken before the unique_ptr moves out, so it keeps pointing at the object
    // for as long as whoever ends up owning the list keeps it alive.
    pointer = parameter.get();
    return parameter;
}

juce::AudioParameterFloatAttributes textOnly (juce::String (*text) (float))
{
    // The length limit JUCE passes as the second argument is ignored; the whole text is always
    // returned.
    return juce::AudioParameterFloatAttributes().withStringFromValueFunction (
        [text] (float value, int) { return text (value); });
}

juce::NormalisableRange<float> range (float start, float end, float interval = 0.0f, float skew = 1.0f)
{
    // An interval of 0 leaves the range continuous and a skew of 1 keeps it linear, the defaults
    // for the plain ranges below.
    return { start, end, interval, skew };
}
} // namespace

EngineParameterSet::ValueText EngineParameterSet::valueTextOf (const juce::String& id)
{
    namespace Id = ParameterIds;
    if (id == Id::feedback) return ValueTexts::feedback;
    if (id == Id::pan) return ValueTexts::pan;
    if (id == Id::cutoff) return ValueTexts::cutoff;
    if (id == Id::resonance) return ValueTexts::resonance;
    if (id == Id::mixAmount) return ValueTexts::mix;
    if (id == Id::panLfoAmount || id == Id::filterLfoAmount) return ValueTexts::amount;
    return nullptr;
}

std::vector<std::unique_ptr<juce::RangedAudioParameter>> EngineParameterSet::create()
{
    namespace Id = ParameterIds;
    namespace Choices = ParameterChoices;
    auto& p = pointers;
    // The engine reaches the LFO bindings through the same pointer set as the plain parameters.
    p.panLfo = &panLfo;
    p.filterLfo = &filterLfo;

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> list;

    // The push order below is the order ParameterIds::inHostOrder lists; moving a line reorders
    // the host's parameter list.
    list.push_back (make (p.delayTime, Id::delayTime, "Delay Time", Choices::delayTime(), 1));
    list.push_back (make (p.delayMultiplier, Id::delayMultiplier, "Delay Multiplier", Choices::delayMultiplier(), 2));
    list.push_back (make (p.delayType, Id::delayType, "Delay Type", Choices::delayType(), 0));
    list.push_back (make (p.feedback, Id::feedback, "Feedback Amount", range (0.0f, 200.0f), 69.0f,
                          textOnly (valueTextOf (Id::feedback)).withLabel ("%")));
    list.push_back (make (p.feedbackBufferLock, Id::feedbackBufferLock, "Feedback Buffer Lock",
                          Choices::feedbackBufferLock(), 0));
    list.push_back (make (p.feedbackLimiter, Id::feedbackLimiter, "Feedback Limiter", false));
    list.push_back (make (p.pan, Id::pan, "Pan", range (-100.0f, 100.0f), 0.0f, textOnly (valueTextOf (Id::pan))));

    // These four calls add the binding's parameters in the order speed, shape, sync, amount.
    list.push_back (panLfo.createSpeedParameter (versionHint));
    list.push_back (panLfo.createShapeParameter (versionHint));
    list.push_back (panLfo.createSyncParameter (versionHint));
    list.push_back (panLfo.createAmountParameter (versionHint));

    list.push_back (make (p.cutoff, Id::cutoff, "Filter Cutoff", range (0.00001f, 100.0f, 0.00001f), 50.0f,
                          textOnly (valueTextOf (Id::cutoff))));
    // A skew below 1 gives the lower resonance values more of the control's travel.
    list.push_back (make (p.resonance, Id::resonance, "Filter Resonance", range (1.0f, 25.75f, 0.1f, 0.5f), 1.0f,
                          textOnly (valueTextOf (Id::resonance))));
    list.push_back (make (p.filterType, Id::filterType, "Filter Type", Choices::filterType(), 0));

    list.push_back (filterLfo.createSpeedParameter (versionHint));
    list.push_back (filterLfo.createShapeParameter (versionHint));
    list.push_back (filterLfo.createSyncParameter (versionHint));
    list.push_back (filterLfo.createAmountParameter (versionHint));

    list.push_back (make (p.filterPosition, Id::filterPosition, "Filter Position", Choices::filterPosition(), 1));
    list.push_back (make (p.mixAmount, Id::mixAmount, "Mix Amount", range (0.0f, 100.0f), 100.0f,
                          textOnly (valueTextOf (Id::mixAmount)).withLabel ("Wet/Dry")));

    return list;
}
