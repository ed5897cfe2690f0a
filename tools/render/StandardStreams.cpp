/*
 * Keeps the process working when standard descriptors are closed, and lets messages still be
 * written while standard error is silenced. reopenClosed points each closed descriptor from 0 to 2
 * at /dev/null and reports whether input and output were among them. QuietStandardError sends
 * standard error to /dev/null for its lifetime. Meanwhile messageDescriptor returns a saved copy
 * of the real one until the destructor restores it.
 */
#include "StandardStreams.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Render::StandardStreams
{
namespace
{
std::atomic<int> messages { STDERR_FILENO };

bool isClosed (int fd) noexcept
{
    return ::fcntl (fd, F_GETFD) < 0 && errno == EBADF;
}
} // namespace

Closed reopenClosed() noexcept
{
    Closed closed;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
    {
        if (! isClosed (fd))
            continue;
        if (fd == STDIN_FILENO)
            closed.input = true;
        if (fd == STDOUT_FILENO)
            closed.output = true;

        // open() takes the lowest free descriptor, which is fd: the lower ones are open.
        const int opened = ::open ("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd)
        {
            ::dup2 (opened, fd);
            ::close (opened);
        }
    }
    return closed;
}

int messageDescriptor() noexcept
{
    return messages.load();
}

QuietStandardError::QuietStandardError (bool quiet) noexcept
{
    if (! quiet)
        return;
    const int nullFd = ::open ("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nullFd < 0)
        return;
    // Copied to descriptor 3 or above so it cannot take one of the standard slots, and marked
    // close-on-exec so child processes do not inherit it.
    saved = ::fcntl (STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved >= 0)
    {
        messages.store (saved);
        ::dup2 (nullFd, STDERR_FILENO);
    }
    ::close (nullFd);
}

QuietStandardError::~QuietStandardError()
{
    if (saved < 0)
        return;
    ::dup2 (saved, STDERR_FILENO);
    messages.store (STDERR_FILENO);
    ::close (saved);
}
} // namespace Render::StandardStreams
