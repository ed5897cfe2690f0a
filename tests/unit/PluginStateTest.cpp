/*
 * Exercises how the processor saves and restores state: getStateInformation and
 * setStateInformation with the host's binary envelope around an XML document, and loadPresetXml
 * with bare preset text. Helpers build envelopes in two ways: through StateEnvelope::write from
 * parsed XML, or byte by byte around any text, so malformed input reaches setStateInformation
 * unparsed. Most tests capture the full saved state or every parameter value first and compare
 * afterwards. "Changes nothing" therefore means the whole saved bytes, gui_size included, are
 * equal. The editor scale, guiSize, is handled separately from the parameters.
 */
#include "PrivateHome.h"
#include "StateTestSupport.h"

#include "editor/FactoryPresets.h"
#include "processor/ParameterIds.h"
#include "processor/PresetXml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace StateTestSupport;

namespace
{
// One value per parameter, each away from its default, which the round-trip test asserts. A
// restore that drops or resets any single parameter therefore changes the comparison. Fractional
// values such as 123.5 on feedback and 12.34567 on cutoff also catch rounding.
const std::map<juce::String, float> nonDefaults {
    { "delay_time", 3.0f }, { "delay_multiplier", 0.0f }, { "delay_type", 2.0f }, { "feedback", 123.5f },
    { "feedback_buffer_lock", 7.0f }, { "feedback_limiter", 1.0f }, { "pan", -37.25f },
    { "pan_lfo_speed", 13.5244f }, { "pan_lfo_shape", 4.0f }, { "pan_lfo_sync", 1.0f },
    { "pan_lfo_amount", -50.5f }, { "cutoff", 12.34567f }, { "resonance", 7.3f }, { "filter_type", 2.0f },
    { "filter_lfo_speed", 87.4f }, { "filter_lfo_shape", 0.0f }, { "filter_lfo_sync", 1.0f },
    { "filter_lfo_amount", 33.3f }, { "filter_position", 0.0f }, { "mix_amount", 47.6f },
};

// Reads every parameter in host order, in its own units, keyed by identifier so that two snapshots
// compare with a single operator==.
std::map<juce::String, float> allValues (LumerantDelayAudioProcessor& processor)
{
    std::map<juce::String, float> values;
    for (const auto* id : ParameterIds::inHostOrder)
        values[id] = valueOf (processor, id);
    return values;
}

void setNonDefaults (LumerantDelayAudioProcessor& processor)
{
    for (const auto& [id, value] : nonDefaults)
        set (processor, id, value);
}

// Wraps a document in the envelope the processor reads, through StateEnvelope::write. Text that
// does not parse gives an empty block.
juce::MemoryBlock envelope (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    auto xml = juce::parseXML (xmlText);
    if (xml != nullptr)
        StateEnvelope::write (*xml, block);
    return block;
}

/** An envelope around any text, as a host would hand it back. */
juce::MemoryBlock rawEnvelope (const std::string& text)
{
    juce::MemoryBlock block;
    // The layout is four magic bytes, the text length as a 32-bit little-endian count, the text,
    // then a closing zero. That is nine bytes more than the text, as
    // DefaultStateIsTheExactEnvelope expects.
    block.append ("VC2!", 4);
    for (int i = 0; i < 4; ++i)
    {
        // Byte i holds bits 8i..8i+7 of the length, lowest first. For a 300-byte text, that gives
        // 0x2c, 0x01, 0, 0.
        const auto byte = (char) ((text.size() >> (8 * i)) & 0xff);
        block.append (&byte, 1);
    }
    block.append (text.data(), text.size());
    block.append ("", 1);
    return block;
}

/** The PARAM ids of a document, in document order. */
std::vector<std::string> paramOrder (const std::string& xmlText)
{
    std::vector<std::string> ids;
    // Text that does not parse gives an empty list. Only the root's direct children are read, and
    // a child without an id adds an empty string.
    if (auto xml = juce::parseXML (juce::String (xmlText)))
        for (auto* child : xml->getChildIterator())
            ids.push_back (child->getStringAttribute ("id").toStdString());
    return ids;
}
} // namespace

// Processors read ".uidefault" when they are built, so every test gets a home of its own.
class PluginState : public PrivateHome
{
};

