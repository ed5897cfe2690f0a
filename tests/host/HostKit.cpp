// The host kit compiles JUCE's modules with plug-in hosting enabled; the programs that
// load the built bundles link it. This file gives the library a translation unit of its own.
#include <juce_audio_processors/juce_audio_processors.h>
