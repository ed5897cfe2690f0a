#pragma once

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
    void setParameters (int newResponse, float newCutoff, float newResonance) noexcept;

    /** Filters one sample; returns the chosen output in double. When inactive, x passes. */
    double processSample (float x, int channel) noexcept;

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
    void updateCoefficients() noexcept;

    bool coefficientsValid = false;
};
