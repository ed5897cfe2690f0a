#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <ostream>

namespace Render
{
/** What the tool was started with besides its arguments. */
struct ToolStreams
{
    bool errIsTerminal = false; // draw the progress bar
    bool inputClosed = false;   // standard input was closed (now /dev/null): "-" cannot be read
    bool outputClosed = false;  // standard output was closed (now /dev/null): "-" cannot be written
};

/** lumerant-render from its arguments to its exit status: reads the options, sets up a
    processor from --state, --preset and --set, then lists, saves state or renders.
    Messages go to out (results) and err (errors, progress). */
int runTool (const juce::StringArray& arguments, std::ostream& out, std::ostream& err,
             const ToolStreams& streams = {}, const std::atomic<bool>* cancel = nullptr);
} // namespace Render
