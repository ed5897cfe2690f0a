#include "PresetXml.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace
{
// JUCE 7's XML reader can loop for ever on processing instructions after the declaration
// (fuzzing found them after an unquoted attribute value and inside text), so a strict parser
// first checks that the text is well-formed XML and holds no processing instruction (the
// declaration is not one; no document of ours has any). It is given no handler for external
// entities, so it reads nothing beyond the text.
void refuseProcessingInstruction (void* userData, const XML_Char*, const XML_Char*)
{
    XML_StopParser (static_cast<XML_Parser> (userData), XML_FALSE);
}

bool isWellFormed (const char* utf8, size_t numBytes)
{
    XML_Parser parser = XML_ParserCreate ("UTF-8");
    if (parser == nullptr)
        return false;

    XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetUserData (parser, parser);
    XML_SetProcessingInstructionHandler (parser, refuseProcessingInstruction);
    const bool wellFormed = XML_Parse (parser, utf8, static_cast<int> (numBytes), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree (parser);
    return wellFormed;
}
} // namespace

namespace PresetXml
{
std::unique_ptr<juce::XmlElement> parse (const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr)
        return {};

    // A zero byte ends the text, as it does for JUCE's own readers.
    if (const auto* zero = static_cast<const char*> (std::memchr (utf8, 0, numBytes)))
        numBytes = static_cast<size_t> (zero - utf8);

    if (numBytes == 0 || numBytes > maxDocumentBytes)
        return {};

    // JUCE's UTF-8 iterators trust the lead byte's length, so a malformed sequence could
    // step past the end of the text; such a text is no document of ours anyway.
    if (! juce::CharPointer_UTF8::isValidString (utf8, static_cast<int> (numBytes)))
        return {};

    const std::string_view text (utf8, numBytes);
    if (text.find ("<!DOCTYPE") != std::string_view::npos)
        return {};

    if (std::count (text.begin(), text.end(), '<') > maxMarkup)
        return {};

    if (! isWellFormed (utf8, numBytes))
        return {};

    // A document built from a string has no input source, so JUCE cannot open any file or
    // stream that the text refers to.
    juce::XmlDocument document (juce::String::fromUTF8 (utf8, static_cast<int> (numBytes)));
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    return parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

bool hasRootTag (const juce::XmlElement& element)
{
    return element.getTagName().equalsIgnoreCase (rootTag);
}
} // namespace PresetXml

namespace StateEnvelope
{
void write (const juce::XmlElement& document, juce::MemoryBlock& destData)
{
    {
        juce::MemoryOutputStream out (destData, false);
        out.writeInt (static_cast<int> (magicNumber)); // JUCE's streams write little-endian
        out.writeInt (0);
        document.writeTo (out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte (0);
    }

    // The length excludes the header and the closing zero byte.
    const auto length = static_cast<juce::uint32> (destData.getSize() - 9);
    auto* lengthBytes = static_cast<juce::uint8*> (destData.getData()) + 4;
    for (int i = 0; i < 4; ++i)
        lengthBytes[i] = static_cast<juce::uint8> (length >> (8 * i));
}

std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < 9)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != magicNumber)
        return {};

    // Read as signed: a length with the top bit set is a broken envelope, not 2 GB of text.
    const auto length = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));
    if (length <= 0)
        return {};

    const auto available = static_cast<size_t> (sizeInBytes - 8);
    return PresetXml::parse (bytes + 8, std::min (static_cast<size_t> (length), available));
}
} // namespace StateEnvelope
