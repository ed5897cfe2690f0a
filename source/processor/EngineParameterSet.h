#pragma once

#include "dsp/DelayEngine.h"
#include "dsp/LFOwithParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** The twenty parameter objects the engine reads, with the two LFO bindings. The processor
    hands the created objects to its parameter tree; the control-port LV2 plug-in keeps them
    itself, so it runs the engine with no AudioProcessor around it. */
class EngineParameterSet
{
public:
    /** Creates the parameters in the order the processor lists them to the host and fills
        the pointers below; the caller owns the objects. Call once. */
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> create();

    using ValueText = juce::String (*) (float plainValue);

    /** The text function a float parameter shows its value with, by identifier; nullptr for
        the choices, the switches and the LFO speeds (whose text follows their sync switch).
        Tools read texts of exact values through it: a parameter itself shows the value it
        stores, which its normalised form may move off the exact one. */
    static ValueText valueTextOf (const juce::String& id);

    qm::Legacy::LFOwithParameters panLfo { "Pan LFO", "pan_lfo", 20.0f, 100.0f, 1.0f };
    qm::Legacy::LFOwithParameters filterLfo { "Filter LFO", "filter_lfo", 100.0f, 100.0f, 1.0f };

    /** What the engine reads: every pointer is set by create(). */
    DelayEngine::Parameters pointers;
};
