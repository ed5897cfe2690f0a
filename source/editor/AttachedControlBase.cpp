/*
 * Links one parameter to a control. The listener is added in the constructor and removed in the
 * destructor, and it sends every change to applyValue on the message thread. The gesture calls
 * send the control's own edits back to the host.
 */
#include "AttachedControlBase.h"

AttachedControlBase::AttachedControlBase (juce::AudioProcessorValueTreeState& stateToUse,
                                          const juce::String& parameterID)
    : state (stateToUse), paramID (parameterID)
{
    state.addParameterListener (paramID, this);
}

AttachedControlBase::~AttachedControlBase()
{
    state.removeParameterListener (paramID, this);
}

void AttachedControlBase::parameterChanged (const juce::String&, float newValue)
{
    lastValue = newValue;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // A queued update would only apply the same stored value again, so it is cancelled and the
        // value is applied now.
        cancelPendingUpdate();
        applyValue (newValue);
    }
    else
    {
        // Several triggers before the message thread runs merge into one callback, which applies
        // only the latest stored value.
        triggerAsyncUpdate();
    }
}

void AttachedControlBase::handleAsyncUpdate()
{
    applyValue (lastValue);
}

void AttachedControlBase::beginGesture()
{
    if (auto* parameter = state.getParameter (paramID))
    {
        if (auto* undoManager = state.undoManager)
            undoManager->beginNewTransaction();

        parameter->beginChangeGesture();
    }
}

void AttachedControlBase::setParameterValue (float value)
{
    if (auto* parameter = state.getParameter (paramID))
    {
        const auto normalised = state.getParameterRange (paramID).convertTo0to1 (value);

        // Skipping an unchanged value stops the host from hearing about a change that did not
        // happen.
        if (parameter->getValue() != normalised)
            parameter->setValueNotifyingHost (normalised);
    }
}

void AttachedControlBase::endGesture()
{
    if (auto* parameter = state.getParameter (paramID))
        parameter->endChangeGesture();
}

void AttachedControlBase::sendInitialValue()
{
    if (auto* value = state.getRawParameterValue (paramID))
        parameterChanged (paramID, value->load());
}
