// Writes the control-port LV2 plug-in's description into a bundle folder:
//   lumerant-lv2ttl <bundle folder>
// controls.ttl and controls-presets.ttl are replaced when their text changed, and the
// plug-in's entries are put into manifest.ttl (again after JUCE has rewritten it).

#include "lv2controls/ControlsDescription.h"
#include "processor/DurableFile.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
bool writeIfChanged (const juce::File& file, const juce::String& text)
{
    if (file.existsAsFile() && file.loadFileAsString() == text)
        return true;

    const auto bytes = text.toStdString();
    juce::String reason;
    if (DurableFile::replaceWith (file, bytes.data(), bytes.size(), &reason))
        return true;

    std::cerr << "lumerant-lv2ttl: cannot write " << file.getFullPathName() << ": " << reason << "\n";
    return false;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: lumerant-lv2ttl <bundle folder>\n";
        return 2;
    }

    // Reading the presets' values builds processors, whose parameter tree needs JUCE's
    // message manager.
    juce::ScopedJuceInitialiser_GUI juce;
    namespace Description = Lv2Controls::Description;

    const juce::File bundle (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto manifest = bundle.getChildFile ("manifest.ttl");
    if (! manifest.existsAsFile())
    {
        std::cerr << "lumerant-lv2ttl: no manifest.ttl in " << bundle.getFullPathName() << "\n";
        return 1;
    }

    const bool written = writeIfChanged (bundle.getChildFile (Description::pluginFile), Description::pluginTtl())
                         && writeIfChanged (bundle.getChildFile (Description::presetsFile), Description::presetsTtl())
                         && writeIfChanged (manifest, Description::withManifestEntries (manifest.loadFileAsString()));
    return written ? 0 : 1;
}
