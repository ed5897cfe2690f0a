/*
 * Tests the standalone app's supporting pieces: quit-signal handling, the settings file, the
 * per-device input mute, JACK error capture and the title bar's state files. Settings tests derive
 * from PrivateHome, so each gets its own HOME and a settings path under it. Tests that depend on
 * deferred work pump the message loop through dispatchUntil. Failed writes are provoked with
 * FileSizeLimit. Each such test checks the reason text, that the old file survives, and that a
 * later save still goes through.
 */
#include "EditorTestSupport.h"
#include "FileSizeLimit.h"
#include "PrivateHome.h"

#include "processor/PluginProcessor.h"
#include "standalone/AppSettings.h"
#include "standalone/AppWindow.h"
#include "standalone/InputMute.h"
#include "standalone/JackMessages.h"
#include "standalone/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>

namespace
{
// The three signals that QuitSignals is expected to turn into a quit request.
constexpr int quitSignals[] = { SIGTERM, SIGINT, SIGHUP };

/** Runs the message loop until the condition holds or the time has passed. */
bool dispatchUntil (const std::function<bool()>& condition, int milliseconds = 1000)
{
    // Polls in 10 ms slices, so 1000 ms gives at most 100 rounds. The final check after the loop
    // means a condition that turns true in the last slice still counts.
    for (int i = 0; i < milliseconds / 10 && ! condition(); ++i)
        EditorTestSupport::pumpMessages (10);
    return condition();
}
} // namespace

TEST (QuitSignals, EachSignalAsksTheMessageThreadToQuit)
{
    for (int number : quitSignals)
    {
        SCOPED_TRACE (strsignal (number));
        int requests = 0;
        bool onMessageThread = false;
        {
            QuitSignals signals ([&]
            {
                ++requests;
                onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            });
            ASSERT_TRUE (signals.isActive());

            ::raise (number);
            // raise runs the handler synchronously, so a callback called from inside the handler
            // would already show here.
            EXPECT_EQ (requests, 0) << "nothing runs inside the handler";
            // The request arrives only once messages are dispatched, and it arrives on the message
            // thread.
            EXPECT_TRUE (dispatchUntil ([&] { return requests > 0; }));
            EXPECT_TRUE (onMessageThread);
        }
        // Once the QuitSignals object is gone, no further request appears.
        EXPECT_EQ (requests, 1);
    }
}

TEST (QuitSignalsDeathTest, ASecondSignalEndsTheProcessAtOnce)
{
    // The threadsafe style runs each death test in a freshly started copy of the test binary
    // rather than a plain fork of this process.
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    for (int number : quitSignals)
    {
        SCOPED_TRACE (strsignal (number));
        // The first raise only asks for a quit; the second must kill the process with that same
        // signal. _Exit(0) is reached only if it does not, and that fails the check.
        EXPECT_EXIT (
            {
                QuitSignals signals ([] {});
                ::raise (number);
                ::raise (number);
                std::_Exit (0);
            },
            ::testing::KilledBySignal (number), "");
    }
}

class AppSettingsTest : public PrivateHome
{
protected:
    // The path under the private home that AppSettings::defaultFile is expected to give, since
    // PrivateHome points HOME at home.
    juce::File file() const { return home.getChildFile (".config").getChildFile ("lumerantDelay.settings"); }
};

TEST_F (AppSettingsTest, KeepsValuesAndDeviceSetupsAcrossARestart)
{
    juce::XmlElement device ("DEVICESETUP");
    device.setAttribute ("deviceType", "JACK");
    {
        AppSettings settings (file());
        settings.setValue ("userBpm", 96.5);
        settings.setValue ("audioSetup", &device);
        settings.setValue ("filterState", "881.VMjLgf1....O+fWarAhckI2bo8la8HRLt");
        ASSERT_TRUE (settings.saveIfNeeded());
    }
    EXPECT_EQ (AppSettings::defaultFile(), file()) << "where JUCE's app has always kept them";

    AppSettings again (file());
    EXPECT_EQ (again.getDoubleValue ("userBpm"), 96.5);
    EXPECT_EQ (again.getValue ("filterState"), "881.VMjLgf1....O+fWarAhckI2bo8la8HRLt");
    const auto setup = again.getXmlValue ("audioSetup");
    ASSERT_NE (setup, nullptr);
    EXPECT_EQ (setup->getStringAttribute ("deviceType"), "JACK");

    // The layout of JUCE's PropertiesFile, so that earlier versions' files and JUCE read it.
    juce::PropertiesFile::Options options;
    // A stock juce::PropertiesFile reading the same file shows that the layout matches JUCE's.
    juce::PropertiesFile juceReads (file(), options);
    EXPECT_EQ (juceReads.getDoubleValue ("userBpm"), 96.5);
    ASSERT_NE (juceReads.getXmlValue ("audioSetup"), nullptr);
}

