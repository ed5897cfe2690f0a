#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace HostileDocuments
{
/** Texts that hang, exhaust or mislead an XML reader, each with a root that looks like ours:
    entity expansion, deep nesting, a huge attribute list, and the two processing-instruction
    forms on which JUCE's own reader never returns (found by fuzzing). */
inline std::vector<juce::String> all()
{
    juce::String laughs = R"(<!DOCTYPE lumerantDelay [<!ENTITY a0 "ha">)";
    for (int i = 1; i < 30; ++i)
        laughs << "<!ENTITY a" << i << " \"&a" << (i - 1) << ";&a" << (i - 1) << ";\">";
    laughs << R"(]><lumerantDelay><PARAM id="feedback" value="&a29;"/></lumerantDelay>)";

    return { laughs,
             juce::String ("<lumerantDelay>") + juce::String::repeatedString ("<a>", 200000)
                 + juce::String::repeatedString ("</a>", 200000) + "</lumerantDelay>",
             juce::String ("<lumerantDelay") + juce::String::repeatedString (" a=\"1\"", 300000) + "/>",
             "<lumerantDelay><PARAM id=i<?x?>/></lumerantDelay>",
             "<lumerantDelay>*PARAM id=i<?x?>/></lumerantDelay>" };
}
} // namespace HostileDocuments
