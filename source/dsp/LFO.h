#pragma once

#include "EngineMath.h"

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

    /** Moves on by one sample, the glide step divided by glideSamples. */
    void advance() noexcept;

    /** The engine's per-block form of advance(), for two LFOs at once so that their serial
        glide chains overlap: for each of numSamples samples writes value x depth of each
        into its modulation array, then moves both on. Math::glideStep says how the glide
        step is taken (EngineMath.h). */
    template <typename Math>
    static void renderPair (LFO& first, double* firstModulation, LFO& second, double* secondModulation,
                            int numSamples) noexcept;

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

/** The oscillator's moving state in locals, so that a block loop keeps it in registers
    (stores into the block's arrays could otherwise alias the LFO's members). */
template <typename Math>
class LFOStepper
{
public:
    explicit LFOStepper (LFO& o) noexcept
        : lfo (o),
          phase (o.phase),
          increment (o.phaseIncrement),
          value (o.value),
          target (o.target),
          step (o.step),
          depth (o.depth),
          glideSamples (o.glideSamples),
          glideReciprocal (1.0 / o.glideSamples),
          randomShape (o.waveform == LFO::randomShape),
          table (o.waveform >= 1 && o.waveform <= LFO::LookUpTables::numTables ? o.tables->forShape (o.waveform).data()
                                                                               : nullptr)
    {
    }

    double output() const noexcept { return value * depth; }

    void advance() noexcept
    {
        phase += increment;

        bool cycleStart = false;
        if (phase > LFO::cycleLength)
        {
            phase -= LFO::cycleLength;
            cycleStart = true;

            // Only a rate above the sample rate (an absurd host tempo) gets here; keep the
            // table index in range rather than let the phase run away.
            if (phase > LFO::cycleLength)
                phase = std::fmod (phase, LFO::cycleLength);
        }

        if (randomShape)
        {
            if (cycleStart)
            {
                const double r = 2.0 * lfo.random.nextDouble() - 1.0;
                target = r;
                step = Math::glideStep (r - value, glideSamples, glideReciprocal);
            }
        }
        else
        {
            const int index = static_cast<int> (phase) % LFO::LookUpTables::tableSize;
            const double t = table != nullptr ? table[index] : 0.0;

            // Written as selects rather than branches: at slow rates the table value changes
            // on an irregular pattern of samples, which a branch predictor cannot follow.
            const double newStep = Math::glideStep (t - value, glideSamples, glideReciprocal);
            step = t != target ? newStep : step;
            target = t != target ? t : target;
        }

        const bool gliding = (step < 0.0 && value > target) || (step > 0.0 && value < target);
        value = gliding ? value + step : value;

        value = juce::jlimit (-1.0, 1.0, value);
    }

    void storeBack() noexcept
    {
        lfo.phase = phase;
        lfo.value = value;
        lfo.target = target;
        lfo.step = step;
    }

private:
    LFO& lfo;
    double phase, increment, value, target, step, depth, glideSamples, glideReciprocal;
    bool randomShape;
    const double* table;
};

inline void LFO::advance() noexcept
{
    LFOStepper<ExactMath> stepper (*this);
    stepper.advance();
    stepper.storeBack();
}

template <typename Math>
void LFO::renderPair (LFO& first, double* firstModulation, LFO& second, double* secondModulation,
                      int numSamples) noexcept
{
    LFOStepper<Math> a (first), b (second);
    for (int i = 0; i < numSamples; ++i)
    {
        firstModulation[i] = a.output();
        secondModulation[i] = b.output();
        a.advance();
        b.advance();
    }
    a.storeBack();
    b.storeBack();
}
} // namespace qm::Legacy
