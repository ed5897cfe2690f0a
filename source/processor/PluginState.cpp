#include "PluginProcessor.h"

// Host state and preset documents.

void LumerantDelayAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameters.state.createXml())
    {
        xml->setAttribute ("gui_size", static_cast<double> (guiSize));
        destData.reset();
        copyXmlToBinary (*xml, destData);
    }
}

void LumerantDelayAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
    {
        const auto size = xml->getDoubleAttribute ("gui_size", 0.0);
        guiSize = size == 0.0 ? 0.666f : static_cast<float> (size);

        if (xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
            parameters.replaceState (juce::ValueTree::fromXml (*xml));
    }
}

void LumerantDelayAudioProcessor::loadPresetXml (const juce::String& xmlText)
{
    if (auto xml = juce::parseXML (xmlText))
        if (xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
            parameters.replaceState (juce::ValueTree::fromXml (*xml));
}
