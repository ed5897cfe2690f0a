#include "LFO.h"

#include <juce_core/juce_core.h>

#include <mutex>

namespace qm::Legacy
{
LFO::LookUpTables::LookUpTables()
{
    for (auto& table : tables)
        table.reserve (tableSize + 1);

    // Sine: the angle is accumulated step by step rather than computed from the index.
    {
        auto& sine = tables[0];
        const double increment = juce::MathConstants<double>::twoPi / tableSize;
        double angle = 0.0;
        for (int k = 0; k < tableSize; ++k)
        {
            sine.push_back (std::sin (angle));
            angle += increment;
        }
    }

    // Triangle: starts at 0 going down, so it moves opposite to the sine.
    {
        auto& triangle = tables[1];
        double v = 0.0;
        double s = -1.0 / 8192.0;
        for (int k = 0; k < tableSize; ++k)
        {
            triangle.push_back (v);
            v += s;
            if (v < -1.0)
            {
                v = -1.0;
                s = -s;
            }
            else if (v > 1.0)
            {
                v = 1.0;
                s = -s;
            }
        }
    }

    {
        auto& square = tables[2];
        square.assign (tableSize / 2, -1.0);
        square.resize (tableSize, 1.0);
    }

    {
        auto& ramp = tables[3];
        for (int k = 0; k < tableSize; ++k)
            ramp.push_back (-1.0 + k / 16384.0);
    }
}

std::shared_ptr<const LFO::LookUpTables> LFO::LookUpTables::getSharedTables()
{
    static juce::SpinLock lock;
    static std::weak_ptr<const LookUpTables> shared;

    const juce::SpinLock::ScopedLockType scope (lock);
    if (auto existing = shared.lock())
        return existing;

    auto created = std::make_shared<const LookUpTables>();
    shared = created;
    return created;
}

LFO::LFO()
    : tables (LookUpTables::getSharedTables())
{
}

void LFO::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    phase = 0.0;
    glideSamples = std::max (newSampleRate / 400.0, 1.0);
}

void LFO::advance() noexcept
{
    phase += phaseIncrement;

    bool cycleStart = false;
    if (phase > cycleLength)
    {
        phase -= cycleLength;
        cycleStart = true;

        // Only a rate above the sample rate (an absurd host tempo) gets here; keep the
        // table index in range rather than let the phase run away.
        if (phase > cycleLength)
            phase = std::fmod (phase, cycleLength);
    }

    if (waveform == randomShape)
    {
        if (cycleStart)
        {
            const double r = 2.0 * random.nextDouble() - 1.0;
            target = r;
            step = (r - value) / glideSamples;
        }
    }
    else
    {
        const int index = static_cast<int> (phase) % LookUpTables::tableSize;
        const double t = (waveform >= 1 && waveform <= LookUpTables::numTables)
                             ? tables->forShape (waveform)[(size_t) index]
                             : 0.0;
        if (t != target)
        {
            target = t;
            step = (t - value) / glideSamples;
        }
    }

    if ((step < 0.0 && value > target) || (step > 0.0 && value < target))
        value += step;

    value = juce::jlimit (-1.0, 1.0, value);
}
} // namespace qm::Legacy
