/*
 * Turns command-line settings "id=text" into parameter values and lists the parameters as a table.
 * applySetting finds the parameter by its identifier, and parsePlainValue reads the text by the
 * parameter's kind: choice, switch, or otherwise float through readFloatValue. The plain value is
 * then stored in normalised form through setValueNotifyingHost. describeParameters prints each
 * ranged parameter's current value, default and range in aligned columns, with formatNumber and
 * listedNumber keeping float noise out of the numbers. Bad input throws UsageError with a message
 * that names what would be accepted.
 */
#include "ParameterSettings.h"

#include "CommandLine.h"
#include "FloatValues.h"
#include "UsageError.h"

#include <cmath>

namespace Render
{
namespace
{
// A parameter without an ID gives an empty identifier.
juce::String identifierOf (const juce::AudioProcessorParameter& parameter)
{
    if (auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (&parameter))
        return withId->paramID;
    return {};
}

juce::StringArray allIdentifiers (juce::AudioProcessor& processor)
{
    juce::StringArray ids;
    for (auto* parameter : processor.getParameters())
        ids.add (identifierOf (*parameter));
    return ids;
}

[[noreturn]] void fail (const juce::String& message)
{
    throw UsageError (message);
}

// The plain value in the parameter's own units (index for a choice, 0/1 for a switch).
float plainValue (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

juce::String valueText (const juce::RangedAudioParameter& parameter, float plain)
{
    return parameter.getText (parameter.convertTo0to1 (plain), 1024);
}

// A stored value carries the float noise of its normalised form (68 comes back as
// 67.999992); shown to the decimals its text uses, and at least two, it reads as set.
juce::String listedNumber (const juce::RangedAudioParameter& parameter, float plain)
{
    // The number gets as many decimals as its text shows, and at least two. For plain 67.999992
    // with a text such as "68.0", decimals = max(2, 1) = 2, round(6799.9992) / 100 = 68, and the
    // entry reads "68 (68.0)".
    const auto text = valueText (parameter, plain);
    int decimals = 2;
    if (const int point = text.indexOfChar ('.'); point >= 0)
        decimals = std::max (decimals, text.substring (point + 1).initialSectionContainingOnly ("0123456789").length());

    const double scale = std::pow (10.0, decimals);
    return formatNumber (std::round (static_cast<double> (plain) * scale) / scale) + " (" + text + ")";
}

} // namespace

juce::String rangeText (const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    return formatNumber (range.start) + " to " + formatNumber (range.end);
}

float plainDefault (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getDefaultValue());
}

juce::String formatNumber (double value)
{
    // Whole values print without a point, for example 20000.0 as "20000"; the 1e15 bound keeps the
    // int64 cast in range.
    if (value == std::floor (value) && std::abs (value) < 1.0e15)
        return juce::String (static_cast<juce::int64> (value));

    // Six decimals show every range and default of the plug-in (0.00001, 25.75) without
    // the float noise of seventeen digits.
    auto text = juce::String (value, 6);
    // Trailing zeros go, then a bare point: 25.750000 becomes 25.75, and a tiny negative such as
    // -1e-7 gives "-0.000000", then "-0", then "0".
    while (text.endsWithChar ('0'))
        text = text.dropLastCharacters (1);
    if (text.endsWithChar ('.'))
        text = text.dropLastCharacters (1);
    return text == "-0" ? "0" : text;
}

juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id)
{
    // The first parameter with a matching identifier wins; one that is not a RangedAudioParameter
    // gives nullptr, just as an unknown id does.
    for (auto* parameter : processor.getParameters())
        if (identifierOf (*parameter) == id)
            return dynamic_cast<juce::RangedAudioParameter*> (parameter);
    return nullptr;
}

