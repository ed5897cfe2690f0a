/*
 * Writes the Turtle description of the control-port plug-in. Control ports 0 to 19 come from a
 * fresh EngineParameterSet: each takes its symbol from ParameterIds::inHostOrder and its name,
 * default, minimum and maximum from the parameter object. Choices and switches become integer
 * enumerations labelled at every step, while some continuous controls get landmark points, units
 * or comments chosen by id. The limiter output, four audio ports in two stereo groups and the atom
 * control port follow at their Port enum indices. The plug-in's header with its version parts
 * comes last.
 */
#include "ControlsDescription.h"

#include "ControlPorts.h"
#include "ControlsTurtle.h"
#include "dsp/ValueTexts.h"
#include "processor/EngineParameterSet.h"
#include "processor/ParameterIds.h"

#include <vector>

namespace Lv2Controls::Description
{
namespace
{
using namespace Turtle;

const juce::String uri (pluginUri);

struct ScalePoint
{
    float value;
    juce::String label;
};

// Empty when there are no points, so no lv2:scalePoint property is written. Otherwise each point
// becomes a blank node, the nodes are joined by commas, and the property ends with " ;" like every
// other line of a port.
juce::String scalePoints (const std::vector<ScalePoint>& points)
{
    juce::StringArray entries;
    for (const auto& point : points)
        entries.add ("[ rdfs:label " + quoted (point.label) + " ; rdf:value " + number (point.value) + " ]");
    return entries.isEmpty() ? juce::String() : "\t\tlv2:scalePoint " + entries.joinIntoString (" ,\n\t\t\t") + " ;\n";
}

/** Choices and switches: every step with the text the plug-in shows for it. */
std::vector<ScalePoint> everyStep (const juce::RangedAudioParameter& parameter)
{
    std::vector<ScalePoint> points;
    const auto& range = parameter.getNormalisableRange();
    // Walks the plain range in steps of one, both ends included. A choice whose range is 0 to 2
    // gives points 0, 1 and 2, each labelled with getText of its normalised step.
    for (auto step = range.start; step <= range.end; step += 1.0f)
        points.push_back ({ step, parameter.getText (parameter.convertTo0to1 (step), 1024) });
    return points;
}

/** Landmarks with the plug-in's own value texts, for controls whose plain values say
    little by themselves. */
std::vector<ScalePoint> landmarks (const juce::String& id, const juce::RangedAudioParameter& parameter,
                                   const EngineParameterSet& set)
{
    namespace Id = ParameterIds;
    const auto& range = parameter.getNormalisableRange();
    std::vector<ScalePoint> points;
    // Labels come from the parameter's own getText, so they read as the plug-in's display does.
    auto textAt = [&parameter] (float value) { return parameter.getText (parameter.convertTo0to1 (value), 1024); };

    // Only cutoff, the two LFO speeds, resonance, pan and mix get points; every other id returns
    // an empty list.
    if (id == Id::cutoff)
    {
        // Both ends plus the quarter marks of the sweep.
        for (auto value : { range.start, 25.0f, 50.0f, 75.0f, range.end })
            points.push_back ({ value, textAt (value) });
    }
    else if (id == Id::panLfoSpeed || id == Id::filterLfoSpeed)
    {
        // One value is a rate while free running and a note length while synced.
        const auto maxSpeed = (id == Id::panLfoSpeed ? set.panLfo : set.filterLfo).maxSpeed;
        // 0, 1 and the quarter, half and full maximum of that LFO, each labelled with both its
        // free-running and its synced text.
        for (auto value : { 0.0f, 1.0f, maxSpeed / 4.0f, maxSpeed / 2.0f, maxSpeed })
            points.push_back ({ value, ValueTexts::speed (value, false, maxSpeed) + " (synced: "
                                           + ValueTexts::syncedSpeed (value, maxSpeed) + ")" });
    }
    else if (id == Id::resonance)
    {
        for (auto value : { range.start, range.end })
            points.push_back ({ value, textAt (value) });
    }
    else if (id == Id::pan || id == Id::mixAmount)
    {
        // Both ends and the midpoint.
        for (auto value : { range.start, (range.start + range.end) / 2.0f, range.end })
            points.push_back ({ value, textAt (value) });
    }
    return points;
}

juce::String unitOf (const juce::String& id)
{
    namespace Id = ParameterIds;
    // Percent for these four and hertz for the LFO speeds. Any other id gets an empty string,
    // which writes no line.
    if (id == Id::feedback || id == Id::panLfoAmount || id == Id::filterLfoAmount || id == Id::mixAmount)
        return "\t\tunits:unit units:pc ;\n";
    if (id == Id::panLfoSpeed || id == Id::filterLfoSpeed)
        return "\t\tunits:unit units:hz ;\n";
    return {};
}

juce::String commentOf (const juce::String& id)
{
    namespace Id = ParameterIds;
    if (id == Id::cutoff)
        return "A position from 0 to 100 along the filter's sweep; the scale points give the frequency the plug-in shows.";
    if (id == Id::panLfoSpeed || id == Id::filterLfoSpeed)
        return "The rate in Hz while the LFO runs free; while synced the same value picks a note length.";
    if (id == Id::resonance)
        return "The filter's quality factor.";
    return {};
}

juce::String controlPort (int index, const juce::RangedAudioParameter& parameter, const EngineParameterSet& set)
{
    const juce::String id = ParameterIds::inHostOrder[(size_t) index];
    const auto& range = parameter.getNormalisableRange();
    // Choice and bool parameters are the stepped ones; anything else counts as continuous.
    const bool stepped = dynamic_cast<const juce::AudioParameterChoice*> (&parameter) != nullptr
                         || dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr;

    juce::String port;
    // The default written is the plain value of the parameter's normalised default.
    port << "\t[\n"
         << "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
         << "\t\tlv2:index " << index << " ;\n"
         << "\t\tlv2:symbol " << quoted (id) << " ;\n"
         << "\t\tlv2:name " << quoted (parameter.getName (1024)) << " ;\n"
         << "\t\tlv2:default " << number (parameter.convertFrom0to1 (parameter.getDefaultValue())) << " ;\n"
         << "\t\tlv2:minimum " << number (range.start) << " ;\n"
         << "\t\tlv2:maximum " << number (range.end) << " ;\n";

    if (const auto comment = commentOf (id); comment.isNotEmpty())
        port << "\t\trdfs:comment " << quoted (comment) << " ;\n";
    port << unitOf (id);

    if (stepped)
        port << "\t\tlv2:portProperty lv2:integer , lv2:enumeration ;\n" << scalePoints (everyStep (parameter));
    else
        port << scalePoints (landmarks (id, parameter, set));

    // Every property line ends in " ;", which must not stand before the closing bracket. trimEnd
    // drops the last newline, dropLastCharacters(1) the semicolon, and the second trimEnd the
    // space before it.
    return port.trimEnd().dropLastCharacters (1).trimEnd() + "\n\t]";
}

// Unlike in controlPort, the name line gets no terminator here: extra must start with " ;" and end
// without one, as every caller's does.
juce::String otherPort (uint32_t index, const char* type, const char* symbol, const char* name,
                        const juce::String& extra = {})
{
    juce::String port;
    port << "\t[\n\t\ta " << type << " ;\n"
         << "\t\tlv2:index " << (int) index << " ;\n"
         << "\t\tlv2:symbol " << quoted (symbol) << " ;\n"
         << "\t\tlv2:name " << quoted (name) << extra << "\n\t]";
    return port;
}

juce::String versionPart (int part)
{
    // Splits the version string on dots. A missing part, or one that is not a number, gives 0, so
    // with only two parts the micro version is 0.
    const auto parts = juce::StringArray::fromTokens (LUMERANT_VERSION_STRING, ".", "");
    return juce::String (parts.size() > part ? parts[part].getIntValue() : 0);
}
} // namespace

juce::String pluginTtl()
{
    // A set of its own: only the parameters' ranges, names and texts are read here.
    EngineParameterSet set;
    const auto parameters = set.create();

    juce::StringArray ports;
    for (int i = 0; i < (int) parameters.size(); ++i)
        ports.add (controlPort (i, *parameters[(size_t) i], set));

    // An output port the plug-in sets to 0 or 1, marked toggled.
    ports.add (otherPort (limiterActivePort, "lv2:OutputPort , lv2:ControlPort", "limiterActive", "Limiter Active",
                          " ;\n\t\tlv2:default 0 ;\n\t\tlv2:minimum 0 ;\n\t\tlv2:maximum 1 ;\n"
                          "\t\tlv2:portProperty lv2:toggled"));
    // Port groups mark each side's two ports as one stereo pair, so hosts (JUCE's among
    // them) see stereo rather than two unrelated channels.
    const auto inputGroup = iri (juce::String (uri) + "#input"), outputGroup = iri (juce::String (uri) + "#output");
    // Appends the group and the left or right designation after an audio port's name.
    const auto audioPort = [] (const juce::String& group, const char* side) {
        return " ;\n\t\tpg:group " + group + " ;\n\t\tlv2:designation pg:" + side;
    };
    ports.add (otherPort (inLeftPort, "lv2:InputPort , lv2:AudioPort", "in_left", "Left In", audioPort (inputGroup, "left")));
    ports.add (otherPort (inRightPort, "lv2:InputPort , lv2:AudioPort", "in_right", "Right In", audioPort (inputGroup, "right")));
    ports.add (otherPort (outLeftPort, "lv2:OutputPort , lv2:AudioPort", "out_left", "Left Out", audioPort (outputGroup, "left")));
    ports.add (otherPort (outRightPort, "lv2:OutputPort , lv2:AudioPort", "out_right", "Right Out", audioPort (outputGroup, "right")));
    // Takes time:Position events, the source of the tempo.
    ports.add (otherPort (controlAtomPort, "lv2:InputPort , atom:AtomPort", "control", "Control",
                          " ;\n\t\tatom:bufferType atom:Sequence ;\n\t\tatom:supports time:Position ;\n"
                          "\t\tlv2:designation lv2:control ;\n"
                          // Hosts without transport (lv2apply) may leave it unconnected.
                          "\t\tlv2:portProperty lv2:connectionOptional"));

    // Both groups are declared before the plug-in, which names them as its main input and output.
    juce::String ttl (prefixes);
    ttl << inputGroup << "\n\ta pg:InputGroup , pg:StereoGroup ;\n\tlv2:name \"Input\" ;\n\tlv2:symbol \"in\" .\n\n"
        << outputGroup << "\n\ta pg:OutputGroup , pg:StereoGroup ;\n\tlv2:name \"Output\" ;\n\tlv2:symbol \"out\" .\n\n"
        << iri (uri) << "\n"
        << "\ta lv2:Plugin , lv2:DelayPlugin ;\n"
        << "\tdoap:name \"lumerantDelay (controls)\" ;\n"
        << "\tdoap:license <https://spdx.org/licenses/GPL-3.0-or-later> ;\n"
        << "\tdoap:maintainer [\n\t\ta foaf:Person ;\n\t\tfoaf:name " << quoted (JucePlugin_Manufacturer) << " ;\n"
        << "\t\tfoaf:homepage <" << JucePlugin_ManufacturerWebsite << "> ;\n\t] ;\n"
        << "\tlv2:minorVersion " << versionPart (1) << " ;\n"
        << "\tlv2:microVersion " << versionPart (2) << " ;\n"
        << "\trdfs:comment \"Tempo-synced stereo delay with a control port per parameter, for hosts that show "
           "generic controls. The tempo comes from the host's time:Position, 120 bpm until it sends one.\" ;\n"
        // Without a map (lv2apply gives no features) it runs at 120 bpm, so the map is
        // optional: hosts that check required features would refuse it for nothing.
        << "\tlv2:optionalFeature urid:map , lv2:hardRTCapable , opts:options ;\n"
        << "\tpg:mainInput " << inputGroup << " ;\n\tpg:mainOutput " << outputGroup << " ;\n"
        << "\topts:supportedOption bufsz:maxBlockLength ;\n"
        << "\tlv2:port\n" << ports.joinIntoString (" ,\n") << " .\n";
    return ttl;
}
} // namespace Lv2Controls::Description
