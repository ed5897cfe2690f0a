#pragma once

// JACK clients for tests that drive an audio program on a JACK server of their own: a
// timebase master that reports a tempo, a player of impulses and a recorder, and the echo
// distance they measure together. Plain libjack; every wait is bounded.

#include <jack/jack.h>
#include <jack/transport.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace lumerant::jacktest
{
using Clock = std::chrono::steady_clock;
constexpr auto generousTimeout = std::chrono::seconds (60);

/** Polls a condition until it holds or the timeout passes; true when it held. */
inline bool waitFor (const std::function<bool()>& condition, std::chrono::seconds timeout = generousTimeout)
{
    const auto deadline = Clock::now() + timeout;
    while (! condition())
    {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    return true;
}

inline jack_client_t* openClient (const char* name)
{
    jack_client_t* client = nullptr;
    waitFor ([&]
    {
        jack_status_t status {};
        client = jack_client_open (name, JackNoStartServer, &status);
        return client != nullptr;
    });
    return client;
}

inline bool clientExists (jack_client_t* client, const char* name)
{
    char* uuid = jack_get_uuid_for_client_name (client, name);
    if (uuid == nullptr)
        return false;
    jack_free (uuid);
    return true;
}

inline bool portExists (jack_client_t* client, const std::string& name)
{
    return jack_port_by_name (client, name.c_str()) != nullptr;
}

/** One client of ours, closed when the test ends. */
struct OwnClient
{
    explicit OwnClient (const char* name) : client (openClient (name)) {}
    ~OwnClient()
    {
        if (client != nullptr)
            jack_client_close (client);
    }

    /** Ends the callbacks; a derived client calls it first, as they use its members. */
    void stop()
    {
        if (client != nullptr)
            jack_deactivate (client);
    }

    /** Registers the process callback and starts processing. */
    void start (JackProcessCallback process, void* arg)
    {
        jack_set_process_callback (client, process, arg);
        jack_activate (client);
    }

    jack_client_t* const client;
};

/** A timebase master that reports a tempo, and counts the cycles it has reported it in. */
struct TimebaseMaster : OwnClient
{
    std::atomic<double> bpm { 90.0 };
    std::atomic<double> reportedBpm { 0.0 };
    std::atomic<long> cyclesAtReportedBpm { 0 };

    TimebaseMaster() : OwnClient ("lumerant-test-master")
    {
        if (client == nullptr)
            return;
        jack_set_timebase_callback (client, 0, &TimebaseMaster::timebase, this);
        start ([] (jack_nframes_t, void*) { return 0; }, nullptr);
        jack_transport_locate (client, 0);
        jack_transport_start (client);
    }

    ~TimebaseMaster()
    {
        if (client != nullptr)
            jack_transport_stop (client);
        stop();
    }

    /** True once the tempo has been reported for a few whole cycles, so that every later
        cycle of every client sees it. */
    bool hasSettledAt (double expected) const { return reportedBpm.load() == expected && cyclesAtReportedBpm.load() >= 3; }

    static void timebase (jack_transport_state_t, jack_nframes_t, jack_position_t* position, int, void* arg)
    {
        auto& self = *static_cast<TimebaseMaster*> (arg);
        const double now = self.bpm.load();

        position->valid = JackPositionBBT;
        position->bar = 1;
        position->beat = 1;
        position->tick = 0;
        position->bar_start_tick = 0.0;
        position->beats_per_bar = 4.0f;
        position->beat_type = 4.0f;
        position->ticks_per_beat = 1920.0;
        position->beats_per_minute = now;

        if (self.reportedBpm.exchange (now) != now)
            self.cyclesAtReportedBpm.store (0);
        else
            self.cyclesAtReportedBpm.fetch_add (1);
    }
};

/** Plays single-sample impulses into the app's inputs on request. */
struct Player : OwnClient
{
    jack_port_t* out = nullptr;
    std::atomic<bool> fire { false };

    Player() : OwnClient ("lumerant-test-player")
    {
        if (client == nullptr)
            return;
        out = jack_port_register (client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        start (&Player::process, this);
    }

    ~Player() { stop(); }

    static int process (jack_nframes_t frames, void* arg)
    {
        auto& self = *static_cast<Player*> (arg);
        auto* samples = static_cast<float*> (jack_port_get_buffer (self.out, frames));
        std::fill (samples, samples + frames, 0.0f);
        if (self.fire.exchange (false))
            samples[0] = 1.0f;
        return 0;
    }
};

/** Records the sum of the app's two outputs into a buffer sized up front, each cycle at its
    place on the server's frame clock: a cycle the recorder misses under load leaves a gap
    instead of pulling later samples forward. */
struct Recorder : OwnClient
{
    jack_port_t* in[2] {};
    std::vector<float> recording = std::vector<float> (48000 * 60);
    std::atomic<size_t> recorded { 0 };
    bool started = false;
    jack_nframes_t firstFrame = 0;

    Recorder() : OwnClient ("lumerant-test-recorder")
    {
        if (client == nullptr)
            return;
        in[0] = jack_port_register (client, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        in[1] = jack_port_register (client, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        start (&Recorder::process, this);
    }

    ~Recorder() { stop(); }

    static int process (jack_nframes_t frames, void* arg)
    {
        auto& self = *static_cast<Recorder*> (arg);
        const jack_nframes_t now = jack_last_frame_time (self.client);
        if (! self.started)
        {
            self.started = true;
            self.firstFrame = now;
        }

        const auto* left = static_cast<const float*> (jack_port_get_buffer (self.in[0], frames));
        const auto* right = static_cast<const float*> (jack_port_get_buffer (self.in[1], frames));
        const size_t start = (size_t) (jack_nframes_t) (now - self.firstFrame);
        if (start >= self.recording.size())
            return 0;
        const size_t count = std::min<size_t> (frames, self.recording.size() - start);

        for (size_t i = 0; i < count; ++i)
            self.recording[start + i] = std::abs (left[i]) + std::abs (right[i]);

        self.recorded.store (start + count);
        return 0;
    }
};

/** Plays one impulse and returns the distance in samples from its dry copy in the
    recorded output to the first echo, or -1 when either is missing. */
inline long echoDistance (Player& player, Recorder& recorder, long expectedAtMost)
{
    const size_t mark = recorder.recorded.load();
    player.fire = true;

    const size_t needed = mark + (size_t) expectedAtMost + 48000;
    if (! waitFor ([&] { return recorder.recorded.load() >= needed; }))
        return -1;

    const auto& r = recorder.recording;
    constexpr float threshold = 1.0e-3f;
    size_t dry = mark;
    while (dry < needed && r[dry] <= threshold)
        ++dry;
    size_t echo = dry + 1;
    while (echo < needed && r[echo] <= threshold)
        ++echo;

    if (echo >= needed)
        return -1;
    return (long) (echo - dry);
}
} // namespace lumerant::jacktest
