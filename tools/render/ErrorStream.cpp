/*
 * Points descriptor 2 at /dev/null for a scope while keeping a duplicate of the real standard
 * error. It publishes whichever descriptor leads there through an atomic that a signal handler can
 * read.
 */
#include "ErrorStream.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Render::ErrorStream
{
namespace
{
std::atomic<int> messages { STDERR_FILENO };
} // namespace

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
    // The copy gets a number of 3 or above, so it never lands on 0, 1 or 2.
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
} // namespace Render::ErrorStream
