// A preset file reaches the processor as the options menu reads it: the file's bytes turned
// into text by JUCE (byte-order marks, UTF-16, malformed UTF-8), then loadPresetXml.
#include "FuzzProcessor.h"
#include "processor/PresetFile.h"

#include <climits>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = fuzzProcessor();
    const auto text = juce::String::createStringFromData (data, static_cast<int> (std::min<std::size_t> (size, INT_MAX)));
    processor.loadPresetXml (text);

    // Whatever was applied must still turn into a preset file's text.
    if (auto xml = processor.parameters.copyState().createXml())
        juce::ignoreUnused (PresetFile::toText (*xml));
    return 0;
}
