#include "QuitSignals.h"

#include "processor/DurableFile.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr int handledSignals[] = { SIGTERM, SIGINT, SIGHUP };

// Shared with the handler, so plain lock-free types only.
std::atomic<int> writeEnd { -1 };
std::atomic<int> signalsReceived { 0 };
static_assert (std::atomic<int>::is_always_lock_free);

struct sigaction previousActions[std::size (handledSignals)];

void onSignal (int number)
{
    if (signalsReceived.fetch_add (1) > 0)
    {
        // Asked twice: the user wants it gone now. Nothing that could block or allocate.
        DurableFile::removeTemporariesNow();
        ::signal (number, SIG_DFL);
        ::raise (number);
        ::_exit (128 + number); // only reached if the thread blocks the signal
    }

    const int savedErrno = errno;
    const char byte = (char) number;
    [[maybe_unused]] const auto written = ::write (writeEnd.load(), &byte, 1);
    errno = savedErrno;
}
} // namespace

QuitSignals::QuitSignals (std::function<void()> onQuitRequest) : onQuit (std::move (onQuitRequest))
{
    int fds[2];
    if (::pipe2 (fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    readFd = fds[0];
    writeEnd.store (fds[1]);
    signalsReceived.store (0);

    juce::LinuxEventLoop::registerFdCallback (readFd, [this] (int) { pipeReadable(); });

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset (&action.sa_mask);
    // Not blocked inside its own handler, so that a second signal can end the process by
    // that signal (the parent sees how it ended).
    action.sa_flags = SA_RESTART | SA_NODEFER;

    for (size_t i = 0; i < std::size (handledSignals); ++i)
        ::sigaction (handledSignals[i], &action, &previousActions[i]);
}

QuitSignals::~QuitSignals()
{
    if (readFd < 0)
        return;

    for (size_t i = 0; i < std::size (handledSignals); ++i)
        ::sigaction (handledSignals[i], &previousActions[i], nullptr);

    juce::LinuxEventLoop::unregisterFdCallback (readFd);
    ::close (writeEnd.exchange (-1));
    ::close (readFd);
}

void QuitSignals::pipeReadable()
{
    char bytes[16];
    bool any = false;
    while (::read (readFd, bytes, sizeof (bytes)) > 0)
        any = true;

    if (any && onQuit != nullptr)
        onQuit();
}
