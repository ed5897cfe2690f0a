// The standalone app on a JACK server (started by run-jack-test.sh) follows the transport's
// tempo: a player sends impulses into the app and a recorder takes its output; the echo after
// the dry impulse must sit where the tempo puts it. First at the user's tempo restored from
// the app's settings file, then at the tempo of a timebase master of ours, 90 and 150 bpm.

#include "JackClients.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace lumerant::jacktest;
const char* const app = "lumerantDelay";

class JackTempo : public ::testing::Test
{
protected:
    long echoDistance (long expectedAtMost) { return lumerant::jacktest::echoDistance (*player, *recorder, expectedAtMost); }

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
