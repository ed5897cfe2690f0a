#pragma once

#include <juce_core/juce_core.h>

/** The per-user folders shared by all instances: user presets and the default size. */
namespace UserFolders
{
/** <application data>/Application Support/quillmoor/lumerantDelay */
juce::File getUserDataFolder();

/** The user data folder's "User presets", created (with its parents) when missing. */
juce::File getUserPresetFolder();

/** The file of the user preset with this name: "<name>.xml" directly in the user preset
    folder. Names come from the preset list or the menu; one that would leave the folder
    ("../x", "a/b") or is empty gives juce::File() instead. */
juce::File getUserPresetFile (const juce::String& name);

/** The default-size file, ".uidefault" in the user data folder. */
juce::File getDefaultSizeFile();
} // namespace UserFolders
