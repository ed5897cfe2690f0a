#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace lumerant::host
{

enum class PluginFormat
{
    vst3,
    lv2
};

/** What a playing host reports: a fixed tempo in 4/4 and a sample position that moves on
    with every processed block. */
class SteadyPlayHead final : public juce::AudioPlayHead
{
public:
    SteadyPlayHead (double bpmToReport, double sampleRateToUse);

    void setBpm (double newBpm) { bpm = newBpm; }
    void setSampleRate (double newSampleRate) { sampleRate = newSampleRate; }
    void advance (int numSamples) { timeInSamples += numSamples; }

    juce::Optional<PositionInfo> getPosition() const override;

private:
    double bpm;
    double sampleRate;
    juce::int64 timeInSamples = 0;
};

/** One plug-in instance loaded through JUCE's hosting classes, the way a DAW loads it:
    from a VST3 bundle, from an LV2 bundle folder that is not in the default search
    paths, or from an LV2 URI found in the default paths. It keeps its format object
    alive (JUCE's LV2 instances depend on the format's plug-in world). */
class HostedPlugin
{
public:
    ~HostedPlugin();

    /** The plug-ins that a bundle holds. For VST3 those of the .vst3 folder; for LV2 the
        URIs that loading the .lv2 folder adds to what the default LV2 paths hold (JUCE's
        LV2 host searches only ~/.lv2, /usr/lib/lv2 and /usr/local/lib/lv2). */
    static std::vector<juce::PluginDescription> findTypes (PluginFormat format, const juce::File& bundle);

    /** Loads a plug-in of a bundle: the one whose identifier (LV2 URI) is given, else the
        bundle's only one, else the one named like the bundle (an LV2 bundle may hold more
        plug-ins than its main one). Null with a reason in `error` when there is no such
        plug-in or the instance cannot be created. */
    static std::unique_ptr<HostedPlugin> loadBundle (PluginFormat format, const juce::File& bundle,
                                                     double sampleRate, int blockSize, juce::String& error,
                                                     const juce::String& identifier = {});

    /** Loads an LV2 plug-in by URI from the default LV2 paths. */
    static std::unique_ptr<HostedPlugin> loadLv2Uri (const juce::String& uri, double sampleRate,
                                                     int blockSize, juce::String& error);

    juce::AudioPluginInstance& instance() { return *plugin; }
    const juce::PluginDescription& description() const { return pluginDescription; }
    SteadyPlayHead& playHead() { return steadyPlayHead; }

    /** The parameters that the plug-in itself declares: the host's list without the
        bypass parameter that JUCE's VST3 and LV2 hosting add. */
    juce::Array<juce::AudioProcessorParameter*> pluginParameters() const;

    /** The parameter with this display name, or null. */
    juce::AudioProcessorParameter* findParameter (const juce::String& name) const;

    /** Sets a discrete parameter to the step whose text (as the host sees it) matches;
        false when no step does. */
    bool setParameterText (const juce::String& name, const juce::String& text);

    /** Sets a parameter to a normalised value; false when there is no such parameter. */
    bool setParameterNormalised (const juce::String& name, float normalisedValue);

    /** Stereo in and out at this rate and maximum block size, then prepareToPlay. */
    void prepare (double sampleRate, int blockSize);

    /** Runs the buffer through the plug-in in place, in blocks of the prepared size,
        moving the play head on. Allocates nothing once prepared. */
    void process (juce::AudioBuffer<float>& buffer);

    int getBlockSize() const { return blockSize; }

private:
    HostedPlugin (std::unique_ptr<juce::AudioPluginFormat>, const juce::PluginDescription&);

    static std::unique_ptr<HostedPlugin> create (std::unique_ptr<juce::AudioPluginFormat>,
                                                 const juce::PluginDescription&,
                                                 double sampleRate, int blockSize, juce::String& error);

    // Declared before the instance so that the instance is destroyed first.
    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::PluginDescription pluginDescription;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    SteadyPlayHead steadyPlayHead { 120.0, 44100.0 };
    juce::MidiBuffer midi;
    int blockSize = 512;
};

} // namespace lumerant::host
