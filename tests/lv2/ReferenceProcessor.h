#pragma once

// The processor as the JUCE plug-in's host drives it, with the tempo the host reports in
// each block: what the control-port plug-in must sound like.

#include "processor/PluginProcessor.h"

#include <optional>

namespace lumerant::lv2test
{
/** What the host reports to the JUCE plug-in in a block: a tempo, or no position. */
class ReportedTempo : public juce::AudioPlayHead
{
public:
    std::optional<double> bpm;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! bpm)
            return {};

        PositionInfo info;
        info.setBpm (*bpm);
        return info;
    }
};

/** The processor as the JUCE plug-in's host drives it. */
class Reference
{
public:
    Reference (double sampleRate, int blockSize)
    {
        processor.setPlayHead (&playHead);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    ~Reference() { processor.setPlayHead (nullptr); }

    /** A value as a host sets a plain value: clamped into the range, then normalised. */
    void set (const char* id, float plain)
    {
        auto* parameter = processor.parameters.getParameter (id);
        const auto& range = parameter->getNormalisableRange();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (juce::jlimit (range.start, range.end, plain)));
    }

    /** One host block; the limiter flag as the block leaves it. */
    bool process (float* left, float* right, int n, std::optional<double> bpm)
    {
        playHead.bpm = bpm;
        float* channels[] = { left, right };
        juce::AudioBuffer<float> buffer (channels, 2, n);
        processor.limiterActive = false;
        processor.processBlock (buffer, midi);
        return processor.limiterActive.load();
    }

    LumerantDelayAudioProcessor processor;

private:
    ReportedTempo playHead;
    juce::MidiBuffer midi;
};
} // namespace lumerant::lv2test
