#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** Base of the editor's own controls that follow one parameter without a slider or button
    attachment. Host automation can arrive on the audio thread, so a change from any other
    thread is only stored and handed on asynchronously: applyValue always runs on the message
    thread. */
class AttachedControlBase : public juce::AudioProcessorValueTreeState::Listener,
                            public juce::AsyncUpdater
{
public:
    AttachedControlBase (juce::AudioProcessorValueTreeState& stateToUse, const juce::String& parameterID);
    ~AttachedControlBase() override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void handleAsyncUpdate() override;

    /** A new value in the parameter's own units; always called on the message thread. */
    virtual void applyValue (float value) = 0;

    /** The gesture and value calls a control makes when the user changes the parameter.
        All do nothing when the tree has no such parameter. */
    void beginGesture();
    void setParameterValue (float value);
    void endGesture();

    /** Delivers the parameter's current value as if it had just changed. */
    void sendInitialValue();

    juce::AudioProcessorValueTreeState& state;
    juce::String paramID;
    std::atomic<float> lastValue { 0.0f }; // written by any thread, read on the message thread

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttachedControlBase)
};
