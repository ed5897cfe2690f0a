#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <ostream>

namespace Render
{
/** lumerant-render from its arguments to its exit status: reads the options, sets up a
    processor from --state, --preset and --set, then lists, saves state or renders.
    Messages go to out (results) and err (errors, progress). */
int runTool (const juce::StringArray& arguments, std::ostream& out, std::ostream& err,
             const std::atomic<bool>* cancel = nullptr, bool errIsTerminal = false);
} // namespace Render