TEST_F (PluginState, RoundTripRestoresEveryParameterAndTheEditorScale)
{
    LumerantDelayAudioProcessor source;
    setNonDefaults (source);
    // guiSize is moved off its default so that its return can be seen.
    source.guiSize = 1.0f;
    const auto saved = allValues (source);
    for (const auto& [id, value] : saved)
        ASSERT_NE (value, parameter (source, id).convertFrom0to1 (parameter (source, id).getDefaultValue())) << id;

    // No message loop runs between setting and saving: the state must not depend on the
    // value-tree state's timer having flushed the new values.
    const auto state = stateOf (source);

    LumerantDelayAudioProcessor restored;
    // restored starts from defaults, so equality means every parameter came from the saved state.
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (allValues (restored), saved);
    EXPECT_EQ (restored.guiSize, 1.0f);

    // Saving again after changing only guiSize shows that the scale is read from the live member
    // at save time. It also shows the scale is applied again to a processor that was already
    // restored.
    source.guiSize = 0.5f;
    const auto second = stateOf (source);
    restored.setStateInformation (second.getData(), (int) second.getSize());
    EXPECT_EQ (restored.guiSize, 0.5f);
}

TEST_F (PluginState, DefaultStateIsTheExactEnvelope)
{
    LumerantDelayAudioProcessor processor;
    // PARAM elements appear sorted by id, not in host order. gui_size is the float 0.666 written
    // at double precision, which is why it reads 0.6660000085830688.
    const std::string text =
        R"(<?xml version="1.0" encoding="UTF-8"?> <lumerantDelay gui_size="0.6660000085830688">)"
        R"(<PARAM id="cutoff" value="50.0"/><PARAM id="delay_multiplier" value="2.0"/>)"
        R"(<PARAM id="delay_time" value="1.0"/><PARAM id="delay_type" value="0.0"/>)"
        R"(<PARAM id="feedback" value="69.0"/><PARAM id="feedback_buffer_lock" value="0.0"/>)"
        R"(<PARAM id="feedback_limiter" value="0.0"/><PARAM id="filter_lfo_amount" value="100.0"/>)"
        R"(<PARAM id="filter_lfo_shape" value="1.0"/><PARAM id="filter_lfo_speed" value="1.0"/>)"
        R"(<PARAM id="filter_lfo_sync" value="0.0"/><PARAM id="filter_position" value="1.0"/>)"
        R"(<PARAM id="filter_type" value="0.0"/><PARAM id="mix_amount" value="100.0"/>)"
        R"(<PARAM id="pan" value="0.0"/><PARAM id="pan_lfo_amount" value="100.0"/>)"
        R"(<PARAM id="pan_lfo_shape" value="1.0"/><PARAM id="pan_lfo_speed" value="1.0"/>)"
        R"(<PARAM id="pan_lfo_sync" value="0.0"/><PARAM id="resonance" value="1.0"/></lumerantDelay>)";

    std::string expected = "VC2!";
    // The length counts the text without its closing zero. The block is therefore the text plus 4
    // magic bytes, 4 length bytes and 1 zero.
    const auto length = (juce::uint32) text.size();
    for (int i = 0; i < 4; ++i)
        expected += (char) ((length >> (8 * i)) & 0xff);
    expected += text;
    expected += '\0';

    // The block starts with 24 unrelated bytes. The comparison fails unless getStateInformation
    // replaces them rather than appending to them.
    juce::MemoryBlock block ("stale bytes that must go", 24);
    processor.getStateInformation (block);
    EXPECT_EQ (std::string ((const char*) block.getData(), block.getSize()), expected);
    EXPECT_EQ (block.getSize(), text.size() + 9);
}

