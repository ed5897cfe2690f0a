/*
 * Runs one invocation of the command-line renderer. It parses and cross-checks the options, opens
 * the input, and configures the processor from a state file, a preset and id=value settings, in
 * that order, so later ones override earlier ones. It then prints any listings, stages the editor
 * snapshot and saved state, and renders audio into a staged output. OutputFiles commits every
 * staged file only after the render has succeeded, so a failure or an interruption returns before
 * anything replaces existing files. Messages sends status lines to standard error while audio
 * fills standard output. runTool turns a UsageError into the badInput exit status.
 */
#include "RenderTool.h"

#include "AudioFiles.h"
#include "AudioOutput.h"
#include "CommandLine.h"
#include "DemoSignal.h"
#include "EditorSnapshot.h"
#include "NamedFiles.h"
#include "OutputFiles.h"
#include "ParameterSettings.h"
#include "Presets.h"
#include "ProgressBar.h"
#include "Renderer.h"
#include "UsageError.h"
#include "processor/NativeNames.h"
#include "processor/PluginProcessor.h"
#include "processor/PresetXml.h"
#include "processor/UserFolders.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

namespace Render
{
namespace
{
// Host state of this plug-in is a few kilobytes; the envelope adds nine bytes.
constexpr size_t maxStateBytes = PresetXml::maxDocumentBytes + 64;

[[noreturn]] void fail (const juce::String& message)
{
    throw UsageError (message);
}

juce::File fileFromArgument (const juce::String& path)
{
    return NativeNames::fileFromArgument (path);
}

// One message line, with the bytes of any file name in it as the system holds them.
void printLine (std::ostream& stream, const juce::String& text)
{
    stream << NativeNames::encode (text) << std::endl;
}

// Results the user asked for (listings, help): they must arrive, or the run failed. Says
// why not, in the system's words.
juce::String emit (std::ostream& stream, const juce::String& text)
{
    // errno is cleared first, so a failure reports this write's cause and not an earlier one.
    errno = 0;
    stream << NativeNames::encode (text) << std::flush;
    if (! stream.fail())
        return {};
    const int number = errno;
    // Gives the system's text for errno, or "write failed" when the stream failed without setting
    // errno.
    return number != 0 ? juce::String (std::strerror (number)) : juce::String ("write failed");
}

void applyStateFile (LumerantDelayAudioProcessor& processor, const juce::String& path)
{
    const auto file = fileFromArgument (path);
    const auto data = readSmallFile (file, maxStateBytes, "state file");

    // The plug-in ignores state it cannot use; the user should hear about it instead.
    const auto document = StateEnvelope::read (data.getData(), (int) data.getSize());
    if (document == nullptr || ! PresetXml::hasRootTag (*document))
    {
        // Only used to word the error: a preset given as a state file gets a hint to use --preset.
        const auto asPreset = PresetXml::parse (static_cast<const char*> (data.getData()), data.getSize());
        const bool looksLikePreset = asPreset != nullptr && PresetXml::hasRootTag (*asPreset);
        fail (file.getFullPathName() + " is not Lumerant Delay host state"
              + (looksLikePreset ? " (it is a preset file: use --preset)" : ""));
    }
    // The validated bytes are handed over unchanged.
    processor.setStateInformation (data.getData(), (int) data.getSize());
}

// Returns the preset's note (which of two presets of that name it took), if any.
juce::String applyPreset (LumerantDelayAudioProcessor& processor, const juce::String& nameOrPath)
{
    const PresetCatalogue catalogue { processor.userPresets, UserFolders::getUserPresetFolder() };
    const auto preset = resolvePreset (nameOrPath, catalogue);
    // A false return stops the run with a UsageError rather than rendering with unchanged
    // parameters.
    if (! processor.loadPresetXml (preset.xmlText))
        fail ("the plug-in refused the " + preset.description + "; nothing was applied");
    return preset.note;
}

juce::MemoryBlock stateOf (LumerantDelayAudioProcessor& processor)
{
    // The tree follows the parameters on a timer that never runs here; copyState brings
    // it up to date before the plug-in writes it.
    processor.parameters.copyState();
    juce::MemoryBlock data;
    // Without copyState, the saved state would carry parameter values from before the state file,
    // preset and settings were applied.
    processor.getStateInformation (data);
    return data;
}

juce::String seconds (juce::int64 samples, double sampleRate)
{
    return juce::String (static_cast<double> (samples) / sampleRate, 1) + " s";
}

juce::String describeOutput (const juce::String& name, const RenderResult& result, double sampleRate,
                             int numChannels, SampleFormat format)
{
    juce::String text;
    // Example: "wrote /x/out.wav (2.0 s input + 3.5 s tail, 48000 Hz, stereo, ...)", with the
    // format's own description at the end.
    text << "wrote " << name << " (" << seconds (result.inputSamples, sampleRate) << " input + "
         << seconds (result.tailSamples, sampleRate) << " tail, " << formatNumber (sampleRate) << " Hz, "
         << (numChannels == 1 ? "mono" : "stereo") << ", " << format.describe() << ")";
    return text;
}

// What the input held against what it promised, and where decoding stopped. Frames that
// a compressed file lacks may be missing anywhere in it, not only at the end.
juce::String inputWarning (const SoundFileInput& input, juce::int64 rendered)
{
    const auto rate = input.getSampleRate();
    const auto promised = input.promisedLength();
    const auto stopped = input.decodingError().isNotEmpty() ? "; decoding stopped: " + input.decodingError() : juce::String();
    // Example: a header promising 48000 samples, of which 36000 were rendered, reports 12000
    // samples missing. The cause depends on whether the stream has a hole, whether the file is
    // compressed, or whether it was simply cut off.
    if (promised > rendered)
        return input.name() + ": the header promises " + juce::String (promised) + " samples (" + seconds (promised, rate)
               + ") but the file holds " + juce::String (rendered) + " (" + seconds (rendered, rate) + "): "
               + juce::String (promised - rendered) + " samples (" + seconds (promised - rendered, rate) + ") are missing"
               + (input.hasHole() ? " (the file is damaged: its stream has a hole)"
                  : input.isCompressed() ? " (the file is damaged or cut off)" : " (the file is cut off)") + stopped
               + "; rendered what is there";
    // A decoding error with no shortfall still gets a warning of its own.
    if (stopped.isNotEmpty())
        return input.name() + ": decoding stopped after " + juce::String (rendered) + " samples ("
               + input.decodingError() + "); rendered what is there";
    return {};
}

juce::String nonFiniteWarning (juce::int64 count, const juce::String& where, const juce::String& treatment)
{
    if (count == 0)
        return {};
    // The caller supplies the verb in where, so the wording agrees with the count.
    return juce::String (count) + (count == 1 ? " sample " : " samples ") + where + " not a finite number (NaN or infinity); "
           + treatment;
}

juce::String clippingWarning (const AudioOutput& output, SampleFormat format)
{
    if (output.clippedSamples() == 0)
        return {};
    // Example: a peak of 1.5 prints "1.50, 3.5 dBFS".
    return juce::String (output.clippedSamples()) + (output.clippedSamples() == 1 ? " sample" : " samples") + " clipped in the " + format.describe() + " output (peak "
           + juce::String (output.peak(), 2) + ", " + juce::String (juce::Decibels::gainToDecibels (output.peak()), 1)
           + " dBFS); --bits float keeps them";
}

struct Messages
{
    std::ostream& info; // standard output, or standard error while audio goes to standard output
    std::ostream& err;
    bool quiet;

