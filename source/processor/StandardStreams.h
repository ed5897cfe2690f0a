#pragma once

/** The process's standard descriptors, for the programs (the renderer, the standalone app). */
namespace StandardStreams
{
/** Which standard streams the process was started without. */
struct Closed
{
    bool input = false;
    bool output = false;
};

/** Puts /dev/null on each of the descriptors 0 to 2 that is closed. Call it before anything
    opens a file: the next descriptor opened (JUCE's message socket, an input file) would
    otherwise land there and be read or written as standard input or output. Says which of
    input and output were closed. */
Closed reopenClosed() noexcept;
} // namespace StandardStreams