TEST_F (PluginState, BrokenHostDataChangesNothing)
{
    LumerantDelayAudioProcessor processor;
    setNonDefaults (processor);
    processor.guiSize = 0.8f;
    const auto before = stateOf (processor);
    const auto beforeValues = allValues (processor);

    // A fresh processor's state is a well-formed envelope to cut or corrupt. Applied intact, it
    // would reset every non-default value, so any broken case that got through would show up as
    // changed values.
    juce::MemoryBlock defaults;
    {
        LumerantDelayAudioProcessor fresh;
        defaults = stateOf (fresh);
    }

    auto withLength = [&] (juce::uint32 length) {
        // Overwrites bytes 4 to 7, the little-endian length field, and leaves the magic and the
        // text as they are.
        auto block = defaults;
        for (int i = 0; i < 4; ++i)
            static_cast<juce::uint8*> (block.getData())[4 + i] = (juce::uint8) (length >> (8 * i));
        return block;
    };

    auto bigEndianMagic = defaults;
    // The magic bytes in reverse order, as a big-endian reading of the magic number would lay them
    // out.
    std::memcpy (bigEndianMagic.getData(), "!2CV", 4);

    const std::vector<std::pair<std::string, juce::MemoryBlock>> cases {
        { "eight bytes", juce::MemoryBlock (defaults.getData(), 8) },
        { "magic number big-endian", bigEndianMagic },
        { "length 0", withLength (0) },
        { "negative length", withLength ((juce::uint32) -5) },
        { "length past the end of cut data", juce::MemoryBlock (defaults.getData(), defaults.getSize() / 2) },
        { "not XML", rawEnvelope ("garbage <<<>") },
        { "unterminated document", rawEnvelope (R"(<lumerantDelay><PARAM id="feedback" value="1.0"/>)") },
        { "no root element", rawEnvelope (R"(<?xml version="1.0" encoding="UTF-8"?> )") },
    };

    for (const auto& [name, data] : cases)
    {
        processor.setStateInformation (data.getData(), (int) data.getSize());
        EXPECT_EQ (allValues (processor), beforeValues) << name;
        EXPECT_EQ (processor.guiSize, 0.8f) << name;
        EXPECT_EQ (stateOf (processor), before) << name;
    }

    // A null pointer with size zero has to leave the state as it was too.
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (stateOf (processor), before);
}

TEST_F (PluginState, ForeignRootChangesNoParameterButTheScaleFollowsIt)
{
    LumerantDelayAudioProcessor processor;
    setNonDefaults (processor);
    const auto beforeValues = allValues (processor);

    // Only the root tag differs, so the feedback PARAM inside is not applied, while gui_size 1.0
    // is.
    const auto foreign = envelope (R"(<otherPlugin gui_size="1.0"><PARAM id="feedback" value="3.0"/></otherPlugin>)");
    processor.setStateInformation (foreign.getData(), (int) foreign.getSize());
    EXPECT_EQ (allValues (processor), beforeValues);
    EXPECT_EQ (processor.guiSize, 1.0f);
}

TEST_F (PluginState, LengthBeyondTheDataReadsOnlyWhatIsThere)
{
    LumerantDelayAudioProcessor source;
    set (source, "feedback", 150.0f);
    auto state = stateOf (source);
    // 0x7fffffff is the largest positive signed 32-bit value, far past the real data. memcpy
    // copies it over the length field in host byte order. The document after the header is whole,
    // so reading only to the end of the block still recovers feedback.
    const juce::uint32 huge = 0x7fffffff;
    std::memcpy (static_cast<char*> (state.getData()) + 4, &huge, 4);

    LumerantDelayAudioProcessor processor;
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (valueOf (processor, "feedback"), 150.0f);
}

TEST_F (PluginState, StateWithoutItsClosingZeroIsReadWhole)
{
    // A host may keep only the 8 + length bytes the envelope announces: the text then runs
    // to the very last byte, and that byte ends the closing tag.
    LumerantDelayAudioProcessor source;
    set (source, "feedback", 150.0f);
    auto state = stateOf (source);
    // Confirms that the last byte is the closing zero before it is dropped, so the text then ends
    // exactly at the closing tag.
    ASSERT_EQ (static_cast<const char*> (state.getData())[state.getSize() - 1], '\0');
    state.setSize (state.getSize() - 1);

    LumerantDelayAudioProcessor processor;
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (valueOf (processor, "feedback"), 150.0f);
}

