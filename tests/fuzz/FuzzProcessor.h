#pragma once

#include "processor/PluginProcessor.h"

/** One processor for the whole run: building one allocates the long delay lines, far too
    slow per input. Both stay reachable until exit, so the leak checker does not count them. */
inline LumerantDelayAudioProcessor& fuzzProcessor()
{
    static auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    static auto* processor = new LumerantDelayAudioProcessor();
    juce::ignoreUnused (juceInitialiser);
    return *processor;
}
