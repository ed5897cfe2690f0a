#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Reading and writing the parameter document, the one XML type behind host state, user
    preset files and factory presets. Every text handed to these readers is untrusted: it
    comes from a host project, a file the user picked or the preset folder. */
namespace PresetXml
{
/** The root tag of every document; readers compare it without regard to case. */
inline constexpr const char* rootTag = "lumerantDelay";

/** Host state and preset documents are around 1.5 kB. The limits keep JUCE's parser away
    from inputs that would exhaust the stack (it recurses once per nesting level) or take
    quadratic time (attribute and identifier pools): a larger text, or one with more '<'
    characters than any document of ours needs, is treated as unreadable. */
inline constexpr size_t maxDocumentBytes = 64 * 1024;
inline constexpr int maxMarkup = 1024;

/** Parses a document given as UTF-8 bytes (no terminating zero needed), as JUCE's reader
    reads it: whitespace and comments anywhere between elements, a leading byte-order mark,
    a repeated attribute and anything after the root element are accepted. Returns nullptr
    when JUCE's reader cannot parse the text, when it is not valid UTF-8 or exceeds the
    limits above, and when it carries a document type declaration (JUCE would expand its
    entities without bound), a processing instruction other than the leading XML
    declaration (JUCE's reader can loop for ever on one) or a hexadecimal character reference
    cut off by the end of the text (JUCE's reader would read past it). None of ours has any
    of these. No other file or resource is ever read. */
std::unique_ptr<juce::XmlElement> parse (const char* utf8, size_t numBytes);

/** The same for a text already held as a string (a preset file's content, a factory preset). */
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

/** True when the element's tag is the document root tag, compared without regard to case. */
bool hasRootTag (const juce::XmlElement& element);

/** The number a value text starts with, read as JUCE reads it ("69.0", " 50L" and "nan"
    alike), except for an exponent with more digits than any double needs: JUCE's reader
    gathers those in an int that overflows, so they are read here as the infinity or zero
    they stand for. */
double readNumber (const juce::String& text);

/** True when readNumber gives a different value than JUCE's own conversion would, so that
    a value text must be converted before JUCE sees it. */
bool needsOwnReading (const juce::String& text);
} // namespace PresetXml

/** The envelope in which the host stores the state: the magic number "VC2!", the text length,
    the document as single-line UTF-8 text and a zero byte (JUCE's copyXmlToBinary format). */
namespace StateEnvelope
{
inline constexpr juce::uint32 magicNumber = 0x21324356;

/** Replaces the block's content with the envelope around the document. */
void write (const juce::XmlElement& document, juce::MemoryBlock& destData);

/** The document inside host data; nullptr when the data is too short, carries another magic
    number or a length of 0 or less, or its text does not parse. */
std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);
} // namespace StateEnvelope
