#include "UserFolders.h"

namespace UserFolders
{
juce::File getUserDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Application Support")
        .getChildFile ("quillmoor")
        .getChildFile ("lumerantDelay");
}

juce::File getUserPresetFolder()
{
    auto folder = getUserDataFolder().getChildFile ("User presets");
    if (! folder.isDirectory())
        folder.createDirectory(); // a failure leaves the preset list empty
    return folder;
}

juce::File getDefaultSizeFile()
{
    return getUserDataFolder().getChildFile (".uidefault");
}
} // namespace UserFolders