TEST_F (PluginState, EditorScaleFromHostState)
{
    // Only 0.5 and 1 are taken. Zero, negative, unparsable, NaN and infinite text, 1e300, and
    // exponents that overflow or underflow all give 0.666 rather than keeping the earlier 0.8. A
    // bad attribute therefore resets the scale.
    const std::vector<std::pair<juce::String, float>> cases {
        { R"(gui_size="0")", 0.666f },    { R"(gui_size="1")", 1.0f },      { "", 0.666f },
        { R"(gui_size="0.5")", 0.5f },    { R"(gui_size="abc")", 0.666f },  { R"(gui_size="-2")", 0.666f },
        { R"(gui_size="nan")", 0.666f },  { R"(gui_size="inf")", 0.666f },  { R"(gui_size="1e300")", 0.666f },
        { R"(gui_size="1e99999999999")", 0.666f }, { R"(gui_size="1e-99999999999")", 0.666f },
    };

    for (const auto& [attribute, expected] : cases)
    {
        LumerantDelayAudioProcessor processor;
        processor.guiSize = 0.8f;
        const auto state = envelope ("<lumerantDelay " + attribute + "><PARAM id=\"pan\" value=\"5.0\"/></lumerantDelay>");
        processor.setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_EQ (processor.guiSize, expected) << attribute;
        // The PARAM next to gui_size applies in every case, so a bad scale never blocks
        // parameters. NEAR allows for pan's continuous range not returning 5.0 bit-exact.
        EXPECT_NEAR (valueOf (processor, "pan"), 5.0f, 0.0001f) << attribute;
    }
}

TEST_F (PluginState, RootTagIsComparedWithoutRegardToCase)
{
    LumerantDelayAudioProcessor processor;
    const auto state = envelope (R"(<LUMERANTDELAY><PARAM id="feedback" value="12.0"/></LUMERANTDELAY>)");
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (valueOf (processor, "feedback"), 12.0f);

    // loadPresetXml makes the same case-insensitive root check, tried here with a third spelling
    // of the tag.
    processor.loadPresetXml (R"(<LumerantDelay><PARAM id="feedback" value="13.0"/></LumerantDelay>)");
    EXPECT_EQ (valueOf (processor, "feedback"), 13.0f);

    // The tree takes the tag as the document wrote it.
    EXPECT_THAT (textOf (stateOf (processor)), ::testing::HasSubstr ("<LumerantDelay gui_size="));
}

TEST_F (PluginState, ValuesAreClampedSnappedOrDefaulted)
{
    LumerantDelayAudioProcessor processor;
    setNonDefaults (processor);
    processor.loadPresetXml (R"(<lumerantDelay>)"
                             R"(<PARAM id="feedback" value="500"/><PARAM id="pan" value="-1000"/>)"
                             R"(<PARAM id="delay_time" value="2.6"/><PARAM id="resonance" value="3.14"/>)"
                             R"(<PARAM id="cutoff" value="-3"/><PARAM id="feedback_limiter" value="0.7"/>)"
                             R"(<PARAM id="mix_amount" value="nan"/><PARAM id="filter_type" value="0 m"/>)"
                             R"(<PARAM id="delay_multiplier"/><PARAM id="pan_lfo_speed" value="words"/>)"
                             R"(</lumerantDelay>)");
    // Out-of-range numbers clamp to the range: 500 on 0..200 gives 200, and -1000 on -100..100
    // gives -100.
    EXPECT_EQ (valueOf (processor, "feedback"), 200.0f);
    EXPECT_EQ (valueOf (processor, "pan"), -100.0f);
    // Stepped values snap to the grid. delay_time 2.6 goes to index 3, resonance 3.14 goes to 3.1
    // on its 0.1 grid, and feedback_limiter 0.7 goes to 1. cutoff -3 clamps to the 0.00001 start.
    EXPECT_EQ (valueOf (processor, "delay_time"), 3.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "resonance"), 3.1f);
    EXPECT_EQ (valueOf (processor, "cutoff"), 0.00001f);
    EXPECT_EQ (valueOf (processor, "feedback_limiter"), 1.0f);
    // NaN on mix_amount gives 0, the range start. "0 m" reads its leading number 0. "words" reads
    // as 0, which is pan_lfo_speed's start.
    EXPECT_EQ (valueOf (processor, "mix_amount"), 0.0f);
    EXPECT_EQ (valueOf (processor, "filter_type"), 0.0f);
    EXPECT_EQ (valueOf (processor, "delay_multiplier"), 2.0f); // no value: the default, "x3"
    EXPECT_EQ (valueOf (processor, "pan_lfo_speed"), 0.0f);

    // delay_time is 3 at this point, yet a PARAM without a value sets the default. Defaulting is
    // therefore different from leaving a parameter alone.
    processor.loadPresetXml (R"(<lumerantDelay><PARAM id="delay_time"/></lumerantDelay>)");
    EXPECT_EQ (parameter (processor, "delay_time").getCurrentValueAsText(), "1/16");
}

