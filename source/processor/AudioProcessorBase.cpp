#include "AudioProcessorBase.h"

#include "UserFolders.h"

#include <algorithm>

namespace qm::Legacy
{
AudioProcessorBase::AudioProcessorBase (const BusesProperties& buses)
    : juce::AudioProcessor (buses)
{
    refreshUserPresets();
}

void AudioProcessorBase::refreshUserPresets()
{
    userPresets.clear();

    const auto folder = UserFolders::getUserPresetFolder();
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*.xml");
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        const auto pathA = a.getFullPathName(), pathB = b.getFullPathName();
        const auto ignoringCase = pathA.compareIgnoreCase (pathB);
        // Names differing only in case (possible on Linux) keep a fixed order.
        return ignoringCase != 0 ? ignoringCase < 0 : pathA.compare (pathB) < 0;
    });

    for (const auto& file : files)
    {
        // JUCE matches the pattern without regard to case, but the menu loads a preset as
        // "<name>.xml": on a case-sensitive file system "B.XML" could be listed yet not loaded.
        if (file.getFileName().endsWith (".xml"))
            userPresets.push_back (file.getFileNameWithoutExtension());
    }
}
} // namespace qm::Legacy
