#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Render
{
/** A file named on the command line, as a role ("INPUT", "--save-state") and a path. */
struct NamedFile
{
    juce::String role;
    juce::File file;
    bool isOutput = false;
};

/** True when both names lead to the same file: the same inode for files that exist (links
    and hard links included), otherwise the same path once links are followed. */
bool isSameFile (const juce::File& a, const juce::File& b);

/** Refuses, by throwing UsageError, any two of the named files that are one file (the
    message names the later one first, so list INPUT and OUTPUT before the options), and any
    output target that is a folder, lies in a missing folder, or is read-only (unless
    force). Nothing is opened or written. */
void checkNamedFiles (const std::vector<NamedFile>& files, bool force);

/** Reads a whole file of at most maxBytes. Throws UsageError when it is missing, a folder,
    unreadable or larger (a device or a pipe that never ends counts as larger). */
juce::MemoryBlock readSmallFile (const juce::File& file, size_t maxBytes, const juce::String& what);
} // namespace Render