TEST_F (PluginState, ExponentsTooLongForANumberReadAsTheirLimit)
{
    // JUCE's number reader gathers exponent digits in an int, which these overflow: each
    // must still come out as the infinity or zero it stands for, clamped by its range.
    LumerantDelayAudioProcessor processor;
    setNonDefaults (processor);
    ASSERT_TRUE (processor.loadPresetXml (R"(<lumerantDelay>)"
                                          R"(<PARAM id="feedback" value="0.76E6658935546875"/>)"
                                          R"(<PARAM id="pan" value="-1e99999999999"/>)"
                                          R"(<PARAM id="resonance" value="5e-99999999999"/>)"
                                          R"(<PARAM id="mix_amount" value="0e+000099999999999"/>)"
                                          R"(<PARAM id="pan_lfo_amount" value="25e0004"/>)"
                                          R"(</lumerantDelay>)"));
    // The huge positive exponent makes infinity, which clamps to 200. With pan's negative sign it
    // becomes minus infinity, which clamps to -100.
    EXPECT_EQ (valueOf (processor, "feedback"), 200.0f);
    EXPECT_EQ (valueOf (processor, "pan"), -100.0f);
    // 5e-99999999999 underflows to zero, below resonance's start of 1, so it clamps to 1.
    // mix_amount's zero mantissa stays zero whatever the exponent.
    EXPECT_EQ (valueOf (processor, "resonance"), 1.0f);
    EXPECT_EQ (valueOf (processor, "mix_amount"), 0.0f);
    EXPECT_EQ (valueOf (processor, "pan_lfo_amount"), 100.0f); // 250000, read as JUCE reads it
}

TEST_F (PluginState, UnknownElementsAndAttributesAreKeptAndWrittenBack)
{
    LumerantDelayAudioProcessor processor;
    const auto before = allValues (processor);
    processor.loadPresetXml (R"(<lumerantDelay author="someone">)"
                             R"(<PARAM id="future_knob" value="3.5" unit="dB"/>)"
                             R"(<OTHER kind="x"/></lumerantDelay>)");
    // An unknown id and an unknown element change no known parameter, but both stay in the tree.
    EXPECT_EQ (allValues (processor), before);

    const auto text = textOf (stateOf (processor));
    // The processor's gui_size is added after the document's own author attribute rather than
    // replacing the root's attributes.
    EXPECT_THAT (text, ::testing::HasSubstr (R"(<lumerantDelay author="someone" gui_size="0.6660000085830688">)"));
    EXPECT_THAT (text, ::testing::HasSubstr (R"(<PARAM id="future_knob" value="3.5" unit="dB"/><OTHER kind="x"/>)"));
}

TEST_F (PluginState, MissingParametersKeepTheirValueAndFollowTheDocumentsOrder)
{
    LumerantDelayAudioProcessor processor;
    set (processor, "feedback", 150.0f);
    set (processor, "filter_position", 0.0f);
    // Only two PARAMs are given. feedback and filter_position, set beforehand, are absent and so
    // keep their values.
    processor.loadPresetXml (R"(<lumerantDelay><PARAM id="resonance" value="2.0"/><PARAM id="delay_time" value="0"/></lumerantDelay>)");

    EXPECT_EQ (valueOf (processor, "feedback"), 150.0f);
    EXPECT_EQ (valueOf (processor, "filter_position"), 0.0f);
    EXPECT_EQ (valueOf (processor, "resonance"), 2.0f);
    EXPECT_EQ (valueOf (processor, "delay_time"), 0.0f);

    // The saved order starts with the document's two PARAMs in the order it wrote them. The
    // parameters it lacked follow, sorted by identifier.
    std::vector<std::string> expected { "resonance", "delay_time" };
    for (const auto* id : { "cutoff", "delay_multiplier", "delay_type", "feedback", "feedback_buffer_lock",
                            "feedback_limiter", "filter_lfo_amount", "filter_lfo_shape", "filter_lfo_speed",
                            "filter_lfo_sync", "filter_position", "filter_type", "mix_amount", "pan",
                            "pan_lfo_amount", "pan_lfo_shape", "pan_lfo_speed", "pan_lfo_sync" })
        expected.push_back (id);
    EXPECT_EQ (paramOrder (textOf (stateOf (processor))), expected);
}

