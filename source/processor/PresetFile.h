#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** User preset files: the parameter document as indented text with CRLF line ends. */
namespace PresetFile
{
/** The comment written between the XML declaration and the root element. */
extern const char* const warningComment;

/** The file's text for a document: declaration, empty line, the warning comment, then the
    document indented by two spaces, every line ending in CRLF. */
juce::String toText (const juce::XmlElement& document);

/** Writes the document to the file through a temporary file next to it, so a failed write
    leaves the old file as it was. Returns false on failure (callers do not report it). */
bool write (const juce::XmlElement& document, const juce::File& file);

/** Writes the current parameter tree, as the options menu's save dialog does. */
bool write (juce::AudioProcessorValueTreeState& parameters, const juce::File& file);
} // namespace PresetFile
