#pragma once

#include <optional>

/** A running transport that may carry a tempo (the JACK transport, or a fake in tests). */
class TransportTempo
{
public:
    virtual ~TransportTempo() = default;

    /** The transport's tempo now, or nothing when no timebase master reports one. Called on
        the audio thread: must neither allocate nor lock. */
    virtual std::optional<double> currentBpm() noexcept = 0;
};
