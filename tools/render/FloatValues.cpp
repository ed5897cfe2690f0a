#include "FloatValues.h"

#include "CommandLine.h"
#include "ParameterSettings.h"
#include "UsageError.h"
#include "ValueTextReader.h"
#include "dsp/ValueTexts.h"
#include "processor/EngineParameterSet.h"
#include "processor/ParameterIds.h"

#include <cmath>
#include <functional>
#include <vector>

namespace Render
{
namespace
{
[[noreturn]] void fail (const juce::String& message)
{
    throw UsageError (message);
}

// The value the host shows once the parameter has stored a plain value (snapped to its
// interval and through its normalised form), as --list-params prints it.
float shownValue (const juce::RangedAudioParameter& parameter, float plain)
{
    const auto stored = parameter.convertFrom0to1 (parameter.convertTo0to1 (plain));
    return parameter.convertFrom0to1 (parameter.convertTo0to1 (stored));
}

// The kinds of text a float parameter shows, each as a pair: the text of the value as the
// parameter stores it, as --list-params shows it, then of the exact value. An LFO speed
// has two kinds, and its sync switch picks one: hertz while free, note lengths while
// synced. Both are read whatever the switch says now, since a later --set may turn it.
std::vector<std::vector<TextOfValue>> textsOf (const juce::RangedAudioParameter& parameter)
{
    auto stored = [&parameter] (float v) { return shownValue (parameter, v); };
    const auto id = parameter.getParameterID();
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
    if (auto* exact = EngineParameterSet::valueTextOf (id))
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
} // namespace

float readFloatValue (const juce::RangedAudioParameter& parameter, const juce::String& rawText)
{
    const auto id = parameter.getParameterID();
    const auto text = rawText.trim();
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
} // namespace Render
