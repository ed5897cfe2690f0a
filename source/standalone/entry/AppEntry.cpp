// The standalone target's application object; JUCE's wrapper supplies main().
#include "standalone/StandaloneApp.h"

juce::JUCEApplicationBase* juce_CreateApplication();

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new StandaloneApp();
}
