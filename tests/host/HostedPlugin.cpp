/*
 * Loads one plug-in through JUCE's hosting classes and drives it as a playing host would.
 * loadBundle makes a format object, lists the bundle's plug-ins (for LV2 by comparing the URI
 * lists from before and after the bundle's parent folder is searched), picks one, then create
 * instantiates and prepares it. loadLv2Uri skips the bundle steps and takes a URI from the default
 * folders. Each HostedPlugin owns its format, its instance, a SteadyPlayHead and a MidiBuffer.
 * create calls prepare before returning the object, so process can run on any object it hands out,
 * cutting the buffer into prepared-size blocks and moving the play head on after each one.
 */
#include "HostedPlugin.h"

#include <algorithm>

namespace lumerant::host
{

SteadyPlayHead::SteadyPlayHead (double bpmToReport, double sampleRateToUse)
    : bpm (bpmToReport), sampleRate (sampleRateToUse)
{
}

juce::Optional<juce::AudioPlayHead::PositionInfo> SteadyPlayHead::getPosition() const
{
    // Worked example: 88200 samples at 44100 Hz is 2 s, which at 120 bpm is 4 quarter notes.
    const double seconds = (double) timeInSamples / sampleRate;
    const double quarterNotes = seconds * bpm / 60.0;

    PositionInfo info;
    info.setBpm (bpm);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
    info.setTimeInSamples (timeInSamples);
    info.setTimeInSeconds (seconds);
    info.setPpqPosition (quarterNotes);
    // Bars are always four quarters, matching the fixed 4/4: at 9.5 quarter notes, floor (2.375)
    // gives bar count 2 and a last bar start of 8.
    info.setPpqPositionOfLastBarStart (std::floor (quarterNotes / 4.0) * 4.0);
    info.setBarCount ((juce::int64) std::floor (quarterNotes / 4.0));
    info.setIsPlaying (true);
    return info;
}

namespace
{
    // Any kind other than vst3 gets the LV2 format.
    std::unique_ptr<juce::AudioPluginFormat> makeFormat (PluginFormat format)
    {
        if (format == PluginFormat::vst3)
            return std::make_unique<juce::VST3PluginFormat>();

        return std::make_unique<juce::LV2PluginFormat>();
    }

    juce::StringArray lv2UrisAddedBy (juce::AudioPluginFormat& lv2, const juce::File& bundle)
    {
        // The format loaded the default folders when it was made; an empty path lists those
        // plug-ins without loading them again. lilv loads every bundle inside the folders of
        // its path, so the bundle's parent is searched; what that adds is the bundle's.
        const auto before = lv2.searchPathsForPlugins ({}, true, false);
        const auto after = lv2.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()),
                                                      true, false);
        juce::StringArray added;

        // A URI already present in the default folders is in `before`, so it is not counted as the
        // bundle's.
        for (const auto& uri : after)
            if (! before.contains (uri))
                added.addIfNotAlreadyThere (uri);

        return added;
    }

    std::vector<juce::PluginDescription> typesIn (juce::AudioPluginFormat& format, PluginFormat kind,
                                                  const juce::File& bundle)
    {
        juce::OwnedArray<juce::PluginDescription> found;

        // VST3 lists by the bundle path; LV2 lists each added URI, which serves as that plug-in's
        // identifier.
        if (kind == PluginFormat::vst3)
            format.findAllTypesForFile (found, bundle.getFullPathName());
        else
            for (const auto& uri : lv2UrisAddedBy (format, bundle))
                format.findAllTypesForFile (found, uri);

        std::vector<juce::PluginDescription> result;

        // The descriptions are copied out because the OwnedArray deletes its own when this
        // returns.
        for (auto* description : found)
            result.push_back (*description);

        return result;
    }

    const juce::PluginDescription* chooseType (const std::vector<juce::PluginDescription>& types,
                                               const juce::String& identifier, const juce::File& bundle)
    {
        // The pointer returned points into `types`, so it is valid only while that vector lives.
        const auto found = [&] (auto matches) -> const juce::PluginDescription* {
            const auto it = std::find_if (types.begin(), types.end(), matches);
            return it != types.end() ? &*it : nullptr;
        };

        // A given identifier that matches nothing returns null; it does not fall back to the other
        // rules.
        if (identifier.isNotEmpty())
            return found ([&] (const auto& type) { return type.fileOrIdentifier == identifier; });

        if (types.size() == 1)
            return &types.front();

        // A bundle folder named lumerantDelay.lv2 matches the plug-in named lumerantDelay, but not
        // the one named "lumerantDelay (controls)".
        return found ([&] (const auto& type) { return type.name == bundle.getFileNameWithoutExtension(); });
    }
} // namespace

