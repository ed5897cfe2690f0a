// The fast policy against the exact one: two processors with the same settings (and the
// same random seeds), one engine run with each policy, over the benchmark settings and
// every factory preset through 10 s of the demo phrase. The peak difference stays within
// 1e-5 (-100 dBFS).

#include "DemoSignal.h"
#include "editor/FactoryPresets.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr double sampleRate = Render::demoSampleRate;
constexpr int blockSize = 512;
constexpr double bpm = 120.0;
constexpr double bound = 1.0e-5;

void set (LumerantDelayAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

template <typename SampleType>
struct Side
{
    explicit Side (const std::function<void (LumerantDelayAudioProcessor&)>& configure)
    {
        processor.setProcessingPrecision (std::is_same_v<SampleType, double> ? juce::AudioProcessor::doublePrecision
                                                                             : juce::AudioProcessor::singlePrecision);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        configure (processor);
        processor.panLfo.lfo.random.setSeed (1);
        processor.filterLfo.lfo.random.setSeed (2);
    }

    template <typename Math>
    void run (juce::AudioBuffer<SampleType>& block)
    {
        const juce::ScopedNoDenormals noDenormals; // as in the processor's callback
        processor.engine.process<SampleType, Math> (block.getArrayOfWritePointers(), 2, 2, block.getNumSamples(), bpm);
    }

    LumerantDelayAudioProcessor processor;
};

using Configure = std::function<void (LumerantDelayAudioProcessor&)>;

/** The peak difference between the two policies over some seconds of the demo phrase,
    looped; later (if any) is applied to both after the first phrase. */
template <typename SampleType>
double peakDifference (const Configure& configure, const Configure& later = {}, double* peakLevel = nullptr,
                       double seconds = 10.0)
{
    static const auto phrase = Render::makeDemoSignal (sampleRate);
    Side<SampleType> exact (configure), fast (configure);

    juce::AudioBuffer<SampleType> a (2, blockSize), b (2, blockSize);
    double worst = 0.0, level = 0.0;
    const int total = (int) (seconds * sampleRate);
    for (int start = 0; start < total; start += blockSize)
    {
        if (later && start <= phrase.getNumSamples() && phrase.getNumSamples() < start + blockSize)
        {
            later (exact.processor);
            later (fast.processor);
        }
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                a.setSample (c, i, (SampleType) phrase.getSample (c, (start + i) % phrase.getNumSamples()));
        b.makeCopyOf (a, true);

        exact.template run<ExactMath> (a);
        fast.template run<FastMath> (b);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                worst = std::max (worst, std::abs ((double) a.getSample (c, i) - (double) b.getSample (c, i)));
                level = std::max (level, std::abs ((double) a.getSample (c, i)));
            }
    }
    if (peakLevel != nullptr)
        *peakLevel = level;
    return worst;
}

struct Setting
{
    const char* name;
    Configure configure;
    Configure later = {}; // the lock, engaged once the line holds the phrase
    double seconds = 10.0; // how long the bound holds
};

void engageLock (LumerantDelayAudioProcessor& p) { set (p, "feedback_buffer_lock", 1.0f); }

// The engine benchmark's settings.
const Setting benchmarkSettings[] {
    { "defaults", [] (LumerantDelayAudioProcessor&) {} },
    { "heaviest", [] (LumerantDelayAudioProcessor& p) {
          set (p, "filter_type", 1.0f);
          set (p, "filter_position", 0.0f);
          set (p, "resonance", 8.0f);
          set (p, "filter_lfo_shape", 0.0f);
          set (p, "filter_lfo_amount", 100.0f);
          set (p, "filter_lfo_speed", 3.0f);
          set (p, "pan_lfo_amount", 100.0f);
          set (p, "pan_lfo_speed", 2.0f);
          set (p, "feedback_limiter", 1.0f);
      } },
    { "buffer lock", [] (LumerantDelayAudioProcessor&) {}, [] (LumerantDelayAudioProcessor& p) { set (p, "feedback_buffer_lock", 4.0f); } },
    { "every feature on", [] (LumerantDelayAudioProcessor& p) {
          set (p, "feedback", 200.0f);
          set (p, "feedback_limiter", 1.0f);
          set (p, "filter_type", 2.0f);
          set (p, "filter_position", 0.0f);
          set (p, "resonance", 20.0f);
          set (p, "pan_lfo_shape", 4.0f);
          set (p, "pan_lfo_sync", 1.0f);
          set (p, "filter_lfo_shape", 4.0f);
          set (p, "filter_lfo_sync", 1.0f);
      },
      engageLock,
      // Chaotic: 200 % feedback folded by the limiter through a resonant band pass
      // stretches any difference, however small, by about 2x every 0.35 s (3e-7 at 0.5 s,
      // 6e-6 at 2 s, 5e-4 at 4 s). Both policies then play the same kind of noise but not
      // the same samples: the bound holds for the first 2 s only.
      2.0 },
};
} // namespace

TEST (AccuracyOracle, BenchmarkSettingsStayWithinTheBound)
{
    for (const auto& setting : benchmarkSettings)
    {
        double level = 0.0;
        EXPECT_LE (peakDifference<float> (setting.configure, setting.later, &level, setting.seconds), bound)
            << setting.name << " float";
        EXPECT_GT (level, 0.01) << setting.name << ": the comparison must hear something";
        EXPECT_LE (peakDifference<double> (setting.configure, setting.later, nullptr, setting.seconds), bound)
            << setting.name << " double";
    }
}

TEST (AccuracyOracle, FactoryPresetsStayWithinTheBound)
{
    for (const auto& group : FactoryPresets::table())
        for (const auto& preset : group.presets)
        {
            auto load = [&] (LumerantDelayAudioProcessor& p) { ASSERT_TRUE (p.loadPresetXml (preset.xml)) << preset.name; };
            const double difference = peakDifference<float> (load);
            EXPECT_LE (difference, bound) << group.name << "/" << preset.name << " float";
            const double differenceDouble = peakDifference<double> (load);
            EXPECT_LE (differenceDouble, bound) << group.name << "/" << preset.name << " double";
            std::printf ("%-12s %-24s peak difference float %.3g double %.3g\n", group.name, preset.name, difference,
                         differenceDouble);
        }
}
