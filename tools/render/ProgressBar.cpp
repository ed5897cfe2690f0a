/*
 * Draws render progress as one terminal line that is overwritten in place. update throttles
 * through the injected clock: it draws nothing until showAfterSeconds have passed since
 * construction, then at most once per redrawInterval. format builds the text, and finish, also run
 * by the destructor, erases the line if one was drawn.
 */
#include "ProgressBar.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace Render
{
namespace
{
constexpr double showAfterSeconds = 1.0;
constexpr double redrawInterval = 0.1;

std::string seconds (juce::int64 samples, double sampleRate)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.1f s", sampleRate > 0 ? static_cast<double> (samples) / sampleRate : 0.0);
    return text;
}
} // namespace

ProgressBar::ProgressBar (std::ostream& stream, bool shouldDraw, Clock clock)
    : out (stream), enabled (shouldDraw), now (std::move (clock)), startTime (now())
{
}

ProgressBar::~ProgressBar()
{
    finish();
}

double ProgressBar::steadyClock()
{
    return std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string ProgressBar::format (const RenderProgress& p, int width)
{
    // The default tail's end is unknown: the bar covers the input, and the tail is counted.
    const auto total = p.inputLength + (p.tailIsEstimate ? 0 : p.tailLimit);
    // The clamp keeps fraction at or below 1, so filled never exceeds width and the '-' count
    // never goes negative.
    const auto done = std::min (total, p.inputDone + (p.tailIsEstimate ? 0 : p.tailDone));
    const double fraction = total > 0 ? static_cast<double> (done) / static_cast<double> (total) : 1.0;
    const int filled = static_cast<int> (std::floor (fraction * width));

    std::string line = "rendering [" + std::string ((size_t) filled, '#') + std::string ((size_t) (width - filled), '-') + "] ";
    char percent[8];
    std::snprintf (percent, sizeof (percent), "%3d%%", static_cast<int> (std::floor (fraction * 100.0)));
    line += percent;

    line += "  " + seconds (p.inputDone, p.sampleRate) + " of " + seconds (p.inputLength, p.sampleRate);
    if (p.tailDone > 0)
        line += " + tail " + seconds (p.tailDone, p.sampleRate);
    return line;
}

void ProgressBar::update (const RenderProgress& progress)
{
    if (! enabled)
        return;

    const double t = now();
    if (t - startTime < showAfterSeconds || (visible && t - lastDraw < redrawInterval))
        return;

    // "\r" returns to the line's start and ESC [K erases the rest of the old bar before the new
    // text is drawn.
    out << "\r\x1b[K" << format (progress) << std::flush;
    visible = true;
    lastDraw = t;
}

void ProgressBar::finish()
{
    // Nothing is printed when the bar never showed, so short or disabled renders leave the
    // terminal untouched.
    if (visible)
        out << "\r\x1b[K" << std::flush;
    visible = false;
}
} // namespace Render
