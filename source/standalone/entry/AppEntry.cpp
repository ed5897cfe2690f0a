// The standalone target's application object; JUCE's wrapper supplies main().
#include "processor/StandardStreams.h"
#include "standalone/StandaloneApp.h"

namespace
{
// Before main(), so before JUCE opens its first file or socket: whatever the app prints
// must not go into JUCE's message queue.
[[maybe_unused]] const auto closedStreams = StandardStreams::reopenClosed();
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication();

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new StandaloneApp();
}
