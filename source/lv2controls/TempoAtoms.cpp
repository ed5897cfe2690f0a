#include "TempoAtoms.h"

// JUCE's copy of the LV2 headers comes first on the include path; its util.h declares
// loop variables in parentheses, which -Wall reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wparentheses"
#include <lv2/atom/util.h>
#pragma GCC diagnostic pop
#include <lv2/time/time.h>

#include <cmath>

namespace Lv2Controls
{
TempoUrids TempoUrids::mapWith (const LV2_URID_Map& map)
{
    auto id = [&map] (const char* uri) { return map.map (map.handle, uri); };

    TempoUrids urids;
    urids.atomObject = id (LV2_ATOM__Object);
    urids.atomBlank = id (LV2_ATOM__Blank);
    urids.atomFloat = id (LV2_ATOM__Float);
    urids.atomDouble = id (LV2_ATOM__Double);
    urids.atomInt = id (LV2_ATOM__Int);
    urids.atomLong = id (LV2_ATOM__Long);
    urids.timePosition = id (LV2_TIME__Position);
    urids.timeBeatsPerMinute = id (LV2_TIME__beatsPerMinute);
    return urids;
}

namespace
{
/** The number a scalar atom holds; NaN for any other type or a body too small for it. */
double numberIn (const LV2_Atom& atom, const TempoUrids& urids) noexcept
{
    const void* body = LV2_ATOM_BODY_CONST (&atom);
    if (atom.type == urids.atomFloat && atom.size >= sizeof (float))
        return *static_cast<const float*> (body);
    if (atom.type == urids.atomDouble && atom.size >= sizeof (double))
        return *static_cast<const double*> (body);
    if (atom.type == urids.atomInt && atom.size >= sizeof (int32_t))
        return *static_cast<const int32_t*> (body);
    if (atom.type == urids.atomLong && atom.size >= sizeof (int64_t))
        return static_cast<double> (*static_cast<const int64_t*> (body));
    return std::nan ("");
}

double tempoInObject (const LV2_Atom_Object& object, const TempoUrids& urids) noexcept
{
    if (object.atom.size < sizeof (LV2_Atom_Object_Body) || object.body.otype != urids.timePosition)
        return 0.0;

    double tempo = 0.0;
    for (auto* property = lv2_atom_object_begin (&object.body);
         ! lv2_atom_object_is_end (&object.body, object.atom.size, property);
         property = lv2_atom_object_next (property))
    {
        // A property whose header or value runs past the object's end is not read.
        const auto* objectEnd = reinterpret_cast<const uint8_t*> (&object.body) + object.atom.size;
        if (reinterpret_cast<const uint8_t*> (property + 1) > objectEnd)
            break;
        const auto* valueEnd = reinterpret_cast<const uint8_t*> (&property->value + 1) + property->value.size;
        if (valueEnd > objectEnd)
            break;

        if (property->key == urids.timeBeatsPerMinute)
        {
            const double value = numberIn (property->value, urids);
            if (std::isfinite (value) && value > 0.0)
                tempo = value;
        }
    }
    return tempo;
}
} // namespace

double lastTempoIn (const LV2_Atom_Sequence& sequence, const TempoUrids& urids) noexcept
{
    double tempo = 0.0;
    const auto* sequenceEnd = reinterpret_cast<const uint8_t*> (&sequence.body) + sequence.atom.size;

    for (auto* event = lv2_atom_sequence_begin (&sequence.body);
         ! lv2_atom_sequence_is_end (&sequence.body, sequence.atom.size, event);
         event = lv2_atom_sequence_next (event))
    {
        // An event whose header or body runs past the sequence's end is not read.
        if (reinterpret_cast<const uint8_t*> (event + 1) > sequenceEnd)
            break;
        const auto* eventEnd = reinterpret_cast<const uint8_t*> (&event->body + 1) + event->body.size;
        if (eventEnd > sequenceEnd)
            break;

        if (event->body.type == urids.atomObject || event->body.type == urids.atomBlank)
        {
            const double found = tempoInObject (*reinterpret_cast<const LV2_Atom_Object*> (&event->body), urids);
            if (found > 0.0)
                tempo = found;
        }
    }
    return tempo;
}
} // namespace Lv2Controls