HostedPlugin::HostedPlugin (std::unique_ptr<juce::AudioPluginFormat> formatToKeep,
                            const juce::PluginDescription& descriptionToUse)
    : format (std::move (formatToKeep)), pluginDescription (descriptionToUse)
{
}

HostedPlugin::~HostedPlugin()
{
    // plugin is null here only when create failed to instantiate. steadyPlayHead is declared after
    // plugin and so is destroyed before it; clearing the play head here stops the instance from
    // keeping a pointer to it.
    if (plugin != nullptr)
    {
        plugin->releaseResources();
        plugin->setPlayHead (nullptr);
    }
}

std::vector<juce::PluginDescription> HostedPlugin::findTypes (PluginFormat kind, const juce::File& bundle)
{
    auto format = makeFormat (kind);
    return typesIn (*format, kind, bundle);
}

std::unique_ptr<HostedPlugin> HostedPlugin::loadBundle (PluginFormat kind, const juce::File& bundle,
                                                        double sampleRate, int blockSize, juce::String& error,
                                                        const juce::String& identifier)
{
    // Checked first so that a missing bundle gives this message rather than an empty search.
    if (! bundle.isDirectory())
    {
        error = "no bundle at " + bundle.getFullPathName();
        return nullptr;
    }

    auto format = makeFormat (kind);
    const auto types = typesIn (*format, kind, bundle);
    const auto* chosen = chooseType (types, identifier, bundle);

    if (chosen == nullptr)
    {
        error = juce::String ((int) types.size()) + " plug-ins found in " + bundle.getFullPathName();

        for (const auto& type : types)
            error << "\n  " << type.name << " (" << type.fileOrIdentifier << ")";

        if (identifier.isNotEmpty())
            error << "\nnone of them is " << identifier;

        // lilv keeps the first plug-in loaded under a URI.
        if (kind == PluginFormat::lv2 && types.empty())
            error << " (is a plug-in with its URI installed in " << format->getDefaultLocationsToSearch().toString() << "?)";
        return nullptr;
    }

    // `chosen` points into `types`, which is still alive here; the constructor copies the
    // description before `types` goes away.
    return create (std::move (format), *chosen, sampleRate, blockSize, error);
}

std::unique_ptr<HostedPlugin> HostedPlugin::loadLv2Uri (const juce::String& uri, double sampleRate,
                                                        int blockSize, juce::String& error)
{
    auto format = makeFormat (PluginFormat::lv2);
    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, uri);

    // Exactly one match is required; with none or several the load fails.
    if (found.size() != 1)
    {
        error = "no LV2 plug-in " + uri + " in the default LV2 folders";
        return nullptr;
    }

    return create (std::move (format), *found.getFirst(), sampleRate, blockSize, error);
}

