#pragma once

#include "TransportTempo.h"

#include <atomic>

/** Where the standalone app's tempo comes from, block by block: while following is switched
    on, the transport's tempo while one is attached and reports one, and the last one it
    reported after it stops reporting; the user's own tempo otherwise.
    The message thread sets the user's tempo, the switch and the transport; the audio thread
    asks bpmForBlock(). They share only atomics. */
class StandaloneTempo
{
public:
    static constexpr double defaultBpm = 120.0;

    /** Message thread. Out-of-range tempi are ignored. A new user tempo also forgets a
        transport tempo that is only being held, so the user can take over after the
        timebase master has gone. */
    void setUserBpm (double bpm) noexcept;
    double getUserBpm() const noexcept { return userBpm.load(); }

    /** Message thread. The transport must outlive this object or be detached (nullptr)
        while no block is being processed. */
    void attachTransport (TransportTempo* transportToFollow) noexcept;

    /** Message thread. Off: the user's tempo always, whatever the transport says (and a
        held transport tempo is let go). On by default. */
    void setFollowTransport (bool shouldFollow) noexcept { followTransport.store (shouldFollow); }
    bool followsTransport() const noexcept { return followTransport.load(); }

    /** True while the last block followed (or held) the transport's tempo. */
    bool isFollowingTransport() const noexcept { return followTransport.load() && following.load(); }

    /** The tempo the app plays at now: the transport's that the last block used while it is
        followed, the user's otherwise (a new one counts before the next block). */
    double bpmInUse() const noexcept { return isFollowingTransport() ? transportBpmUsed.load() : userBpm.load(); }

    /** Audio thread, once per block. */
    double bpmForBlock() noexcept;

private:
    std::atomic<double> userBpm { defaultBpm };
    std::atomic<TransportTempo*> transport { nullptr };
    std::atomic<unsigned> userChanges { 0 };
    std::atomic<bool> followTransport { true };
    std::atomic<bool> following { false };
    std::atomic<double> transportBpmUsed { 0.0 };

    // Audio thread only.
    double heldTransportBpm = 0.0;
    unsigned userChangesSeen = 0;
    TransportTempo* lastTransport = nullptr;

    static_assert (std::atomic<double>::is_always_lock_free);
};
