// Side-by-side speed and memory of lumerantDelay and the delays Debian ships as LV2
// plug-ins, all loaded through JUCE's LV2 hosting and run over the same 60 s of stereo
// noise at 48 kHz in 512-sample blocks.
//
//   lumerant_peer_benchmark [--repetitions N] [--only TEXT] [--bundle path/to/lumerantDelay.lv2]
//
// Each plug-in is timed N times (default 5), the runs of all plug-ins interleaved so that
// load from other processes on the machine falls on all of them alike; the fastest run
// counts. Times are the processing thread's CPU time (a busy machine inflates wall-clock
// times by whatever else runs; both are printed). A speed ratio is the peer's time over
// ours: above 1 we are faster. --only keeps the plug-ins whose label contains TEXT (for
// profiling one of them).
//
// Memory per instance is the growth of resident memory over ten instances, each prepared
// and run for one block, after a first instance has loaded the library. Each plug-in is
// measured in a fresh copy of this program (--memory-of LABEL), so that memory freed by
// one plug-in cannot be reused by the next and hide its growth.
#include "HostedPlugin.h"

#include <juce_events/juce_events.h>

#include <unistd.h>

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
    bool afterPreRoll = false; // applied once the plug-in has played a moment of noise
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

// Every feature at once: the lock engaged, Band Pass in the loop at resonance 20, both LFOs
// synced on Random, the limiter on at 200 %.
std::vector<Setting> everyFeatureSettings()
{
    const juce::NormalisableRange<float> resonance (1.0f, 25.75f, 0.1f, 0.5f); // the parameter's own range

    return {
        { "Feedback Amount", 1.0f },           // 200 %
        { "Feedback Limiter", 1.0f },
        { "Feedback Buffer Lock", 1.0f / 12.0f, true }, // "1/4" (index 1 of 13), locking onto the noise
        { "Filter Type", 2.0f / 3.0f },        // "Band Pass" (index 2 of 4)
        { "Filter Position", 0.0f },           // "Pre"
        { "Filter Resonance", resonance.convertTo0to1 (20.0f) },
        { "Pan LFO Shape", 1.0f },             // "Random" (index 4 of 5)
        { "Pan LFO Sync", 1.0f },
        { "Filter LFO Shape", 1.0f },
        { "Filter LFO Sync", 1.0f },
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

    for (const bool afterPreRoll : { false, true })
    {
        const bool needsPreRoll = std::any_of (contender.settings.begin(), contender.settings.end(),
                                               [] (const Setting& setting) { return setting.afterPreRoll; });
        if (afterPreRoll && ! needsPreRoll)
            break;
        if (afterPreRoll)
        {
            auto preRoll = makeNoise (2 * (int) sampleRate);
            contender.plugin->process (preRoll);
        }

        for (const auto& setting : contender.settings)
        {
            if (setting.afterPreRoll != afterPreRoll)
                continue;
            if (! contender.plugin->setParameterNormalised (setting.name, setting.normalised))
            {
                contender.failure = juce::String ("no parameter ") + setting.name;
                contender.plugin.reset();
                return;
            }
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

double residentBytes()
{
    long pages = 0, resident = 0;
    if (auto* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose (statm);
    }
    return (double) resident * (double) sysconf (_SC_PAGESIZE);
}

// Prints the growth of resident memory per instance over ten instances; 1 on failure.
int measureMemory (const Contender& contender, const juce::File& ourBundle)
{
    constexpr int instances = 10;
    juce::AudioBuffer<float> block (2, blockSize);
    auto loadAndRun = [&] (Contender& c) {
        load (c, ourBundle);
        if (c.plugin == nullptr)
            return false;
        block.clear();
        c.plugin->process (block);
        return true;
    };

    auto fresh = [&] { return Contender (contender.label, contender.uri, contender.settings); };

    Contender first = fresh();
    if (! loadAndRun (first))
    {
        std::printf ("failed: %s\n", first.failure.toRawUTF8());
        return 1;
    }

    std::vector<Contender> more;
    more.reserve (instances);
    const double before = residentBytes();
    for (int i = 0; i < instances; ++i)
        if (! loadAndRun (more.emplace_back (fresh())))
            return 1;
    std::printf ("%.0f\n", (residentBytes() - before) / instances);
    return 0;
}

// Runs this program again to measure one plug-in's memory; NaN when that fails.
double memoryPerInstance (const juce::String& label, const juce::File& ourBundle)
{
    juce::ChildProcess child;
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    if (! child.start (juce::StringArray { self, "--memory-of", label, "--bundle", ourBundle.getFullPathName() },
                       juce::ChildProcess::wantStdOut))
        return NAN;
    const auto output = child.readAllProcessOutput().trim();
    child.waitForProcessToFinish (60000);
    return child.getExitCode() == 0 && output.containsOnly ("0123456789.-") ? output.getDoubleValue() : NAN;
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
    juce::String only, memoryOf;
    juce::File ourBundle (LUMERANT_LV2_BUNDLE);

    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);

        if (argument == "--repetitions" && i + 1 < argc)
            repetitions = std::max (1, juce::String (argv[++i]).getIntValue());
        else if (argument == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (argument == "--memory-of" && i + 1 < argc)
            memoryOf = argv[++i];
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
    const juce::String oursEveryFeature = "lumerantDelay, every feature on";
    const juce::String calf = "Calf Vintage Delay";
    const juce::String lsp = "LSP Artistic Delay Stereo";
    const juce::String mda = "mda DubDelay";

    std::vector<Contender> contenders;
    contenders.emplace_back (oursDefaults, "");
    contenders.emplace_back (oursHeaviest, "", heaviestSettings());
    contenders.emplace_back (oursEveryFeature, "", everyFeatureSettings());
    contenders.emplace_back (calf, "http://calf.sourceforge.net/plugins/VintageDelay");
    contenders.emplace_back (lsp, "http://lsp-plug.in/plugins/lv2/art_delay_stereo");
    contenders.emplace_back (mda, "http://drobilla.net/plugins/mda/DubDelay");

    if (memoryOf.isNotEmpty())
    {
        for (const auto& contender : contenders)
            if (contender.label == memoryOf)
                return measureMemory (contender, ourBundle);
        std::fprintf (stderr, "no plug-in labelled %s\n", memoryOf.toRawUTF8());
        return 2;
    }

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
    std::printf ("%-32s %10s %12s %10s %12s %12s\n", "plug-in", "cpu s", "real-time x", "wall s", "output RMS",
                 "MB/instance");

    for (const auto& contender : contenders)
    {
        if (contender.plugin == nullptr)
        {
            std::printf ("%-32s not measured: %s\n", contender.label.toRawUTF8(), contender.failure.toRawUTF8());
            continue;
        }
        const double memory = memoryPerInstance (contender.label, ourBundle);
        std::printf ("%-32s %10.4f %12.1f %10.4f %12.4f %12.2f%s\n", contender.label.toRawUTF8(), contender.bestSeconds,
                     seconds / contender.bestSeconds, contender.bestWallSeconds, contender.outputRms,
                     memory / (1024.0 * 1024.0), contender.finite ? "" : "  (non-finite output)");
    }

    // Speed ratio: the peer's CPU time over ours; above 1 we are faster.
    const auto speedRatio = [&] (const juce::String& ours, const juce::String& peer) {
        const auto* o = find (contenders, ours);
        const auto* p = find (contenders, peer);
        return o != nullptr && p != nullptr ? p->bestSeconds / o->bestSeconds : NAN;
    };

    const juce::String ourRows[] = { oursDefaults, oursHeaviest, oursEveryFeature };
    std::printf ("\n%-32s %16s %16s %16s\n", "speed vs peer (above 1: faster)", "ours defaults", "ours heaviest",
                 "ours every feature");
    for (const auto& peer : contenders)
        if (! peer.ours() && peer.plugin != nullptr)
            std::printf ("%-32s %16.3f %16.3f %16.3f\n", peer.label.toRawUTF8(), speedRatio (ourRows[0], peer.label),
                         speedRatio (ourRows[1], peer.label), speedRatio (ourRows[2], peer.label));

    struct Target
    {
        const juce::String& ours;
        const juce::String& peer;
        double atLeast;
    };
    const Target targets[] = { { oursHeaviest, calf, 1.0 }, { oursDefaults, lsp, 1.5 }, { oursDefaults, mda, 1.0 } };

    std::printf ("\n");
    for (const auto& target : targets)
    {
        const double ratio = speedRatio (target.ours, target.peer);
        std::printf ("%s vs %s: %.3f x (target %.1f x: %s)\n", target.ours.fromFirstOccurrenceOf (", ", false, false).toRawUTF8(),
                     target.peer.toRawUTF8(), ratio, target.atLeast,
                     std::isnan (ratio) ? "not measured" : (ratio >= target.atLeast ? "met" : "missed"));
    }
    return 0;
}
