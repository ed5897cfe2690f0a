/*
 * Keeps the times of up to four taps and returns 60 divided by the mean gap between the oldest and
 * the newest of them.
 */
#include "TapTempo.h"

#include "TempoRange.h"

#include <algorithm>

std::optional<double> TapTempo::tap (double timeSeconds)
{
    // A tap two seconds or more after the previous one, or not later than it, starts a new count.
    const bool pausedOrBackwards = count > 0 && (timeSeconds - taps[(size_t) (count - 1)] >= pauseSeconds
                                                 || timeSeconds <= taps[(size_t) (count - 1)]);
    if (pausedOrBackwards)
        count = 0;

    if (count == tapsAveraged)
    {
        std::rotate (taps.begin(), taps.begin() + 1, taps.end());
        --count;
    }

    taps[(size_t) count++] = timeSeconds;

    if (count < 2)
        return std::nullopt;

    // For taps at 0, 0.5, 1.0 and 1.5 s: (1.5 - 0) / 3 = 0.5 s, which gives 120 bpm.
    const double averageInterval = (taps[(size_t) (count - 1)] - taps[0]) / (count - 1);
    const double bpm = 60.0 / averageInterval;

    if (! TempoRange::contains (bpm))
        return std::nullopt;

    return bpm;
}
