#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>
#include <vector>

namespace Render
{
/** The text a parameter shows for a plain value in its own units. */
using TextOfValue = std::function<juce::String (float plainValue)>;

/** A value text read back: the plain value in the range whose text is the given one,
    compared without regard to case and spaces ("1330 Hz", "1330hz"). A value shows the
    text when any of textsOf gives it (a parameter shows the value it stores, which float
    noise may move off the exact one: both count). A text stands for every value that
    shows it ("50R" for 50 up to 51); the simplest of them is taken: the fewest decimals,
    then the nearest to zero ("50R" gives 50, "1330 Hz" gives 50, "0R" gives 0.1). Empty
    when no value of the range shows the text.

    The texts are searched on decimal grids, coarse to fine. Texts that lead with a number
    growing with the value (percent, hertz, pan and mix positions; the first of textsOf
    decides) are followed down to six decimals; the others (note lengths, "Mild") to two,
    which every one of them spans. */
std::optional<float> valueShowing (const juce::String& text, const std::vector<TextOfValue>& textsOf,
                                   const juce::NormalisableRange<float>& range);

/** The text as valueShowing() compares it: lower case, no spaces. */
juce::String comparableText (const juce::String& text);
} // namespace Render
