#include "DefaultSize.h"
#include "PluginProcessor.h"
#include "PresetXml.h"

#include <cmath>

// Host state and preset documents.

namespace
{
/** The editor scale stored in host state. A missing, zero or unreadable "gui_size" means the
    default; so does a negative or non-finite one, which no editor window could show. */
float guiSizeFrom (const juce::XmlElement& document)
{
    const auto stored = static_cast<float> (PresetXml::readNumber (document.getStringAttribute ("gui_size")));
    return std::isfinite (stored) && stored > 0.0f ? stored : DefaultSize::standardScale;
}

/** Replaces the parameter tree by the document's: its root attributes become properties and
    are written back later, every PARAM that names a parameter sets it (clamped and snapped by
    the parameter; no "value" gives the default), unknown children stay untouched, and
    parameters the document lacks keep their value and are appended in identifier order. */
void applyDocument (juce::AudioProcessorValueTreeState& parameters, const juce::XmlElement& document)
{
    auto tree = juce::ValueTree::fromXml (document);
    if (! tree.isValid())
        return;

    static const juce::Identifier idKey ("id"), valueKey ("value"), paramType ("PARAM");

    // "nan" reads as a number that no range can clamp and would reach the engine as such;
    // read it like any other text that is not a number, as 0. A text JUCE's own reader
    // cannot convert safely is converted here, before the value-tree state reads it.
    for (auto child : tree)
        if (parameters.getParameter (child.getProperty (idKey).toString()) != nullptr)
            if (const auto* value = child.getPropertyPointer (valueKey))
            {
                const auto text = value->toString();
                const auto number = PresetXml::readNumber (text);
                if (std::isnan (number))
                    child.setProperty (valueKey, 0.0, nullptr);
                else if (PresetXml::needsOwnReading (text))
                    child.setProperty (valueKey, number, nullptr);
            }

    // JUCE appends an element for a parameter the document lacks only after the new tree is
    // in place, and its own listener then resets that parameter to the default. Appending
    // the elements with the current values first keeps the values.
    juce::StringArray missing;
    for (auto* parameter : parameters.processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            if (! tree.getChildWithProperty (idKey, withId->paramID).isValid())
                missing.add (withId->paramID);
    missing.sort (false); // the value-tree state's own order: byte-wise by identifier

    for (const auto& id : missing)
    {
        auto* parameter = parameters.getParameter (id);
        juce::ValueTree child (paramType);
        child.setProperty (idKey, id, nullptr);
        child.setProperty (valueKey, parameter->convertFrom0to1 (parameter->getValue()), nullptr);
        tree.appendChild (child, nullptr);
    }

    parameters.replaceState (tree);
}
} // namespace

void LumerantDelayAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // copyState() first flushes values set since the value-tree state's timer last ran, so
    // a host that saves right after automating a parameter stores what it hears.
    if (auto xml = parameters.copyState().createXml())
    {
        xml->setAttribute ("gui_size", static_cast<double> (guiSize));
        StateEnvelope::write (*xml, destData);
    }
}

void LumerantDelayAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Without a document guiSize keeps its value: the host gave us nothing to restore.
    if (auto xml = StateEnvelope::read (data, sizeInBytes))
    {
        guiSize = guiSizeFrom (*xml);

        if (PresetXml::hasRootTag (*xml))
            applyDocument (parameters, *xml);
    }
}

bool LumerantDelayAudioProcessor::loadPresetXml (const juce::String& xmlText)
{
    // A preset's "gui_size" is kept in the tree but never changes the editor scale.
    auto xml = PresetXml::parse (xmlText);
    if (xml == nullptr || ! PresetXml::hasRootTag (*xml))
        return false;

    applyDocument (parameters, *xml);
    return true;
}
