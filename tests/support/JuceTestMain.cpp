#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // A private home: user presets and the default-size file written by tests must never
    // land in (or be read from) the real user's folders. JUCE reads XDG_CONFIG_HOME first.
#ifdef LUMERANT_TEST_HOME
    setenv ("HOME", LUMERANT_TEST_HOME, 1);
    setenv ("XDG_CONFIG_HOME", LUMERANT_TEST_HOME "/.config", 1);
#endif

    // No display unless the test command gives one (xvfb-run, or a test's own Xvfb). With
    // DISPLAY unset JUCE falls back to :0, which may be another test's private Xvfb: when
    // that one shuts down, Xlib ends this process mid-test. A display no server uses keeps
    // JUCE headless instead, as on a machine without X.
    if (const char* display = std::getenv ("DISPLAY"); display == nullptr || *display == '\0')
        setenv ("DISPLAY", ":65535", 1);

    ::testing::InitGoogleTest (&argc, argv);

    // JUCE's message manager must exist for parameters, value trees and components; the
    // tests run on what JUCE then treats as the message thread.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
