#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace qm::Legacy
{
/** The maker's common processor base: keeps the list of user preset names found on disk. */
class AudioProcessorBase : public juce::AudioProcessor
{
public:
    explicit AudioProcessorBase (const BusesProperties& buses);

    /** Rebuilds userPresets from the "*.xml" files directly in the user preset folder,
        sorted by path without regard to case. Creates the folder when it is missing. */
    void refreshUserPresets();

    std::vector<juce::String> userPresets;
};
} // namespace qm::Legacy
