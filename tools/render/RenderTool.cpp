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
    throw UsageError (message.toStdString());
}

juce::File fileFromArgument (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

void applyStateFile (LumerantDelayAudioProcessor& processor, const juce::String& path)
{
    const auto file = fileFromArgument (path);
    const auto data = readSmallFile (file, maxStateBytes, "state file");

    // The plug-in ignores state it cannot use; the user should hear about it instead.
    const auto document = StateEnvelope::read (data.getData(), (int) data.getSize());
    if (document == nullptr || ! PresetXml::hasRootTag (*document))
    {
        const auto asPreset = PresetXml::parse (static_cast<const char*> (data.getData()), data.getSize());
        const bool looksLikePreset = asPreset != nullptr && PresetXml::hasRootTag (*asPreset);
        fail (file.getFullPathName() + " is not Lumerant Delay host state"
              + (looksLikePreset ? " (it is a preset file: use --preset)" : ""));
    }
    processor.setStateInformation (data.getData(), (int) data.getSize());
}

void applyPreset (LumerantDelayAudioProcessor& processor, const juce::String& nameOrPath)
{
    const PresetCatalogue catalogue { processor.userPresets, UserFolders::getUserPresetFolder() };
    const auto preset = resolvePreset (nameOrPath, catalogue);
    if (! processor.loadPresetXml (preset.xmlText))
        fail ("the plug-in refused the " + preset.description + "; nothing was applied");
}

juce::MemoryBlock stateOf (LumerantDelayAudioProcessor& processor)
{
    // The tree follows the parameters on a timer that never runs here; copyState brings
    // it up to date before the plug-in writes it.
    processor.parameters.copyState();
    juce::MemoryBlock data;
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
    text << "wrote " << name << " (" << seconds (result.inputSamples, sampleRate) << " input + "
         << seconds (result.tailSamples, sampleRate) << " tail, " << formatNumber (sampleRate) << " Hz, "
         << (numChannels == 1 ? "mono" : "stereo") << ", " << format.describe() << ")";
    return text;
}

// What the input held against what it promised, and where decoding stopped.
juce::String inputWarning (const SoundFileInput& input, juce::int64 rendered)
{
    const auto rate = input.getSampleRate();
    const auto promised = input.promisedLength();
    if (promised > rendered)
        return input.name() + ": the header promises " + juce::String (promised) + " samples ("
               + seconds (promised, rate) + ") but the file holds " + juce::String (rendered) + " ("
               + seconds (rendered, rate) + ")"
               + (input.decodingError().isNotEmpty() ? "; decoding stopped: " + input.decodingError() : juce::String())
               + "; rendered what is there";
    if (input.decodingError().isNotEmpty())
        return input.name() + ": decoding stopped after " + juce::String (rendered) + " samples ("
               + input.decodingError() + "); rendered what is there";
    return {};
}

juce::String clippingWarning (const AudioOutput& output, SampleFormat format)
{
    if (output.clippedSamples() == 0)
        return {};
    return juce::String (output.clippedSamples()) + " samples clipped in the " + format.describe() + " output (peak "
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
            err << "lumerant-render: warning: " << text << std::endl;
    }
    void said (const juce::String& text) const
    {
        if (! quiet)
            info << text << std::endl;
    }
};

