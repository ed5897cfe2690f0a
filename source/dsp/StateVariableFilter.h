#pragma once

#include "EngineMath.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

/** A topology-preserving (trapezoidal, zero-delay-feedback) state-variable filter in
    single precision, one channel. Its state is never reset: it runs on across "None",
    position switches and sample-rate changes so that a ringing filter is not cut off. */
class StateVariableFilter
{
public:
    enum Response
    {
        lowPass = 0,
        bandPass = 1,
        highPass = 2
    };

    StateVariableFilter() noexcept;

    void setSampleRate (float newSampleRate) noexcept;

    /** Sets response, cutoff (Hz) and Q, and recomputes g and R. Skips the tan when
        cutoff, Q and sample rate are those of the last call: the result is identical. */
    template <typename Math = ExactMath>
    void setParameters (int newResponse, float newCutoff, float newResonance) noexcept
    {
        active = true;
        response = newResponse;

        if (coefficientsValid && newCutoff == cutoff && newResonance == resonance)
            return;

        cutoff = newCutoff;
        resonance = newResonance;
        updateCoefficients<Math>();
    }

    /** What one sample's filtering needs besides the state, as setParameters leaves it:
        the engine computes these for a whole block before its serial feedback loop. */
    struct Coefficients
    {
        float g;
        float dampingPlusG;
        float denominator;
        int response;
        bool active;
    };

    Coefficients coefficients() const noexcept { return { g, dampingPlusG, denominator, response, active }; }

    /** Brings the terms that depend only on the rate and on Q up to date. */
    void updateRateAndQTerms() noexcept;

    /** The coefficients for a cutoff (Hz) at the current rate and Q terms, with the current
        response; what setParameters would store for it. */
    template <typename Math>
    Coefficients coefficientsFor (float cutoffHz) const noexcept
    {
        const float T = period;
        const auto a = static_cast<float> (static_cast<double> (2.0f * cutoffHz) * 3.141592653589793);
        const float gain = Math::tan (a * T * 0.5f) * twoOverPeriod * T * 0.5f;
        const float twoR = 2.0f * R;
        return { gain, twoR + gain, gain * gain + (twoR * gain + 1.0f), response, true };
    }

    /** A block's coefficients as one array per term (response and activity hold for the
        whole block), so that the loop computing them vectorises. */
    struct CoefficientArrays
    {
        float* g;
        float* dampingPlusG;
        float* denominator;

        Coefficients at (int i, int blockResponse) const noexcept
        {
            return { g[i], dampingPlusG[i], denominator[i], blockResponse, true };
        }
    };

    /** coefficientsFor each of numSamples cutoffs (Hz), into out: the prewarp angles, their
        tan and the terms each as a loop over the block. */
    template <typename Math>
    void coefficientsFor (const float* cutoffsHz, CoefficientArrays out, int numSamples) const noexcept
    {
        constexpr int chunk = 64;
        const float T = period;
        const float twoR = 2.0f * R;
        float angles[chunk], tans[chunk];
        float* __restrict gains = out.g;
        float* __restrict dampingPlusGains = out.dampingPlusG;
        float* __restrict denominators = out.denominator;

        for (int start = 0; start < numSamples; start += chunk)
        {
            const int n = std::min (chunk, numSamples - start);
            for (int i = 0; i < n; ++i)
            {
                const auto a = static_cast<float> (static_cast<double> (2.0f * cutoffsHz[start + i]) * 3.141592653589793);
                angles[i] = a * T * 0.5f;
            }
            Math::tanBlock (angles, tans, n);
            for (int i = 0; i < n; ++i)
            {
                const float gain = tans[i] * twoOverPeriod * T * 0.5f;
                gains[start + i] = gain;
                dampingPlusGains[start + i] = twoR + gain;
                denominators[start + i] = gain * gain + (twoR * gain + 1.0f);
            }
        }
    }

    /** Filters one sample; returns the chosen output in double. When inactive, x passes. */
    double processSample (float x, int channel) noexcept
    {
        juce::ignoreUnused (channel); // the engine filters one mono channel
        return processSample (x, coefficients());
    }

    /** Filters one sample with the given coefficients. */
    double processSample (float x, const Coefficients& k) noexcept
    {
        State state { s1, s2 };
        const double y = processSample (x, k, state);
        setState (state);
        return y;
    }

    /** The two integrators as a value: a block loop keeps them in registers, where the
        stores of its output could otherwise alias the members. */
    struct State
    {
        float s1, s2;
    };

    State state() const noexcept { return { s1, s2 }; }
    void setState (State newState) noexcept
    {
        s1 = newState.s1;
        s2 = newState.s2;
    }

    /** Filters one sample with the given coefficients and integrators. */
    static double processSample (float x, const Coefficients& k, State& state) noexcept
    {
        if (! k.active)
            return x;

        float& s1 = state.s1;
        float& s2 = state.s2;

        // hp = (x - (2R + g) s1 - s2) / (g g + (2R g + 1)), in float; the two coefficient
        // terms are computed once per coefficient change, with the same float operations.
        const float hp = (x - k.dampingPlusG * s1 - s2) / k.denominator;
        const double bp = static_cast<double> (s1) + static_cast<double> (hp) * static_cast<double> (k.g);
        const double lp = static_cast<double> (k.g) * bp + static_cast<double> (s2);

        s1 = static_cast<float> (static_cast<double> (hp) * static_cast<double> (k.g) + bp);
        s2 = static_cast<float> (static_cast<double> (k.g) * bp + lp);

        // A non-finite input or an overflow would leave the integrators broken for good.
        if (! (std::isfinite (s1) && std::isfinite (s2)))
            s1 = s2 = 0.0f;

        switch (k.response)
        {
            case bandPass: return bp;
            case highPass: return hp;
            default: return lp;
        }
    }

    int response = lowPass;
    float cutoff = 1000.0f;
    float resonance = 1.0f;
    float sampleRate = 44100.0f;
    bool active = true;
    float g = 0.0f;
    float R = 0.0f;
    float s1 = 0.0f;
    float s2 = 0.0f;

private:
    template <typename Math = ExactMath>
    void updateCoefficients() noexcept;

    float rateOfPeriod = 0.0f, period = 0.0f, twoOverPeriod = 0.0f; // T = 1 / rate and 2 / T
    float resonanceOfR = 0.0f;
    float dampingPlusG = 0.0f; // 2R + g
    float denominator = 1.0f;  // g g + (2R g + 1)
    bool coefficientsValid = false;
};
