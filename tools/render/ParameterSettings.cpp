#include "ParameterSettings.h"

#include "CommandLine.h"
#include "UsageError.h"
#include "ValueTextReader.h"
#include "dsp/ValueTexts.h"
#include "processor/ParameterIds.h"

#include <cmath>
#include <functional>
#include <vector>

namespace Render
{
namespace
{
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

juce::String rangeText (const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    return formatNumber (range.start) + " to " + formatNumber (range.end);
}

// The plain value in the parameter's own units (index for a choice, 0/1 for a switch).
float plainValue (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

float plainDefault (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getDefaultValue());
}

juce::String valueText (const juce::RangedAudioParameter& parameter, float plain)
{
    return parameter.getText (parameter.convertTo0to1 (plain), 1024);
}

// A stored value carries the float noise of its normalised form (68 comes back as
// 67.999992); shown to the decimals its text uses, and at least two, it reads as set.
juce::String listedNumber (const juce::RangedAudioParameter& parameter, float plain)
{
    const auto text = valueText (parameter, plain);
    int decimals = 2;
    if (const int point = text.indexOfChar ('.'); point >= 0)
        decimals = std::max (decimals, text.substring (point + 1).initialSectionContainingOnly ("0123456789").length());

    const double scale = std::pow (10.0, decimals);
    return formatNumber (std::round (static_cast<double> (plain) * scale) / scale) + " (" + text + ")";
}

// The value the host shows once the parameter has stored a plain value (snapped to its
// interval and through its normalised form), as --list-params prints it.
float shownValue (const juce::RangedAudioParameter& parameter, float plain)
{
    const auto stored = parameter.convertFrom0to1 (parameter.convertTo0to1 (plain));
    return parameter.convertFrom0to1 (parameter.convertTo0to1 (stored));
}

// The host text of an exact value, by identifier: the functions the parameter table gives
// the parameters. The parameters themselves show the value they store, which float noise
// may move off the exact one (60 is stored as 60.000004, which shows "60W/39D").
std::function<juce::String (float)> exactText (const juce::String& id)
{
    namespace Ids = ParameterIds;
    if (id == Ids::feedback) return ValueTexts::feedback;
    if (id == Ids::pan) return ValueTexts::pan;
    if (id == Ids::cutoff) return ValueTexts::cutoff;
    if (id == Ids::resonance) return ValueTexts::resonance;
    if (id == Ids::mixAmount) return ValueTexts::mix;
    if (id == Ids::panLfoAmount || id == Ids::filterLfoAmount) return ValueTexts::amount;
    return {};
}

// The kinds of text a float parameter shows, each as a pair: the text of the value as the
// parameter stores it, as --list-params shows it, then of the exact value. An LFO speed
// has two kinds, and its sync switch picks one: hertz while free, note lengths while
// synced. Both are read whatever the switch says now, since a later --set may turn it.
std::vector<std::vector<TextOfValue>> textsOf (const juce::RangedAudioParameter& parameter)
{
    auto stored = [&parameter] (float v) { return shownValue (parameter, v); };
    const auto id = identifierOf (parameter);
    if (id == ParameterIds::panLfoSpeed || id == ParameterIds::filterLfoSpeed)
    {
        const float maxSpeed = parameter.getNormalisableRange().end;
        auto free = [maxSpeed] (float v) { return ValueTexts::speed (v, false, maxSpeed); };
        auto synced = [maxSpeed] (float v) { return ValueTexts::syncedSpeed (v, maxSpeed); };
        return { { [=] (float v) { return free (stored (v)); }, free },
                 { [=] (float v) { return synced (stored (v)); }, synced } };
    }
    std::vector<TextOfValue> texts { [&parameter, stored] (float v) {
        return parameter.getText (parameter.convertTo0to1 (stored (v)), 1024);
    } };
    if (auto exact = exactText (id))
        texts.push_back (exact);
    return { texts };
}

std::optional<float> valueOfText (const juce::RangedAudioParameter& parameter, const juce::String& text)
{
    for (const auto& texts : textsOf (parameter))
        if (auto value = valueShowing (text, texts, parameter.getNormalisableRange()))
            return value;
    return std::nullopt;
}

bool isUnsignedNumber (const juce::String& text)
{
    return wholeNumber (text).has_value() && ! text.startsWithChar ('-') && ! text.startsWithChar ('+');
}

// Short forms a user types for a shown text, where the meaning is plain: the sign that
// the side already gives, the other half of the mix, the plus of a positive amount.
struct ShortForm
{
    const char* example;
    const char* stands;
    std::function<juce::String (const juce::String& comparable)> expand; // empty: does not apply
};

const std::vector<ShortForm>& shortForms()
{
    static const std::vector<ShortForm> forms {
        { "50L", "-50L", [] (const juce::String& t) {
              return t.endsWithChar ('l') && isUnsignedNumber (t.dropLastCharacters (1)) ? "-" + t : juce::String(); } },
        { "40W", "40W/60D", [] (const juce::String& t) {
              const auto n = t.dropLastCharacters (1);
              return t.endsWithChar ('w') && n.containsOnly ("0123456789") && n.getIntValue() <= 100
                         ? n + "w/" + juce::String (100 - n.getIntValue()) + "d" : juce::String(); } },
        { "60D", "40W/60D", [] (const juce::String& t) {
              const auto n = t.dropLastCharacters (1);
              return t.endsWithChar ('d') && n.containsOnly ("0123456789") && n.getIntValue() <= 100
                         ? juce::String (100 - n.getIntValue()) + "w/" + n + "d" : juce::String(); } },
        { "50%", "+50%", [] (const juce::String& t) {
              return t.endsWithChar ('%') && isUnsignedNumber (t.dropLastCharacters (1)) ? "+" + t : juce::String(); } },
    };
    return forms;
}

// Texts --list-params shows for the range's ends and the default, and the short forms
// this parameter takes.
juce::String textExamples (const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    juce::StringArray examples;
    for (const auto& texts : textsOf (parameter))
        for (float v : { range.start, plainDefault (parameter), range.end })
            examples.addIfNotAlreadyThere (texts.front() (v));

    juce::StringArray shortened;
    for (const auto& form : shortForms())
        if (valueOfText (parameter, form.stands).has_value())
            shortened.add (juce::String (form.example) + " for " + form.stands);
    return examples.joinIntoString (", ") + (shortened.isEmpty() ? "" : "; also " + shortened.joinIntoString (", "));
}

float parseFloatValue (const juce::RangedAudioParameter& parameter, const juce::String& id, const juce::String& text)
{
    const auto& range = parameter.getNormalisableRange();
    const auto comparable = comparableText (text);

    // A plain number in its own units, also with its unit after it ("80.5%").
    auto number = wholeNumber (text);
    const auto label = comparableText (parameter.getLabel());
    if (! number && label.isNotEmpty() && comparable.endsWith (label))
        number = wholeNumber (comparable.dropLastCharacters (label.length()));
    if (number)
    {
        // Compared in float, as the parameter stores it: "0.00001" is the cutoff's bottom.
        const auto value = static_cast<float> (*number);
        if (std::isfinite (value) && value >= range.start && value <= range.end)
            return value;

        // "cutoff=1330": perhaps the text was meant ("1330 Hz").
        juce::String hint;
        const auto defaultText = textsOf (parameter).front().front() (plainDefault (parameter));
        const auto unit = defaultText.trimStart().trimCharactersAtStart ("+-0123456789.");
        if (leadingNumber (defaultText) && unit.isNotEmpty())
            if (auto meant = valueOfText (parameter, text + unit))
                hint = "; the text \"" + text + unit + "\" is " + id + "=" + formatNumber (*meant);
        fail (id + "=" + text + " is outside its range " + rangeText (parameter) + hint);
    }

    juce::StringArray readings { text };
    for (const auto& form : shortForms())
        if (const auto full = form.expand (comparable); full.isNotEmpty())
            readings.add (full);
    for (const auto& reading : readings)
        if (auto value = valueOfText (parameter, reading))
            return *value;

    fail (id + " expects a number from " + rangeText (parameter) + " in its own units (e.g. " + id + "="
          + formatNumber (plainDefault (parameter)) + ") or a text as --list-params shows it (" + textExamples (parameter)
          + "), not \"" + text + "\"");
}
} // namespace

juce::String formatNumber (double value)
{
    if (value == std::floor (value) && std::abs (value) < 1.0e15)
        return juce::String (static_cast<juce::int64> (value));

    // Six decimals show every range and default of the plug-in (0.00001, 25.75) without
    // the float noise of seventeen digits.
    auto text = juce::String (value, 6);
    while (text.endsWithChar ('0'))
        text = text.dropLastCharacters (1);
    if (text.endsWithChar ('.'))
        text = text.dropLastCharacters (1);
    return text == "-0" ? "0" : text;
}

juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id)
{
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
            if (*index == std::floor (*index) && *index >= 0 && *index < choices.size())
                return static_cast<float> (*index);
            fail (id + "=" + text + " is outside its range: " + indexRange + " or one of " + choices.joinIntoString (", "));
        }
        fail (id + " has no choice \"" + text + "\"; choices: " + choices.joinIntoString (", ") + " (or the " + indexRange
              + ", e.g. " + id + "=" + choices[choices.size() - 1] + " or " + id + "=" + juce::String (choices.size() - 1) + ")");
    }

    if (dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr)
    {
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

    return parseFloatValue (parameter, id, text);
}

void applySetting (juce::AudioProcessor& processor, const juce::String& setting)
{
    const auto id = setting.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = setting.fromFirstOccurrenceOf ("=", false, false);

    auto* parameter = findParameter (processor, id);
    if (parameter == nullptr)
        fail ("unknown parameter \"" + id + "\"; valid identifiers: " + allIdentifiers (processor).joinIntoString (", "));

    const float plain = parsePlainValue (*parameter, text);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

juce::String describeParameters (juce::AudioProcessor& processor)
{
    struct Row { juce::String id, range, byDefault, now; };
    std::vector<Row> rows { { "ID", "RANGE", "DEFAULT", "NOW" } };

    for (auto* base : processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);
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
