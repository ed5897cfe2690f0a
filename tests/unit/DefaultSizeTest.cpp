/*
 * Checks that new processor instances take their editor scale from the stored default-size file
 * and that DefaultSize::write stores it, all under the PrivateHome fixture. Text that does not
 * give a positive finite number, a missing file, or a folder in the file's place all leave the
 * standard 0.666.
 */
#include "PrivateHome.h"

#include "processor/DefaultSize.h"
#include "processor/PluginProcessor.h"
#include "processor/UserFolders.h"

#include <gtest/gtest.h>

class DefaultSizeFile : public PrivateHome
{
};

TEST_F (DefaultSizeFile, NewInstancesStartAtTheStoredScale)
{
    // Each pair is file text and the expected scale. A leading number is accepted despite
    // surrounding spaces or trailing text; zero, negative, non-numeric, overflowing and empty text
    // fall back to 0.666.
    const std::vector<std::pair<juce::String, float>> cases {
        { "1", 1.0f },        { "0.5", 0.5f },     { "0.8 px\n", 0.8f }, { "  0.666", 0.666f },
        { "0", 0.666f },      { "abc", 0.666f },   { "", 0.666f },       { "-1", 0.666f },
        { "nan", 0.666f },    { "1e999", 0.666f },
    };

    // The data folder must exist before the default-size file can be written into it.
    ASSERT_TRUE (UserFolders::getUserDataFolder().createDirectory());
    for (const auto& [text, expected] : cases)
    {
        ASSERT_TRUE (UserFolders::getDefaultSizeFile().replaceWithText (text));
        LumerantDelayAudioProcessor processor;
        EXPECT_EQ (processor.guiSize, expected) << text;
    }
}

TEST_F (DefaultSizeFile, NoFileOrAFolderKeepsTheStandardScale)
{
    {
        LumerantDelayAudioProcessor processor;
        EXPECT_EQ (processor.guiSize, 0.666f);
    }

    // A folder at the file's path cannot be read as text, yet the processor must still start.
    ASSERT_TRUE (UserFolders::getDefaultSizeFile().createDirectory());
    LumerantDelayAudioProcessor processor;
    EXPECT_EQ (processor.guiSize, 0.666f);
}

TEST_F (DefaultSizeFile, WritesTheScaleAsJuceWritesADouble)
{
    // The text has no trailing zeros (1.0 becomes "1"), and reading it back must give exactly the
    // same float.
    for (const auto& [scale, text] : std::vector<std::pair<float, std::string>> {
             { 0.5f, "0.5" }, { 0.666f, "0.666" }, { 1.0f, "1" } })
    {
        ASSERT_TRUE (DefaultSize::write (scale));
        juce::MemoryBlock bytes;
        ASSERT_TRUE (UserFolders::getDefaultSizeFile().loadFileAsData (bytes));
        EXPECT_EQ (std::string ((const char*) bytes.getData(), bytes.getSize()), text);

        LumerantDelayAudioProcessor processor;
        EXPECT_EQ (processor.guiSize, scale);
    }
}
