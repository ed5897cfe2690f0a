#include "StateVariableFilter.h"

#include <cmath>

StateVariableFilter::StateVariableFilter() noexcept
{
    updateCoefficients();
}

void StateVariableFilter::setSampleRate (float newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    if (active)
        updateCoefficients();
    else
        coefficientsValid = false;
    active = true;
}

template <typename Math>
void StateVariableFilter::updateCoefficients() noexcept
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

    const float T = period;
    const auto a = static_cast<float> (static_cast<double> (2.0f * cutoff) * 3.141592653589793);
    g = Math::tan (a * T * 0.5f) * twoOverPeriod * T * 0.5f;

    const float twoR = 2.0f * R;
    dampingPlusG = twoR + g;
    denominator = g * g + (twoR * g + 1.0f);
    coefficientsValid = true;
}

template void StateVariableFilter::updateCoefficients<ExactMath>() noexcept;
template void StateVariableFilter::updateCoefficients<FastMath>() noexcept;
