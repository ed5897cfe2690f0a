#pragma once

#include "AppSettings.h"
#include "InputMute.h"
#include "QuitSignals.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AppWindow;

/** The standalone app: JUCE's plug-in window and player, with the app's own settings file,
    its quit signals, the input mute per kind of device and libjack's messages routed
    through the app.
    Every way out (the close button, the desktop's quit request, SIGTERM, SIGINT, SIGHUP)
    ends the same way: the plug-in state is taken, the window, the audio device and the JACK
    clients are closed, and the settings are written through the durable writer. */
class StandaloneApp : public juce::JUCEApplication, private juce::ChangeListener
{
public:
    StandaloneApp();
    ~StandaloneApp() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void reportJackFailure();

    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<QuitSignals> quitSignals;
    std::unique_ptr<AppWindow> mainWindow;
    std::unique_ptr<InputMute> inputMute;
    bool jackChosenAtStart = false;
    bool jackFailureReported = false;
    bool haveLibjack = false;

    JUCE_DECLARE_NON_COPYABLE (StandaloneApp)
};
