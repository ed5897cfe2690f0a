#pragma once

#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

namespace Lv2Controls
{
/** The URIDs needed to find a tempo in a time:Position object. */
struct TempoUrids
{
    LV2_URID atomObject = 0, atomBlank = 0;
    LV2_URID atomFloat = 0, atomDouble = 0, atomInt = 0, atomLong = 0;
    LV2_URID timePosition = 0, timeBeatsPerMinute = 0;

    /** Maps every URI through the host's map (not on the audio thread). */
    static TempoUrids mapWith (const LV2_URID_Map& map);
};

/** The last positive finite time:beatsPerMinute (a float, double, int or long atom) among
    the time:Position objects of the sequence; 0 when it holds none. Reads only within the
    sequence's own size. */
double lastTempoIn (const LV2_Atom_Sequence& sequence, const TempoUrids& urids) noexcept;
} // namespace Lv2Controls