std::unique_ptr<HostedPlugin> HostedPlugin::create (std::unique_ptr<juce::AudioPluginFormat> format,
                                                    const juce::PluginDescription& description,
                                                    double sampleRate, int blockSize, juce::String& error)
{
    // Built with new because the constructor is private to this class.
    std::unique_ptr<HostedPlugin> hosted (new HostedPlugin (std::move (format), description));
    // The format is stored in the object first, so it stays alive for as long as the instance it
    // creates.
    hosted->plugin = hosted->format->createInstanceFromDescription (description, sampleRate, blockSize, error);

    if (hosted->plugin == nullptr)
    {
        // An error text that JUCE has already written is kept; this generic text is used only when
        // it left none.
        if (error.isEmpty())
            error = "could not instantiate " + description.name;

        return nullptr;
    }

    hosted->prepare (sampleRate, blockSize);
    return hosted;
}

juce::Array<juce::AudioProcessorParameter*> HostedPlugin::pluginParameters() const
{
    auto parameters = plugin->getParameters();
    parameters.removeFirstMatchingValue (plugin->getBypassParameter());
    return parameters;
}

juce::AudioProcessorParameter* HostedPlugin::findParameter (const juce::String& name) const
{
    // Searches the whole list, including the bypass parameter, and returns the first full-name
    // match.
    for (auto* parameter : plugin->getParameters())
        if (parameter->getName (1024) == name)
            return parameter;

    return nullptr;
}

bool HostedPlugin::setParameterText (const juce::String& name, const juce::String& text)
{
    auto* parameter = findParameter (name);

    if (parameter == nullptr)
        return false;

    const int steps = parameter->getNumSteps();

    // Continuous parameters report a very large step count and are rejected by the upper bound;
    // fewer than 2 steps would divide by zero below.
    if (steps < 2 || steps > 1000)
        return false;

    for (int step = 0; step < steps; ++step)
    {
        // With 3 steps, step 1 maps to 0.5 and step 2 to 1.0.
        const float value = (float) step / (float) (steps - 1);

        if (parameter->getText (value, 1024) == text)
        {
            parameter->setValueNotifyingHost (value);
            return true;
        }
    }

    return false;
}

bool HostedPlugin::setParameterNormalised (const juce::String& name, float normalisedValue)
{
    auto* parameter = findParameter (name);

    if (parameter == nullptr)
        return false;

    parameter->setValueNotifyingHost (normalisedValue);
    return true;
}

void HostedPlugin::prepare (double sampleRate, int newBlockSize)
{
    blockSize = newBlockSize;
    // Resources are released before the bus layout is changed, and this also lets prepare run
    // again on an instance that is already prepared.
    plugin->releaseResources();

    // Stereo in and out where the plug-in has buses for them; effects without an input
    // bus or with mono buses keep their own layout.
    auto layout = plugin->getBusesLayout();

    for (auto& set : layout.inputBuses)
        set = juce::AudioChannelSet::stereo();

    for (auto& set : layout.outputBuses)
        set = juce::AudioChannelSet::stereo();

    // An unsupported stereo layout leaves the plug-in's own layout in place.
    if (plugin->checkBusesLayoutSupported (layout))
        plugin->setBusesLayout (layout);

    // The play head's position is not reset, so a second prepare continues from the current sample
    // time.
    steadyPlayHead.setSampleRate (sampleRate);
    plugin->setPlayHead (&steadyPlayHead);
    plugin->setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);
    // Reserving space here keeps process from allocating when it runs.
    midi.ensureSize (256);
}

void HostedPlugin::process (juce::AudioBuffer<float>& buffer)
{
    const int total = buffer.getNumSamples();

    // Worked example: 1300 samples with a block size of 512 run as blocks of 512, 512 and 276.
    for (int start = 0; start < total; start += blockSize)
    {
        const int length = std::min (blockSize, total - start);
        // The block points into the caller's channels at offset `start`, so the plug-in writes in
        // place with no copy.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        // Cleared each time so that MIDI the plug-in wrote in one block is not fed back to it in
        // the next.
        midi.clear();
        plugin->processBlock (block, midi);
        // The play head moves on after each block, so the next block reports the position that
        // follows this one.
        steadyPlayHead.advance (length);
    }
}

} // namespace lumerant::host
