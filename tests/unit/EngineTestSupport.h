#pragma once

// Helpers for driving the processor the way a host does: a play head with a chosen tempo,
// parameters set by their plain values, and blocks of audio run through processBlock.

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <vector>

namespace EngineTest
{
/** A host play head: reports a position (or none) with a tempo (or none). */
struct TestPlayHead : juce::AudioPlayHead
{
    bool hasPosition = true;
    juce::Optional<double> bpm;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        PositionInfo info;
        info.setBpm (bpm);
        return info;
    }
};

inline juce::RangedAudioParameter& parameter (LumerantDelayAudioProcessor& processor, const char* id)
{
    auto* p = processor.parameters.getParameter (id);
    if (p == nullptr)
        throw std::runtime_error (std::string ("no parameter ") + id);
    return *p;
}

/** Sets a parameter from its plain value (a choice takes its index). */
inline void set (LumerantDelayAudioProcessor& processor, const char* id, float plainValue)
{
    auto& p = parameter (processor, id);
    p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
}

/** The settings that make the output the plain delayed input: no feedback, no filter, no
    pan movement, all wet. */
inline void setPlainEcho (LumerantDelayAudioProcessor& processor)
{
    set (processor, "feedback", 0.0f);
    set (processor, "filter_type", 0.0f);
    set (processor, "pan", 0.0f);
    set (processor, "pan_lfo_amount", 0.0f);
    set (processor, "filter_lfo_amount", 0.0f);
    set (processor, "mix_amount", 100.0f);
}

/** A processor with a play head at the given tempo, prepared at the given rate and block. */
struct Rig
{
    explicit Rig (double sampleRate = 48000.0, int blockSize = 512, double bpm = 120.0, int channels = 2)
        : blockSize (blockSize)
    {
        if (channels == 1)
        {
            auto layout = processor.getBusesLayout();
            layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
            layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
            if (! processor.setBusesLayout (layout))
                throw std::runtime_error ("mono layout refused");
        }
        playHead.bpm = bpm;
        processor.setPlayHead (&playHead);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    void set (const char* id, float plainValue) { EngineTest::set (processor, id, plainValue); }

    /** Runs input (the same signal on every input channel) through the processor in blocks
        of the given size; returns the output channels. */
    template <typename SampleType = float>
    std::vector<std::vector<SampleType>> run (const std::vector<SampleType>& input, int block = 0)
    {
        if (block <= 0)
            block = blockSize;
        usePrecision<SampleType>();
        const int channels = processor.getTotalNumOutputChannels();
        std::vector<std::vector<SampleType>> out ((size_t) channels, std::vector<SampleType> (input.size()));
        juce::AudioBuffer<SampleType> buffer (channels, block);
        juce::MidiBuffer midi;

        for (size_t start = 0; start < input.size(); start += (size_t) block)
        {
            const int n = (int) std::min ((size_t) block, input.size() - start);
            buffer.setSize (channels, n, false, false, true);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (c, i, input[start + (size_t) i]);
            processor.processBlock (buffer, midi);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                    out[(size_t) c][start + (size_t) i] = buffer.getSample (c, i);
        }
        return out;
    }

    /** Announces the sample type's precision and prepares again when it changes, as a host does. */
    template <typename SampleType>
    void usePrecision()
    {
        const bool wantDouble = std::is_same_v<SampleType, double>;
        if (processor.isUsingDoublePrecision() == wantDouble)
            return;
        processor.setProcessingPrecision (wantDouble ? juce::AudioProcessor::doublePrecision
                                                     : juce::AudioProcessor::singlePrecision);
        processor.prepareToPlay (processor.getSampleRate(), blockSize);
    }

    /** Runs silence through the processor. */
    template <typename SampleType = float>
    std::vector<std::vector<SampleType>> runSilence (int numSamples, int block = 0)
    {
        return run (std::vector<SampleType> ((size_t) numSamples, SampleType (0)), block);
    }

    LumerantDelayAudioProcessor processor;
    TestPlayHead playHead;
    int blockSize;
};

template <typename SampleType = float>
std::vector<SampleType> impulse (int length, int at = 0, SampleType level = SampleType (1))
{
    std::vector<SampleType> signal ((size_t) length, SampleType (0));
    signal[(size_t) at] = level;
    return signal;
}

/** Indices of the samples whose magnitude exceeds the threshold. */
template <typename SampleType>
std::vector<int> nonZeroAt (const std::vector<SampleType>& signal, double threshold = 0.0)
{
    std::vector<int> positions;
    for (size_t i = 0; i < signal.size(); ++i)
        if (std::abs ((double) signal[i]) > threshold)
            positions.push_back ((int) i);
    return positions;
}
} // namespace EngineTest
