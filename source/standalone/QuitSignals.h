#pragma once

#include <functional>

/** SIGTERM, SIGINT and SIGHUP (logout, shutdown, kill, Ctrl-C, a closed terminal, session
    managers) end the app on the message thread, the way its close button does.

    The handler only counts the signal and writes one byte into a pipe that JUCE's event
    loop watches; everything else runs as an ordinary message. A second signal while the
    app is already ending removes the durable writer's named temporary files and ends the
    process at once, killed by that signal. One instance per process. */
class QuitSignals
{
public:
    /** Installs the handlers; onQuitRequest then runs on the message thread for the first
        signal. Needs JUCE's message loop to exist. */
    explicit QuitSignals (std::function<void()> onQuitRequest);

    /** Puts the previous handlers back. */
    ~QuitSignals();

    /** True once a handler is installed (a pipe could be made). */
    bool isActive() const noexcept { return readFd >= 0; }

private:
    void pipeReadable();

    std::function<void()> onQuit;
    int readFd = -1;
};
