#pragma once

// The plug-ins that the build makes, as the host-level tests load them: the VST3, JUCE's
// LV2 and the control-port LV2 that shares its bundle. A program that includes this defines
// LUMERANT_VST3_BUNDLE and LUMERANT_LV2_BUNDLE.

#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lumerant::host
{
inline constexpr const char* lv2Uri = "https://quillmoor.com/plugins/lumerantDelay";
inline constexpr const char* lv2ControlsUri = "https://quillmoor.com/plugins/lumerantDelay/controls";

struct BuiltPlugin
{
    const char* name;       // in test names and messages
    PluginFormat format;
    const char* identifier; // the LV2 URI within the bundle; empty for the VST3

    bool isControls() const { return std::string (identifier) == lv2ControlsUri; }

    /** JUCE's LV2 plug-in: its parameters are patch properties, which hosts list in their
        own order; the VST3's parameters and the controls plug-in's ports are numbered. */
    bool isJuceLv2() const { return format == PluginFormat::lv2 && ! isControls(); }

    juce::File bundle() const { return juce::File (format == PluginFormat::vst3 ? LUMERANT_VST3_BUNDLE : LUMERANT_LV2_BUNDLE); }

    std::unique_ptr<HostedPlugin> load (double sampleRate, int blockSize, juce::String& error) const
    {
        return HostedPlugin::loadBundle (format, bundle(), sampleRate, blockSize, error, identifier);
    }
};

inline const BuiltPlugin vst3Plugin { "VST3", PluginFormat::vst3, "" };
inline const BuiltPlugin lv2Plugin { "LV2", PluginFormat::lv2, lv2Uri };
inline const BuiltPlugin lv2ControlsPlugin { "LV2Controls", PluginFormat::lv2, lv2ControlsUri };

/** Every plug-in the build makes, for INSTANTIATE_TEST_SUITE_P. */
inline auto everyBuiltPlugin() { return ::testing::Values (vst3Plugin, lv2Plugin, lv2ControlsPlugin); }

inline std::string builtPluginName (const ::testing::TestParamInfo<BuiltPlugin>& info) { return info.param.name; }

inline void PrintTo (const BuiltPlugin& plugin, std::ostream* os) { *os << plugin.name; }
} // namespace lumerant::host
