#pragma once

// Shared pieces of the validation suite: the built bundles, loading them as a host does,
// random parameter settings and the checks every rendered block must pass.

#include "BuiltPlugins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace validation
{
using lumerant::host::BuiltPlugin;
using lumerant::host::builtPluginName;
using lumerant::host::everyBuiltPlugin;
using lumerant::host::HostedPlugin;
using lumerant::host::lv2ControlsPlugin;
using lumerant::host::lv2Plugin;
using lumerant::host::PluginFormat;
using lumerant::host::vst3Plugin;

inline std::unique_ptr<HostedPlugin> load (const BuiltPlugin& built, double sampleRate = 48000.0, int blockSize = 512)
{
    juce::String error;
    auto plugin = built.load (sampleRate, blockSize, error);
    EXPECT_NE (plugin, nullptr) << built.name << ": " << error;
    return plugin;
}

/** Every plug-in parameter set to a random normalised value; with `avoidRandomShapes` the
    LFO shapes stay off "Random", whose values are not reproducible from the state. */
inline void randomise (HostedPlugin& plugin, juce::Random& random, bool avoidRandomShapes = false)
{
    for (auto* parameter : plugin.pluginParameters())
    {
        float value = random.nextFloat();
        const int steps = parameter->getNumSteps();

        if (steps > 1 && steps < 1000)
        {
            int step = random.nextInt (steps);

            if (avoidRandomShapes && parameter->getName (64).endsWith ("Shape") && step == steps - 1)
                step = 0;

            value = (float) step / (float) (steps - 1);
        }

        parameter->setValueNotifyingHost (value);
    }
}

/** Sets a choice to its step by index: every host derives the step count alike, whatever
    texts it shows for the steps. */
inline void choose (HostedPlugin& plugin, const juce::String& name, int index)
{
    auto* parameter = plugin.findParameter (name);
    ASSERT_NE (parameter, nullptr) << name;
    const int steps = parameter->getNumSteps();
    ASSERT_GT (steps, index) << name;
    parameter->setValueNotifyingHost ((float) index / (float) (steps - 1));
}

inline void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float level = 0.5f)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, level * (2.0f * random.nextFloat() - 1.0f));
}

/** Index of the first sample that is not finite or is subnormal, or -1. */
inline int firstBadSample (const juce::AudioBuffer<float>& buffer, int& channelOut)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const float* samples = buffer.getReadPointer (channel);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            if (! std::isfinite (samples[i]) || std::fpclassify (samples[i]) == FP_SUBNORMAL)
            {
                channelOut = channel;
                return i;
            }
        }
    }

    return -1;
}

#define EXPECT_CLEAN_AUDIO(buffer, context) \
    do \
    { \
        int badChannel = 0; \
        const int bad = validation::firstBadSample (buffer, badChannel); \
        EXPECT_EQ (bad, -1) << context << ": channel " << badChannel << " holds " \
                            << (bad >= 0 ? (buffer).getSample (badChannel, bad) : 0.0f); \
    } while (false)

/** Processes one block of exactly this length at the play head's position and moves the
    play head on, as a host's audio callback does. */
inline void processBlock (HostedPlugin& plugin, juce::AudioBuffer<float>& block, juce::MidiBuffer& midi)
{
    midi.clear();
    plugin.instance().processBlock (block, midi);
    plugin.playHead().advance (block.getNumSamples());
}
} // namespace validation
