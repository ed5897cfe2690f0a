/*
 * Checks the processor's parameter table against fixed expectations: how many parameters there are
 * and their host order, the text each shows at its default, the value-to-text functions
 * EngineParameterSet gives out per identifier, and each parameter's name, range, skew, default and
 * label. Every test builds its own LumerantDelayAudioProcessor. Parameters are read either by
 * position in getParameters() or by identifier through the local parameter helper, so both lookups
 * have to agree with ParameterIds::inHostOrder.
 */
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Looks a parameter up in the value-tree state by identifier. It throws instead of returning null,
// so a misspelt or removed identifier fails the test as an exception rather than as a null
// dereference.
juce::RangedAudioParameter& parameter (LumerantDelayAudioProcessor& processor, const char* id)
{
    auto* p = processor.parameters.getParameter (id);
    if (p == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *p;
}
} // namespace

TEST (ParameterTable, ListsTwentyParametersInHostOrderWithVersionHintOne)
{
    LumerantDelayAudioProcessor processor;
    const auto& list = processor.getParameters();
    // If the count differs, the assertion stops the test here, so the loop below only ever indexes
    // a list of twenty.
    ASSERT_EQ (list.size(), 20);

    for (size_t i = 0; i < ParameterIds::inHostOrder.size(); ++i)
    {
        // Host order is the position in getParameters(). The cast reaches paramID, and a parameter
        // without an identifier fails the next assertion and ends the test.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (list[(int) i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->paramID, ParameterIds::inHostOrder[i]);
        EXPECT_EQ (withId->getVersionHint(), 1);
    }
}

TEST (ParameterTable, DefaultsReadAsTheHostShowsThem)
{
    LumerantDelayAudioProcessor processor;
    // Expected texts in host order, compared position by position. For example, feedback's default
    // of 69 on its 0..200 range shows as "69%". A failure names the identifier at the same
    // position in inHostOrder.
    const std::vector<std::string> expected { "1/16", "x3", "Straight", "69%", "Off", "Off", "C", "1.00 Hz",
                                              "Triangle", "Off", "+100%", "1330 Hz", "Mild", "None", "1.00 Hz",
                                              "Triangle", "Off", "+100%", "Post", "100W/0D" };
    const auto& list = processor.getParameters();
    ASSERT_EQ ((size_t) list.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (list[(int) i]->getCurrentValueAsText().toStdString(), expected[i]) << ParameterIds::inHostOrder[i];
}

// Tools show and read texts of exact values through the table's text functions: each must
// be the one its parameter shows its values with.
TEST (ParameterTable, TextFunctionsByIdentifierAreThoseTheParametersShow)
{
    LumerantDelayAudioProcessor processor;
    int withText = 0;
    for (const auto* id : ParameterIds::inHostOrder)
    {
        auto& p = parameter (processor, id);
        // valueTextOf gives null for identifiers that have no such function; those are skipped and
        // not counted.
        const auto text = EngineParameterSet::valueTextOf (id);
        if (text == nullptr)
            continue;
        ++withText;
        for (const float normalised : { 0.0f, 0.13f, 0.5f, 0.77f, 1.0f })
            EXPECT_EQ (text (p.convertFrom0to1 (normalised)), p.getText (normalised, 1024)) << id << " at " << normalised;
    }
    // Without this count, a valueTextOf that returned null for every identifier would let the loop
    // pass without checking anything.
    EXPECT_EQ (withText, 7); // feedback, pan, both LFO amounts, cutoff, resonance, mix
}

TEST (ParameterTable, NamesRangesDefaultsAndLabels)
{
    // One expected row per parameter. Start, end, interval and skew are compared exactly with the
    // NormalisableRange fields, and defaultValue is in real units.
    struct Row
    {
        const char* id;
        const char* name;
        float start, end, interval, skew, defaultValue;
        const char* label;
    };
    // Choices and switches are listed by their index range.
    const Row rows[] = {
        { "delay_time", "Delay Time", 0, 4, 1, 1, 1, "" },
        { "delay_multiplier", "Delay Multiplier", 0, 3, 1, 1, 2, "" },
        { "delay_type", "Delay Type", 0, 2, 1, 1, 0, "" },
        { "feedback", "Feedback Amount", 0, 200, 0, 1, 69, "%" },
        { "feedback_buffer_lock", "Feedback Buffer Lock", 0, 12, 1, 1, 0, "" },
        { "feedback_limiter", "Feedback Limiter", 0, 1, 1, 1, 0, "" },
        { "pan", "Pan", -100, 100, 0, 1, 0, "" },
        { "pan_lfo_speed", "Pan LFO Speed", 0, 20, 0, 1, 1, "" },
        { "pan_lfo_shape", "Pan LFO Shape", 0, 4, 1, 1, 1, "" },
        { "pan_lfo_sync", "Pan LFO Sync", 0, 1, 1, 1, 0, "" },
        { "pan_lfo_amount", "Pan LFO Amount", -100, 100, 0, 1, 100, "" },
        { "cutoff", "Filter Cutoff", 0.00001f, 100, 0.00001f, 1, 50, "" },
        { "resonance", "Filter Resonance", 1, 25.75f, 0.1f, 0.5f, 1, "" },
        { "filter_type", "Filter Type", 0, 3, 1, 1, 0, "" },
        { "filter_lfo_speed", "Filter LFO Speed", 0, 100, 0, 1, 1, "" },
        { "filter_lfo_shape", "Filter LFO Shape", 0, 4, 1, 1, 1, "" },
        { "filter_lfo_sync", "Filter LFO Sync", 0, 1, 1, 1, 0, "" },
        { "filter_lfo_amount", "Filter LFO Amount", -100, 100, 0, 1, 100, "" },
        { "filter_position", "Filter Position", 0, 1, 1, 1, 1, "" },
        { "mix_amount", "Mix Amount", 0, 100, 0, 1, 100, "Wet/Dry" },
    };

    LumerantDelayAudioProcessor processor;
    for (const auto& row : rows)
    {
        auto& p = parameter (processor, row.id);
        const auto& range = p.getNormalisableRange();
        EXPECT_EQ (p.getName (100), row.name) << row.id;
        EXPECT_EQ (range.start, row.start) << row.id;
        EXPECT_EQ (range.end, row.end) << row.id;
        EXPECT_EQ (range.interval, row.interval) << row.id;
        EXPECT_EQ (range.skew, row.skew) << row.id;
        EXPECT_FALSE (range.symmetricSkew) << row.id;
        // getDefaultValue is normalised to 0..1, so it goes back through the range before the
        // comparison. For delay_multiplier on 0..3, that gives index 2.
        EXPECT_EQ (range.convertFrom0to1 (p.getDefaultValue()), row.defaultValue) << row.id;
        EXPECT_EQ (p.getLabel(), row.label) << row.id;
        EXPECT_TRUE (p.isAutomatable()) << row.id;
        EXPECT_FALSE (p.isMetaParameter()) << row.id;
    }

    // The cached pointers are the tree's own objects.
    EXPECT_EQ (processor.feedback, &parameter (processor, "feedback"));
    EXPECT_EQ (processor.mixAmount, &parameter (processor, "mix_amount"));
    // panLfo and filterLfo hold their own cached pointers, so those pointers are checked as well
    // as the processor's direct ones.
    EXPECT_EQ (processor.panLfo.speed, &parameter (processor, "pan_lfo_speed"));
    EXPECT_EQ (processor.filterLfo.amount, &parameter (processor, "filter_lfo_amount"));
    EXPECT_EQ (processor.filterLfo.sync, &parameter (processor, "filter_lfo_sync"));
}
