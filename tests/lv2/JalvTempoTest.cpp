// The control-port plug-in in jalv (started by run-jalv-test.sh on a JACK server of its
// own) follows the transport's tempo, which jalv passes to the plug-in's time port: a
// player sends impulses through it and a recorder takes its output; the echo after the
// dry impulse must sit where the tempo puts it. First without a timebase master (120 bpm),
// then at 90 and 150 bpm from a timebase master of ours.

#include "JackClients.h"
#include "dsp/DelayEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace lumerant::jacktest;

// jalv's client, named by the script; its ports are named by the plug-in's port symbols.
const std::string jalv = "lumerant-jalv";

// The script starts jalv with "1/8" (delay_time 0), "x1" (delay_multiplier 0), "Straight".
long expectedDelay (double bpm) { return DelayEngine::computeDelayInSamples (bpm, 48000.0, 0, 0, 0); }

TEST (JalvTempo, TheEchoFollowsTheTransportTempo)
{
    OwnClient observer { "lumerant-test-observer" };
    ASSERT_NE (observer.client, nullptr) << "no JACK server";
    ASSERT_EQ (jack_get_sample_rate (observer.client), 48000u);

    const std::string in[] = { jalv + ":in_left", jalv + ":in_right" };
    const std::string out[] = { jalv + ":out_left", jalv + ":out_right" };

    ASSERT_TRUE (waitFor ([&] {
        return portExists (observer.client, in[0]) && portExists (observer.client, in[1]) && portExists (observer.client, out[0])
               && portExists (observer.client, out[1]);
    })) << "jalv's ports did not appear";

    Player player;
    Recorder recorder;
    ASSERT_NE (player.client, nullptr);
    ASSERT_NE (recorder.client, nullptr);

    for (const auto& port : in)
        ASSERT_EQ (jack_connect (player.client, jack_port_name (player.out), port.c_str()), 0) << port;

    for (int channel = 0; channel < 2; ++channel)
        ASSERT_EQ (jack_connect (recorder.client, out[channel].c_str(), jack_port_name (recorder.in[channel])), 0) << out[channel];

    // The server switches to a new graph at a cycle boundary; a few whole cycles later the
    // new connections carry sound for certain.
    const size_t connectedAt = recorder.recorded.load();
    ASSERT_TRUE (waitFor ([&] { return recorder.recorded.load() >= connectedAt + 4 * jack_get_buffer_size (recorder.client); }));

    // No tempo has reached the plug-in: 120 bpm, an eighth note is 12000 samples.
    ASSERT_EQ (expectedDelay (120.0), 12000);
    EXPECT_EQ (echoDistance (player, recorder, expectedDelay (120.0)), expectedDelay (120.0));

    TimebaseMaster master;
    ASSERT_NE (master.client, nullptr);

    for (const double bpm : { 90.0, 150.0 })
    {
        SCOPED_TRACE (std::to_string (bpm) + " bpm");
        master.bpm = bpm;
        ASSERT_TRUE (waitFor ([&] { return master.hasSettledAt (bpm); }));
        EXPECT_EQ (echoDistance (player, recorder, expectedDelay (bpm)), expectedDelay (bpm));
    }

    // Back to the first: the tempo is followed, not only taken once.
    master.bpm = 90.0;
    ASSERT_TRUE (waitFor ([&] { return master.hasSettledAt (90.0); }));
    EXPECT_EQ (echoDistance (player, recorder, expectedDelay (90.0)), expectedDelay (90.0));
}
} // namespace