    void warn (const juce::String& text) const
    {
        if (! quiet && text.isNotEmpty())
            printLine (err, "lumerant-render: warning: " + text);
    }
    void error (const juce::String& text) const
    {
        printLine (err, "lumerant-render: " + text);
    }
    // A status line after the work is done: one that cannot be printed (a full disk on
    // standard output) changes nothing about the files.
    void said (const juce::String& text) const
    {
        if (quiet)
            return;
        if (const auto why = emit (info, text + "\n"); why.isNotEmpty())
        {
            // clear() resets the stream's failure state, so later status lines still try to print;
            // the failure itself goes to standard error as a warning.
            info.clear();
            warn ("cannot print to standard output (" + why + ")");
        }
    }
};

std::vector<NamedFile> namedFiles (const Options& options)
{
    std::vector<NamedFile> files;
    // INPUT is listed with false and every file to be written with true. Demo input and "-" have
    // no file to check.
    if (options.rendersAudio() && ! options.demo && options.input != "-")
        files.push_back ({ "INPUT", fileFromArgument (options.input), false });
    if (options.rendersAudio() && options.output != "-")
        files.push_back ({ "OUTPUT", fileFromArgument (options.output), true });
    if (options.saveStateFile.isNotEmpty())
        files.push_back ({ "--save-state", fileFromArgument (options.saveStateFile), true });
    if (options.paintsEditor())
        files.push_back ({ "--editor-snapshot", fileFromArgument (options.editorSnapshot), true });
    return files;
}

int run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err, const ToolStreams& streams,
         const std::atomic<bool>* cancel)
{
    const auto options = parseCommandLine (arguments);
    // Used before the options' quiet flag and stream choice apply, so these messages always reach
    // standard error.
    const Messages errors { err, err, false };

    auto result = [&] (const juce::String& text) {
        // A closed standard output is reported without attempting the write.
        if (const auto why = streams.outputClosed ? juce::String ("it is closed") : emit (out, text); why.isNotEmpty())
        {
            errors.error ("cannot write to standard output: " + why);
            return false;
        }
        return true;
    };
    // Help and version return before any file check, so they work even with other options that
    // would fail.
    if (options.help || options.version)
    {
        const auto text = options.help ? usageText() : "lumerant-render " + juce::String (LUMERANT_VERSION_STRING) + "\n";
        return result (text) ? ExitStatus::success : ExitStatus::failure;
    }

    // A closed stream was put on /dev/null at start: reading or writing it as "-" would
    // quietly read nothing or write into nothing.
    if (options.rendersAudio() && options.input == "-" && streams.inputClosed)
        fail ("INPUT is - but standard input is closed");
    if (options.rendersAudio() && options.output == "-" && streams.outputClosed)
        fail ("OUTPUT is - but standard output is closed");

    // Everything is checked before anything is written: the names against each other,
    // then the input.
    const bool audioToStdout = options.rendersAudio() && options.output == "-";
    // Both would share standard output with the audio bytes and corrupt the stream.
    if (audioToStdout && (options.listParams || options.listPresets))
        fail ("--list-params and --list-presets print to standard output, which OUTPUT - fills with audio");
    // Runs before the input is opened or the processor is built, so a name clash costs no work.
    checkNamedFiles (namedFiles (options), options.force);

    // These stay unused when no audio is rendered.
    Container container = Container::wav;
    SampleFormat format;
    if (options.rendersAudio())
    {
        container = containerFor (options.output);
        format = options.format.value_or (defaultFormat (container));
        checkFormat (container, format);
    }

    std::unique_ptr<AudioInput> input;
    SoundFileInput* fileInput = nullptr;
    if (options.rendersAudio())
    {
        if (options.demo)
            input = std::make_unique<BufferInput> (makeDemoSignal (demoSampleRate), demoSampleRate);
        else
        {
            auto opened = SoundFileInput::open (options.input, options.quiet);
            // The raw pointer stays valid while input owns the object; it is kept for the
            // file-only warnings after the render.
            fileInput = opened.get();
            input = std::move (opened);
        }
    }

    LumerantDelayAudioProcessor processor;
    const Messages messages { audioToStdout ? err : out, err, options.quiet };
    // A state file, then a preset, then the settings: each later step overrides parameters set by
    // the earlier ones.
    if (options.stateFile.isNotEmpty())
        applyStateFile (processor, options.stateFile);
    if (options.preset.isNotEmpty())
        messages.warn (applyPreset (processor, options.preset));
    for (const auto& setting : options.settings)
        applySetting (processor, setting);

    // Listings before any file is written: when they cannot be printed, nothing is.
    juce::String listing;
    // Listings are built after every setting, so they show the values the render would use, and
    // are printed in one write.
    if (options.listPresets)
        listing << describePresets ({ processor.userPresets, UserFolders::getUserPresetFolder() });
    if (options.listParams)
        listing << describeParameters (processor);
    if (listing.isNotEmpty() && ! result (listing))
        return ExitStatus::failure;

    // Every output is written to a temporary file now and takes its place only at the end.
    OutputFiles files;
    if (options.paintsEditor())
    {
        // The snapshot is painted from the fully configured processor, before any audio is
        // rendered.
        const auto png = editorSnapshotPng (processor, options.editorScale, options.editorPixelScale.value_or (1.0f));
        if (png.isEmpty())
        {
            messages.error ("cannot encode the editor snapshot");
            return ExitStatus::failure;
        }
        files.add (fileFromArgument (options.editorSnapshot), png);
    }
    if (options.saveStateFile.isNotEmpty())
        files.add (fileFromArgument (options.saveStateFile), stateOf (processor));
    // Staging can fail as soon as a file is added, before any audio work.
    if (! files.failure().isEmpty())
    {
        messages.error (files.failure());
        return ExitStatus::failure;
    }

    RenderResult rendered;
    if (options.rendersAudio())
    {
        std::unique_ptr<ByteSink> sink;
        if (audioToStdout)
            sink = std::make_unique<StdoutSink>();
        else
            sink = files.addStream (fileFromArgument (options.output));
        // When staging the stream fails, files.failure() holds the reason.
        if (sink == nullptr)
        {
            messages.error (files.failure());
            return ExitStatus::failure;
        }

        const double sampleRate = input->getSampleRate();
        const int numChannels = input->getNumChannels();
        juce::String reason;
        auto encoder = createOutput (container, format, sampleRate, numChannels, *sink, reason);
        const auto outputName = audioToStdout ? juce::String ("standard output") : fileFromArgument (options.output).getFullPathName();
        if (encoder == nullptr)
        {
            messages.error ("cannot write " + outputName + ": " + reason);
            return ExitStatus::failure;
        }

        RenderSettings settings;
        settings.blockSize = options.blockSize;
        settings.bpm = options.bpm;
        settings.doublePrecision = options.doublePrecision;
        settings.tailSeconds = options.tailSeconds;

        // The bar draws only when standard error is a terminal and the run is not quiet, so logs
        // and pipes get no control characters.
        ProgressBar bar (err, streams.errIsTerminal && ! options.quiet);
        auto write = [&] (const juce::AudioBuffer<float>& block, int numSamples) { return encoder->write (block, numSamples); };
        rendered = Render::render (processor, *input, settings, write, [&] (const RenderProgress& p) { bar.update (p); }, cancel);
        bar.finish();

        // Returns before commitAll, so nothing staged is committed.
        if (rendered.cancelled)
        {
            messages.error ("interrupted; nothing written");
            return ExitStatus::interrupted;
        }
        // finish runs only after a clean render, and its failure is treated like one from the
        // render.
        if (rendered.failure.isEmpty() && ! encoder->finish())
            rendered.failure = "writing the output failed";
        if (rendered.failure.isNotEmpty())
        {
            // The encoder's own reason is preferred, because it is usually more specific than the
            // renderer's.
            const auto why = encoder->failure().isNotEmpty() ? encoder->failure() : rendered.failure;
            messages.error ("cannot write " + outputName + ": " + why
                            + (audioToStdout ? "" : "; nothing written, the old files are kept"));
            return ExitStatus::failure;
        }

        // Only file inputs can be short or hold non-finite samples; demo input has no such
        // warnings.
        if (fileInput != nullptr)
        {
            messages.warn (inputWarning (*fileInput, rendered.inputSamples));
            messages.warn (nonFiniteWarning (fileInput->nonFiniteSamples(), "of " + fileInput->name() + " " + (fileInput->nonFiniteSamples() == 1 ? "is" : "are"),
                                             "read as silence"));
        }
        messages.warn (nonFiniteWarning (encoder->nonFiniteSamples(), juce::String ("of the output ") + (encoder->nonFiniteSamples() == 1 ? "was" : "were"),
                                         "written as silence"));
        messages.warn (clippingWarning (*encoder, format));
    }

    // Committing can itself be interrupted or fail; either way the run ends without the success
    // lines.
    const auto committed = files.commitAll();
    if (committed == OutputFiles::interrupted)
    {
        messages.error ("interrupted; nothing written");
        return ExitStatus::interrupted;
    }
    if (committed == OutputFiles::failed)
    {
        messages.error (files.failure());
        return ExitStatus::failure;
    }

    // Status lines come only after every file has taken its place.
    if (options.paintsEditor())
        messages.said ("wrote " + fileFromArgument (options.editorSnapshot).getFullPathName());
    if (options.rendersAudio() && ! audioToStdout)
        messages.said (describeOutput (fileFromArgument (options.output).getFullPathName(), rendered, input->getSampleRate(),
                                       input->getNumChannels(), format));
    if (options.saveStateFile.isNotEmpty())
        messages.said ("wrote " + fileFromArgument (options.saveStateFile).getFullPathName());
    return ExitStatus::success;
}
} // namespace

int runTool (const juce::StringArray& arguments, std::ostream& out, std::ostream& err, const ToolStreams& streams,
             const std::atomic<bool>* cancel)
{
    try
    {
        return run (arguments, out, err, streams, cancel);
    }
    catch (const UsageError& e)
    {
        err << "lumerant-render: " << e.what() << std::endl;
        return ExitStatus::badInput;
    }
}
} // namespace Render
