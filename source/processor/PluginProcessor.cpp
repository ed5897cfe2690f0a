/*
 * Runs the delay engine as a JUCE plug-in. The constructor builds the parameter tree, hands the
 * resulting pointers to the engine, and adds an app tempo only in the standalone wrapper. Both
 * processBlock overloads share processAudio, which takes one tempo per block and feeds the engine
 * in pieces.
 */
#include "PluginProcessor.h"

#include "DefaultSize.h"
#include "editor/PluginEditor.h"
#include "standalone/AppTempo.h"

LumerantDelayAudioProcessor::LumerantDelayAudioProcessor()
    : qm::Legacy::AudioProcessorBase (BusesProperties()
                                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "lumerantDelay", createParameterLayout())
{
    guiSize = DefaultSize::readOr (guiSize);

    // By now the parameters member has run createParameterLayout, which filled the pointers passed
    // here.
    engine.setParameters (parameterSet.pointers);
    // limiterActive refers to the engine's own flag, so this clears the engine's state.
    limiterActive = false;

    if (wrapperType == wrapperType_Standalone)
        appTempo = std::make_unique<AppTempo>();
}

LumerantDelayAudioProcessor::~LumerantDelayAudioProcessor() = default;

const juce::String LumerantDelayAudioProcessor::getName() const
{
    return "lumerantDelay";
}

void LumerantDelayAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    engine.prepare (sampleRate, maximumExpectedSamplesPerBlock, isUsingDoublePrecision());
}

void LumerantDelayAudioProcessor::releaseResources()
{
}

void LumerantDelayAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processAudio (buffer);
}

void LumerantDelayAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    processAudio (buffer);
}

double LumerantDelayAudioProcessor::currentBpm()
{
    // A tempo above zero is remembered; a missing or non-positive one leaves lastHostBpm as it
    // was, so a host reporting 128 and then nothing keeps 128.
    if (auto* playHead = getPlayHead())
        if (auto position = playHead->getPosition())
            if (auto bpm = position->getBpm())
                if (*bpm > 0.0) // also false for NaN
                    lastHostBpm = *bpm;

    // JUCE's standalone player gives a play head without a tempo.
    if (lastHostBpm <= 0.0 && appTempo != nullptr)
        return appTempo->source.bpmForBlock();

    // Only when no host tempo ever arrived and no app tempo exists does 120 bpm apply.
    return lastHostBpm > 0.0 ? lastHostBpm : 120.0;
}

template <typename SampleType>
void LumerantDelayAudioProcessor::processAudio (juce::AudioBuffer<SampleType>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    // A host may hand us fewer channels than the layout says; never index past them.
    const int bufferChannels = buffer.getNumChannels();
    const int numInputs = std::min (getTotalNumInputChannels(), bufferChannels);
    const int numOutputs = std::min (getTotalNumOutputChannels(), bufferChannels);
    const int numSamples = buffer.getNumSamples();

    // Outputs with no matching input are silenced: with one input and two outputs, channel 1 is
    // cleared.
    for (int channel = numInputs; channel < numOutputs; ++channel)
        buffer.clear (channel, 0, numSamples);

    if (numSamples <= 0)
        return;

    const double bpm = currentBpm();

    // A block longer than announced is processed in pieces the scratch buffers can hold.
    const int maxPiece = engine.maxBlockSize();
    SampleType* const* channels = buffer.getArrayOfWritePointers();
    for (int start = 0; start < numSamples; start += maxPiece)
    {
        SampleType* piece[2] = { nullptr, nullptr };
        // At most two channels are passed; with a mono buffer the second pointer stays null.
        for (int channel = 0; channel < std::min (2, bufferChannels); ++channel)
            piece[channel] = channels[channel] + start;

        // The last piece is the remainder: 1200 samples with a maximum of 512 run as 512, 512 and
        // 176.
        engine.process (piece, numInputs, numOutputs, std::min (maxPiece, numSamples - start), bpm);
    }
}

bool LumerantDelayAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == layouts.getMainInputChannelSet();
}

juce::AudioProcessorEditor* LumerantDelayAudioProcessor::createEditor()
{
    return new LumerantDelayAudioProcessorEditor (*this, parameters);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new LumerantDelayAudioProcessor();
}
