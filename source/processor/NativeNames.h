#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** File names as the system holds them: bytes, which need not be UTF-8. A name from the
    command line or from readlink() may carry any byte but '/' and 0, and a file written
    under it must get exactly those bytes back.

    Bytes that are not valid UTF-8 travel inside juce::String as the lone surrogates
    U+DC80 to U+DCFF (one per byte, as Python's "surrogateescape" does). Valid UTF-8 can
    never hold a surrogate, so the mapping goes both ways without a collision. */
namespace NativeNames
{
/** The text of a name's bytes, invalid bytes escaped. */
juce::String decode (const char* bytes, size_t numBytes);
juce::String decode (const char* nulTerminated);

/** The bytes of a name: UTF-8, escaped bytes restored. */
std::string encode (const juce::String& text);

/** The bytes of a file's full path. */
std::string path (const juce::File& file);

/** The working folder, whatever bytes its path holds. */
juce::File currentFolder();

/** A name relative to a folder, or an absolute one. Unlike juce::File::getChildFile(), a
    name that starts with '~' is a name like any other. */
juce::File childOf (const juce::File& folder, const juce::String& name);

/** A command-line argument, relative to the working folder. */
juce::File fileFromArgument (const juce::String& argument);
} // namespace NativeNames
