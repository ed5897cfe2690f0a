#pragma once

#include <juce_core/juce_core.h>

/** The Turtle that describes the control-port LV2 plug-in, built from the one parameter
    table and the one factory preset table. */
namespace Lv2Controls::Description
{
inline constexpr const char* pluginFile = "controls.ttl";
inline constexpr const char* presetsFile = "controls-presets.ttl";
inline constexpr const char* binaryFile = "lumerantDelay_controls.so";

/** The plug-in and its ports. */
juce::String pluginTtl();

/** The 49 factory presets, each with the plain values that loading it into the plug-in
    gives, and one bank per group. Builds a processor per preset: needs JUCE's message
    manager. */
juce::String presetsTtl();

/** manifest.ttl with this plug-in's entries: those of an earlier call are replaced, so
    applying it again gives the same text. */
juce::String withManifestEntries (const juce::String& manifest);

/** "<group>-<name>" in lower case with every other character than a-z and 0-9 as "-". */
juce::String slug (const juce::String& group, const juce::String& name);

/** A float written so that reading it back gives the same float. */
juce::String number (float value);
} // namespace Lv2Controls::Description
