// Side-by-side speed of lumerantDelay and the delays Debian ships as LV2 plug-ins, all
// loaded through JUCE's LV2 hosting and run over the same 60 s of stereo noise at 48 kHz
// in 512-sample blocks.
//
//   lumerant_peer_benchmark [--repetitions N] [--only TEXT] [--bundle path/to/lumerantDelay.lv2]
//
// Each plug-in is timed N times (default 5), the runs of all plug-ins interleaved so that
// load from other processes on the machine falls on all of them alike; the fastest run
// counts. Times are the processing thread's CPU time (a busy machine inflates wall-clock
// times by whatever else runs; both are printed). The ratio ours/peer is our time over
// the peer's: below 1 we are faster. --only keeps the plug-ins whose label contains TEXT
// (for profiling one of them).
#include "HostedPlugin.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

using lumerant::host::HostedPlugin;
using lumerant::host::PluginFormat;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double seconds = 60.0;
constexpr double hostBpm = 120.0;

struct Setting
{
    const char* name;
    float normalised;
};

struct Contender
{
    Contender (juce::String labelToUse, juce::String uriToLoad, std::vector<Setting> settingsToApply = {})
        : label (std::move (labelToUse)), uri (std::move (uriToLoad)), settings (std::move (settingsToApply))
    {
    }

    juce::String label;
    juce::String uri; // empty: our bundle
    std::vector<Setting> settings;

    bool ours() const { return uri.isEmpty(); }

    std::unique_ptr<HostedPlugin> plugin;
    juce::String failure;
    double bestSeconds = std::numeric_limits<double>::infinity(); // CPU time
    double bestWallSeconds = std::numeric_limits<double>::infinity();
    double outputRms = 0.0;
    bool finite = true;
};

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

// The heaviest path through our engine: the filter inside the feedback loop with its
// cutoff swept by a sine LFO at full depth, and the pan LFO moving the echoes.
std::vector<Setting> heaviestSettings()
{
    return {
        { "Filter Type", 1.0f / 3.0f },      // "Low Pass" (index 1 of 4)
        { "Filter Position", 0.0f },         // "Pre"
        { "Filter LFO Shape", 0.0f },        // "Sine"
        { "Filter LFO Amount", 1.0f },       // 100
        { "Pan LFO Amount", 1.0f },          // 100: on
    };
}

juce::AudioBuffer<float> makeNoise (int numSamples)
{
    juce::AudioBuffer<float> noise (2, numSamples);
    juce::Random random (0x5eed);

    for (int channel = 0; channel < 2; ++channel)
    {
        auto* samples = noise.getWritePointer (channel);

        for (int i = 0; i < numSamples; ++i)
            samples[i] = (random.nextFloat() * 2.0f - 1.0f) * 0.5f;
    }

    return noise;
}

void load (Contender& contender, const juce::File& ourBundle)
{
    juce::String error;
    contender.plugin = contender.ours() ? HostedPlugin::loadBundle (PluginFormat::lv2, ourBundle, sampleRate, blockSize, error)
                                      : HostedPlugin::loadLv2Uri (contender.uri, sampleRate, blockSize, error);

    if (contender.plugin == nullptr)
    {
        contender.failure = error;
        return;
    }

    contender.plugin->playHead().setBpm (hostBpm);

    for (const auto& setting : contender.settings)
    {
        if (! contender.plugin->setParameterNormalised (setting.name, setting.normalised))
        {
            contender.failure = juce::String ("no parameter ") + setting.name;
            contender.plugin.reset();
            return;
        }
    }
}

void run (Contender& contender, const juce::AudioBuffer<float>& noise, juce::AudioBuffer<float>& work)
{
    work.makeCopyOf (noise, true);

    const auto cpuStart = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    contender.plugin->process (work);
    const auto stop = std::chrono::steady_clock::now();
    const auto cpuStop = threadCpuSeconds();

    contender.bestSeconds = std::min (contender.bestSeconds, cpuStop - cpuStart);
    contender.bestWallSeconds = std::min (contender.bestWallSeconds, std::chrono::duration<double> (stop - start).count());

    double sum = 0.0;

    for (int channel = 0; channel < work.getNumChannels(); ++channel)
    {
        const auto* samples = work.getReadPointer (channel);

        for (int i = 0; i < work.getNumSamples(); ++i)
        {
            contender.finite = contender.finite && std::isfinite (samples[i]);
            sum += (double) samples[i] * samples[i];
        }
    }

    contender.outputRms = std::sqrt (sum / ((double) work.getNumChannels() * work.getNumSamples()));
}

