#pragma once

/** The LFO sync division. A speed control's range is cut into 96 steps: 32 straight,
    32 triplet and 32 dotted lengths of one to thirty-two sixteenths. The value text and
    the LFO rate both use this one mapping so that what the host shows is what plays. */
namespace SyncSteps
{
inline constexpr int stepsPerGroup = 32;

/** The position of a speed within the 96 steps (0 to 95.25), computed in single
    precision in this exact order. */
inline float position (float speed, float maxSpeed)
{
    return speed / maxSpeed * 31.75f * 3.0f;
}

/** The step index 0 to 95: position truncated towards zero. */
inline int index (float speed, float maxSpeed)
{
    const auto j = static_cast<int> (position (speed, maxSpeed));
    return j < 0 ? 0 : (j > 95 ? 95 : j);
}
} // namespace SyncSteps
