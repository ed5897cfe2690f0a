// The control-port LV2 plug-in's entry point. Built into its own module, not the shared
// library, so lv2_descriptor is the one symbol the module exports.

#include "lv2controls/ControlPortProcessor.h"
#include "lv2controls/ControlPorts.h"
#include "lv2controls/TempoAtoms.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstring>
#include <memory>
#include <new>

namespace
{
using namespace Lv2Controls;

// Hosts may promise blocks of any length; beyond this the run is split into pieces anyway.
constexpr int largestCapacity = 1 << 18;

// Holds one plug-in instance: the processor, the tempo URIDs and the buffers the host connects.
// Every pointer stays null until connectPort sets it. The run step skips null controls, a null
// atom port and a null limiter output.
struct Instance
{
    Instance (double sampleRate, int capacity, const Lv2Controls::TempoUrids& tempoUrids, bool mapped)
        : processor (sampleRate, capacity), urids (tempoUrids), hasUrids (mapped)
    {
    }

    Lv2Controls::ControlPortProcessor processor;
    Lv2Controls::TempoUrids urids;
    bool hasUrids;
    // Indexed directly by port number, for the ports below limiterActivePort.
    const float* controls[Lv2Controls::ControlPortProcessor::numControls] {};
    float* limiterActive = nullptr;
    const float* inLeft = nullptr;
    const float* inRight = nullptr;
    float* outLeft = nullptr;
    float* outRight = nullptr;
    const LV2_Atom_Sequence* control = nullptr;
};

/** bufsz:maxBlockLength from the host's options, or 0 when it gives none. */
int maxBlockLengthIn (const LV2_Options_Option* options, const LV2_URID_Map& map)
{
    // Without options the block length is unknown, and instantiate then falls back to the default
    // capacity.
    if (options == nullptr)
        return 0;

    const LV2_URID maxBlockLength = map.map (map.handle, LV2_BUF_SIZE__maxBlockLength);
    const LV2_URID atomInt = map.map (map.handle, LV2_ATOM__Int);
    const LV2_URID atomLong = map.map (map.handle, LV2_ATOM__Long);

    // The host's option array ends with an entry whose key is zero and whose value is null.
    for (const auto* option = options; option->key != 0 || option->value != nullptr; ++option)
    {
        if (option->key != maxBlockLength || option->value == nullptr)
            continue;
        // An int is returned unchanged, even when it is zero or negative; instantiate replaces
        // those with the default and clamps large values. A long is clamped here instead, so that
        // the cast to int cannot wrap: 2^33 gives 262144.
        if (option->type == atomInt && option->size >= sizeof (int32_t))
            return *static_cast<const int32_t*> (option->value);
        if (option->type == atomLong && option->size >= sizeof (int64_t))
        {
            const auto value = *static_cast<const int64_t*> (option->value);
            return value > largestCapacity ? largestCapacity : static_cast<int> (value);
        }
    }
    return 0;
}

LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features)
{
    // The test is written negated so that a NaN rate is also refused.
    if (! (sampleRate >= 8000.0 && sampleRate <= 384000.0))
        return nullptr;

    const LV2_URID_Map* map = nullptr;
    const LV2_Options_Option* options = nullptr;
    // The host may pass a null feature list, which leaves both map and options null.
    for (auto* const* feature = features; feature != nullptr && *feature != nullptr; ++feature)
    {
        if (std::strcmp ((*feature)->URI, LV2_URID__map) == 0)
            map = static_cast<const LV2_URID_Map*> ((*feature)->data);
        else if (std::strcmp ((*feature)->URI, LV2_OPTIONS__options) == 0)
            options = static_cast<const LV2_Options_Option*> ((*feature)->data);
    }

    // The description requires urid:map, but lv2apply instantiates with no features at
    // all: without a map the tempo port is not read and the tempo stays at 120 bpm.
    const bool canMap = map != nullptr && map->map != nullptr;

    // Option keys are URIDs, so without a map the options cannot be read at all.
    auto capacity = canMap ? maxBlockLengthIn (options, *map) : 0;
    if (capacity <= 0)
        capacity = Lv2Controls::ControlPortProcessor::defaultCapacity;
    // A host promising 1,000,000 samples gets a capacity of 262144.
    capacity = capacity > largestCapacity ? largestCapacity : capacity;

    try
    {
        // The bad_alloc is caught so that no exception crosses the C interface; the host sees the
        // null handle as a failed instantiation.
        return new Instance (sampleRate, capacity, canMap ? Lv2Controls::TempoUrids::mapWith (*map) : Lv2Controls::TempoUrids {},
                             canMap);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void connectPort (LV2_Handle handle, uint32_t port, void* data)
{
    auto& instance = *static_cast<Instance*> (handle);

    if (port < limiterActivePort)
    {
        instance.controls[port] = static_cast<const float*> (data);
        return;
    }

    // Port numbers the switch does not know are ignored.
    switch (port)
    {
        case limiterActivePort: instance.limiterActive = static_cast<float*> (data); break;
        case inLeftPort: instance.inLeft = static_cast<const float*> (data); break;
        case inRightPort: instance.inRight = static_cast<const float*> (data); break;
        case outLeftPort: instance.outLeft = static_cast<float*> (data); break;
        case outRightPort: instance.outRight = static_cast<float*> (data); break;
        case controlAtomPort: instance.control = static_cast<const LV2_Atom_Sequence*> (data); break;
        default: break;
    }
}

void activate (LV2_Handle handle)
{
    static_cast<Instance*> (handle)->processor.activate();
}

void run (LV2_Handle handle, uint32_t numSamples)
{
    auto& instance = *static_cast<Instance*> (handle);
    auto& processor = instance.processor;

    // Port values apply from the start of the run that sees them, like a host's parameter
    // change before a block.
    for (int i = 0; i < Lv2Controls::ControlPortProcessor::numControls; ++i)
        if (instance.controls[i] != nullptr)
            processor.applyControl (i, *instance.controls[i]);

    // Without mapped URIDs the tempo port is never read, and noteTempo is not called.
    if (instance.control != nullptr && instance.hasUrids)
        processor.noteTempo (Lv2Controls::lastTempoIn (*instance.control, instance.urids));

    // A run of zero samples never calls process, so the limiter output then reads 0.
    const bool limited = numSamples > 0
                         && processor.process (instance.inLeft, instance.inRight, instance.outLeft,
                                               instance.outRight, numSamples);

    // Set to 1.0 only when process reports limiting in this run.
    if (instance.limiterActive != nullptr)
        *instance.limiterActive = limited ? 1.0f : 0.0f;
}

// Nothing needs releasing here, because activate resets the processor before the next run.
void deactivate (LV2_Handle)
{
}

void cleanup (LV2_Handle handle)
{
    delete static_cast<Instance*> (handle);
}

// No extension interfaces are offered for any URI.
const void* extensionData (const char*)
{
    return nullptr;
}

// The order of the fields follows LV2_Descriptor: URI, instantiate, connect_port, activate, run,
// deactivate, cleanup, extension_data.
const LV2_Descriptor descriptor {
    pluginUri, instantiate, connectPort, activate, run, deactivate, cleanup, extensionData
};
} // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    // This module holds a single plug-in, so any index of 1 or more returns null, which ends the
    // host's enumeration.
    return index == 0 ? &descriptor : nullptr;
}
