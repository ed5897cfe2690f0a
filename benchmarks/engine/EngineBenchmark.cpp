// processBlock throughput. The "realtime_factor" counter is seconds of audio processed
// per second of CPU time: 100 means the callback uses 1 % of one core.

#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
enum Settings
{
    defaults,
    heaviest,
    bufferLock,
    everyFeature,
    shortDelay
};

const char* const settingNames[] = { "defaults", "heaviest", "buffer_lock", "every_feature", "short_delay" };

struct FixedTempo : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        return info;
    }
};

void set (LumerantDelayAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void apply (LumerantDelayAudioProcessor& processor, Settings settings)
{
    if (settings == heaviest)
    {
        // Filter in the loop with a sweeping cutoff: a pow and a tan on every sample.
        set (processor, "filter_type", 1.0f);
        set (processor, "filter_position", 0.0f);
        set (processor, "resonance", 8.0f);
        set (processor, "filter_lfo_shape", 0.0f);
        set (processor, "filter_lfo_amount", 100.0f);
        set (processor, "filter_lfo_speed", 3.0f);
        set (processor, "pan_lfo_amount", 100.0f);
        set (processor, "pan_lfo_speed", 2.0f);
        set (processor, "feedback_limiter", 1.0f);
    }
    else if (settings == bufferLock)
    {
        set (processor, "feedback_buffer_lock", 4.0f);
    }
    else if (settings == everyFeature)
    {
        // Lock engaged, Band Pass in the loop at resonance 20, both LFOs synced on Random,
        // the limiter on at 200 %.
        set (processor, "feedback", 200.0f);
        set (processor, "feedback_limiter", 1.0f);
        set (processor, "filter_type", 2.0f);
        set (processor, "filter_position", 0.0f);
        set (processor, "resonance", 20.0f);
        set (processor, "pan_lfo_shape", 4.0f);
        set (processor, "pan_lfo_sync", 1.0f);
        set (processor, "filter_lfo_shape", 4.0f);
        set (processor, "filter_lfo_sync", 1.0f);
    }
    else if (settings == shortDelay)
    {
        // "1/128" "x1": 750 samples at 48 kHz, shorter than the larger blocks, whose repeats
        // inside the block are read again after the feedback loop.
        set (processor, "delay_time", 4.0f);
        set (processor, "delay_multiplier", 0.0f);
    }
}

// The lock of the every-feature setting, engaged once the line holds material.
void engageLock (LumerantDelayAudioProcessor& processor, Settings settings)
{
    if (settings == everyFeature)
        set (processor, "feedback_buffer_lock", 1.0f);
}

void processBlock (benchmark::State& state)
{
    const auto settings = static_cast<Settings> (state.range (0));
    const auto sampleRate = static_cast<double> (state.range (1));
    const auto blockSize = static_cast<int> (state.range (2));

    LumerantDelayAudioProcessor processor;
    FixedTempo playHead;
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    apply (processor, settings);

    juce::AudioBuffer<float> input (2, blockSize), buffer (2, blockSize);
    juce::Random random (1);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            input.setSample (c, i, (random.nextFloat() - 0.5f) * 0.5f);
    juce::MidiBuffer midi;

    // Fill the line once around so the loop runs on real material.
    for (int done = 0; done < 2 * (int) sampleRate; done += blockSize)
    {
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
    }
    engageLock (processor, settings);

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const double seconds = static_cast<double> (state.iterations()) * blockSize / sampleRate;
    state.counters["realtime_factor"] = benchmark::Counter (seconds, benchmark::Counter::kIsRate);
    state.SetItemsProcessed (state.iterations() * blockSize);
    state.SetLabel (settingNames[settings]);
}
/** A hash of a setting's output over 400 blocks, driving the engine as the processor's
    callback does with the given accuracy policy. The exact policy's hashes must not change
    with an optimisation (that path is the reference, to the bit); the fast policy's may. */
template <typename SampleType, typename Math>
juce::uint64 outputHash (Settings settings)
{
    LumerantDelayAudioProcessor processor;
    FixedTempo playHead;
    processor.setPlayHead (&playHead);
    processor.setProcessingPrecision (std::is_same_v<SampleType, double> ? juce::AudioProcessor::doublePrecision
                                                                         : juce::AudioProcessor::singlePrecision);
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    apply (processor, settings);
    // The random shape's generators start from a random seed otherwise.
    processor.panLfo.lfo.random.setSeed (1);
    processor.filterLfo.lfo.random.setSeed (2);

    juce::AudioBuffer<SampleType> buffer (2, 512);
    juce::Random random (5);
    juce::uint64 hash = 14695981039346656037ull; // FNV-1a
    for (int block = 0; block < 400; ++block)
    {
        if (block == 40)
            engageLock (processor, settings);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (c, i, block < 40 ? (SampleType) (random.nextFloat() - 0.5f) : SampleType (0));
        {
            const juce::ScopedNoDenormals noDenormals;
            processor.engine.process<SampleType, Math> (buffer.getArrayOfWritePointers(), 2, 2, 512, 120.0);
        }
        for (int c = 0; c < 2; ++c)
        {
            const auto* bytes = reinterpret_cast<const unsigned char*> (buffer.getReadPointer (c));
            for (size_t b = 0; b < 512 * sizeof (SampleType); ++b)
                hash = (hash ^ bytes[b]) * 1099511628211ull;
        }
    }
    return hash;
}
} // namespace

BENCHMARK (processBlock)
    ->ArgNames ({ "settings", "rate", "block" })
    ->ArgsProduct ({ { defaults, heaviest, bufferLock, everyFeature, shortDelay }, { 44100, 48000, 96000 }, { 32, 512, 4096 } })
    ->MinTime (0.2)
    ->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc > 1 && juce::String (argv[1]) == "--checksum")
    {
        for (auto settings : { defaults, heaviest, bufferLock, everyFeature, shortDelay })
            std::printf ("%-13s exact float %016llx double %016llx   fast float %016llx double %016llx\n",
                         settingNames[settings],
                         (unsigned long long) outputHash<float, ExactMath> (settings),
                         (unsigned long long) outputHash<double, ExactMath> (settings),
                         (unsigned long long) outputHash<float, FastMath> (settings),
                         (unsigned long long) outputHash<double, FastMath> (settings));
        return 0;
    }

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
