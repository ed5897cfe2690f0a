#include "PresetXml.h"

#include <limits>
#include <optional>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace
{
constexpr std::string_view byteOrderMark { "\xef\xbb\xbf" };

bool isXmlSpace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/** True when the only processing instruction is an XML declaration at the start (after
    whitespace). JUCE 7's reader skips a processing instruction while looking for markup
    but not while reading text, so one after text or an unquoted attribute value makes it
    loop for ever; no document of ours has any. Refusing every other "<?", even one inside
    a comment, keeps the check simple and misses none. */
bool hasNoProcessingInstruction (std::string_view text)
{
    const auto first = std::find_if_not (text.begin(), text.end(), isXmlSpace) - text.begin();
    auto rest = text.substr ((size_t) first);

    if (rest.substr (0, 5) == "<?xml" && rest.size() > 5 && (isXmlSpace (rest[5]) || rest[5] == '?'))
    {
        const auto end = rest.find ("?>");

        if (end == std::string_view::npos)
            return false;

        rest = rest.substr (end + 2);
    }

    return rest.find ("<?") == std::string_view::npos;
}

/** True when a hexadecimal character reference ("&#x" and hex digits) runs to the end of the
    text. JUCE 7's reader then steps over the terminating zero and reads past the text. */
bool hasHexReferenceAtTheEnd (std::string_view text)
{
    for (auto at = text.find ("&#"); at != std::string_view::npos; at = text.find ("&#", at + 2))
    {
        auto i = at + 2;

        if (i >= text.size() || (text[i] != 'x' && text[i] != 'X'))
            continue;

        for (++i; i < text.size() && std::isxdigit (static_cast<unsigned char> (text[i])); ++i) {}

        if (i == text.size())
            return true;
    }

    return false;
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

    std::string_view text (utf8, numBytes);

    // Editors on some systems save UTF-8 with a byte-order mark, which JUCE's reader would
    // take for text before the root.
    if (text.substr (0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix (byteOrderMark.size());

    // A document type declaration could define entities that JUCE's parser expands
    // without bound; none of ours has one.
    if (text.find ("<!DOCTYPE") != std::string_view::npos)
        return {};

    // The markup count bounds the nesting depth, and with it JUCE's recursion.
    if (std::count (text.begin(), text.end(), '<') > maxMarkup)
        return {};

    if (! hasNoProcessingInstruction (text) || hasHexReferenceAtTheEnd (text))
        return {};

    // Everything else is left to JUCE's reader, which is what the reading rules describe:
    // whitespace before the declaration, comments of any content, a repeated attribute and
    // whatever follows the root element are all accepted as it accepts them.
    // A document built from a string has no input source, so JUCE cannot open any file or
    // stream that the text refers to.
    juce::XmlDocument document (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())));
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

namespace
{
// Five significant digits already put any mantissa a text can hold out of a double's range.
constexpr int maxExponentDigits = 4;

/** For a text whose exponent is too long for JUCE's reader: the value it stands for. */
std::optional<double> readOverlongExponent (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    bool anyDigit = false, nonZero = false;
    const auto readDigits = [&]
    {
        for (; p.isDigit(); ++p)
        {
            anyDigit = true;
            nonZero = nonZero || *p != '0';
        }
    };
    readDigits();
    if (*p == '.')
    {
        ++p;
        readDigits();
    }
    if (! anyDigit || (*p != 'e' && *p != 'E'))
        return std::nullopt;

    ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    while (*p == '0')
        ++p;

    int exponentDigits = 0;
    for (; p.isDigit(); ++p)
        ++exponentDigits;
    if (exponentDigits <= maxExponentDigits)
        return std::nullopt;

    const double magnitude = (negativeExponent || ! nonZero) ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -magnitude : magnitude;
}
} // namespace

double readNumber (const juce::String& text)
{
    if (const auto value = readOverlongExponent (text))
        return *value;
    return text.getDoubleValue();
}

bool needsOwnReading (const juce::String& text)
{
    return readOverlongExponent (text).has_value();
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
