#pragma once

/** The fast policy's block loops over inputs known to be in range, in the widest vectors
    the processor has: AVX2 clones where it is there (chosen once, when the library is
    loaded), SSE2 otherwise. Both use the same IEEE operations, never fused ones, so the
    results are the same to the bit. */
namespace FastMathBlocks
{
/** FastMath::cutoffHzInRange for each x in [0, 1]. */
void cutoffHz (const double* x, float* hz, int n) noexcept;

/** FastMath::tanInRange for each angle in [0, FastMath::tanLimit]. */
void tan (const float* angles, float* tans, int n) noexcept;
} // namespace FastMathBlocks
