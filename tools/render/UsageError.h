#pragma once

#include "processor/NativeNames.h"

#include <stdexcept>
#include <string>

namespace Render
{
/** A problem with what the user asked for (arguments, files, names, values). The tool
    prints its one-line message and exits with status 2 before writing anything. */
struct UsageError : std::runtime_error
{
    explicit UsageError (const char* message) : std::runtime_error (message) {}
    explicit UsageError (const std::string& message) : std::runtime_error (message) {}
    /** what() then holds the bytes of any file name in it as the system holds them. */
    explicit UsageError (const juce::String& message) : std::runtime_error (NativeNames::encode (message)) {}
};

/** Exit statuses of lumerant-render. */
namespace ExitStatus
{
inline constexpr int success = 0;
inline constexpr int failure = 1;     // a render or write that failed half way
inline constexpr int badInput = 2;    // UsageError: nothing was written
inline constexpr int interrupted = 130; // SIGINT, SIGTERM or SIGHUP: nothing was written
} // namespace ExitStatus
} // namespace Render
