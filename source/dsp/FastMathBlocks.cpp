/*
 * Applies a scalar FastMath routine to each element of an array in a plain loop. On x86-64 with
 * GCC-compatible compilers, a second copy of each loop is built for AVX2. A flag set once at
 * library load picks which copy runs on every call.
 */
#include "FastMathBlocks.h"

#include "EngineMath.h"

namespace
{
template <typename In, typename Out, Out (*function) (In)>
void apply (const In* in, Out* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = function (in[i]);
}

#if defined(__x86_64__) && defined(__GNUC__)
    #define LUMERANT_AVX2_CLONES 1

// Not fma: the clones must round exactly as the baseline loops do.
template <typename In, typename Out, Out (*function) (In)>
__attribute__ ((target ("avx2"))) void applyWithAvx2 (const In* in, Out* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = function (in[i]);
}

bool processorHasAvx2() noexcept
{
    // Initialises the feature data first, because this runs from a static initialiser.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2");
}

// Decided while the library loads, so the audio thread only reads it.
const bool useAvx2 = processorHasAvx2();
#endif

// Plain wrappers so the FastMath calls can be template arguments and be inlined into each loop.
float cutoffOf (double x) noexcept { return FastMath::cutoffHzInRange (x); }
float tanOf (float angle) noexcept { return FastMath::tanInRange (angle); }

template <typename In, typename Out, Out (*function) (In)>
void applyInWidestVectors (const In* in, Out* out, int n) noexcept
{
#if LUMERANT_AVX2_CLONES
    if (useAvx2)
        return applyWithAvx2<In, Out, function> (in, out, n);
#endif
    apply<In, Out, function> (in, out, n);
}
} // namespace

namespace FastMathBlocks
{
void cutoffHz (const double* x, float* hz, int n) noexcept { applyInWidestVectors<double, float, cutoffOf> (x, hz, n); }

void tan (const float* angles, float* tans, int n) noexcept { applyInWidestVectors<float, float, tanOf> (angles, tans, n); }
} // namespace FastMathBlocks
