/*
 * Turns the program's arguments into an Options value, and reads numbers without depending on the
 * C locale. parseCommandLine walks the arguments once. Anything that does not start with "-", a
 * lone "-", and everything after "--" is taken as a file. Options come as "--name value" or
 * "--name=value", and each value's form is checked as it is read. The rules that join options
 * together, and the count of files, are checked only after the loop. numberLength scans the
 * decimal grammar that leadingNumber (a prefix after spaces) and wholeNumber (the whole trimmed
 * text) share.
 */
#include "CommandLine.h"

#include "UsageError.h"

#include <cmath>

namespace Render
{
namespace
{
// Length of the decimal number at the start of text (after spaces): [+-]digits[.digits][e[+-]digits].
int numberLength (const juce::String& text, int start)
{
    // The index is bounds-checked, so the scan stops at the end of the string instead of reading
    // past it.
    auto isDigit = [&] (int i) { return i < text.length() && juce::CharacterFunctions::isDigit (text[i]); };

    int i = start;
    if (i < text.length() && (text[i] == '+' || text[i] == '-'))
        ++i;

    // Digits before and after the point are counted together, so ".5" and "5." are numbers, while
    // ".", "+" or "-x" give length 0.
    int digits = 0;
    while (isDigit (i)) { ++i; ++digits; }
    if (i < text.length() && text[i] == '.')
    {
        ++i;
        while (isDigit (i)) { ++i; ++digits; }
    }
    if (digits == 0)
        return 0;

    // An exponent is taken only when at least one digit follows it: "2e" and "2e+x" both give
    // length 1, which leaves the 'e' outside the number.
    if (i < text.length() && (text[i] == 'e' || text[i] == 'E'))
    {
        int j = i + 1;
        if (j < text.length() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (isDigit (j))
        {
            while (isDigit (j))
                ++j;
            i = j;
        }
    }
    // For "-1.5e3dB" the length is 6, which covers "-1.5e3".
    return i - start;
}

double requireNumber (const juce::String& option, const juce::String& value)
{
    // wholeNumber refuses trailing text, so "--tail 5s" is an error rather than 5 seconds.
    if (auto number = wholeNumber (value))
        return *number;
    throw UsageError (option + " expects a number, not \"" + value + "\"");
}
} // namespace

std::optional<double> leadingNumber (const juce::String& text)
{
    int start = 0;
    // Only leading whitespace is skipped; whatever follows the number is ignored, so "  80%" reads
    // as 80.
    while (start < text.length() && juce::CharacterFunctions::isWhitespace (text[start]))
        ++start;

    const int length = numberLength (text, start);
    if (length == 0)
        return std::nullopt;

    // JUCE's reader, not strtod: independent of the C locale's decimal separator.
    const double value = text.substring (start, start + length).getDoubleValue();
    // Text such as "1e999" fits the grammar but reads as infinity, so it is refused.
    if (! std::isfinite (value))
        return std::nullopt;
    return value;
}

std::optional<double> wholeNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    // The number must span the whole trimmed text: " 1e3 " passes, "12x" does not.
    if (trimmed.isEmpty() || numberLength (trimmed, 0) != trimmed.length())
        return std::nullopt;
    return leadingNumber (trimmed);
}

Options parseCommandLine (const juce::StringArray& arguments)
{
    Options options;
    juce::StringArray files;
    bool optionsEnded = false;

    for (int i = 0; i < arguments.size(); ++i)
    {
        juce::String argument = arguments[i];

        // "-" is a file (standard input or output), and after "--" even "-x" names a file.
        if (optionsEnded || ! argument.startsWith ("-") || argument == "-")
        {
            files.add (argument);
            continue;
        }
        if (argument == "--")
        {
            optionsEnded = true;
            continue;
        }

        // Both "--option value" and "--option=value".
        juce::String name = argument;
        std::optional<juce::String> attachedValue;
        // Only long options split at '=': "-q=1" is looked up whole and reported as unknown.
        if (argument.startsWith ("--") && argument.containsChar ('='))
        {
            name = argument.upToFirstOccurrenceOf ("=", false, false);
            // The split is at the first '=', so "--set=mix=40" gives the value "mix=40".
            attachedValue = argument.fromFirstOccurrenceOf ("=", false, false);
        }

        // Without an attached value, the next argument is taken whatever it is, and i advances so
        // the loop skips it: "--preset --quiet" names a preset "--quiet".
        auto value = [&]() -> juce::String {
            if (attachedValue)
                return *attachedValue;
            if (i + 1 >= arguments.size())
                throw UsageError (name + " needs a value");
            return arguments[++i];
        };
        // An empty name would pass for "not given" and do nothing.
        auto nonEmptyName = [&] {
            const auto text = value();
            if (text.isEmpty())
                throw UsageError (name + " needs a name, not an empty one");
            return text;
        };
        // Flags refuse an attached value, so "--force=1" is an error rather than being ignored.
        auto noValue = [&] {
            if (attachedValue)
                throw UsageError (name + " takes no value");
        };

        if (name == "--help" || name == "-h") { noValue(); options.help = true; }
        else if (name == "--version") { noValue(); options.version = true; }
        else if (name == "--list-presets") { noValue(); options.listPresets = true; }
        else if (name == "--list-params") { noValue(); options.listParams = true; }
        else if (name == "--demo") { noValue(); options.demo = true; }
        else if (name == "--double") { noValue(); options.doublePrecision = true; }
        else if (name == "--quiet" || name == "-q") { noValue(); options.quiet = true; }
        else if (name == "--force") { noValue(); options.force = true; }
        else if (name == "--preset") options.preset = nonEmptyName();
        else if (name == "--state") options.stateFile = nonEmptyName();
        else if (name == "--save-state") options.saveStateFile = nonEmptyName();
        else if (name == "--set")
        {
            const auto setting = value();
            // An ID is required before '=', but the value may be empty here: "=5" is refused,
            // "feedback=" passes on.
            if (! setting.containsChar ('=') || setting.startsWithChar ('='))
                throw UsageError ("--set expects ID=VALUE, not \"" + setting + "\"");
            options.settings.add (setting);
        }
        else if (name == "--editor-snapshot") options.editorSnapshot = nonEmptyName();
        else if (name == "--scale")
        {
            // Only the window's three sizes; any other scale would show a size the
            // plug-in never opens at.
            const auto text = value().trim();
            const auto number = wholeNumber (text);
            // The comparison is exact, so "0.666" and "0.6660" pass but "0.67" is refused.
            if (! number || ! (*number == 0.5 || *number == 0.666 || *number == 1.0))
                throw UsageError ("--scale must be 0.5, 0.666 or 1, not \"" + text + "\"");
            options.editorScale = (float) *number;
        }
        else if (name == "--pixel-scale")
        {
            // The display and host scales the editor is drawn for: 100, 150 and 200 %.
            const auto text = value().trim();
            const auto number = wholeNumber (text);
            if (! number || ! (*number == 1.0 || *number == 1.5 || *number == 2.0))
                throw UsageError (("--pixel-scale must be 1, 1.5 or 2, not \"" + text + "\"").toStdString());
            options.editorPixelScale = (float) *number;
        }
        else if (name == "--bpm")
        {
            // Wide enough for any host's tempo; beyond it the delay times make no sense.
            const auto text = value();
            const double bpm = requireNumber (name, text);
            // Written as a negated range test, so every value outside 1 to 1000 is refused; the
            // message quotes the text as typed, trimmed.
            if (! (bpm >= minBpm && bpm <= maxBpm))
                throw UsageError ("--bpm must be from " + juce::String ((int) minBpm) + " to " + juce::String ((int) maxBpm)
                                   + " bpm, not " + text.trim());
            options.bpm = bpm;
        }
        else if (name == "--block")
        {
            const double block = requireNumber (name, value());
            // Any whole value in range passes, so "256.0" and "1e3" give 256 and 1000, while "0.5"
            // or 65537 are refused.
            if (block != std::floor (block) || block < 1 || block > maxBlockSize)
                throw UsageError ("--block must be a whole number from 1 to " + std::to_string (maxBlockSize));
            options.blockSize = static_cast<int> (block);
        }
        else if (name == "--tail")
        {
            const double tail = requireNumber (name, value());
            // The upper bound is maxTailSeconds, one day, which keeps the tail's sample count far
            // from overflow.
            if (tail < 0.0 || tail > maxTailSeconds)
                throw UsageError ("--tail must be from 0 to " + std::to_string ((int) maxTailSeconds) + " seconds");
            options.tailSeconds = tail;
        }
        else if (name == "--bits")
        {
            const auto text = value().trim();
            // "32" means 32-bit integer; only the word "float" selects float samples.
            if (text == "float")
                options.format = SampleFormat { 32, true };
            else if (text == "16" || text == "24" || text == "32")
                options.format = SampleFormat { text.getIntValue(), false };
            else
                throw UsageError ("--bits must be 16, 24, 32 or float, not \"" + text + "\"");
        }
        else
        {
            throw UsageError ("unknown option " + name + " (see --help)");
        }
    }

    // Help and version skip every later check, so "--help" works even when the file arguments are
    // wrong.
    if (options.help || options.version)
        return options;

    // The scales only shape the snapshot, so giving one without --editor-snapshot is an error
    // rather than being silently ignored.
    if (options.editorScale && ! options.paintsEditor())
        throw UsageError ("--scale needs --editor-snapshot");
    if (options.editorPixelScale && ! options.paintsEditor())
        throw UsageError ("--pixel-scale needs --editor-snapshot");

    const int expected = options.demo ? 1 : 2;
    if (files.isEmpty())
    {
        if (options.demo)
            throw UsageError ("--demo needs OUTPUT");
        // Listing or saving state alone needs no files.
        if (! (options.listPresets || options.listParams || options.saveStateFile.isNotEmpty() || options.paintsEditor()))
            throw UsageError ("missing INPUT and OUTPUT (see --help)");
        return options;
    }
    if (files.size() != expected)
    {
        if (options.demo)
            throw UsageError ("--demo takes only OUTPUT, not an INPUT");
        // Without --demo, one file gives "missing OUTPUT" and three give "too many file
        // arguments".
        throw UsageError (files.size() < expected ? "missing OUTPUT"
                                                  : "too many file arguments: expected INPUT OUTPUT");
    }

    if (options.demo)
        options.output = files[0];
    else
    {
        options.input = files[0];
        options.output = files[1];
    }
    // An empty argument ("") is counted as a file but refused here, since an empty name would mean
    // no file at all.
    if (options.input.isEmpty() && ! options.demo)
        throw UsageError ("INPUT is an empty name: give a file, or - for standard input");
    if (options.output.isEmpty())
        throw UsageError ("OUTPUT is an empty name: give a file, or - for standard output");
    return options;
}

juce::String usageText()
{
    return R"(Usage: lumerant-render [options] INPUT OUTPUT
       lumerant-render [options] --demo OUTPUT
       lumerant-render [settings] --editor-snapshot FILE.png [--scale 0.5|0.666|1] [--pixel-scale 1|1.5|2]

Renders an audio file through Lumerant Delay, as a host would play it.
INPUT is WAV (also RF64, W64), AIFF, FLAC, Ogg Vorbis, Opus or MP3, mono or stereo, 8 to
384 kHz; "-" reads a WAV or FLAC stream from standard input. OUTPUT ends in .wav, .flac or
.aiff, is a regular file or a new one, and gets the input's sample rate and channel count;
"-" writes a WAV stream to standard output (also into a pipe or device: > /path).

Settings (applied in this order: --state, --preset, --set):
  --state FILE         host state as the plug-in saves it in a project
  --preset NAME        a factory preset ("Bling Pong" or "Group/Name"), a user preset
                       by name (either without regard to case), or a preset .xml file
  --set ID=VALUE       one parameter, repeatable: a number in its own units, or its
                       value text as --list-params shows it, or a short form of one:
                       delay_time=1/8 feedback=80 pan=-50L pan=50L "cutoff=1330 Hz"
                       mix_amount=40W pan_lfo_speed=5/16 "filter_type=Low Pass"
  --save-state FILE    also write the resulting host state (alone: write it, render nothing)

Rendering:
  --demo               use a built-in rhythmic phrase (48 kHz stereo) instead of INPUT
  --bpm N              host tempo, 1 to 1000 (default: none, which the plug-in reads
                       as 120 bpm)
  --tail SECONDS       time rendered after the input ends (default: until the output has
                       stayed below -100 dBFS for one delay time, at most 60 s)
  --block N            block size (default 512)
  --double             use the double-precision path
  --bits 16|24|32|float  output samples: integers of that size, or 32-bit float
                       (default: float; FLAC: 24)
  --force              replace an OUTPUT, --save-state or snapshot file that is read-only
  -q, --quiet          print nothing but errors

Editor:
  --editor-snapshot FILE.png  paint the plug-in's window with these settings into a PNG
                       (needs no display; alone: paint it, render nothing)
  --scale 0.5|0.666|1  window size of the snapshot (default: the plug-in's default size)
  --pixel-scale 1|1.5|2  physical pixels per pixel, as on a screen or in a host at 100, 150
                       or 200 % (default 1): --scale 1 --pixel-scale 2 gives 2000 x 1800

Information:
  --list-presets       factory and user presets
  --list-params        parameter identifiers, ranges, defaults and current values
                       (after --state, --preset and --set)
  --help, --version

Every file is written whole or not at all: an existing file is kept until its replacement
is complete and on the disk. Only regular files are replaced; a FIFO or a device is refused.

Exit status: 0 done, 2 bad arguments or input (nothing written), 1 a write failed (the
old files are kept), 130 interrupted by SIGINT, SIGTERM or SIGHUP (nothing written).
)";
}
} // namespace Render
