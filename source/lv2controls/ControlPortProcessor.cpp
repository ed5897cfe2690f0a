#include "ControlPortProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Lv2Controls
{
ControlPortProcessor::ControlPortProcessor (double rate, int blockCapacity)
    : ownedParameters (parameterSet.create()),
      sampleRate (rate),
      capacity (std::max (1, blockCapacity))
{
    jassert (ownedParameters.size() == controls.size());
    for (size_t i = 0; i < controls.size(); ++i)
        controls[i] = ownedParameters[i].get();

    // Nothing applied yet: the first finite value of every port is applied.
    lastApplied.fill (std::numeric_limits<float>::quiet_NaN());

    engine.setParameters (parameterSet.pointers);
    activate();
}

void ControlPortProcessor::activate()
{
    engine.prepare (sampleRate, capacity, false);
    scratch.setSize (2, engine.maxBlockSize(), false, true, true);
    engine.limiterActive = false;
}

void ControlPortProcessor::applyControl (int index, float plainValue) noexcept
{
    if (index < 0 || index >= numControls || ! std::isfinite (plainValue))
        return;

    const auto i = static_cast<size_t> (index);
    if (plainValue == lastApplied[i])
        return;

    lastApplied[i] = plainValue;
    auto& target = *controls[i];
    const auto& range = target.getNormalisableRange();
    // setValue, not setValueNotifyingHost: nothing listens, and the audio thread must not
    // send listener traffic.
    target.setValue (target.convertTo0to1 (juce::jlimit (range.start, range.end, plainValue)));
}

void ControlPortProcessor::noteTempo (double newBpm) noexcept
{
    if (std::isfinite (newBpm) && newBpm > 0.0)
        bpm = newBpm;
}

bool ControlPortProcessor::process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                                    uint32_t numSamples) noexcept
{
    juce::ScopedNoDenormals noDenormals;
    engine.limiterActive = false;

    const auto maxPiece = static_cast<uint32_t> (engine.maxBlockSize());
    const float* inputs[2] = { inLeft, inRight };
    float* outputs[2] = { outLeft, outRight };
    float* const* piece = scratch.getArrayOfWritePointers();

    // A long run goes through in pieces, exactly as the processor splits a long host block.
    // Each piece's inputs are copied before any of its outputs is written, so aliased
    // buffers (in place, or both inputs on one buffer) read what the host gave.
    for (uint32_t start = 0; start < numSamples; start += maxPiece)
    {
        const auto length = std::min (maxPiece, numSamples - start);
        const auto bytes = length * sizeof (float);

        for (int channel = 0; channel < 2; ++channel)
        {
            if (inputs[channel] != nullptr)
                std::memcpy (piece[channel], inputs[channel] + start, bytes);
            else
                std::memset (piece[channel], 0, bytes);
        }

        engine.process (piece, 2, 2, static_cast<int> (length), bpm);

        for (int channel = 0; channel < 2; ++channel)
            if (outputs[channel] != nullptr)
                std::memcpy (outputs[channel] + start, piece[channel], bytes);
    }

    return engine.limiterActive.load();
}
} // namespace Lv2Controls