float parsePlainValue (const juce::RangedAudioParameter& parameter, const juce::String& rawText)
{
    const auto id = identifierOf (parameter);
    const auto text = rawText.trim();

    if (auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
    {
        const auto& choices = choice->choices;
        // An exact match is tried over the whole list before a case-insensitive one, so when two
        // choices differ only in case, the one typed exactly wins.
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i] == text)
                return static_cast<float> (i);
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i].equalsIgnoreCase (text))
                return static_cast<float> (i);

        // Its own units: the index, as state and preset documents hold it ("2" or "2.0").
        const auto indexRange = "index 0 to " + juce::String (choices.size() - 1);
        if (auto index = wholeNumber (text))
        {
            // The index must be whole and from 0 to size - 1: "2.0" reads as 2, while a fractional
            // or negative index is refused with the range.
            if (*index == std::floor (*index) && *index >= 0 && *index < choices.size())
                return static_cast<float> (*index);
            fail (id + "=" + text + " is outside its range: " + indexRange + " or one of " + choices.joinIntoString (", "));
        }
        fail (id + " has no choice \"" + text + "\"; choices: " + choices.joinIntoString (", ") + " (or the " + indexRange
              + ", e.g. " + id + "=" + choices[choices.size() - 1] + " or " + id + "=" + juce::String (choices.size() - 1) + ")");
    }

    if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
    {
        // The words match in any case; a number must be exactly 0 or 1.
        for (auto on : { "on", "yes", "true" })
            if (text.equalsIgnoreCase (on))
                return 1.0f;
        for (auto off : { "off", "no", "false" })
            if (text.equalsIgnoreCase (off))
                return 0.0f;
        if (auto number = wholeNumber (text); number && (*number == 0.0 || *number == 1.0))
            return static_cast<float> (*number);
        fail (id + " is On or Off (or 1/0, yes/no, true/false), not \"" + text + "\"; e.g. " + id + "=On");
    }

    return readFloatValue (parameter, text);
}

void applySetting (juce::AudioProcessor& processor, const juce::String& setting)
{
    // The identifier is everything before the first "=", trimmed, and the text is everything after
    // it, which may itself hold "="; with no "=" the whole setting is the id and the text is
    // empty.
    const auto id = setting.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = setting.fromFirstOccurrenceOf ("=", false, false);

    auto* parameter = findParameter (processor, id);
    if (parameter == nullptr)
        fail ("unknown parameter \"" + id + "\"; valid identifiers: " + allIdentifiers (processor).joinIntoString (", "));

    const float plain = parsePlainValue (*parameter, text);
    // The parameter takes a normalised value, so the plain value is converted back;
    // setValueNotifyingHost also informs the parameter's listeners.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

juce::String describeParameters (juce::AudioProcessor& processor)
{
    struct Row { juce::String id, range, byDefault, now; };
    // The header is the first row, so it counts in the column widths.
    std::vector<Row> rows { { "ID", "RANGE", "DEFAULT", "NOW" } };

    for (auto* base : processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);
        // Parameters that are not ranged are left out of the table.
        if (parameter == nullptr)
            continue;

        Row row;
        row.id = identifierOf (*parameter);
        const float defaultValue = plainDefault (*parameter);
        const float currentValue = plainValue (*parameter);

        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        {
            row.range = choice->choices.joinIntoString (" | ");
            row.byDefault = valueText (*parameter, defaultValue);
            row.now = valueText (*parameter, currentValue);
        }
        else if (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
        {
            row.range = "Off | On"; // index order, as for the choices
            row.byDefault = valueText (*parameter, defaultValue);
            row.now = valueText (*parameter, currentValue);
        }
        else
        {
            row.range = rangeText (*parameter);
            if (parameter->getLabel().isNotEmpty())
                row.range << " " << parameter->getLabel();
            row.byDefault = listedNumber (*parameter, defaultValue);
            row.now = listedNumber (*parameter, currentValue);
        }
        rows.push_back (row);
    }

    // The range goes last: the longest choice lists would push the other columns away.
    int idWidth = 0, nowWidth = 0, defaultWidth = 0;
    for (const auto& row : rows)
    {
        idWidth = std::max (idWidth, row.id.length());
        nowWidth = std::max (nowWidth, row.now.length());
        defaultWidth = std::max (defaultWidth, row.byDefault.length());
    }

    juce::String out;
    for (const auto& row : rows)
        out << row.id.paddedRight (' ', idWidth + 2) << row.now.paddedRight (' ', nowWidth + 2)
            << row.byDefault.paddedRight (' ', defaultWidth + 2) << row.range << "\n";
    return out;
}
} // namespace Render
