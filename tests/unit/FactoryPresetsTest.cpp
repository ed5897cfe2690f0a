/*
 * Checks the built-in preset table in four steps: its group names and sizes, menu numbering and
 * lookup by bare name or "group/name" path, the exact stored text of every XML document, and
 * loading each preset into a processor and playing it. allPresets numbers the presets from 1 by
 * walking the groups in table order. The form test picks each document's expected parameter order
 * from that number: one of three older orders or the current alphabetical one. The sweep then
 * checks that loading sets every parameter as the document says and that the output stays finite
 * and bounded.
 */
#include "PrivateHome.h"
#include "StateTestSupport.h"

#include "editor/FactoryPresets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace StateTestSupport;

namespace
{
// The current form: all twenty ids in alphabetical order.
const std::vector<std::string> identifierOrder {
    "cutoff", "delay_multiplier", "delay_time", "delay_type", "feedback", "feedback_buffer_lock",
    "feedback_limiter", "filter_lfo_amount", "filter_lfo_shape", "filter_lfo_speed", "filter_lfo_sync",
    "filter_position", "filter_type", "mix_amount", "pan", "pan_lfo_amount", "pan_lfo_shape",
    "pan_lfo_speed", "pan_lfo_sync", "resonance"
};

// The oldest form: fourteen ids, not sorted, with no limiter, filter position, LFO shapes or LFO
// syncs; documents 1 to 4 use it.
const std::vector<std::string> oldestOrder {
    "delay_time", "delay_multiplier", "delay_type", "feedback", "feedback_buffer_lock", "pan",
    "pan_lfo_speed", "pan_lfo_amount", "cutoff", "resonance", "filter_type", "filter_lfo_speed",
    "filter_lfo_amount", "mix_amount"
};

// Sixteen ids in alphabetical order, lacking the four LFO shape and sync parameters.
const std::vector<std::string> middleOrder {
    "cutoff", "delay_multiplier", "delay_time", "delay_type", "feedback", "feedback_buffer_lock",
    "feedback_limiter", "filter_lfo_amount", "filter_lfo_speed", "filter_position", "filter_type",
    "mix_amount", "pan", "pan_lfo_amount", "pan_lfo_speed", "resonance"
};

// The middle order with the four shape and sync ids appended after "resonance" instead of sorted
// into place, giving twenty ids.
std::vector<std::string> sixteenPlusFour()
{
    auto order = middleOrder;
    for (const auto* id : { "filter_lfo_shape", "filter_lfo_sync", "pan_lfo_shape", "pan_lfo_sync" })
        order.push_back (id);
    return order;
}

struct Numbered
{
    int number; // 1 to 49, in menu order
    const FactoryPresets::Group* group;
    const FactoryPresets::Preset* preset;
};

// Each number is the list size before the push plus one, so numbering runs on across group
// boundaries: the four Defaults take 1 to 4, and Torvelune's single preset is 5.
std::vector<Numbered> allPresets()
{
    std::vector<Numbered> list;
    for (const auto& group : FactoryPresets::table())
        for (const auto& preset : group.presets)
            list.push_back ({ (int) list.size() + 1, &group, &preset });
    return list;
}

// Ids of the direct children in document order; a child without an "id" attribute gives an empty
// string.
std::vector<std::string> paramOrder (const juce::XmlElement& xml)
{
    std::vector<std::string> ids;
    for (auto* child : xml.getChildIterator())
        ids.push_back (child->getStringAttribute ("id").toStdString());
    return ids;
}

/** How JUCE writes a double, e.g. "54.43751907348633" or "69.0". */
juce::String juceDoubleText (double value)
{
    // Goes through setAttribute so the text is JUCE's own formatting of a double, rather than a
    // reimplementation of it.
    juce::XmlElement element ("x");
    element.setAttribute ("v", value);
    return element.getStringAttribute ("v");
}
} // namespace