std::vector<NamedFile> namedFiles (const Options& options)
{
    std::vector<NamedFile> files;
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

int run (const juce::StringArray& arguments, std::ostream& out, std::ostream& err,
         const std::atomic<bool>* cancel, bool errIsTerminal)
{
    const auto options = parseCommandLine (arguments);

    if (options.help)
    {
        out << usageText() << std::flush;
        return ExitStatus::success;
    }
    if (options.version)
    {
        out << "lumerant-render " << LUMERANT_VERSION_STRING << std::endl;
        return ExitStatus::success;
    }

    // Everything is checked before anything is written: the names against each other,
    // then the input.
    const bool audioToStdout = options.rendersAudio() && options.output == "-";
    if (audioToStdout && (options.listParams || options.listPresets))
        fail ("--list-params and --list-presets print to standard output, which OUTPUT - fills with audio");
    checkNamedFiles (namedFiles (options), options.force);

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
            auto opened = SoundFileInput::open (options.input);
            fileInput = opened.get();
            input = std::move (opened);
        }
    }

    LumerantDelayAudioProcessor processor;
    if (options.stateFile.isNotEmpty())
        applyStateFile (processor, options.stateFile);
    if (options.preset.isNotEmpty())
        applyPreset (processor, options.preset);
    for (const auto& setting : options.settings)
        applySetting (processor, setting);

    if (options.listPresets)
        out << describePresets ({ processor.userPresets, UserFolders::getUserPresetFolder() });
    if (options.listParams)
        out << describeParameters (processor);

    const Messages messages { audioToStdout ? err : out, err, options.quiet };

    // Every output is written to a temporary file now and takes its place only at the end.
    OutputFiles files;
    if (options.paintsEditor())
    {
        const auto png = editorSnapshotPng (processor, options.editorScale, options.editorPixelScale.value_or (1.0f));
        if (png.isEmpty())
        {
            err << "lumerant-render: cannot encode the editor snapshot" << std::endl;
            return ExitStatus::failure;
        }
        files.add (fileFromArgument (options.editorSnapshot), png);
    }
    if (options.saveStateFile.isNotEmpty())
        files.add (fileFromArgument (options.saveStateFile), stateOf (processor));
    if (! files.failure().isEmpty())
    {
        err << "lumerant-render: " << files.failure() << std::endl;
        return ExitStatus::failure;
    }

    RenderResult result;
    if (options.rendersAudio())
    {
        std::unique_ptr<ByteSink> sink;
        if (audioToStdout)
            sink = std::make_unique<StdoutSink>();
        else
            sink = files.addStream (fileFromArgument (options.output));
        if (sink == nullptr)
        {
            err << "lumerant-render: " << files.failure() << std::endl;
            return ExitStatus::failure;
        }

        const double sampleRate = input->getSampleRate();
        const int numChannels = input->getNumChannels();
        juce::String reason;
        auto encoder = createOutput (container, format, sampleRate, numChannels, *sink, reason);
        const auto outputName = audioToStdout ? juce::String ("standard output") : fileFromArgument (options.output).getFullPathName();
        if (encoder == nullptr)
        {
            err << "lumerant-render: cannot write " << outputName << ": " << reason << std::endl;
            return ExitStatus::failure;
        }

        RenderSettings settings;
        settings.blockSize = options.blockSize;
        settings.bpm = options.bpm;
        settings.doublePrecision = options.doublePrecision;
        settings.tailSeconds = options.tailSeconds;

        ProgressBar bar (err, errIsTerminal && ! options.quiet);
        auto write = [&] (const juce::AudioBuffer<float>& block, int numSamples) { return encoder->write (block, numSamples); };
        result = Render::render (processor, *input, settings, write, [&] (const RenderProgress& p) { bar.update (p); }, cancel);
        bar.finish();

        if (result.cancelled)
        {
            err << "lumerant-render: interrupted; nothing written" << std::endl;
            return ExitStatus::interrupted;
        }
        if (result.failure.isEmpty() && ! encoder->finish())
            result.failure = "writing the output failed";
        if (result.failure.isNotEmpty())
        {
            const auto why = encoder->failure().isNotEmpty() ? encoder->failure() : result.failure;
            err << "lumerant-render: cannot write " << outputName << ": " << why
                << (audioToStdout ? "" : "; nothing written, the old files are kept") << std::endl;
            return ExitStatus::failure;
        }

        if (fileInput != nullptr)
            messages.warn (inputWarning (*fileInput, result.inputSamples));
        messages.warn (clippingWarning (*encoder, format));
    }

    const auto committed = files.commitAll();
    if (committed == OutputFiles::interrupted)
    {
        err << "lumerant-render: interrupted; nothing written" << std::endl;
        return ExitStatus::interrupted;
    }
    if (committed == OutputFiles::failed)
    {
        err << "lumerant-render: " << files.failure() << std::endl;
        return ExitStatus::failure;
    }

    if (options.paintsEditor())
        messages.said ("wrote " + fileFromArgument (options.editorSnapshot).getFullPathName());
    if (options.rendersAudio() && ! audioToStdout)
        messages.said (describeOutput (fileFromArgument (options.output).getFullPathName(), result, input->getSampleRate(),
                                       input->getNumChannels(), format));
    if (options.saveStateFile.isNotEmpty())
        messages.said ("wrote " + fileFromArgument (options.saveStateFile).getFullPathName());
    return ExitStatus::success;
}
} // namespace

int runTool (const juce::StringArray& arguments, std::ostream& out, std::ostream& err,
             const std::atomic<bool>* cancel, bool errIsTerminal)
{
    int status = ExitStatus::success;
    try
    {
        status = run (arguments, out, err, cancel, errIsTerminal);
    }
    catch (const UsageError& e)
    {
        err << "lumerant-render: " << e.what() << std::endl;
        status = ExitStatus::badInput;
    }

    // Output that never arrived (a full disk, a closed pipe) is a failure like any other.
    errno = 0;
    out.flush();
    if (out.fail())
    {
        const int number = errno;
        err << "lumerant-render: cannot write to standard output: " << (number != 0 ? std::strerror (number) : "write failed")
            << std::endl;
        return status == ExitStatus::success ? ExitStatus::failure : status;
    }
    return status;
}
} // namespace Render
