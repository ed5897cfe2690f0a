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

juce::File getUserPresetFile (const juce::String& name)
{
    if (name.isEmpty())
        return {};

    const auto folder = getUserPresetFolder();
    const auto fileName = name + ".xml";
    const auto file = folder.getChildFile (fileName);

    // getChildFile resolves "..", "." and separators; anything but a plain name lands
    // elsewhere or under another name.
    if (file.getParentDirectory() != folder || file.getFileName() != fileName)
        return {};

    return file;
}

juce::File getDefaultSizeFile()
{
    return getUserDataFolder().getChildFile (".uidefault");
}
} // namespace UserFolders
