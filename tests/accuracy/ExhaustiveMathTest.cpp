// Every float input of the fast policy's float functions, against long double references.

#include "dsp/EngineMath.h"

#include "UlpDistance.h"

#include <gtest/gtest.h>

TEST (ExhaustiveFastMath, TanWithinOneUlpForEveryFloatItCovers)
{
    // Beyond tanLimit the library's tanf answers (checked in the unit tests).
    const auto worst = UlpDistance::overFloats (0.0f, FastMath::tanLimit, 1, FastMath::tan, UlpDistance::tanReference);
    EXPECT_LE (worst.ulps, 1) << "at " << worst.at;
}

TEST (ExhaustiveFastMath, CutoffWithinOneUlpForEveryEighthFloatExponentInput)
{
    // The exponent input is a double (the float cutoff plus the LFO in double), so no
    // enumeration is complete; every eighth float in [0, 1] (130 million inputs, every
    // exponent) keeps the run near a minute where the long double exp is slow.
    auto fromFloat = [] (float x) { return FastMath::cutoffHz (x); };
    auto referenceFromFloat = [] (float x) { return UlpDistance::cutoffReference (x); };
    const auto worst = UlpDistance::overFloats (0.0f, 1.0f, 8, fromFloat, referenceFromFloat);
    EXPECT_LE (worst.ulps, 1) << "at " << worst.at;
}
