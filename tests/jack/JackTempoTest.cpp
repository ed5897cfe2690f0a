// The standalone app on a JACK server (started by run-jack-test.sh) follows the transport's
// tempo: a player sends impulses into the app and a recorder takes its output; the echo after
// the dry impulse must sit where the tempo puts it. First at the user's tempo restored from
// the app's settings file, then at the tempo of a timebase master of ours, 90 and 150 bpm.

#include <jack/jack.h>
#include <jack/transport.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr auto generousTimeout = std::chrono::seconds (60);
const char* const app = "lumerantDelay";

/** Polls a condition until it holds or the timeout passes; true when it held. */
bool waitFor (const std::function<bool()>& condition, std::chrono::seconds timeout = generousTimeout)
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

jack_client_t* openClient (const char* name)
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

bool clientExists (jack_client_t* client, const char* name)
{
    char* uuid = jack_get_uuid_for_client_name (client, name);
    if (uuid == nullptr)
        return false;
    jack_free (uuid);
    return true;
}

bool portExists (jack_client_t* client, const std::string& name)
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

class JackTempo : public ::testing::Test
{
protected:
    /** Plays one impulse and returns the distance in samples from its dry copy in the
        app's output to the first echo, or -1 when either is missing. */
    long echoDistance (long expectedAtMost)
    {
        const size_t mark = recorder->recorded.load();
        player->fire = true;

        const size_t needed = mark + (size_t) expectedAtMost + 48000;
        if (! waitFor ([&] { return recorder->recorded.load() >= needed; }))
            return -1;

        const auto& r = recorder->recording;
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

    // Only looks: no ports and never activated, so the app does not list it as a device.
    OwnClient observer { "lumerant-test-observer" };
    std::unique_ptr<Player> player;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<TimebaseMaster> master;
};
} // namespace

TEST_F (JackTempo, TheEchoFollowsTheTransportTempo)
{
    ASSERT_NE (observer.client, nullptr) << "no JACK server";

    const std::string appIn1 = std::string (app) + ":in_1", appIn2 = std::string (app) + ":in_2";
    const std::string appOut1 = std::string (app) + ":out_1", appOut2 = std::string (app) + ":out_2";

    ASSERT_TRUE (waitFor ([&]
    {
        return portExists (observer.client, appIn1) && portExists (observer.client, appIn2)
               && portExists (observer.client, appOut1) && portExists (observer.client, appOut2);
    })) << "the app's ports did not appear";

    // The app opens this client when it starts reading the JACK transport, after it has
    // read its settings file. Our own clients with ports come after it has settled.
    ASSERT_TRUE (waitFor ([&] { return clientExists (observer.client, "lumerantDelay-tempo"); }))
        << "the app does not read the JACK transport";

    player = std::make_unique<Player>();
    recorder = std::make_unique<Recorder>();
    ASSERT_NE (player->client, nullptr);
    ASSERT_NE (recorder->client, nullptr);

    ASSERT_EQ (jack_connect (player->client, jack_port_name (player->out), appIn1.c_str()), 0);
    ASSERT_EQ (jack_connect (player->client, jack_port_name (player->out), appIn2.c_str()), 0);
    ASSERT_EQ (jack_connect (recorder->client, appOut1.c_str(), jack_port_name (recorder->in[0])), 0);
    ASSERT_EQ (jack_connect (recorder->client, appOut2.c_str(), jack_port_name (recorder->in[1])), 0);

    // The server switches to a new graph at a cycle boundary; a few whole cycles later the
    // new connections carry sound for certain.
    const size_t connectedAt = recorder->recorded.load();
    ASSERT_TRUE (waitFor ([&] { return recorder->recorded.load() >= connectedAt + 4 * jack_get_buffer_size (recorder->client); }));

    // No timebase master yet: the user's tempo from the settings file, 96 bpm.
    // (30 / 96) / (2/3 in float) x 48000 = 22499.9993..., truncated.
    EXPECT_EQ (echoDistance (22499), 22499);

    master = std::make_unique<TimebaseMaster>();
    ASSERT_NE (master->client, nullptr);
    ASSERT_TRUE (waitFor ([&] { return master->hasSettledAt (90.0); }));

    // "1/16" "x3" "Straight" at 90 bpm and 48 kHz: (30 / 90) / (2/3 in float) x 48000.
    EXPECT_EQ (echoDistance (23999), 23999);

    // At 150 bpm: (30 / 150) / (2/3 in float) x 48000 = 14399.9995..., truncated.
    master->bpm = 150.0;
    ASSERT_TRUE (waitFor ([&] { return master->hasSettledAt (150.0); }));
    EXPECT_EQ (echoDistance (14399), 14399);
}
