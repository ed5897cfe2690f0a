#include "StandaloneApp.h"

#include "AppWindow.h"
#include "JackMessages.h"

#include <iostream>


namespace
{
constexpr int modalRetryMilliseconds = 100;

bool savedDeviceTypeIsJack (const juce::PropertySet& settings)
{
    const auto setup = settings.getXmlValue ("audioSetup");
    return setup != nullptr && setup->getStringAttribute ("deviceType") == "JACK";
}
} // namespace

StandaloneApp::StandaloneApp() = default;
StandaloneApp::~StandaloneApp() = default;

const juce::String StandaloneApp::getApplicationName()
{
    return juce::CharPointer_UTF8 (JucePlugin_Name);
}

const juce::String StandaloneApp::getApplicationVersion()
{
    return JucePlugin_VersionString;
}

void StandaloneApp::initialise (const juce::String&)
{
    // Before anything touches libjack: JUCE scans for JACK devices while it opens the device.
    haveLibjack = JackMessages::install();

    // Signals that arrive while the window and the device open wait in the pipe.
    quitSignals = std::make_unique<QuitSignals> ([this] { systemRequestedQuit(); });

    settings = std::make_unique<AppSettings> (AppSettings::defaultFile());
    jackChosenAtStart = savedDeviceTypeIsJack (*settings);

    mainWindow = std::make_unique<AppWindow> (
        getApplicationName(), juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
        settings.get(), false);

    auto& holder = *mainWindow->pluginHolder;
    inputMute = std::make_unique<InputMute> (holder.getMuteInputValue(), *settings, holder.deviceManager);
    holder.deviceManager.addChangeListener (this);
    reportJackFailure();

    mainWindow->setVisible (true);
}

void StandaloneApp::shutdown()
{
    if (mainWindow != nullptr)
    {
        mainWindow->pluginHolder->deviceManager.removeChangeListener (this);
        inputMute->finish();

        // Closes the device (and with it the JACK client), deletes the plug-in (its tempo
        // client too) and puts the window position and device setup into the settings.
        mainWindow = nullptr;
        inputMute->writeTo (*settings);
    }

    if (settings != nullptr)
    {
        juce::String reason;
        if (! settings->saveIfNeeded (&reason))
            std::cerr << "lumerantDelay: the settings were not saved to " << settings->getFile().getFullPathName() << ": "
                      << reason << std::endl;
    }

    // Only now: a second signal up to here ends the process at once.
    quitSignals = nullptr;
}

void StandaloneApp::systemRequestedQuit()
{
    if (mainWindow != nullptr)
        mainWindow->pluginHolder->savePluginState();

    // An open dialog (the audio settings, a file chooser) is closed first, as JUCE's own
    // standalone app does; the request then comes back.
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::Timer::callAfterDelay (modalRetryMilliseconds, []
        {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
        return;
    }

    quit();
}

void StandaloneApp::changeListenerCallback (juce::ChangeBroadcaster*)
{
    reportJackFailure();
}

void StandaloneApp::reportJackFailure()
{
    if (mainWindow == nullptr)
        return;

    auto& devices = mainWindow->pluginHolder->deviceManager;
    const bool onJack = devices.getCurrentAudioDeviceType() == "JACK";
    const bool jackChosen = onJack || jackChosenAtStart;
    const bool jackWorks = onJack && devices.getCurrentAudioDevice() != nullptr;
    jackChosenAtStart = false;

    const auto reason = JackMessages::takeReason();

    if (jackWorks || ! jackChosen)
    {
        jackFailureReported = false;
        return;
    }

    if (jackFailureReported)
        return;

    jackFailureReported = true;
    std::cerr << JackMessages::failureLine (haveLibjack ? reason : juce::String ("libjack is not installed")) << std::endl;
}
