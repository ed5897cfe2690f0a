#pragma once

#include "processor/PluginProcessor.h"

#include <string>

// Small helpers shared by the state, preset and factory preset tests.
namespace StateTestSupport
{
inline juce::RangedAudioParameter& parameter (LumerantDelayAudioProcessor& processor, const juce::String& id)
{
    auto* p = processor.parameters.getParameter (id);
    if (p == nullptr)
        throw std::runtime_error ("no parameter " + id.toStdString());
    return *p;
}

/** The parameter's value in its own units. */
inline float valueOf (LumerantDelayAudioProcessor& processor, const juce::String& id)
{
    auto& p = parameter (processor, id);
    return p.convertFrom0to1 (p.getValue());
}

inline void set (LumerantDelayAudioProcessor& processor, const juce::String& id, float value)
{
    auto& p = parameter (processor, id);
    p.setValueNotifyingHost (p.convertTo0to1 (value));
}

inline juce::MemoryBlock stateOf (LumerantDelayAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** The XML text inside a state envelope. */
inline std::string textOf (const juce::MemoryBlock& state)
{
    if (state.getSize() < 9)
        return {};
    return std::string (static_cast<const char*> (state.getData()) + 8, state.getSize() - 9);
}
} // namespace StateTestSupport
