// The standalone target's application object; JUCE's wrapper supplies main().
#include "standalone/StandaloneApp.h"

namespace
{
// Before main(), so before JUCE opens its first file or socket.
[[maybe_unused]] const bool standardStreamsOpen = StandaloneApp::keepStandardStreamsOpen();
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication();

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new StandaloneApp();
}
