/*
 * Builds the four waveform tables and shares one set. getSharedTables keeps a weak reference under
 * a spin lock, so every LFO made while a holder lives gets the same set. A new set is built after
 * the last holder goes.
 */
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
        // The step is a power of two, so the sums stay exact. From 0 the value falls to -1 after
        // 8192 steps, then the clamp flips the step and it climbs at the same rate.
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
        // First half -1, second half +1.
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
    // At 44100 Hz this is 110.25 samples; the floor of one sample takes over at any rate below 400
    // Hz.
    glideSamples = std::max (newSampleRate / 400.0, 1.0);
}

} // namespace qm::Legacy
