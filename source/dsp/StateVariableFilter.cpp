/*
 * Keeps the filter's coefficients current. setParameters and setSampleRate call
 * updateCoefficients, which refreshes the cached rate and Q divisions and then stores g and its
 * two derived terms.
 */
#include "StateVariableFilter.h"

#include <cmath>

StateVariableFilter::StateVariableFilter() noexcept
{
    updateCoefficients();
}

void StateVariableFilter::setSampleRate (float newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    // While inactive, only the flag is cleared, so the next setParameters recomputes even when
    // cutoff and Q are unchanged.
    if (active)
        updateCoefficients();
    else
        coefficientsValid = false;
    active = true;
}

void StateVariableFilter::updateRateAndQTerms() noexcept
{
    // The divisions depend only on the rate and on Q: kept until those change.
    if (sampleRate != rateOfPeriod)
    {
        rateOfPeriod = sampleRate;
        period = 1.0f / sampleRate;
        twoOverPeriod = 2.0f / period;
    }
    if (resonance != resonanceOfR)
    {
        resonanceOfR = resonance;
        R = 1.0f / (2.0f * resonance);
    }
}

template <typename Math>
void StateVariableFilter::updateCoefficients() noexcept
{
    updateRateAndQTerms();
    const auto k = coefficientsFor<Math> (cutoff);
    g = k.g;
    dampingPlusG = k.dampingPlusG;
    denominator = k.denominator;
    coefficientsValid = true;
}

// Explicit instantiations, because the template body is defined only in this file.
template void StateVariableFilter::updateCoefficients<ExactMath>() noexcept;
template void StateVariableFilter::updateCoefficients<FastMath>() noexcept;