TEST (FactoryPresets, EightGroupsOfFortyNinePresetsInMenuOrder)
{
    const auto& table = FactoryPresets::table();
    std::vector<std::string> groupNames;
    std::vector<size_t> sizes;
    for (const auto& group : table)
    {
        groupNames.push_back (group.name);
        sizes.push_back (group.presets.size());
    }
    EXPECT_EQ (groupNames, (std::vector<std::string> { "Defaults", "Torvelune", "Brennowick", "Quendral", "Pallimer",
                                                       "Vostrandel", "Ilvercombe", "Nemdrove" }));
    // These sizes sum to 49, the count asserted below.
    EXPECT_EQ (sizes, (std::vector<size_t> { 4, 1, 6, 12, 9, 10, 5, 2 }));

    const auto all = allPresets();
    ASSERT_EQ (all.size(), 49u);
    // all[i] is preset number i + 1; index 13 is number 14, the third preset of Quendral, which
    // holds numbers 12 to 23.
    EXPECT_STREQ (all[0].preset->name, "1/16 x3 Panning");
    EXPECT_STREQ (all[9].preset->name, "Pad Thickener");
    EXPECT_STREQ (all[37].preset->name, "Hit 1/16 Buffer For Duophony");
    EXPECT_STREQ (all[48].preset->name, "Squirp Gun");

    EXPECT_EQ (FactoryPresets::find ("Squirp Gun"), all[48].preset);
    EXPECT_EQ (FactoryPresets::find ("Nemdrove/Squirp Gun"), all[48].preset);
    EXPECT_EQ (FactoryPresets::find ("Quendral/Jah!"), all[13].preset);
    // A group prefix that does not hold the named preset finds nothing, even though the bare name
    // exists elsewhere.
    EXPECT_EQ (FactoryPresets::find ("Defaults/Squirp Gun"), nullptr);
    EXPECT_EQ (FactoryPresets::find ("No Such Preset"), nullptr);
}

TEST (FactoryPresets, EachDocumentKeepsItsOwnForm)
{
    // Numbers above 4 that are in neither set use the current alphabetical order.
    const std::set<int> middle { 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23 };
    const std::set<int> sixteenFour { 6, 7, 10, 43, 45, 46, 47 };
    const juce::String declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

    for (const auto& [number, group, preset] : allPresets())
    {
        SCOPED_TRACE (preset->name);
        const juce::String text (preset->xml);
        // Only the oldest documents lack the XML declaration.
        const bool oldest = number <= 4;

        EXPECT_TRUE (text.startsWith (oldest ? "<lumerantDelay><PARAM " : declaration + "<lumerantDelay><PARAM "));
        EXPECT_TRUE (text.endsWith ("/></lumerantDelay>"));
        // Each document is a single line with no whitespace between tags.
        EXPECT_FALSE (text.contains ("> ") || text.contains (" <") || text.containsAnyOf ("\t\r\n"));

        auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getNumAttributes(), 0);

        const auto order = paramOrder (*xml);
        if (oldest)
            EXPECT_EQ (order, oldestOrder);
        else if (middle.count (number) > 0)
            EXPECT_EQ (order, middleOrder);
        else if (sixteenFour.count (number) > 0)
            EXPECT_EQ (order, sixteenPlusFour());
        else
            EXPECT_EQ (order, identifierOrder);

        for (auto* param : xml->getChildIterator())
        {
            EXPECT_EQ (param->getTagName(), "PARAM");
            EXPECT_EQ (param->getAttributeName (0), "id");
            // Oldest documents keep texts such as "0 m" or "20000", which are not JUCE's double
            // format, so their values are not compared. Value-less elements have nothing to
            // compare.
            if (! param->hasAttribute ("value") || oldest)
                continue;

            // Newer documents store the text JUCE writes for the value's float, except for
            // two that carry a last digit one higher (and still read as the same float).
            const auto stored = param->getStringAttribute ("value");
            const auto asFloat = (float) stored.getDoubleValue();
            const auto id = param->getStringAttribute ("id");
            if ((number == 12 && id == "filter_lfo_amount") || (number == 13 && id == "pan_lfo_amount"))
            {
                EXPECT_EQ (stored, number == 12 ? "41.60000610351563" : "49.60000610351563");
                EXPECT_EQ (asFloat, number == 12 ? 41.600006f : 49.600006f);
            }
            else
            {
                // For example "54.43751907348633" parses to a float, and widening that float back
                // to double and writing it reproduces the same text.
                EXPECT_EQ (stored, juceDoubleText ((double) asFloat)) << id;
            }
        }
    }
}

