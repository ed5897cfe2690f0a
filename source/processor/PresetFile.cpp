/*
 * Writes parameter documents as preset text in one fixed format: the warning comment in the DTD
 * slot, lines wrapped at 60 characters, CRLF line ends.
 */
#include "PresetFile.h"

#include "DurableFile.h"

namespace PresetFile
{
const char* const warningComment =
    "<!-- Look, but don't touch! Editing this file will crash your host unless you know what you're doing! -->";

namespace
{
juce::XmlElement::TextFormat fileFormat()
{
    juce::XmlElement::TextFormat format;
    format.dtd = warningComment;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    return format;
}
} // namespace

juce::String toText (const juce::XmlElement& document)
{
    return document.toString (fileFormat());
}

bool write (const juce::XmlElement& document, const juce::File& file)
{
    juce::MemoryOutputStream text;
    document.writeTo (text, fileFormat());
    // The bytes are produced in memory first, so DurableFile gets the whole text at once.
    return DurableFile::replaceWith (file, text.getData(), text.getDataSize());
}

bool write (juce::AudioProcessorValueTreeState& parameters, const juce::File& file)
{
    // copyState() brings the tree up to date with values set since the last timer flush.
    if (auto xml = parameters.copyState().createXml())
        return write (*xml, file);
    // Reached only when the copied state cannot become XML; nothing is written then.
    return false;
}
} // namespace PresetFile
