#include "StandaloneTempo.h"

#include "TempoRange.h"

void StandaloneTempo::setUserBpm (double bpm) noexcept
{
    if (! TempoRange::contains (bpm))
        return;

    userBpm.store (bpm);
    userChanges.fetch_add (1);
}

void StandaloneTempo::attachTransport (TransportTempo* transportToFollow) noexcept
{
    transport.store (transportToFollow);
}

double StandaloneTempo::bpmForBlock() noexcept
{
    auto* const current = followTransport.load() ? transport.load() : nullptr;

    // A held tempo belongs to the transport that reported it; the user's new tempo or a
    // different transport (or none, or following switched off) lets it go.
    const auto changes = userChanges.load();
    if (changes != userChangesSeen || current != lastTransport)
    {
        heldTransportBpm = 0.0;
        userChangesSeen = changes;
        lastTransport = current;
    }

    if (current != nullptr)
        if (const auto bpm = current->currentBpm(); bpm && *bpm > 0.0) // also false for NaN
            heldTransportBpm = *bpm;

    if (heldTransportBpm > 0.0)
        transportBpmUsed.store (heldTransportBpm);
    following.store (heldTransportBpm > 0.0);
    return heldTransportBpm > 0.0 ? heldTransportBpm : userBpm.load();
}
