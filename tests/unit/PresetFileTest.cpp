/*
 * Checks how presets are written to files and where user presets live: the exact bytes of a
 * default preset, reloading a written file through loadPresetXml, when gui_size appears in the
 * text, a failed write that keeps the previous file, and preset names that could point outside the
 * preset folder. Each test builds its processors in a PrivateHome fixture. File counts in the
 * preset folder also show that no temporary file is left behind after a write.
 */
#include "FileSizeLimit.h"
#include "PrivateHome.h"
#include "StateTestSupport.h"

#include "processor/PresetFile.h"
#include "processor/UserFolders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace StateTestSupport;

namespace
{
// Reads raw bytes rather than a String, so CRLF line ends and the declaration are compared
// exactly.
std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return std::string ((const char*) block.getData(), block.getSize());
}

// Expected bytes of a default preset: CRLF line ends, a blank line after the declaration, the
// warning comment, two-space indents, PARAMs sorted by id, and no gui_size on the root.
const std::string defaultPresetFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "\r\n"
    "<!-- Look, but don't touch! Editing this file will crash your host unless you know what you're doing! -->\r\n"
    "<lumerantDelay>\r\n"
    "  <PARAM id=\"cutoff\" value=\"50.0\"/>\r\n"
    "  <PARAM id=\"delay_multiplier\" value=\"2.0\"/>\r\n"
    "  <PARAM id=\"delay_time\" value=\"1.0\"/>\r\n"
    "  <PARAM id=\"delay_type\" value=\"0.0\"/>\r\n"
    "  <PARAM id=\"feedback\" value=\"69.0\"/>\r\n"
    "  <PARAM id=\"feedback_buffer_lock\" value=\"0.0\"/>\r\n"
    "  <PARAM id=\"feedback_limiter\" value=\"0.0\"/>\r\n"
    "  <PARAM id=\"filter_lfo_amount\" value=\"100.0\"/>\r\n"
    "  <PARAM id=\"filter_lfo_shape\" value=\"1.0\"/>\r\n"
    "  <PARAM id=\"filter_lfo_speed\" value=\"1.0\"/>\r\n"
    "  <PARAM id=\"filter_lfo_sync\" value=\"0.0\"/>\r\n"
    "  <PARAM id=\"filter_position\" value=\"1.0\"/>\r\n"
    "  <PARAM id=\"filter_type\" value=\"0.0\"/>\r\n"
    "  <PARAM id=\"mix_amount\" value=\"100.0\"/>\r\n"
    "  <PARAM id=\"pan\" value=\"0.0\"/>\r\n"
    "  <PARAM id=\"pan_lfo_amount\" value=\"100.0\"/>\r\n"
    "  <PARAM id=\"pan_lfo_shape\" value=\"1.0\"/>\r\n"
    "  <PARAM id=\"pan_lfo_speed\" value=\"1.0\"/>\r\n"
    "  <PARAM id=\"pan_lfo_sync\" value=\"0.0\"/>\r\n"
    "  <PARAM id=\"resonance\" value=\"1.0\"/>\r\n"
    "</lumerantDelay>\r\n";
} // namespace

class PresetFileTest : public PrivateHome
{
};

TEST_F (PresetFileTest, DefaultsAreWrittenAsTheExactText)
{
    LumerantDelayAudioProcessor processor;
    const auto file = UserFolders::getUserPresetFile ("Night Pad");
    ASSERT_TRUE (PresetFile::write (processor.parameters, file));
    EXPECT_EQ (bytesOf (file), defaultPresetFile);
    EXPECT_THAT (PresetFile::warningComment,
                 ::testing::HasSubstr ("Editing this file will crash your host unless you know what you're doing!"));
}

TEST_F (PresetFileTest, WrittenFileLoadsBackAndReplacesAnOldOne)
{
    LumerantDelayAudioProcessor source;
    set (source, "feedback", 142.25f);
    set (source, "filter_type", 3.0f);
    const auto file = UserFolders::getUserPresetFile ("Round Trip");
    // The old text has to vanish entirely. The reload below only sees the new values if the file
    // was replaced.
    ASSERT_TRUE (file.replaceWithText ("an older, longer preset file that must be gone afterwards ... ... ..."));
    ASSERT_TRUE (PresetFile::write (source.parameters, file));

    LumerantDelayAudioProcessor processor;
    processor.loadPresetXml (file.loadFileAsString());
    EXPECT_EQ (valueOf (processor, "feedback"), 142.25f);
    EXPECT_EQ (valueOf (processor, "filter_type"), 3.0f);
    EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 1); // no temporary left
}

TEST_F (PresetFileTest, GuiSizeIsWrittenOnlyWhenTheTreeCarriesIt)
{
    LumerantDelayAudioProcessor processor;
    processor.guiSize = 1.0f;
    // A fresh processor's tree has no gui_size attribute, so setting guiSize alone does not put
    // one into the preset text.
    EXPECT_THAT (PresetFile::toText (*processor.parameters.copyState().createXml()).toStdString(),
                 ::testing::HasSubstr ("\r\n<lumerantDelay>\r\n"));

    // A host state applied earlier leaves its attribute in the tree.
    const auto state = stateOf (processor);
    // Applying a saved host state copies its root, gui_size included, into the tree. From then on
    // the preset text carries it, written as 1.0.
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_THAT (PresetFile::toText (*processor.parameters.copyState().createXml()).toStdString(),
                 ::testing::HasSubstr ("\r\n<lumerantDelay gui_size=\"1.0\">\r\n"));
}

TEST_F (PresetFileTest, FailedWriteKeepsTheOldFile)
{
    LumerantDelayAudioProcessor processor;
    const auto file = UserFolders::getUserPresetFile ("Keep Me");
    ASSERT_TRUE (file.replaceWithText ("old content"));

    bool written = true;
    {
        // The limit is active only inside this block. The write made under it returns false.
        const FileSizeLimit limit (64);
        ASSERT_TRUE (limit.isActive());
        written = PresetFile::write (processor.parameters, file);
    }

    EXPECT_FALSE (written);
    EXPECT_EQ (file.loadFileAsString(), "old content");
    // A single file means the failed write left no temporary next to the old one.
    EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 1);
}

TEST_F (PresetFileTest, PresetNamesCannotLeaveThePresetFolder)
{
    const auto folder = UserFolders::getUserPresetFolder();
    EXPECT_EQ (UserFolders::getUserPresetFile ("Night Pad"), folder.getChildFile ("Night Pad.xml"));
    EXPECT_EQ (UserFolders::getUserPresetFile (".hidden"), folder.getChildFile (".hidden.xml"));

    // Empty names, names containing a separator, and names starting with ~ or ./ all give the
    // default File. A leading dot alone, as in .hidden, is accepted.
    for (const auto* name : { "", "../escape", "a/b", "/etc/passwd", "sub/../../x", "~/x", "./x" })
        EXPECT_EQ (UserFolders::getUserPresetFile (name), juce::File()) << name;
}
