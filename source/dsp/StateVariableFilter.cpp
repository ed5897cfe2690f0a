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

void StateVariableFilter::setParameters (int newResponse, float newCutoff, float newResonance) noexcept
{
    active = true;
    response = newResponse;

    if (coefficientsValid && newCutoff == cutoff && newResonance == resonance)
        return;

    cutoff = newCutoff;
    resonance = newResonance;
    updateCoefficients();
}

void StateVariableFilter::updateCoefficients() noexcept
{
    const float T = 1.0f / sampleRate;
    const auto a = static_cast<float> (static_cast<double> (2.0f * cutoff) * 3.141592653589793);
    g = std::tan (a * T * 0.5f) * (2.0f / T) * T * 0.5f;
    R = 1.0f / (2.0f * resonance);
    coefficientsValid = true;
}

double StateVariableFilter::processSample (float x, int /*channel: the engine filters one mono channel*/) noexcept
{
    if (! active)
        return x;

    const float twoR = 2.0f * R;
    const float hp = (x - (twoR + g) * s1 - s2) / (g * g + (twoR * g + 1.0f));
    const double bp = static_cast<double> (s1) + static_cast<double> (hp) * static_cast<double> (g);
    const double lp = static_cast<double> (g) * bp + static_cast<double> (s2);

    s1 = static_cast<float> (static_cast<double> (hp) * static_cast<double> (g) + bp);
    s2 = static_cast<float> (static_cast<double> (g) * bp + lp);

    switch (response)
    {
        case bandPass: return bp;
        case highPass: return hp;
        default: return lp;
    }
}
