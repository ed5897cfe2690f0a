/*
 * Tests where the user folders lie under the private home folder the fixture provides, and how the
 * processor lists user presets: .xml files directly in the preset folder, without their extension,
 * sorted ignoring case, read when the processor is built and again only on refreshUserPresets.
 */
#include "PrivateHome.h"

#include "processor/PluginProcessor.h"
#include "processor/UserFolders.h"

#include <gtest/gtest.h>

namespace
{
std::vector<juce::String> names (std::initializer_list<const char*> list)
{
    return { list.begin(), list.end() };
}
} // namespace

// Takes `home`, the folder all expected paths are built from, from PrivateHome.
class UserPresets : public PrivateHome
{
};

TEST_F (UserPresets, FoldersLieUnderTheApplicationDataFolder)
{
    const auto expected = home.getChildFile (".config/Application Support/quillmoor/lumerantDelay");
    EXPECT_EQ (UserFolders::getUserDataFolder(), expected);
    EXPECT_EQ (UserFolders::getDefaultSizeFile(), expected.getChildFile (".uidefault"));
    // Naming the data folder and the size file leaves the disk untouched; only the preset folder
    // request below creates anything.
    EXPECT_FALSE (expected.exists());

    // Asking for the preset folder creates it, parents included.
    EXPECT_EQ (UserFolders::getUserPresetFolder(), expected.getChildFile ("User presets"));
    EXPECT_TRUE (expected.getChildFile ("User presets").isDirectory());
}

TEST_F (UserPresets, ListsXmlFilesDirectlyInTheFolderSortedWithoutRegardToCase)
{
    const auto folder = UserFolders::getUserPresetFolder();
    // "sub/d.xml" lies one level down and "e.xml/f.xml" makes e.xml a folder, so neither d nor e
    // is listed; c.txt has another extension.
    for (const auto* name : { "b.xml", "A.xml", "c.txt", "sub/d.xml", "e.xml/f.xml", "B.XML" })
        ASSERT_TRUE (folder.getChildFile (name).create()) << name;

    // The constructor reads the preset folder into userPresets.
    LumerantDelayAudioProcessor processor;
    EXPECT_EQ (processor.userPresets, names ({ "A", "b" }));

    // Files added by other means appear at the next refresh only.
    ASSERT_TRUE (folder.getChildFile ("Zed.xml").create());
    ASSERT_TRUE (folder.getChildFile ("a0.xml").create());
    EXPECT_EQ (processor.userPresets, names ({ "A", "b" }));
    processor.refreshUserPresets();
    // Sorting without regard to case puts "a0" after "A" and "Zed" after "b".
    EXPECT_EQ (processor.userPresets, names ({ "A", "a0", "b", "Zed" }));
}

TEST_F (UserPresets, MissingFolderIsCreatedAndGivesAnEmptyList)
{
    LumerantDelayAudioProcessor processor;
    EXPECT_TRUE (processor.userPresets.empty());
    EXPECT_TRUE (UserFolders::getUserDataFolder().getChildFile ("User presets").isDirectory());

    // A file where the folder should be: nothing can be listed, nothing breaks.
    ASSERT_TRUE (UserFolders::getUserDataFolder().getChildFile ("User presets").deleteRecursively());
    // Leaves a plain file at the preset folder's path, so listing it finds nothing.
    ASSERT_TRUE (UserFolders::getUserDataFolder().getChildFile ("User presets").replaceWithText ("x"));
    processor.refreshUserPresets();
    EXPECT_TRUE (processor.userPresets.empty());
}
