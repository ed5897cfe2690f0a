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

    qm::Legacy::LFOwithParameters panLfo { "Pan LFO", "pan_lfo", 20.0f, 100.0f, 1.0f };
    qm::Legacy::LFOwithParameters filterLfo { "Filter LFO", "filter_lfo", 100.0f, 100.0f, 1.0f };

    /** What the engine reads: every pointer is set by create(). */
    DelayEngine::Parameters pointers;
};
