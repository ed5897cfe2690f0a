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

TEST (ExhaustiveFastMath, CutoffWithinOneUlpForEveryFloatExponentInput)
{
    // The cutoff knob alone (no LFO) gives float inputs: every one in [0, 1]. With the LFO
    // the input is a double, sampled in the unit tests.
    auto fromFloat = [] (float x) { return FastMath::cutoffHz (x); };
    auto referenceFromFloat = [] (float x) { return UlpDistance::cutoffReference (x); };
    const auto worst = UlpDistance::overFloats (0.0f, 1.0f, 1, fromFloat, referenceFromFloat);
    EXPECT_LE (worst.ulps, 1) << "at " << worst.at;
}
