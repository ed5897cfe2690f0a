/*
 * Converts file names between raw system bytes and juce::String without losing any byte. decode
 * turns each well-formed UTF-8 sequence into its code point and each other byte into one escape
 * code point. encode writes escapes back as single bytes and everything else as UTF-8. The folder
 * helpers use these so that paths reach juce::File intact.
 */
#include "NativeNames.h"

#include <climits>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace NativeNames
{
namespace
{
constexpr juce::juce_wchar escapeBase = 0xDC00; // U+DC80 ... U+DCFF for the bytes 0x80 ... 0xFF

bool isContinuation (unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at bytes, or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF (RFC 3629).
size_t sequenceLength (const unsigned char* bytes, size_t available)
{
    const auto lead = bytes[0];
    if (lead < 0x80)
        return 1;

    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // The narrowed second-byte ranges refuse overlong forms (after E0 and F0), surrogates (after
    // ED) and code points past U+10FFFF (after F4).
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) { length = 3; low = 0xA0; }
    else if (lead == 0xED) { length = 3; high = 0x9F; }
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) { length = 4; low = 0x90; }
    else if (lead == 0xF4) { length = 4; high = 0x8F; }
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else return 0;

    if (available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (! isContinuation (bytes[i]))
            return 0;
    return length;
}

juce::juce_wchar codePoint (const unsigned char* bytes, size_t length)
{
    if (length == 1)
        return bytes[0];
    // The lead byte keeps its low 7 - length bits: for E2 82 AC the mask 0x0F leaves 2, then the
    // two continuation bytes add six bits each, giving 0x82 and then 0x20AC.
    juce::juce_wchar value = bytes[0] & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
        value = (value << 6) | (bytes[i] & 0x3F);
    return value;
}

void appendUtf8 (std::string& out, juce::juce_wchar c)
{
    // Zero-filled and longer than any UTF-8 sequence, so the written bytes stay NUL-terminated for
    // the append.
    char buffer[8] {};
    juce::CharPointer_UTF8 (buffer).write (c);
    out += buffer;
}
} // namespace

juce::String decode (const char* text, size_t numBytes)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (text);
    std::vector<juce::juce_wchar> codePoints;
    codePoints.reserve (numBytes + 1);
    for (size_t at = 0; at < numBytes;)
    {
        if (const auto length = sequenceLength (bytes + at, numBytes - at); length > 0)
        {
            codePoints.push_back (codePoint (bytes + at, length));
            at += length;
        }
        else
        {
            // Only bytes 0x80 and above get here, since every byte below 0x80 is a valid one-byte
            // sequence; byte 0xFF becomes U+DCFF.
            codePoints.push_back (escapeBase + bytes[at]);
            ++at;
        }
    }
    codePoints.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (reinterpret_cast<const juce::CharPointer_UTF32::CharType*> (codePoints.data())));
}

juce::String decode (const char* nulTerminated)
{
    return decode (nulTerminated, std::strlen (nulTerminated));
}

std::string encode (const juce::String& text)
{
    std::string out;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        // An escape returns to its single byte, so decoding byte 0xFF and encoding the result
        // gives 0xFF again.
        if (c >= escapeBase + 0x80 && c <= escapeBase + 0xFF)
            out += static_cast<char> (c - escapeBase);
        else
            appendUtf8 (out, c);
    }
    return out;
}

std::string path (const juce::File& file)
{
    return encode (file.getFullPathName());
}

juce::File currentFolder()
{
    char buffer[PATH_MAX];
    // If getcwd fails, for instance when the path does not fit the buffer, JUCE's own
    // working-folder lookup is used instead.
    if (::getcwd (buffer, sizeof (buffer)) != nullptr)
        return juce::File (decode (buffer));
    return juce::File::getCurrentWorkingDirectory();
}

juce::File childOf (const juce::File& folder, const juce::String& name)
{
    if (name.startsWithChar ('/'))
        return juce::File (name);
    // JUCE takes "~..." for a home folder; "./" keeps it a name.
    return folder.getChildFile (name.startsWithChar ('~') ? "./" + name : name);
}

juce::File fileFromArgument (const juce::String& argument)
{
    return childOf (currentFolder(), argument);
}
} // namespace NativeNames
