#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace qm::Legacy
{
/** A table-driven low-frequency oscillator with five shapes. Its output glides towards
    each new table value over glideSamples samples, so square edges and random jumps
    become short ramps instead of clicks. */
class LFO
{
public:
    /** The four waveform tables, one set per process, shared by every LFO and by the
        editor's shape displays. Immutable once built, so readers take no lock. */
    class LookUpTables
    {
    public:
        static constexpr int tableSize = 32768;
        static constexpr int numTables = 4;

        LookUpTables();

        /** The one instance in the process, built on first use and freed with its last holder. */
        static std::shared_ptr<const LookUpTables> getSharedTables();

        /** Table of a shape number 1 ("Sine") to 4 ("Ramp"). */
        const std::vector<double>& forShape (int shapeNumber) const { return tables[(size_t) shapeNumber - 1]; }

        std::array<std::vector<double>, numTables> tables;
    };

    static constexpr int randomShape = 5;
    static constexpr double cycleLength = LookUpTables::tableSize;

    LFO();

    /** New sample rate: restarts the phase and sets the glide to 2.5 ms. */
    void prepare (double newSampleRate);

    /** Moves on by one sample (inline: the engine calls it twice per sample). */
    void advance() noexcept;

    double phase = 0.0;
    double phaseIncrement = 0.0;
    double depth = 0.0;
    double sampleRate = 44100.0;
    double value = 0.0;
    double target = 0.0;
    double step = 0.0;
    juce::Random random;
    double glideSamples = 1.0;
    int waveform = 1;
    std::shared_ptr<const LookUpTables> tables;
};

inline void LFO::advance() noexcept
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

        // Written as selects rather than branches: at slow rates the table value changes
        // on an irregular pattern of samples, which a branch predictor cannot follow.
        const double newStep = (t - value) / glideSamples;
        step = t != target ? newStep : step;
        target = t != target ? t : target;
    }

    const bool gliding = (step < 0.0 && value > target) || (step > 0.0 && value < target);
    value = gliding ? value + step : value;

    value = juce::jlimit (-1.0, 1.0, value);
}
} // namespace qm::Legacy
