#include "StandardStreams.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace StandardStreams
{
Closed reopenClosed() noexcept
{
    Closed closed;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
    {
        if (::fcntl (fd, F_GETFD) >= 0 || errno != EBADF)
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
} // namespace StandardStreams
