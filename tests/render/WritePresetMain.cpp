// Writes one preset file the way the plug-in's "Save preset..." does, for the tests that
// watch the order of its system calls: write-preset FILE
#include "processor/PresetFile.h"

#include <juce_core/juce_core.h>

int main (int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    juce::XmlElement document ("lumerantDelay");
    auto* param = document.createNewChildElement ("PARAM");
    param->setAttribute ("id", "feedback");
    param->setAttribute ("value", 80.0);
    return PresetFile::write (document, juce::File (juce::CharPointer_UTF8 (argv[1]))) ? 0 : 1;
}
