#include "PluginProcessor.h"

juce::AudioProcessorValueTreeState::ParameterLayout LumerantDelayAudioProcessor::createParameterLayout()
{
    // The tree takes ownership; the set keeps the pointers the engine and the editor use.
    auto list = parameterSet.create();
    return { list.begin(), list.end() };
}
