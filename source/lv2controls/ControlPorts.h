#pragma once

#include <cstdint>

/** The control-port LV2 plug-in's identity and port layout, shared by its entry point and
    the tool that writes its description. */
namespace Lv2Controls
{
inline constexpr const char* pluginUri = "https://quillmoor.com/plugins/lumerantDelay/controls";

/** Ports 0 to 19 are the parameters, in ParameterIds::inHostOrder. */
enum Port : uint32_t
{
    firstControlPort = 0,
    limiterActivePort = 20,
    inLeftPort,
    inRightPort,
    outLeftPort,
    outRightPort,
    controlAtomPort,
    numPorts
};
} // namespace Lv2Controls