TEST (FactoryPresets, SpotChecksOfStoredTexts)
{
    const juce::String oldest (FactoryPresets::find ("1/8T Fast panning")->xml);
    EXPECT_THAT (oldest.toStdString(), ::testing::HasSubstr (R"(<PARAM id="filter_type" value="0 m"/>)"));
    EXPECT_THAT (oldest.toStdString(), ::testing::HasSubstr (R"(<PARAM id="cutoff" value="20000"/><PARAM id="resonance" value="0.1"/>)"));
    EXPECT_THAT (std::string (FactoryPresets::find ("Vocal Mangler")->xml),
                 ::testing::HasSubstr (R"(<PARAM id="cutoff" value="54.43751907348633"/>)"));
    EXPECT_THAT (std::string (FactoryPresets::find ("Pad Thickener")->xml),
                 ::testing::HasSubstr (R"(<PARAM id="filter_lfo_shape"/><PARAM id="filter_lfo_sync"/><PARAM id="pan_lfo_shape"/><PARAM id="pan_lfo_sync" value="0.0"/>)"));
    EXPECT_THAT (std::string (FactoryPresets::find ("Close Second Place")->xml),
                 ::testing::HasSubstr (R"(<PARAM id="filter_lfo_shape"/><PARAM id="filter_lfo_sync" value="0.0"/>)"));
    EXPECT_THAT (std::string (FactoryPresets::find ("Pallimer/Swallow Filter")->xml),
                 ::testing::HasSubstr (R"(<PARAM id="pan_lfo_amount" value="-0.0246734619140625"/>)"));
}

class FactoryPresetSweep : public PrivateHome
{
};

TEST_F (FactoryPresetSweep, EveryPresetAppliesAndPlaysFiniteBoundedAudio)
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;
    constexpr int tenSeconds = (int) sampleRate * 10;

    for (const auto& [number, group, preset] : allPresets())
    {
        SCOPED_TRACE (preset->name);
        // A fresh processor for each preset, so no parameter or line state carries over from the
        // previous one.
        LumerantDelayAudioProcessor processor;
        processor.prepareToPlay (sampleRate, blockSize);
        processor.loadPresetXml (preset->xml);

        // Every element names a parameter and sets it, clamped and snapped; a value-less
        // one gives the default; parameters the document lacks stay at their default.
        auto xml = juce::parseXML (preset->xml);
        ASSERT_NE (xml, nullptr);
        std::set<juce::String> seen;
        for (auto* param : xml->getChildIterator())
        {
            const auto id = param->getStringAttribute ("id");
            auto& p = parameter (processor, id);
            // Mapping to 0..1 and back clamps out-of-range values and snaps stepped or choice
            // parameters, as loading does. A value-less element expects the default normalised
            // value mapped back to plain.
            const auto expected = param->hasAttribute ("value")
                                      ? p.convertFrom0to1 (p.convertTo0to1 ((float) param->getDoubleAttribute ("value")))
                                      : p.convertFrom0to1 (p.getDefaultValue());
            EXPECT_EQ (valueOf (processor, id), expected) << id;
            seen.insert (id);
        }
        for (auto* p : processor.getParameters())
        {
            // Parameters the document never names must still hold their default normalised value.
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p); seen.count (withId->paramID) == 0)
            {
                EXPECT_EQ (p->getValue(), p->getDefaultValue()) << withId->paramID;
            }
        }

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        // Seeded with the preset number, so each preset gets the same noise on every run.
        juce::Random random (number);
        float peak = 0.0f;
        bool finite = true;

        // An impulse and its ten-second tail, then ten seconds of noise.
        for (int pass = 0; pass < 2; ++pass)
        {
            // 441000 is not a multiple of 512, so each pass runs 862 blocks, 441344 samples,
            // slightly over ten seconds.
            for (int done = 0; done < tenSeconds; done += blockSize)
            {
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (channel, i, pass == 0 ? (done + i == 0 ? 1.0f : 0.0f)
                                                                : random.nextFloat() - 0.5f);
                processor.processBlock (buffer, midi);

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < blockSize; ++i)
                    {
                        const auto sample = buffer.getSample (channel, i);
                        // Once any NaN or infinity appears, the flag stays false for the rest of
                        // the preset.
                        finite = finite && std::isfinite (sample);
                        peak = std::max (peak, std::abs (sample));
                    }
            }
        }

        EXPECT_TRUE (finite);
        // The loudest preset peaks below 3 with this input; a runaway loop goes far beyond.
        EXPECT_LT (peak, 8.0f);
    }
}
