// Host data is whatever a project file holds: feed it to the processor as a host would,
// then save and restore once more, as a host does when it reloads the project.
#include "FuzzProcessor.h"

#include <climits>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& processor = fuzzProcessor();
    processor.setStateInformation (data, static_cast<int> (std::min<std::size_t> (size, INT_MAX)));

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    processor.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    return 0;
}
