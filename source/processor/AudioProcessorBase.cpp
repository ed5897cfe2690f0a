#include "AudioProcessorBase.h"

#include "UserFolders.h"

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
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });

    for (const auto& file : files)
        userPresets.push_back (file.getFileNameWithoutExtension());
}
} // namespace qm::Legacy
