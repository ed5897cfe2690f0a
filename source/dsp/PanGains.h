#pragma once

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

/** The output stage's gains for a block: from the mix m, the pan position p and the pan
    LFO's output q of each sample, the dry gain 1 - m and the wet gains (left gain x m)
    and (m x right gain) of the balance pan law at the position p + q.

    The compiler does not vectorise the clamps and the law's selects itself (the IEEE
    comparisons may trap, so it keeps their branches), hence SSE2 intrinsics with the
    same arithmetic: min and max pick exactly as the scalar clamps do, NaN included. */
namespace PanGains
{
struct Block
{
    float* dry;
    float* leftWet;
    float* rightWet;
};

inline void computeOne (float m, float p, double q, float& dry, float& leftWet, float& rightWet) noexcept
{
    const double modulation = q < -1.0 ? -1.0 : (1.0 < q ? 1.0 : q);
    const auto unclamped = static_cast<float> (static_cast<double> (p) + modulation);
    const float position = unclamped < -1.0f ? -1.0f : (1.0f < unclamped ? 1.0f : unclamped);

    // Balance law: only the far side is attenuated; the near side stays at unity.
    const float leftGain = position < 0.0f ? 1.0f : 1.0f - position;
    const float rightGain = position > 0.0f ? 1.0f : 1.0f + position;

    dry = 1.0f - m;
    leftWet = leftGain * m;
    rightWet = m * rightGain;
}

inline void compute (const float* mix, const float* pan, const double* lfo, Block out, int numSamples) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const __m128d lowD = _mm_set1_pd (-1.0), highD = _mm_set1_pd (1.0);
    const __m128 low = _mm_set1_ps (-1.0f), one = _mm_set1_ps (1.0f), zero = _mm_setzero_ps();

    for (; i + 4 <= numSamples; i += 4)
    {
        // max (lo, v) is lo > v ? lo : v, min (hi, v) is hi < v ? hi : v: the clamps above.
        const __m128d q0 = _mm_min_pd (highD, _mm_max_pd (lowD, _mm_loadu_pd (lfo + i)));
        const __m128d q1 = _mm_min_pd (highD, _mm_max_pd (lowD, _mm_loadu_pd (lfo + i + 2)));
        const __m128 p = _mm_loadu_ps (pan + i);
        const __m128d sum0 = _mm_add_pd (_mm_cvtps_pd (p), q0);
        const __m128d sum1 = _mm_add_pd (_mm_cvtps_pd (_mm_movehl_ps (p, p)), q1);
        const __m128 unclamped = _mm_movelh_ps (_mm_cvtpd_ps (sum0), _mm_cvtpd_ps (sum1));
        const __m128 position = _mm_min_ps (one, _mm_max_ps (low, unclamped));

        const __m128 leftOfZero = _mm_cmplt_ps (position, zero);
        const __m128 rightOfZero = _mm_cmpgt_ps (position, zero);
        const __m128 leftGain = _mm_or_ps (_mm_and_ps (leftOfZero, one), _mm_andnot_ps (leftOfZero, _mm_sub_ps (one, position)));
        const __m128 rightGain = _mm_or_ps (_mm_and_ps (rightOfZero, one), _mm_andnot_ps (rightOfZero, _mm_add_ps (one, position)));

        const __m128 m = _mm_loadu_ps (mix + i);
        _mm_storeu_ps (out.dry + i, _mm_sub_ps (one, m));
        _mm_storeu_ps (out.leftWet + i, _mm_mul_ps (leftGain, m));
        _mm_storeu_ps (out.rightWet + i, _mm_mul_ps (m, rightGain));
    }
#endif
    for (; i < numSamples; ++i)
        computeOne (mix[i], pan[i], lfo[i], out.dry[i], out.leftWet[i], out.rightWet[i]);
}
} // namespace PanGains