TEST_F (AppSettingsTest, ReadsAFileWrittenByJuce)
{
    {
        juce::PropertiesFile::Options options;
        juce::PropertiesFile written (file(), options);
        written.setValue ("userBpm", 140);
        written.setValue ("windowX", 12);
        ASSERT_TRUE (written.save());
    }

    AppSettings settings (file());
    EXPECT_EQ (settings.getIntValue ("userBpm"), 140);
    EXPECT_EQ (settings.getIntValue ("windowX"), 12);
}

TEST_F (AppSettingsTest, ADamagedFileGivesEmptySettingsAndIsReplacedAtTheNextSave)
{
    // Each text is written in place of the settings file. "far too large" is 5000 VALUE elements
    // of 25 bytes each, about 125 KB.
    const std::pair<const char*, juce::String> damaged[] = {
        { "not XML", "userBpm=96" },
        { "cut off", "<PROPERTIES><VALUE name=\"userBpm\" val=\"96\"" },
        { "another document", "<lumerantDelay><VALUE name=\"userBpm\" val=\"96\"/></lumerantDelay>" },
        { "entities", "<!DOCTYPE PROPERTIES [<!ENTITY a \"96\">]><PROPERTIES><VALUE name=\"userBpm\" val=\"&a;\"/></PROPERTIES>" },
        { "far too large", "<PROPERTIES>" + juce::String::repeatedString ("<VALUE name=\"x\" val=\"1\"/>", 5000) + "</PROPERTIES>" },
    };

    for (const auto& [what, text] : damaged)
    {
        SCOPED_TRACE (what);
        ASSERT_TRUE (file().getParentDirectory().createDirectory());
        ASSERT_TRUE (file().replaceWithText (text));

        AppSettings settings (file());
        // A damaged file yields no keys at all, not whatever part of it could be read.
        EXPECT_TRUE (settings.getAllProperties().getAllKeys().isEmpty());

        settings.setValue ("userBpm", 100);
        ASSERT_TRUE (settings.saveIfNeeded());
        // The next save overwrites the damaged text with a readable file.
        EXPECT_EQ (AppSettings (file()).getIntValue ("userBpm"), 100);
    }

    // A FIFO in its place would block the start for ever if it were read.
    ASSERT_TRUE (file().deleteFile());
    // A FIFO takes the file's place. Constructing AppSettings must not block on it, and the save
    // must leave a regular file.
    ASSERT_EQ (::mkfifo (file().getFullPathName().toRawUTF8(), 0600), 0);
    AppSettings settings (file());
    EXPECT_TRUE (settings.getAllProperties().getAllKeys().isEmpty());
    settings.setValue ("userBpm", 100);
    ASSERT_TRUE (settings.saveIfNeeded());
    EXPECT_TRUE (file().existsAsFile());
    EXPECT_EQ (AppSettings (file()).getIntValue ("userBpm"), 100);
}

TEST_F (AppSettingsTest, AFailedSaveSaysWhyAndKeepsTheOldFile)
{
    AppSettings settings (file());
    settings.setValue ("userBpm", 100);
    ASSERT_TRUE (settings.saveIfNeeded());
    const auto before = file().loadFileAsString();

    settings.setValue ("userBpm", 140);
    juce::String reason;
    bool saved = true;
    {
        const FileSizeLimit limit (64);
        ASSERT_TRUE (limit.isActive());
        // The save runs while FileSizeLimit(64) is in force.
        saved = settings.saveIfNeeded (&reason);
    }

    EXPECT_FALSE (saved);
    EXPECT_EQ (reason, "File too large");
    EXPECT_EQ (file().loadFileAsString(), before);
    // Only the settings file remains, so the failed write's temporary was removed.
    EXPECT_EQ (file().getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 1) << "no temporary left";

    // The failed save left the change pending, so saving once the limit is gone writes 140.
    EXPECT_TRUE (settings.saveIfNeeded()) << "still to be written";
    EXPECT_EQ (AppSettings (file()).getIntValue ("userBpm"), 140);
}

TEST_F (AppSettingsTest, WritesOnlyWhatChangedAndSoonAfterAChange)
{
    AppSettings settings (file());
    // With nothing changed, saving succeeds and creates no file.
    EXPECT_TRUE (settings.saveIfNeeded());
    EXPECT_FALSE (file().exists()) << "nothing to write";

    settings.setValue ("userBpm", 100);
    EXPECT_FALSE (file().exists());
    // Nothing here calls save; only the message loop is pumped, so the file must come from a write
    // that setValue scheduled.
    EXPECT_TRUE (dispatchUntil ([&] { return file().exists(); }, AppSettings::saveDelayMilliseconds + 2000))
        << "written within " << AppSettings::saveDelayMilliseconds << " ms without being asked";
    EXPECT_EQ (AppSettings (file()).getIntValue ("userBpm"), 100);
}

