#pragma once

// The control-port plug-in's binary as a host holds it through lilv: one instance with its
// ports connected to buffers of its own, the features a host gives (or none), and tempo
// atoms for its time port.

#include "processor/ParameterIds.h"

#include "BundleWorld.h"

// The LV2 headers' own macros trip a warning of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wparentheses"
#include <lv2/atom/forge.h>
#pragma GCC diagnostic pop
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/time/time.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace lumerant::lv2test
{
inline constexpr const char* controlsUri = "https://quillmoor.com/plugins/lumerantDelay/controls";
inline constexpr uint32_t limiterPort = 20, inLeft = 21, inRight = 22, outLeft = 23, outRight = 24, timePort = 25;

/** The world of the build's bundle, shared by every instance. */
inline BundleWorld& world()
{
    static BundleWorld w (LUMERANT_LV2_BUNDLE);
    return w;
}

/** The control port of a parameter: its place in the host order. */
inline int portIndex (const char* id)
{
    const auto& ids = ParameterIds::inHostOrder;
    return (int) (std::find_if (ids.begin(), ids.end(), [&] (const char* x) { return std::strcmp (x, id) == 0; }) - ids.begin());
}

/** A tempo as a host's time:Position carries it: the number and the atom type it uses,
    and what a broken host may do to it. */
struct Tempo
{
    enum class Type
    {
        floatAtom,
        doubleAtom,
        intAtom,
        longAtom
    } type;
    double bpm;

    enum class Damage
    {
        none,
        shortNumber,       // the number's atom says 2 bytes
        numberAsText,      // "90" as a string atom
        eventPastEnd,      // the event's object says it runs past the sequence
        truncatedSequence, // the sequence ends inside the event's header
    } damage = Damage::none;
};

/** One instance of the plug-in's binary, its ports connected to buffers of its own. */
class Controls
{
public:
    /** maxBlockLength 0: the host gives no options. A bare host (lv2apply) gives no
        features at all and leaves the time port unconnected. */
    Controls (double sampleRate, int maxBlockLength, bool bareHost = false) : maxBlock (maxBlockLength)
    {
        auto& urids = world().uridMap();
        options[0] = { LV2_OPTIONS_INSTANCE, 0, urids.idOf (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t),
                       urids.idOf (LV2_ATOM__Int), &maxBlock };
        options[1] = { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr };
        mapFeature = { LV2_URID__map, &urids.mapFeature };
        unmapFeature = { LV2_URID__unmap, &urids.unmapFeature };
        optionsFeature = { LV2_OPTIONS__options, options };
        features = { &mapFeature, &unmapFeature, maxBlockLength > 0 ? &optionsFeature : nullptr, nullptr };

        const auto* plugin = world().plugin (controlsUri);

        if (plugin != nullptr)
            instance = lilv_plugin_instantiate (plugin, sampleRate, bareHost ? nullptr : features.data());

        if (instance == nullptr)
            return;

        // Every control input starts at its default, as hosts set them.
        std::vector<float> defaults (lilv_plugin_get_num_ports (plugin));
        lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());

        for (uint32_t i = 0; i < 20; ++i)
        {
            controls[i] = defaults[i];
            lilv_instance_connect_port (instance, i, &controls[i]);
        }

        lilv_instance_connect_port (instance, limiterPort, &limiterActive);
        lilv_instance_connect_port (instance, timePort, bareHost ? nullptr : atomBuffer.data());
        lv2_atom_forge_init (&forge, world().map());
        clearTempo();
        lilv_instance_activate (instance);
    }

    ~Controls()
    {
        if (instance != nullptr)
        {
            lilv_instance_deactivate (instance);
            lilv_instance_free (instance);
        }
    }

    bool loaded() const { return instance != nullptr; }

    void set (const char* id, float value) { controls[portIndex (id)] = value; }

    /** The next run sees this tempo in its time port's sequence. */
    void sendTempo (Tempo tempo)
    {
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (atomBuffer.data()), atomBuffer.size() * sizeof (uint64_t));
        LV2_Atom_Forge_Frame sequence, object;
        const auto sequenceRef = lv2_atom_forge_sequence_head (&forge, &sequence, 0);
        lv2_atom_forge_frame_time (&forge, 0);
        auto& urids = world().uridMap();
        const auto objectRef = lv2_atom_forge_object (&forge, &object, 0, urids.idOf (LV2_TIME__Position));
        lv2_atom_forge_key (&forge, urids.idOf (LV2_TIME__speed));
        lv2_atom_forge_float (&forge, 1.0f);
        lv2_atom_forge_key (&forge, urids.idOf (LV2_TIME__beatsPerMinute));
        LV2_Atom_Forge_Ref number = 0;

        if (tempo.damage == Tempo::Damage::numberAsText)
            number = lv2_atom_forge_string (&forge, "90", 2);
        else
            switch (tempo.type)
            {
                case Tempo::Type::floatAtom: number = lv2_atom_forge_float (&forge, (float) tempo.bpm); break;
                case Tempo::Type::doubleAtom: number = lv2_atom_forge_double (&forge, tempo.bpm); break;
                case Tempo::Type::intAtom: number = lv2_atom_forge_int (&forge, (int32_t) tempo.bpm); break;
                case Tempo::Type::longAtom: number = lv2_atom_forge_long (&forge, (int64_t) tempo.bpm); break;
            }

        lv2_atom_forge_pop (&forge, &object);
        lv2_atom_forge_pop (&forge, &sequence);

        const auto atomAt = [this] (LV2_Atom_Forge_Ref ref) { return lv2_atom_forge_deref (&forge, ref); };

        switch (tempo.damage)
        {
            case Tempo::Damage::shortNumber: atomAt (number)->size = 2; break;
            case Tempo::Damage::eventPastEnd: atomAt (objectRef)->size += 4096; break;
            case Tempo::Damage::truncatedSequence:
                atomAt (sequenceRef)->size = (uint32_t) (sizeof (LV2_Atom_Sequence_Body) + sizeof (int64_t));
                break;
            case Tempo::Damage::none:
            case Tempo::Damage::numberAsText: break;
        }
    }

    /** The time port unconnected, as a host may leave it, or connected again. */
    void connectTimePort (bool connected) { lilv_instance_connect_port (instance, timePort, connected ? atomBuffer.data() : nullptr); }

    /** Runs n frames from these buffers into those; they may be the same. */
    void run (const float* inL, const float* inR, float* outL, float* outR, uint32_t n)
    {
        lilv_instance_connect_port (instance, inLeft, const_cast<float*> (inL));
        lilv_instance_connect_port (instance, inRight, const_cast<float*> (inR));
        lilv_instance_connect_port (instance, outLeft, outL);
        lilv_instance_connect_port (instance, outRight, outR);
        lilv_instance_run (instance, n);
        clearTempo();
    }

    float limiterActive = -1.0f;

private:
    void clearTempo()
    {
        // An empty sequence: the host says nothing about the transport in this run.
        auto* sequence = reinterpret_cast<LV2_Atom_Sequence*> (atomBuffer.data());
        sequence->atom.type = world().uridMap().idOf (LV2_ATOM__Sequence);
        sequence->atom.size = sizeof (LV2_Atom_Sequence_Body);
        sequence->body.unit = 0;
        sequence->body.pad = 0;
    }

    int32_t maxBlock;
    LV2_Options_Option options[2] {};
    LV2_Feature mapFeature {}, unmapFeature {}, optionsFeature {};
    std::vector<const LV2_Feature*> features;
    LilvInstance* instance = nullptr;
    float controls[20] {};
    std::vector<uint64_t> atomBuffer = std::vector<uint64_t> (512);
    LV2_Atom_Forge forge {};
};
} // namespace lumerant::lv2test
