#include "RenderTool.h"

#include "AudioFiles.h"
#include "CommandLine.h"
#include "DemoSignal.h"
#include "EditorSnapshot.h"
#include "ParameterSettings.h"
#include "Presets.h"
#include "ProgressBar.h"
#include "Renderer.h"
#include "UsageError.h"
#include "processor/PluginProcessor.h"
#include "processor/UserFolders.h"

#include <memory>

namespace Render
{
namespace
{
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
    if (! file.existsAsFile())
        fail ("state file not found: " + file.getFullPathName());

    // Host state of this plug-in is a few kilobytes.
    if (file.getSize() > 16 * 1024 * 1024)
        fail (file.getFullPathName() + " is not Lumerant Delay host state (too large)");

    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        fail ("cannot read state file: " + file.getFullPathName());

    // setStateInformation ignores what it cannot use; the user should hear about it.
    auto xml = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("lumerantDelay"))
    {
        const bool looksLikePreset = isPresetDocument (data.toString());
        fail (file.getFullPathName() + " is not Lumerant Delay host state"
              + (looksLikePreset ? " (it is a preset file: use --preset)" : ""));
    }
    processor.setStateInformation (data.getData(), (int) data.getSize());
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

juce::String describeOutput (const juce::File& file, const RenderResult& result, double sampleRate,
                             int numChannels, int bits)
{
    juce::String text;
    text << "wrote " << file.getFullPathName() << " ("
         << juce::String (static_cast<double> (result.inputSamples) / sampleRate, 1) << " s input + "
         << juce::String (static_cast<double> (result.tailSamples) / sampleRate, 1) << " s tail, "
         << formatNumber (sampleRate) << " Hz, " << (numChannels == 1 ? "mono" : "stereo") << ", "
         << (bits == 32 ? "32-bit float" : juce::String (bits) + "-bit") << ")";
    return text;
}

int render (const Options& options, LumerantDelayAudioProcessor& processor, std::ostream& out, std::ostream& err,
            const std::atomic<bool>* cancel, bool errIsTerminal)
{
    const auto outputFile = fileFromArgument (options.output);
    if (! outputFile.getFileExtension().equalsIgnoreCase (".wav"))
        fail ("OUTPUT must be a .wav file: " + outputFile.getFullPathName());

    juce::File inputFile;
    if (! options.demo)
    {
        inputFile = fileFromArgument (options.input);
        if (isSameFile (inputFile, outputFile))
            fail ("OUTPUT is the same file as INPUT: " + outputFile.getFullPathName());
    }

    std::optional<juce::File> stateTarget;
    if (options.saveStateFile.isNotEmpty())
    {
        stateTarget = fileFromArgument (options.saveStateFile);
        if (isSameFile (*stateTarget, outputFile) || (! options.demo && isSameFile (*stateTarget, inputFile)))
            fail ("--save-state names the same file as INPUT or OUTPUT: " + stateTarget->getFullPathName());
    }

    InputFile opened;
    std::unique_ptr<AudioInput> input;
    if (options.demo)
        input = std::make_unique<BufferInput> (makeDemoSignal (demoSampleRate), demoSampleRate);
    else
    {
        opened = openInputFile (inputFile);
        input = std::make_unique<ReaderInput> (*opened.reader);
    }

    const double sampleRate = input->getSampleRate();
    const int numChannels = input->getNumChannels();

    ReplacingFile target (outputFile);
    auto writer = createWavWriter (target, sampleRate, numChannels, options.bits);
    if (writer == nullptr)
        fail ("cannot write a WAV file at " + juce::String (sampleRate) + " Hz with " + juce::String (options.bits)
              + " bits: " + outputFile.getFullPathName());

    // Known before rendering, so that a bad state target fails before any work is done.
    std::unique_ptr<ReplacingFile> stateFile;
    if (stateTarget)
        stateFile = std::make_unique<ReplacingFile> (*stateTarget);
    const auto state = stateOf (processor);

    RenderSettings settings;
    settings.blockSize = options.blockSize;
    settings.bpm = options.bpm;
    settings.doublePrecision = options.doublePrecision;
    settings.tailSeconds = options.tailSeconds;

    ProgressBar bar (err, errIsTerminal);
    auto sink = [&] (const juce::AudioBuffer<float>& block, int numSamples) {
        return writer->writeFromAudioSampleBuffer (block, 0, numSamples);
    };
    const auto result = Render::render (processor, *input, settings, sink,
                                        [&] (const RenderProgress& p) { bar.update (p); }, cancel);
    bar.finish();

    if (result.cancelled)
    {
        err << "lumerant-render: interrupted; nothing written" << std::endl;
        return ExitStatus::interrupted;
    }
    if (result.failure.isNotEmpty())
    {
        err << "lumerant-render: " << result.failure << "; nothing written" << std::endl;
        return ExitStatus::failure;
    }

    writer.reset(); // completes the WAV header
    if (! target.commit())
    {
        err << "lumerant-render: cannot move the finished file into place: " << outputFile.getFullPathName() << std::endl;
        return ExitStatus::failure;
    }

    if (stateFile != nullptr)
    {
        if (! stateFile->temporaryFile().replaceWithData (state.getData(), state.getSize()) || ! stateFile->commit())
        {
            err << "lumerant-render: cannot write the state file " << stateTarget->getFullPathName() << std::endl;
            return ExitStatus::failure;
        }
    }

    if (! options.quiet)
        out << describeOutput (outputFile, result, sampleRate, numChannels, options.bits) << std::endl;
    return ExitStatus::success;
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

    LumerantDelayAudioProcessor processor;

    if (options.stateFile.isNotEmpty())
        applyStateFile (processor, options.stateFile);

    if (options.preset.isNotEmpty())
    {
        PresetCatalogue catalogue { processor.userPresets, UserFolders::getUserPresetFolder() };
        processor.loadPresetXml (resolvePreset (options.preset, catalogue).xmlText);
    }

    for (const auto& setting : options.settings)
        applySetting (processor, setting);

    if (options.listPresets)
        out << describePresets ({ processor.userPresets, UserFolders::getUserPresetFolder() });
    if (options.listParams)
        out << describeParameters (processor);

    if (options.paintsEditor())
    {
        const auto target = fileFromArgument (options.editorSnapshot);
        if (! writeEditorSnapshot (processor, options.editorScale, target))
        {
            err << "lumerant-render: cannot write the editor snapshot " << target.getFullPathName() << std::endl;
            return ExitStatus::failure;
        }
        if (! options.quiet)
            out << "wrote " << target.getFullPathName() << std::endl;
    }

    if (options.rendersAudio())
        return render (options, processor, out, err, cancel, errIsTerminal);

    if (options.saveStateFile.isNotEmpty())
    {
        const auto target = fileFromArgument (options.saveStateFile);
        const auto state = stateOf (processor);
        ReplacingFile file (target);
        if (! file.temporaryFile().replaceWithData (state.getData(), state.getSize()) || ! file.commit())
        {
            err << "lumerant-render: cannot write the state file " << target.getFullPathName() << std::endl;
            return ExitStatus::failure;
        }
        if (! options.quiet)
            out << "wrote " << target.getFullPathName() << std::endl;
    }
    return ExitStatus::success;
}
} // namespace

int runTool (const juce::StringArray& arguments, std::ostream& out, std::ostream& err,
             const std::atomic<bool>* cancel, bool errIsTerminal)
{
    try
    {
        return run (arguments, out, err, cancel, errIsTerminal);
    }
    catch (const UsageError& e)
    {
        err << "lumerant-render: " << e.what() << std::endl;
        return ExitStatus::badInput;
    }
}
} // namespace Render
