#pragma once

#include "Renderer.h"

#include <functional>
#include <ostream>

namespace Render
{
/** A one-line progress bar for a terminal. It stays invisible for the first second, so
    short renders print nothing, then redraws at most ten times a second in place. */
class ProgressBar
{
public:
    using Clock = std::function<double()>; // seconds since any fixed moment

    ProgressBar (std::ostream& stream, bool enabled, Clock clock = steadyClock);
    ~ProgressBar();

    void update (const RenderProgress& progress);

    /** Clears the bar's line, so that whatever is printed next starts on a clean line. */
    void finish();

    /** The bar's text for a state of the render, without the carriage return. */
    static std::string format (const RenderProgress& progress, int width = 30);

    static double steadyClock();

private:
    std::ostream& out;
    bool enabled;
    Clock now;
    double startTime, lastDraw = -1.0;
    bool visible = false;
};
} // namespace Render
