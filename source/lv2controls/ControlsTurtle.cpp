/*
 * Produces the small pieces of Turtle text used to write the control-port plug-in's description:
 * escaped string literals, IRI references, one shared block of prefix declarations, numbers and
 * slugs made from a group and a name. The functions keep no state and can be called in any order;
 * callers join their results into the description text themselves.
 */
#include "ControlsTurtle.h"

#include "ControlsDescription.h"

#include <cstdio>

namespace Lv2Controls::Description
{
namespace Turtle
{
juce::String quoted (const juce::String& text)
{
    // Backslashes are doubled before quotes and line breaks are escaped; done the other way round,
    // the backslashes just added would be doubled again. For example, a"b\c becomes "a\"b\\c".
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"").replace ("\n", "\\n") + "\"";
}

juce::String iri (const juce::String& address)
{
    return "<" + address + ">";
}

// The block ends with an empty line, so the first statement a caller appends starts apart from the
// declarations.
const char* const prefixes = "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
                             "@prefix bufsz: <http://lv2plug.in/ns/ext/buf-size#> .\n"
                             "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
                             "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
                             "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                             "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
                             "@prefix pg: <http://lv2plug.in/ns/ext/port-groups#> .\n"
                             "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                             "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                             "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                             "@prefix time: <http://lv2plug.in/ns/ext/time#> .\n"
                             "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
                             "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

// Lower-casing first keeps capital ASCII letters as letters. Each other character becomes its own
// "-", so runs are not merged: "Low  Cut!" gives "low--cut-".
juce::String slugOf (const juce::String& text)
{
    juce::String result;
    const auto lower = text.toLowerCase();
    for (auto p = lower.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        result << ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? juce::String::charToString (c) : juce::String ("-"));
    }
    return result;
}
} // namespace Turtle

juce::String number (float value)
{
    char text[32];
    // Nine significant digits are enough to give back the same float when read: 0.1f prints as
    // "0.100000001" and 1.0f as "1".
    std::snprintf (text, sizeof (text), "%.9g", static_cast<double> (value));
    return text;
}

juce::String slug (const juce::String& group, const juce::String& name)
{
    // For example, group "Filter" and name "Cut Off" give "filter-cut-off".
    return Turtle::slugOf (group) + "-" + Turtle::slugOf (name);
}
} // namespace Lv2Controls::Description
