// Tempo from the control port's atom sequence: time:Position objects as hosts send them.

#include "lv2controls/TempoAtoms.h"

// JUCE's copy of the LV2 headers comes first on the include path; its util.h declares
// loop variables in parentheses, which -Wall reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wparentheses"
#include <lv2/atom/forge.h>
#pragma GCC diagnostic pop
#include <lv2/time/time.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
/** A host's URID map: every URI gets the next number. */
struct UridMap
{
    static LV2_URID mapUri (LV2_URID_Map_Handle handle, const char* uri)
    {
        auto& ids = static_cast<UridMap*> (handle)->ids;
        return ids.emplace (uri, (LV2_URID) ids.size() + 1).first->second;
    }

    std::map<std::string, LV2_URID> ids;
    LV2_URID_Map map { this, mapUri };
    LV2_URID id (const char* uri) { return mapUri (this, uri); }
};

/** Builds one sequence with the forge; each writer adds one event's body. */
struct SequenceBuilder
{
    explicit SequenceBuilder (UridMap& uridMap) : urids (uridMap)
    {
        lv2_atom_forge_init (&forge, &urids.map);
        lv2_atom_forge_set_buffer (&forge, buffer.data(), buffer.size());
        lv2_atom_forge_sequence_head (&forge, &frame, 0);
    }

    /** A time:Position (or another object type) with one beatsPerMinute written by value. */
    void position (const std::function<void (LV2_Atom_Forge&)>& value, const char* objectType = LV2_TIME__Position)
    {
        lv2_atom_forge_frame_time (&forge, time++);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object (&forge, &object, 0, urids.id (objectType));
        lv2_atom_forge_key (&forge, urids.id (LV2_TIME__speed));
        lv2_atom_forge_float (&forge, 1.0f);
        lv2_atom_forge_key (&forge, urids.id (LV2_TIME__beatsPerMinute));
        value (forge);
        lv2_atom_forge_pop (&forge, &object);
    }

    const LV2_Atom_Sequence& sequence()
    {
        return *reinterpret_cast<const LV2_Atom_Sequence*> (buffer.data());
    }

    UridMap& urids;
    std::vector<uint8_t> buffer = std::vector<uint8_t> (4096);
    LV2_Atom_Forge forge;
    LV2_Atom_Forge_Frame frame;
    int64_t time = 0;
};

auto floatValue (float v) { return [v] (LV2_Atom_Forge& f) { lv2_atom_forge_float (&f, v); }; }
auto doubleValue (double v) { return [v] (LV2_Atom_Forge& f) { lv2_atom_forge_double (&f, v); }; }
auto intValue (int32_t v) { return [v] (LV2_Atom_Forge& f) { lv2_atom_forge_int (&f, v); }; }
auto longValue (int64_t v) { return [v] (LV2_Atom_Forge& f) { lv2_atom_forge_long (&f, v); }; }
} // namespace

TEST (Lv2ControlsTempo, ReadsEveryNumberTypeAHostMaySend)
{
    struct Case
    {
        const char* type;
        std::function<void (LV2_Atom_Forge&)> value;
        double expected;
    };
    const Case cases[] {
        { "float", floatValue (133.5f), 133.5 },
        { "double", doubleValue (97.25), 97.25 },
        { "int", intValue (140), 140.0 },
        { "long", longValue (90), 90.0 },
    };

    for (const auto& c : cases)
    {
        UridMap map;
        SequenceBuilder builder (map);
        builder.position (c.value);
        EXPECT_EQ (Lv2Controls::lastTempoIn (builder.sequence(), Lv2Controls::TempoUrids::mapWith (map.map)), c.expected)
            << c.type;
    }
}

TEST (Lv2ControlsTempo, TheLastUsableTempoWinsAndTheRestIsIgnored)
{
    struct Case
    {
        const char* what;
        std::vector<std::function<void (SequenceBuilder&)>> events;
        double expected;
    };
    auto at = [] (auto value) { return [value] (SequenceBuilder& b) { b.position (value); }; };
    auto notAPosition = [] (SequenceBuilder& b) { b.position (floatValue (60.0f), LV2_TIME__Rate); };
    auto aString = [] (SequenceBuilder& b) {
        b.position ([] (LV2_Atom_Forge& f) { lv2_atom_forge_string (&f, "150", 3); });
    };

    const std::vector<Case> cases {
        { "no events", {}, 0.0 },
        { "two positions", { at (floatValue (100.0f)), at (doubleValue (110.0)) }, 110.0 },
        { "zero after a tempo", { at (floatValue (100.0f)), at (floatValue (0.0f)) }, 100.0 },
        { "negative after a tempo", { at (floatValue (100.0f)), at (intValue (-80)) }, 100.0 },
        { "NaN after a tempo", { at (floatValue (100.0f)), at (doubleValue (std::nan (""))) }, 100.0 },
        { "infinity after a tempo", { at (floatValue (100.0f)), at (doubleValue (INFINITY)) }, 100.0 },
        { "only NaN", { at (floatValue (NAN)) }, 0.0 },
        { "another object type", { at (floatValue (100.0f)), notAPosition }, 100.0 },
        { "a tempo that is not a number", { aString }, 0.0 },
    };

    for (const auto& c : cases)
    {
        UridMap map;
        SequenceBuilder builder (map);
        for (const auto& event : c.events)
            event (builder);
        EXPECT_EQ (Lv2Controls::lastTempoIn (builder.sequence(), Lv2Controls::TempoUrids::mapWith (map.map)), c.expected)
            << c.what;
    }
}

TEST (Lv2ControlsTempo, NothingIsReadPastItsContainer)
{
    const auto cut = [] (const char* what, const std::function<void (LV2_Atom_Sequence&)>& damage, double expected) {
        UridMap map;
        SequenceBuilder builder (map);
        builder.position (floatValue (100.0f));
        builder.position (floatValue (150.0f));
        auto* sequence = reinterpret_cast<LV2_Atom_Sequence*> (builder.buffer.data());
        damage (*sequence);
        EXPECT_EQ (Lv2Controls::lastTempoIn (*sequence, Lv2Controls::TempoUrids::mapWith (map.map)), expected) << what;
    };

    // The sequence ends in the middle of its second event.
    cut ("an event past the sequence", [] (LV2_Atom_Sequence& s) { s.atom.size -= 8; }, 100.0);

    // The second object ends just after its tempo property's header: the tempo's float
    // still follows in memory, but it belongs to no object and must not be read.
    cut ("a tempo past its object", [] (LV2_Atom_Sequence& s) {
        auto* first = lv2_atom_sequence_begin (&s.body);
        auto* second = lv2_atom_sequence_next (first);
        const uint32_t valueBytes = lv2_atom_pad_size (sizeof (float));
        second->body.size -= valueBytes;
        s.atom.size -= valueBytes;
        auto* tempo = reinterpret_cast<const LV2_Atom_Float*> (reinterpret_cast<const uint8_t*> (&second->body + 1) + second->body.size - sizeof (LV2_Atom));
        ASSERT_EQ (tempo->body, 150.0f); // the value the reader must leave alone
    }, 100.0);
}