TEST_F (PluginState, PresetsNeverTouchTheEditorScale)
{
    LumerantDelayAudioProcessor processor;
    processor.guiSize = 0.5f;
    // The preset's gui_size of 1.0 is ignored for guiSize, while pan from the same document
    // applies.
    processor.loadPresetXml (R"(<lumerantDelay gui_size="1.0"><PARAM id="pan" value="10"/></lumerantDelay>)");
    EXPECT_EQ (valueOf (processor, "pan"), 10.0f);
    EXPECT_EQ (processor.guiSize, 0.5f);

    // The attribute stays in the tree; the next host state carries the live scale instead.
    EXPECT_THAT (textOf (stateOf (processor)), ::testing::HasSubstr (R"(<lumerantDelay gui_size="0.5">)"));
}

TEST_F (PluginState, UnreadablePresetTextChangesNothing)
{
    LumerantDelayAudioProcessor processor;
    setNonDefaults (processor);
    const auto before = stateOf (processor);

    // Empty text, blank text, an unclosed root, plain text, a foreign root, and a document missing
    // its closing tag all leave the saved bytes unchanged. That includes the last case, even
    // though its PARAM is otherwise valid.
    for (const juce::String& text : { juce::String(), juce::String ("   "), juce::String ("<lumerantDelay>"),
                                     juce::String ("not xml at all"), juce::String ("<other><PARAM id=\"pan\" value=\"1\"/></other>"),
                                     juce::String ("<lumerantDelay><PARAM id=\"pan\" value=\"1\"/>") })
    {
        processor.loadPresetXml (text);
        EXPECT_EQ (stateOf (processor), before) << text;
    }
}

TEST_F (PluginState, DocumentsCannotReachOtherFiles)
{
    // The file's content, 77, would show up in feedback's value if any entity reference were
    // resolved against it.
    const auto secret = home.getChildFile ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("77"));
    const auto url = "file://" + secret.getFullPathName();

    LumerantDelayAudioProcessor processor;
    const auto before = stateOf (processor);
    // Three routes to the file: an external general entity by file URL, an external DTD by path,
    // and a parameter entity by path. Each is tried as a preset, as host state, and directly
    // through PresetXml::parse, which has to reject it.
    for (const auto& text : {
             R"(<?xml version="1.0"?><!DOCTYPE lumerantDelay [<!ENTITY x SYSTEM ")" + url + R"(">]><lumerantDelay><PARAM id="feedback" value="&x;"/></lumerantDelay>)",
             R"(<!DOCTYPE lumerantDelay SYSTEM ")" + secret.getFullPathName() + R"("><lumerantDelay><PARAM id="feedback" value="&x;"/></lumerantDelay>)",
             R"(<!DOCTYPE lumerantDelay [<!ENTITY % p SYSTEM ")" + secret.getFullPathName() + R"("> %p;]><lumerantDelay><PARAM id="feedback" value="&x;"/></lumerantDelay>)" })
    {
        processor.loadPresetXml (text);
        EXPECT_EQ (stateOf (processor), before) << text;

        const auto state = rawEnvelope (text.toStdString());
        processor.setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_EQ (stateOf (processor), before) << text;
        EXPECT_EQ (PresetXml::parse (text), nullptr) << text;
    }
}