TEST (InputMute, JackStartsUnmutedOtherDevicesKeepTheGuardAndEachKeepsTheUsersChoice)
{
    // No device is opened, so the mute value keeps its initial true until deviceTypeIs is called.
    juce::AudioDeviceManager devices; // no device opened: no type until told
    juce::Value mute (true);
    juce::PropertySet settings;

    InputMute inputMute (mute, settings, devices);
    EXPECT_TRUE ((bool) mute.getValue()) << "no device yet: JUCE's value stands";

    struct Step
    {
        const char* deviceType;
        bool expectedMute;
        std::optional<bool> userSets;
    };
    // JACK starts unmuted and other types muted. After the user unmutes on ALSA and mutes on JACK,
    // each type returns to the user's own choice.
    const Step steps[] = {
        { "JACK", false, {} },  // a port the user patches: unmuted
        { "ALSA", true, {} },   // a microphone beside a speaker: muted
        { "ALSA", true, false }, // the user unmutes ALSA
        { "JACK", false, true }, // ... and mutes JACK
        { "ALSA", false, {} },
        { "JACK", true, {} },
    };

    for (const auto& step : steps)
    {
        inputMute.deviceTypeIs (step.deviceType);
        EXPECT_EQ ((bool) mute.getValue(), step.expectedMute) << step.deviceType;
        if (step.userSets)
            mute = *step.userSets;
    }

    // finish and then writeTo store one choice for JACK and one for all other types, and the next
    // InputMute reads them back.
    inputMute.finish();
    inputMute.writeTo (settings);
    EXPECT_FALSE (settings.getBoolValue (InputMute::otherDevicesKey, true));
    EXPECT_TRUE (settings.getBoolValue (InputMute::jackKey, false));

    juce::Value nextMute (true);
    InputMute next (nextMute, settings, devices);
    next.deviceTypeIs ("JACK");
    EXPECT_TRUE ((bool) nextMute.getValue()) << "the user's choice for JACK, after a restart";
    next.deviceTypeIs ("ALSA");
    EXPECT_FALSE ((bool) nextMute.getValue());
}

TEST (JackMessages, KeepTheFirstMessageAsTheReasonAndPrintOneLine)
{
    // Drains any reason left by an earlier record, so this test starts empty.
    JackMessages::takeReason();
    EXPECT_EQ (JackMessages::takeReason(), "");

    JackMessages::record ("Cannot connect to server socket err = No such file or directory\n");
    JackMessages::record ("Cannot connect to server request channel");
    JackMessages::record ("jack server is not running or cannot be started");
    // Only the first message is kept, with its trailing newline removed.
    EXPECT_EQ (JackMessages::takeReason(), "Cannot connect to server socket err = No such file or directory");
    EXPECT_EQ (JackMessages::takeReason(), "") << "taken";

    JackMessages::record (juce::String::repeatedString ("x", 2000).toRawUTF8());
    // A 2000-character message is cut to 511 characters.
    EXPECT_EQ (JackMessages::takeReason().length(), 511) << "a fixed buffer";

    EXPECT_EQ (JackMessages::failureLine ("Cannot connect to server socket"),
               "lumerantDelay: JACK cannot be used: Cannot connect to server socket");
    // Even an empty reason gives a single line.
    EXPECT_FALSE (JackMessages::failureLine ({}).containsChar ('\n'));
}

TEST_F (AppSettingsTest, TheTitleBarsStateFilesAreWrittenDurablyAndReadWithinALimit)
{
    LumerantDelayAudioProcessor processor;
    auto* feedback = processor.parameters.getParameter ("feedback");
    feedback->setValueNotifyingHost (feedback->convertTo0to1 (150.0f));

    const auto file = home.getChildFile ("song.state");
    juce::String reason;
    ASSERT_TRUE (AppWindow::writeState (processor, file, reason)) << reason;

    LumerantDelayAudioProcessor other;
    ASSERT_TRUE (AppWindow::readState (other, file));
    EXPECT_EQ (other.parameters.getParameter ("feedback")->getValue(), feedback->getValue());

    // A file no state comes near in size is not read at all.
    const auto huge = home.getChildFile ("huge.state");
    // A 200000-byte file is refused without being parsed.
    ASSERT_TRUE (huge.replaceWithText (juce::String::repeatedString ("x", 200000)));
    EXPECT_FALSE (AppWindow::readState (other, huge));
    EXPECT_FALSE (AppWindow::readState (other, home.getChildFile ("missing.state")));

    // A failed write says why and keeps the old file.
    const auto before = file.loadFileAsString();
    bool written = true;
    {
        const FileSizeLimit limit (64);
        ASSERT_TRUE (limit.isActive());
        written = AppWindow::writeState (processor, file, reason);
    }
    EXPECT_FALSE (written);
    EXPECT_EQ (reason, "File too large");
    EXPECT_EQ (file.loadFileAsString(), before);
}
