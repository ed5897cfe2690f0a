/*
 * Checks preset reading against a table of hand-edited and hostile documents. Each reading goes
 * through PresetXml::parse and, separately, through a fresh processor's loadPresetXml. Both must
 * agree with the expected verdict, and the load must finish within two seconds. The pan parameter
 * then shows whether the document was applied. A second test pins down which value wins when an
 * attribute repeats.
 */
#include "processor/PluginProcessor.h"
#include "processor/PresetXml.h"

#include <gtest/gtest.h>

// The reading rules: the order of the elements, the XML declaration, comments and
// whitespace do not matter. A hand-edited preset must load as JUCE's reader reads it; only
// what is hostile, and what that reader cannot parse, is refused.

namespace
{
// The smallest document that sets pan to 40. Most readings add a prefix or suffix to it, so an
// accepted reading always ends with pan at 40.
const juce::String pan40 = R"(<lumerantDelay><PARAM id="pan" value="40"/></lumerantDelay>)";

struct Reading
{
    const char* name;
    std::string text;
    bool accepted;
};

// Each entry pairs a document with the verdict both readers must give. "too deep" nests 1100
// elements. "too long" puts maxDocumentBytes spaces between the root tags, so the tags alone push
// it past the limit.
const Reading readings[] = {
    { "plain", pan40.toStdString(), true },
    { "declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + pan40.toStdString(), true },
    { "spaces before the declaration", "  \t<?xml version=\"1.0\"?>" + pan40.toStdString(), true },
    { "empty line before the declaration", "\r\n\r\n<?xml version=\"1.0\"?>\r\n" + pan40.toStdString(), true },
    { "byte-order mark", "\xef\xbb\xbf<?xml version=\"1.0\"?>" + pan40.toStdString(), true },
    { "double hyphen in a comment", "<?xml version=\"1.0\"?>\n<!-- careful -- really -->\n" + pan40.toStdString(), true },
    { "comment between elements", R"(<lumerantDelay><!-- a -- b --><PARAM id="pan" value="40"/><!----></lumerantDelay>)", true },
    { "bytes after the root", pan40.toStdString() + "\ntrailing words <and> tags", true },
    { "repeated attribute", R"(<lumerantDelay><PARAM id="pan" value="40" value="40"/></lumerantDelay>)", true },
    { "processing instruction after the declaration", "<?xml version=\"1.0\"?><?x y?>" + pan40.toStdString(), false },
    { "processing instruction inside", R"(<lumerantDelay><?x?><PARAM id="pan" value="40"/></lumerantDelay>)", false },
    { "declaration that is not first", "<!-- c --><?xml version=\"1.0\"?>" + pan40.toStdString(), false },
    { "stylesheet instruction", "<?xml-stylesheet href=\"a\"?>" + pan40.toStdString(), false },
    { "unterminated declaration", "<?xml version=\"1.0\"" + pan40.toStdString(), false },
    { "character references", R"(<lumerantDelay><PARAM id="pan" value="&#52;&#x30;"/><!-- &#x --></lumerantDelay>)", true },
    { "hexadecimal reference cut off in a value", R"(<lumerantDelay><PARAM id="pan" value="&#x34)", false },
    { "hexadecimal reference cut off in text", "<lumerantDelay><PARAM id=\"pan\" value=\"40\"/>&#X", false },
    { "document type", "<!DOCTYPE lumerantDelay>" + pan40.toStdString(), false },
    { "unclosed root", R"(<lumerantDelay><PARAM id="pan" value="40"/>)", false },
    { "unterminated comment", R"(<lumerantDelay><!-- <PARAM id="pan" value="40"/></lumerantDelay>)", false },
    { "text only", "pan = 40", false },
    { "too deep", "<lumerantDelay>" + juce::String::repeatedString ("<a>", 1100).toStdString()
                      + juce::String::repeatedString ("</a>", 1100).toStdString() + "</lumerantDelay>", false },
    { "too long", "<lumerantDelay>" + std::string (PresetXml::maxDocumentBytes, ' ') + "</lumerantDelay>", false },
};
} // namespace

TEST (PresetXmlReading, AcceptsWhatTheReadingRulesAllowAndRefusesTheHostile)
{
    for (const auto& r : readings)
    {
        SCOPED_TRACE (r.name);
        // The parser takes raw bytes and a length, so the byte-order mark and any bytes after the
        // root reach it unchanged.
        const auto document = PresetXml::parse (r.text.data(), r.text.size());
        EXPECT_EQ (document != nullptr, r.accepted);

        // A new processor for each reading, so a refused document is checked against untouched
        // parameters rather than the previous reading's 40.
        LumerantDelayAudioProcessor processor;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        EXPECT_EQ (processor.loadPresetXml (juce::String::fromUTF8 (r.text.data(), (int) r.text.size())), r.accepted);
        // Bounds the time one load may take, which the deep and long documents put to the test.
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 2000.0);
        // A refused document must change nothing: pan stays at 0 and is never partly applied.
        EXPECT_EQ (processor.parameters.getRawParameterValue ("pan")->load(), r.accepted ? 40.0f : 0.0f);
    }
}

TEST (PresetXmlReading, ARepeatedAttributeReadsAsJuceReadsIt)
{
    // JUCE keeps both attributes; the value tree built from them keeps the first.
    LumerantDelayAudioProcessor processor;
    ASSERT_TRUE (processor.loadPresetXml (R"(<lumerantDelay><PARAM id="pan" value="-30" value="25"/></lumerantDelay>)"));
    // -30, not 25: the first of the two value attributes wins.
    EXPECT_EQ (processor.parameters.getRawParameterValue ("pan")->load(), -30.0f);
}
