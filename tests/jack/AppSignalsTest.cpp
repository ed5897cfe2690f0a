// The standalone app ended by a signal keeps the user's work, as when its window is closed:
// SIGTERM (logout, shutdown, kill), SIGINT (Ctrl-C) and SIGHUP (a closed terminal). Each
// round starts the app on the JACK server of run-app-signals-test.sh, checks where the echo
// of an impulse lands, drags the delay multiplier on the window (a plug-in parameter),
// checks the echo moved, ends the app with the signal, and expects exit status 0, the app's
// JACK clients gone, and the next start to play with the changed multiplier.
// The first start has --bpm 140 against a saved 96 bpm: the command line wins, for that run.
// Environment: LUMERANT_APP, LUMERANT_XDOTOOL, LUMERANT_APP_LOG (the app's output goes there).

#include "JackClients.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using namespace lumerant::jacktest;
const std::string app = "lumerantDelay";

std::string fromEnvironment (const char* name)
{
    const char* value = std::getenv (name);
    return value != nullptr ? value : "";
}

/** The output of a command line (run through sh), trailing newline removed. */
std::string commandOutput (const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen (command.c_str(), "r"))
    {
        char buffer[256];
        while (std::fgets (buffer, sizeof (buffer), pipe) != nullptr)
            output += buffer;
        ::pclose (pipe);
    }
    while (! output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

/** One run of the app, started and ended by this test (by its process id only). */
class AppProcess
{
public:
    explicit AppProcess (const std::vector<std::string>& extraArguments)
    {
        std::vector<std::string> arguments { fromEnvironment ("LUMERANT_APP") };
        arguments.insert (arguments.end(), extraArguments.begin(), extraArguments.end());
        std::vector<char*> argv;
        for (auto& a : arguments)
            argv.push_back (a.data());
        argv.push_back (nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        const auto log = fromEnvironment ("LUMERANT_APP_LOG");
        posix_spawn_file_actions_addopen (&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2 (&actions, 1, 2);
        if (posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy (&actions);
    }

    ~AppProcess()
    {
        if (pid > 0 && ! status)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, nullptr, 0);
        }
    }

    bool started() const { return pid > 0; }

    /** Sends the signal and waits for the exit; the wait status, or nothing after 30 s. */
    std::optional<int> endWith (int signalNumber)
    {
        ::kill (pid, signalNumber);
        waitFor ([this]
        {
            int wstatus = 0;
            if (::waitpid (pid, &wstatus, WNOHANG) == pid)
                status = wstatus;
            return status.has_value();
        }, std::chrono::seconds (30));
        return status;
    }

private:
    pid_t pid = -1;
    std::optional<int> status;
};

class AppSignals : public ::testing::Test
{
protected:
    /** Waits for the app's ports and its tempo client, then patches player and recorder. */
    void patchApp()
    {
        const std::string in1 = app + ":in_1", in2 = app + ":in_2", out1 = app + ":out_1", out2 = app + ":out_2";
        ASSERT_TRUE (waitFor ([&]
        {
            return portExists (observer.client, in1) && portExists (observer.client, in2) && portExists (observer.client, out1)
                   && portExists (observer.client, out2);
        })) << "the app's ports did not appear";
        ASSERT_TRUE (waitFor ([&] { return clientExists (observer.client, "lumerantDelay-tempo"); }))
            << "the app does not read the JACK transport";

        ASSERT_EQ (jack_connect (player.client, jack_port_name (player.out), in1.c_str()), 0);
        ASSERT_EQ (jack_connect (player.client, jack_port_name (player.out), in2.c_str()), 0);
        ASSERT_EQ (jack_connect (recorder.client, out1.c_str(), jack_port_name (recorder.in[0])), 0);
        ASSERT_EQ (jack_connect (recorder.client, out2.c_str(), jack_port_name (recorder.in[1])), 0);

        const size_t connectedAt = recorder.recorded.load();
        ASSERT_TRUE (waitFor ([&] { return recorder.recorded.load() >= connectedAt + 4 * jack_get_buffer_size (recorder.client); }));
    }

    long echoDistance (long expectedAtMost) { return lumerant::jacktest::echoDistance (player, recorder, expectedAtMost); }

    /** Drags the delay multiplier (a vertical switch, x1 at the bottom, x4 at the top) all
        the way down or up with the pointer. The editor fills the bottom of the window at
        its default size, 0.666 of the 1000 x 900 design; the switch's centre is at (529,
        138) in design units. */
    void dragMultiplier (bool up)
    {
        const auto xdotool = fromEnvironment ("LUMERANT_XDOTOOL");
        const auto window = commandOutput (xdotool + " search --onlyvisible --name '^" + app + "$' | head -n1");
        ASSERT_FALSE (window.empty()) << "no app window";

        int x = 0, y = 0, width = 0, height = 0;
        const auto geometry = commandOutput (xdotool + " getwindowgeometry --shell " + window);
        for (const auto& [key, value] : { std::pair<const char*, int*> { "X=", &x }, { "Y=", &y }, { "WIDTH=", &width }, { "HEIGHT=", &height } })
        {
            const auto at = geometry.find (std::string ("\n") + key);
            const auto start = at == std::string::npos ? geometry.rfind (key, 0) : at + 1;
            ASSERT_NE (start, std::string::npos) << geometry;
            *value = std::atoi (geometry.c_str() + start + std::strlen (key));
        }

        const int editorWidth = 666, editorHeight = 599;
        const int border = (width - editorWidth) / 2;
        const int left = x + border, top = y + height - border - editorHeight;
        const int px = left + 529 * editorWidth / 1000, py = top + 138 * editorWidth / 1000;
        const int to = up ? 0 : py + 320; // the switch's whole range is far less than that

        const auto drag = xdotool + " mousemove " + std::to_string (px) + " " + std::to_string (py) + " sleep 0.2 mousedown 1 sleep 0.2"
                          + " mousemove " + std::to_string (px) + " " + std::to_string ((py + to) / 2) + " sleep 0.2"
                          + " mousemove " + std::to_string (px) + " " + std::to_string (to) + " sleep 0.2 mouseup 1";
        ASSERT_EQ (std::system (drag.c_str()), 0) << drag;
    }

    OwnClient observer { "lumerant-test-observer" };
    Player player;
    Recorder recorder;
};

// "1/16" "Straight" at 48 kHz: (30 / bpm) / (2 / multiplier, in float) x 48000, truncated.
constexpr long x3At140 = 15428; // (30 / 140) / (2/3 in float) x 48000 = 15428.571...
constexpr long x1At140 = 5142;  // 5142.857...
constexpr long x1At96 = 7500;   // exact
constexpr long x4At96 = 30000;  // exact
} // namespace

TEST_F (AppSignals, EachQuitSignalKeepsAChangedParameterAndClosesTheJackClients)
{
    ASSERT_NE (observer.client, nullptr) << "no JACK server";
    ASSERT_NE (player.client, nullptr);
    ASSERT_NE (recorder.client, nullptr);

    struct Round
    {
        const char* name;
        std::vector<std::string> arguments;
        long expectedAtStart;
        bool dragUp;
        long expectedAfterDrag;
        int signalNumber;
    };
    const Round rounds[] = {
        { "SIGTERM, started with --bpm 140 against a saved 96", { "--bpm", "140" }, x3At140, false, x1At140, SIGTERM },
        { "SIGINT", {}, x1At96, true, x4At96, SIGINT },
        { "SIGHUP", {}, x4At96, false, x1At96, SIGHUP },
    };

    for (const auto& round : rounds)
    {
        SCOPED_TRACE (round.name);
        AppProcess process (round.arguments);
        ASSERT_TRUE (process.started());
        patchApp();
        if (HasFatalFailure())
            return;

        EXPECT_EQ (echoDistance (round.expectedAtStart), round.expectedAtStart) << "the state (and tempo) it started with";

        dragMultiplier (round.dragUp);
        EXPECT_TRUE (waitFor ([&] { return echoDistance (round.expectedAfterDrag) == round.expectedAfterDrag; },
                              std::chrono::seconds (20)))
            << "the dragged multiplier is heard";

        const auto status = process.endWith (round.signalNumber);
        ASSERT_TRUE (status.has_value()) << "still running 30 s after the signal";
        EXPECT_TRUE (WIFEXITED (*status) && WEXITSTATUS (*status) == 0)
            << (WIFSIGNALED (*status) ? "killed by signal " + std::to_string (WTERMSIG (*status))
                                      : "exit status " + std::to_string (WEXITSTATUS (*status)));
        EXPECT_FALSE (clientExists (observer.client, app.c_str())) << "the audio client closed";
        EXPECT_FALSE (clientExists (observer.client, "lumerantDelay-tempo")) << "the tempo client closed";
    }

    // The last change survives too, and the tempo is the saved one: --bpm was for one run.
    AppProcess last ({});
    ASSERT_TRUE (last.started());
    patchApp();
    EXPECT_EQ (echoDistance (x1At96), x1At96);
    const auto status = last.endWith (SIGTERM);
    ASSERT_TRUE (status.has_value());
    EXPECT_TRUE (WIFEXITED (*status) && WEXITSTATUS (*status) == 0);
}
