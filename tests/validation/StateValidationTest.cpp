// The host's saved state: restored exactly, reproducing the same audio in a fresh instance,
// and carried across plug-in formats the way a host converting a project does.

#include "ValidationSupport.h"

#include <cstring>

namespace
{
using namespace validation;

juce::MemoryBlock stateOf (HostedPlugin& plugin)
{
    juce::MemoryBlock state;
    plugin.instance().getStateInformation (state);
    return state;
}

std::vector<float> parameterValues (HostedPlugin& plugin)
{
    std::vector<float> values;

    for (auto* parameter : plugin.pluginParameters())
        values.push_back (parameter->getValue());

    return values;
}

juce::uint32 bitsOf (float x)
{
    juce::uint32 bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

class State : public ::testing::TestWithParam<BuiltPlugin>
{
};

/** One short silent block, as a running host would process: JUCE's LV2 host hands the
    parameter changes to the plug-in, and the plug-in tells the host its values, in the
    audio callback. */
void settle (HostedPlugin& plugin)
{
    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    juce::MidiBuffer midi;
    processBlock (plugin, block, midi);
}

/** Puts a state into a plug-in as a host does. A host keeps the normalised value it last
    set while the plug-in snaps it to the parameter's interval, so values are compared as
    the plug-in reports them after a restore. */
void restore (HostedPlugin& plugin, const juce::MemoryBlock& state)
{
    plugin.instance().setStateInformation (state.getData(), (int) state.getSize());
    settle (plugin);
}

// Get, randomise, set, get again: the same bytes and the same parameter values.
TEST_P (State, RestoringASavedStateGivesBackTheSameBytes)
{
    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);
    juce::Random random (9);

    for (int round = 0; round < 10; ++round)
    {
        randomise (*plugin, random);
        settle (*plugin);
        restore (*plugin, stateOf (*plugin));
        const auto saved = stateOf (*plugin);
        ASSERT_GT (saved.getSize(), 0u);
        const auto values = parameterValues (*plugin);

        randomise (*plugin, random);
        settle (*plugin);
        restore (*plugin, saved);

        EXPECT_EQ (stateOf (*plugin), saved) << "round " << round;
        // The bytes above are the plug-in's own and are compared exactly. The hosts keep
        // their own copies of the values: JUCE's VST3 host in double precision (the last
        // bits may differ), its LV2 host the plain values it last sent or was told, which
        // for a parameter with an interval may be the unsnapped value the host set.
        if (GetParam().format == PluginFormat::lv2)
            continue;

        const auto restoredValues = parameterValues (*plugin);
        ASSERT_EQ (restoredValues.size(), values.size());

        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR (restoredValues[i], values[i], 1.0e-5f) << "round " << round << ", parameter " << i;
    }
}

// A project reopened: the state of one instance loaded into a fresh one renders the same
// audio, bit for bit. LFO shape "Random" is left out: its values are meant not to repeat.
TEST_P (State, AFreshInstanceWithTheStateRendersIdenticalAudio)
{
    juce::Random random (10);

    for (int round = 0; round < 3; ++round)
    {
        auto original = load (GetParam());
        auto restored = load (GetParam());
        ASSERT_TRUE (original != nullptr && restored != nullptr);
        randomise (*original, random, true);
        // A bounded loop, set before the state is taken.
        original->setParameterNormalised ("Feedback Amount", 0.45f * random.nextFloat());

        settle (*original);
        const auto saved = stateOf (*original);
        restore (*restored, saved);

        juce::AudioBuffer<float> input (2, 48000);
        fillNoise (input, random);
        auto a = input, b = input;
        original->process (a);
        restored->process (b);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (bitsOf (a.getSample (channel, i)), bitsOf (b.getSample (channel, i)))
                    << "round " << round << ", channel " << channel << ", sample " << i;
    }
}

// The plug-ins that keep a state of their own (the controls plug-in has only its ports).
INSTANTIATE_TEST_SUITE_P (Formats, State, ::testing::Values (vst3Plugin, lv2Plugin), builtPluginName);

//==============================================================================
// Both wrappers carry the plug-in's own state inside their format's envelope: JUCE's VST3
// host keeps the component state as base64 in an XML document, JUCE's LV2 wrapper stores it
// as a base64 string property in the LV2 state (Turtle text). A host converting a project
// takes the plug-in's bytes out of one envelope and puts them into the other.
juce::MemoryBlock pluginBytesFromVst3 (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock bytes;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            bytes.fromBase64Encoding (component->getAllSubText());

    return bytes;
}

juce::MemoryBlock vst3StateWith (const juce::MemoryBlock& pluginBytes)
{
    juce::XmlElement xml ("VST3PluginState");
    xml.createNewChildElement ("IComponent")->addTextElement (pluginBytes.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (xml, hostState);
    return hostState;
}

// The base64 text is the string literal that follows the wrapper's state property.
juce::Range<int> lv2StateLiteral (const juce::String& turtle)
{
    const int property = turtle.indexOf ("StateString");

    if (property < 0)
        return {};

    const int open = turtle.indexOfChar (property, '"');
    const int close = open < 0 ? -1 : turtle.indexOfChar (open + 1, '"');
    return open < 0 || close < 0 ? juce::Range<int>() : juce::Range<int> (open + 1, close);
}

juce::MemoryBlock pluginBytesFromLv2 (const juce::MemoryBlock& hostState)
{
    const auto turtle = hostState.toString();
    juce::MemoryBlock bytes;
    bytes.fromBase64Encoding (turtle.substring (lv2StateLiteral (turtle).getStart(), lv2StateLiteral (turtle).getEnd()));
    return bytes;
}

juce::MemoryBlock lv2StateWith (const juce::MemoryBlock& hostTemplate, const juce::MemoryBlock& pluginBytes)
{
    const auto turtle = hostTemplate.toString();
    const auto literal = lv2StateLiteral (turtle);
    const auto converted = turtle.replaceSection (literal.getStart(), literal.getLength(), pluginBytes.toBase64Encoding());
    return juce::MemoryBlock (converted.toRawUTF8(), converted.getNumBytesAsUTF8());
}

juce::StringArray valueTexts (HostedPlugin& plugin)
{
    // By name: LV2 hosts list the parameters in their own order.
    juce::StringArray texts;

    for (auto* parameter : plugin.pluginParameters())
        texts.add (parameter->getName (64) + "=" + juce::String (parameter->getValue(), 4));

    texts.sort (false);
    return texts;
}

TEST (StateAcrossFormats, Vst3StateIntoLv2AndBackKeepsEveryParameter)
{
    auto vst3 = load (vst3Plugin);
    auto lv2 = load (lv2Plugin);
    auto vst3Again = load (vst3Plugin);
    ASSERT_TRUE (vst3 != nullptr && lv2 != nullptr && vst3Again != nullptr);

    juce::Random random (11);
    randomise (*vst3, random);
    settle (*vst3);
    restore (*vst3, stateOf (*vst3));
    const auto original = valueTexts (*vst3);

    const auto vst3Bytes = pluginBytesFromVst3 (stateOf (*vst3));
    ASSERT_GT (vst3Bytes.getSize(), 0u);
    ASSERT_FALSE (lv2StateLiteral (stateOf (*lv2).toString()).isEmpty()) << stateOf (*lv2).toString();

    const auto lv2State = lv2StateWith (stateOf (*lv2), vst3Bytes);
    restore (*lv2, lv2State);

    // The LV2 build holds the same parameters: its own document is the VST3 build's. (The
    // hosts' normalised values differ for skewed ranges: LV2 ports are plain values.)
    const auto lv2Bytes = pluginBytesFromLv2 (stateOf (*lv2));
    ASSERT_GT (lv2Bytes.getSize(), 0u);
    const auto documentOf = [] (const juce::MemoryBlock& bytes) {
        auto xml = juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
        return xml != nullptr ? xml->toString() : juce::String ("no document");
    };
    EXPECT_EQ (documentOf (lv2Bytes), documentOf (vst3Bytes));

    const auto back = vst3StateWith (lv2Bytes);
    restore (*vst3Again, back);
    EXPECT_EQ (valueTexts (*vst3Again).joinIntoString (" "), original.joinIntoString (" "));
}
} // namespace
