// The fast policy's modulation functions against long double references: within 1 ulp of
// the correctly rounded result, here on a spread of their ranges (the exhaustive runs are
// in tests/accuracy), and the exact functions outside their ranges.

#include "dsp/EngineMath.h"

#include "UlpDistance.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <limits>
#include <vector>

namespace
{
constexpr std::uint32_t spread = 997; // a prime stride: every exponent, scattered mantissas
}

TEST (FastMath, TanWithinOneUlpAcrossItsRange)
{
    const auto worst = UlpDistance::overFloats (0.0f, FastMath::tanLimit, spread, FastMath::tan, UlpDistance::tanReference);
    EXPECT_LE (worst.ulps, 1) << "at " << worst.at;
}

TEST (FastMath, CutoffWithinOneUlpAcrossItsRange)
{
    auto fromFloat = [] (float x) { return FastMath::cutoffHz (x); };
    auto referenceFromFloat = [] (float x) { return UlpDistance::cutoffReference (x); };
    const auto worst = UlpDistance::overFloats (0.0f, 1.0f, spread, fromFloat, referenceFromFloat);
    EXPECT_LE (worst.ulps, 1) << "at " << worst.at;

    // The engine's exponent input is a double (the float cutoff plus the LFO in double).
    juce::Random random (17);
    for (int i = 0; i < 200000; ++i)
    {
        const double x = random.nextDouble();
        ASSERT_LE (UlpDistance::between (FastMath::cutoffHz (x), UlpDistance::cutoffReference (x)), 1) << x;
    }

    // The ends of the range are the figures the filter's cutoff text is built on.
    EXPECT_EQ (FastMath::cutoffHz (0.0), ExactMath::cutoffHz (0.0));
    EXPECT_EQ (FastMath::cutoffHz (1.0), ExactMath::cutoffHz (1.0));
}

TEST (FastMath, OutsideTheirRangesTheExactFunctionsAnswer)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float angle : { -0.25f, 1.2500001f, 1.5f, 3.0f, 100.0f })
        EXPECT_EQ (FastMath::tan (angle), ExactMath::tan (angle)) << angle;
    EXPECT_TRUE (std::isnan (FastMath::tan (nan)));

    for (const double x : { -1.0e-9, -0.5, 1.0000001, 2.0 })
        EXPECT_EQ (FastMath::cutoffHz (x), ExactMath::cutoffHz (x)) << x;
    EXPECT_TRUE (std::isnan (FastMath::cutoffHz (std::numeric_limits<double>::quiet_NaN())));
}

// The block forms (vectorised, in AVX2 where the processor has it) give what the functions
// give sample by sample, bit for bit; a block with one input out of range is answered
// sample by sample as well. Block lengths that leave a tail after the vector loop.
TEST (FastMath, BlockFormsMatchTheFunctionsSampleBySample)
{
    for (const int n : { 1, 7, 64, 513 })
        for (const bool withOutlier : { false, true })
        {
            std::vector<double> x ((size_t) n);
            std::vector<float> angles ((size_t) n), hz ((size_t) n), tans ((size_t) n);
            for (int i = 0; i < n; ++i)
            {
                x[(size_t) i] = (double) i / (double) n + 0.37 / (double) (n + 3);
                angles[(size_t) i] = FastMath::tanLimit * (float) x[(size_t) i];
            }
            if (withOutlier)
            {
                x[(size_t) n / 2] = 1.5;
                angles[(size_t) n / 2] = 2.0f;
            }
            FastMath::cutoffHzBlock (x.data(), hz.data(), n);
            FastMath::tanBlock (angles.data(), tans.data(), n);
            for (int i = 0; i < n; ++i)
            {
                ASSERT_EQ (hz[(size_t) i], FastMath::cutoffHz (x[(size_t) i])) << n << " " << i;
                ASSERT_EQ (tans[(size_t) i], FastMath::tan (angles[(size_t) i])) << n << " " << i;
            }
        }
}
