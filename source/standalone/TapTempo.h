#pragma once

#include <array>
#include <optional>

/** Turns taps on a button into a tempo: the average interval of the last four taps. A pause
    of two seconds or more starts a new count. */
class TapTempo
{
public:
    static constexpr int tapsAveraged = 4;
    static constexpr double pauseSeconds = 2.0;

    /** Records a tap at the given time (seconds on any steady clock) and returns the tempo
        of the taps so far, or nothing for the first tap of a count or a tempo outside the
        range the app accepts. */
    std::optional<double> tap (double timeSeconds);

private:
    std::array<double, tapsAveraged> taps {};
    int count = 0;
};
