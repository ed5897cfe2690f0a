#pragma once

#include "AudioOutput.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace Render
{
/** Everything lumerant-render was asked to do, checked for form but not yet against files,
    presets or parameters. */
struct Options
{
    bool help = false;
    bool version = false;
    bool listPresets = false;
    bool listParams = false;
    bool demo = false;
    bool doublePrecision = false;
    bool quiet = false;
    bool force = false; // replace read-only output files

    juce::String input;     // empty with --demo; "-" is standard input
    juce::String output;    // "-" is standard output
    juce::String preset;
    juce::String stateFile;
    juce::String saveStateFile;
    juce::StringArray settings; // "id=value", in the order given
    juce::String editorSnapshot;     // PNG file to paint the editor into
    std::optional<float> editorScale; // none: the scale the processor starts with
    std::optional<float> editorPixelScale; // physical pixels per logical pixel; none: 1

    std::optional<double> bpm;         // none: no play head, which the plug-in reads as 120 bpm
    std::optional<double> tailSeconds; // none: until the echoes have died away, at most 60 s
    int blockSize = 512;
    std::optional<SampleFormat> format; // none: the output type's default

    bool rendersAudio() const { return output.isNotEmpty(); }
    bool paintsEditor() const { return editorSnapshot.isNotEmpty(); }
};

inline constexpr int maxBlockSize = 65536;
inline constexpr double maxTailSeconds = 86400.0; // keeps the sample count far from overflow
inline constexpr double minBpm = 1.0, maxBpm = 1000.0;

/** Parses the arguments after the program name. Throws UsageError on unknown options,
    missing or malformed values and a wrong number of file arguments. */
Options parseCommandLine (const juce::StringArray& arguments);

/** The --help text. */
juce::String usageText();

/** Reads the leading decimal number of text the way JUCE reads typed parameter values
    ("-50L" gives -50, "80%" gives 80). Empty when the text does not start with a number. */
std::optional<double> leadingNumber (const juce::String& text);

/** The whole text as a finite number, or empty ("12", "0.5", "1e3"; not "12x"). */
std::optional<double> wholeNumber (const juce::String& text);
} // namespace Render