TEST_F (PluginState, HostileDocumentsEndQuicklyAndChangeNothing)
{
    LumerantDelayAudioProcessor processor;
    const auto before = stateOf (processor);

    // Thirty entities, each doubling the one before. a29 would expand to 2^29 copies of "ha",
    // about a billion characters.
    juce::String laughs = R"(<!DOCTYPE lumerantDelay [<!ENTITY a0 "ha">)";
    for (int i = 1; i < 30; ++i)
        laughs << "<!ENTITY a" << i << " \"&a" << (i - 1) << ";&a" << (i - 1) << ";\">";
    laughs << R"(]><lumerantDelay><PARAM id="feedback" value="&a29;"/></lumerantDelay>)";

    // 200000 nested elements, then one element with 300000 attributes, each far beyond any real
    // state.
    const auto deep = juce::String ("<lumerantDelay>") + juce::String::repeatedString ("<a>", 200000)
                      + juce::String::repeatedString ("</a>", 200000) + "</lumerantDelay>";
    const auto manyAttributes = juce::String ("<lumerantDelay") + juce::String::repeatedString (" a=\"1\"", 300000) + "/>";

    // JUCE's own reader never returns from this one (found by fuzzing).
    const juce::String unquotedBeforeInstruction ("<lumerantDelay><PARAM id=i<?x?>/></lumerantDelay>");
    const juce::String instructionInText ("<lumerantDelay>*PARAM id=i<?x?>/></lumerantDelay>");

    for (const auto& text : { laughs, deep, manyAttributes, unquotedBeforeInstruction, instructionInText })
    {
        // Each input has to come back within two seconds and leave the saved state unchanged.
        const auto start = juce::Time::getMillisecondCounterHiRes();
        processor.loadPresetXml (text);
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 2000.0);
        EXPECT_EQ (stateOf (processor), before);
    }

    // Malformed UTF-8, in host data and in a preset file read the way the options menu reads it.
    const char invalidUtf8[] = "<lumerantDelay><PARAM id=\"pan\" value=\"\xf0\"/></lumerantDelay>";
    // sizeof counts the array's closing zero, hence the minus one. The same applies when the file
    // is written below.
    EXPECT_EQ (PresetXml::parse (invalidUtf8, sizeof (invalidUtf8) - 1), nullptr);
    const auto state = rawEnvelope (invalidUtf8);
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (stateOf (processor), before);

    const auto file = home.getChildFile ("broken.xml");
    ASSERT_TRUE (file.replaceWithData (invalidUtf8, sizeof (invalidUtf8) - 1));
    processor.loadPresetXml (file.loadFileAsString());
}

TEST_F (PluginState, OldestFactoryFormLeavesNewerParametersAlone)
{
    LumerantDelayAudioProcessor processor;
    // Parameters absent from the oldest factory form are moved off their defaults first, so
    // leaving them alone is visible afterwards.
    const std::map<juce::String, float> newer { { "feedback_limiter", 1.0f }, { "filter_position", 0.0f },
                                                { "pan_lfo_shape", 3.0f },    { "filter_lfo_shape", 4.0f },
                                                { "pan_lfo_sync", 1.0f },     { "filter_lfo_sync", 1.0f } };
    for (const auto& [id, value] : newer)
        set (processor, id, value);

    const auto* preset = FactoryPresets::find ("1/16 x3 Panning");
    ASSERT_NE (preset, nullptr);
    processor.loadPresetXml (preset->xml);

    for (const auto& [id, value] : newer)
        EXPECT_EQ (valueOf (processor, id), value) << id;
    // Parameters the preset does name take its values, such as cutoff 100 and pan_lfo_speed 6.66.
    EXPECT_EQ (valueOf (processor, "delay_time"), 1.0f);
    EXPECT_EQ (valueOf (processor, "cutoff"), 100.0f);
    EXPECT_EQ (valueOf (processor, "resonance"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "pan_lfo_speed"), 6.66f);
}

TEST_F (PluginState, PadThickenerGivesDefaultsWhereItsElementsHaveNoValue)
{
    // These three are set away from the values the preset's valueless elements lead to. Reading
    // back "Triangle" and "Off" shows that those elements reset them to their defaults.
    LumerantDelayAudioProcessor processor;
    set (processor, "pan_lfo_shape", 4.0f);
    set (processor, "filter_lfo_shape", 0.0f);
    set (processor, "filter_lfo_sync", 1.0f);

    const auto* preset = FactoryPresets::find ("Brennowick/Pad Thickener");
    ASSERT_NE (preset, nullptr);
    processor.loadPresetXml (preset->xml);

    EXPECT_EQ (parameter (processor, "pan_lfo_shape").getCurrentValueAsText(), "Triangle");
    EXPECT_EQ (parameter (processor, "filter_lfo_shape").getCurrentValueAsText(), "Triangle");
    EXPECT_EQ (parameter (processor, "filter_lfo_sync").getCurrentValueAsText(), "Off");
    EXPECT_FLOAT_EQ (valueOf (processor, "feedback"), 57.8f);
}