const Contender* find (const std::vector<Contender>& contenders, const juce::String& label)
{
    for (const auto& contender : contenders)
        if (contender.label == label && contender.plugin != nullptr)
            return &contender;

    return nullptr;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    int repetitions = 5;
    juce::String only;
    juce::File ourBundle (LUMERANT_LV2_BUNDLE);

    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);

        if (argument == "--repetitions" && i + 1 < argc)
            repetitions = std::max (1, juce::String (argv[++i]).getIntValue());
        else if (argument == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (argument == "--bundle" && i + 1 < argc)
            ourBundle = juce::File::getCurrentWorkingDirectory().getChildFile (argv[++i]);
        else
        {
            std::fprintf (stderr, "usage: %s [--repetitions N] [--only TEXT] [--bundle path/to/lumerantDelay.lv2]\n", argv[0]);
            return 2;
        }
    }

    const juce::String oursDefaults = "lumerantDelay, defaults";
    const juce::String oursHeaviest = "lumerantDelay, heaviest";
    const juce::String calf = "Calf Vintage Delay";

    std::vector<Contender> contenders;
    contenders.emplace_back (oursDefaults, "");
    contenders.emplace_back (oursHeaviest, "", heaviestSettings());
    contenders.emplace_back (calf, "http://calf.sourceforge.net/plugins/VintageDelay");
    contenders.emplace_back ("LSP Artistic Delay Stereo", "http://lsp-plug.in/plugins/lv2/art_delay_stereo");
    contenders.emplace_back ("mda DubDelay", "http://drobilla.net/plugins/mda/DubDelay");

    if (only.isNotEmpty())
        contenders.erase (std::remove_if (contenders.begin(), contenders.end(),
                                          [&] (const Contender& c) { return ! c.label.containsIgnoreCase (only); }),
                          contenders.end());

    for (auto& contender : contenders)
        load (contender, ourBundle);

    const int numSamples = (int) (seconds * sampleRate);
    const auto noise = makeNoise (numSamples);
    juce::AudioBuffer<float> work (2, numSamples);

    for (int repetition = 0; repetition < repetitions; ++repetition)
        for (auto& contender : contenders)
            if (contender.plugin != nullptr)
                run (contender, noise, work);

    std::printf ("%.0f s of stereo noise at %.0f Hz in %d-sample blocks, %.0f bpm, best of %d runs\n\n",
                 seconds, sampleRate, blockSize, hostBpm, repetitions);
    std::printf ("%-28s %10s %12s %10s %12s\n", "plug-in", "cpu s", "real-time x", "wall s", "output RMS");

    for (const auto& contender : contenders)
    {
        if (contender.plugin == nullptr)
            std::printf ("%-28s not measured: %s\n", contender.label.toRawUTF8(), contender.failure.toRawUTF8());
        else
            std::printf ("%-28s %10.4f %12.1f %10.4f %12.4f%s\n", contender.label.toRawUTF8(), contender.bestSeconds,
                         seconds / contender.bestSeconds, contender.bestWallSeconds, contender.outputRms,
                         contender.finite ? "" : "  (non-finite output)");
    }

    const auto* defaults = find (contenders, oursDefaults);
    const auto* heaviest = find (contenders, oursHeaviest);

    std::printf ("\n%-28s %16s %16s\n", "ratio ours/peer", "ours defaults", "ours heaviest");

    bool fasterThanEveryPeer = defaults != nullptr;

    for (const auto& peer : contenders)
    {
        if (peer.ours() || peer.plugin == nullptr)
            continue;

        const auto ratio = [&] (const Contender* ours) { return ours != nullptr ? ours->bestSeconds / peer.bestSeconds : NAN; };
        std::printf ("%-28s %16.3f %16.3f\n", peer.label.toRawUTF8(), ratio (defaults), ratio (heaviest));
        fasterThanEveryPeer = fasterThanEveryPeer && ratio (defaults) < 1.0;
    }

    const auto* calfPeer = find (contenders, calf);
    const bool heaviestWithinCalf = heaviest != nullptr && calfPeer != nullptr
                                    && heaviest->bestSeconds <= calfPeer->bestSeconds;

    std::printf ("\ndefaults faster than every measured peer at its defaults: %s\n", fasterThanEveryPeer ? "yes" : "no");
    std::printf ("heaviest at least as fast as Calf Vintage Delay at its defaults: %s\n",
                 calfPeer == nullptr ? "not measured" : (heaviestWithinCalf ? "yes" : "no"));
    return 0;
}
