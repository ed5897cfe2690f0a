#pragma once

#include "AudioProcessorBase.h"
#include "EngineParameterSet.h"
#include "dsp/DelayEngine.h"
#include "dsp/LFOwithParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class AppTempo;

/** The plug-in instance the host drives: parameters, state, and the delay engine run in
    the audio callback. */
class LumerantDelayAudioProcessor : public qm::Legacy::AudioProcessorBase
{
public:
    LumerantDelayAudioProcessor();
    ~LumerantDelayAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    bool supportsDoublePrecisionProcessing() const override { return true; }

    double getTailLengthSeconds() const override { return 60.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Applies a preset document (factory, user file or dialog); an empty or unparsable
        text, or a foreign root tag, changes nothing and returns false, so that callers can
        tell the user. Never touches guiSize. */
    bool loadPresetXml (const juce::String& xmlText);

    /** The tempo used for the coming block: the host's, or the last one it reported, or
        120 bpm while it never reported one. */
    double currentBpm();

    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Declaration order matters: createParameterLayout() fills the set before parameters.
    EngineParameterSet parameterSet;

    qm::Legacy::LFOwithParameters& panLfo = parameterSet.panLfo;
    qm::Legacy::LFOwithParameters& filterLfo = parameterSet.filterLfo;

    juce::AudioParameterChoice*& delayTime = parameterSet.pointers.delayTime;
    juce::AudioParameterChoice*& delayMultiplier = parameterSet.pointers.delayMultiplier;
    juce::AudioParameterChoice*& delayType = parameterSet.pointers.delayType;
    juce::AudioParameterFloat*& feedback = parameterSet.pointers.feedback;
    juce::AudioParameterBool*& feedbackLimiter = parameterSet.pointers.feedbackLimiter;
    juce::AudioParameterChoice*& feedbackBufferLock = parameterSet.pointers.feedbackBufferLock;
    juce::AudioParameterFloat*& pan = parameterSet.pointers.pan;
    juce::AudioParameterFloat*& cutoff = parameterSet.pointers.cutoff;
    juce::AudioParameterFloat*& resonance = parameterSet.pointers.resonance;
    juce::AudioParameterChoice*& filterType = parameterSet.pointers.filterType;
    juce::AudioParameterChoice*& filterPosition = parameterSet.pointers.filterPosition;
    juce::AudioParameterFloat*& mixAmount = parameterSet.pointers.mixAmount;

    /** Editor scale factor, saved with the host state. */
    float guiSize = 0.666f;

    DelayEngine engine;

    /** Raised by the audio thread when the limiter acts; cleared by the editor's light. */
    std::atomic<bool>& limiterActive = engine.limiterActive;

    juce::AudioProcessorValueTreeState parameters;

    /** The standalone app's own tempo (user, command line or JACK transport); null in the
        plug-in formats, whose host gives the tempo through the play head. */
    std::unique_ptr<AppTempo> appTempo;

private:
    template <typename SampleType>
    void processAudio (juce::AudioBuffer<SampleType>& buffer);

    // The last tempo a host reported. JUCE's LV2 wrapper passes a position only in blocks
    // where the host sent one, so falling back to 120 bpm in between would make the delay
    // jump between the two tempos.
    double lastHostBpm = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LumerantDelayAudioProcessor)
};
