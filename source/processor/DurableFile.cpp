#include "DurableFile.h"

#include "NativeNames.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DurableFile
{
namespace
{
// Named temporaries a signal handler may have to remove. A fixed table: the handler can
// neither allocate nor lock.
constexpr int maxNamed = 8;
// Links followed before a path counts as a loop: Linux's own limit (ELOOP).
constexpr int maxLinks = 40;
char namedPaths[maxNamed][PATH_MAX];
std::atomic<bool> namedClaimed[maxNamed];
std::atomic<bool> namedReady[maxNamed]; // the name is complete: the handler may use it

int registerNamed (const juce::String& path)
{
    const auto bytes = NativeNames::encode (path);
    const auto* utf8 = bytes.c_str();
    if (std::strlen (utf8) >= PATH_MAX)
        return -1;
    for (int i = 0; i < maxNamed; ++i)
    {
        bool expected = false;
        if (namedClaimed[i].compare_exchange_strong (expected, true))
        {
            std::strcpy (namedPaths[i], utf8);
            namedReady[i].store (true);
            return i;
        }
    }
    return -1;
}

void unregisterNamed (int slot)
{
    if (slot >= 0)
    {
        namedReady[slot].store (false);
        namedClaimed[slot].store (false);
    }
}

juce::String systemReason (int number)
{
    return juce::String (std::strerror (number));
}

// Short, so that the name stays within 255 bytes whatever the target's name is.
juce::String temporaryName()
{
    static std::atomic<unsigned> counter { 0 };
    return ".lumerant-" + juce::String (static_cast<int> (getpid())) + "-" + juce::String (++counter) + "-"
           + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()) + ".tmp";
}

bool syncFolder (const juce::String& folder)
{
    const int dirFd = ::open (NativeNames::encode (folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return false;
    const bool ok = ::fsync (dirFd) == 0;
    const int saved = errno;
    ::close (dirFd);
    errno = saved;
    return ok;
}
} // namespace

juce::File resolveTarget (const juce::File& target)
{
    auto file = target;
    // A chain of links, followed one step at a time so that a dangling one still names
    // the file to create; the limit is the system's, so a loop ends as a link.
    for (int step = 0; step < maxLinks; ++step)
    {
        char buffer[PATH_MAX];
        const auto length = ::readlink (NativeNames::path (file).c_str(), buffer, sizeof (buffer) - 1);
        if (length < 0)
            break;
        file = NativeNames::childOf (file.getParentDirectory(), NativeNames::decode (buffer, static_cast<size_t> (length)));
    }
    return file;
}

juce::String whyNotReplaceable (const juce::File& target)
{
    // What the name leads to as the system follows it: also through the links of
    // /dev/stdout into /proc, which name a pipe or a terminal rather than a path.
    struct stat status {};
    if (::stat (NativeNames::path (target).c_str(), &status) != 0)
        return errno == ENOENT ? juce::String() : systemReason (errno); // ELOOP for a loop of links

    // Renaming over anything else would swap a pipe a reader waits on, or a device, for
    // a plain file.
    if (S_ISREG (status.st_mode))
        return {};
    if (S_ISDIR (status.st_mode))
        return "it is a folder";
    if (S_ISFIFO (status.st_mode))
        return "it is a FIFO (a pipe), not a regular file";
    if (S_ISCHR (status.st_mode))
        return "it is a character device, not a regular file";
    if (S_ISBLK (status.st_mode))
        return "it is a block device, not a regular file";
    if (S_ISSOCK (status.st_mode))
        return "it is a socket, not a regular file";
    return "it is not a regular file";
}

Writer::Writer (const juce::File& target) : finalFile (resolveTarget (target))
{
    folder = finalFile.getParentDirectory().getFullPathName();

    if (const auto problem = whyNotReplaceable (target); problem.isNotEmpty())
    {
        error = problem;
        failed = true;
        return;
    }
    struct stat existing {};
    const bool exists = ::stat (NativeNames::path (finalFile).c_str(), &existing) == 0;

    fd = ::open (NativeNames::encode (folder).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    anonymous = fd >= 0;
    if (! anonymous)
    {
        namedPath = folder + "/" + temporaryName();
        registeredSlot = registerNamed (namedPath);
        fd = ::open (NativeNames::encode (namedPath).c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
        if (fd < 0)
        {
            const int saved = errno;
            unregisterNamed (registeredSlot);
            registeredSlot = -1;
            namedPath = {};
            errno = saved;
            fail ("cannot create a file in " + folder);
            return;
        }
    }

    // The replacement keeps the permissions of the file it replaces.
    if (exists)
        ::fchmod (fd, existing.st_mode & 07777);
}

Writer::~Writer()
{
    discard();
}

bool Writer::fail (const juce::String& step)
{
    const int number = errno;
    error = step.isEmpty() ? systemReason (number) : step + ": " + systemReason (number);
    failed = true;
    return false;
}

bool Writer::write (const void* data, size_t numBytes)
{
    if (fd < 0 || failed)
        return false;

    const auto* bytes = static_cast<const char*> (data);
    while (numBytes > 0)
    {
        const auto written = ::write (fd, bytes, numBytes);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return fail ({});
        }
        if (written == 0)
        {
            errno = EIO;
            return fail ({});
        }
        bytes += written;
        numBytes -= static_cast<size_t> (written);
    }
    return true;
}

bool Writer::seek (juce::int64 newPosition)
{
    if (fd < 0 || failed)
        return false;
    return ::lseek (fd, static_cast<off_t> (newPosition), SEEK_SET) == static_cast<off_t> (newPosition) || fail ({});
}

juce::int64 Writer::position() const
{
    return fd < 0 ? -1 : static_cast<juce::int64> (::lseek (fd, 0, SEEK_CUR));
}

juce::int64 Writer::length() const
{
    struct stat info {};
    return fd >= 0 && ::fstat (fd, &info) == 0 ? static_cast<juce::int64> (info.st_size) : -1;
}

juce::int64 Writer::read (void* destination, size_t numBytes)
{
    if (fd < 0)
        return -1;
    for (;;)
    {
        const auto got = ::read (fd, destination, numBytes);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool Writer::linkIntoFolder (juce::String& linkedPath)
{
    // An anonymous file gets a name only now, after its data is on the disk.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        linkedPath = folder + "/" + temporaryName();
        namedPath = linkedPath;
        registeredSlot = registerNamed (linkedPath);
        char procPath[64];
        std::snprintf (procPath, sizeof (procPath), "/proc/self/fd/%d", fd);
        if (::linkat (AT_FDCWD, procPath, AT_FDCWD, NativeNames::encode (linkedPath).c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        const int saved = errno;
        unregisterNamed (registeredSlot);
        registeredSlot = -1;
        namedPath = {};
        errno = saved;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool Writer::commit()
{
    if (fd < 0 || failed)
        return false;

    if (::fsync (fd) != 0)
        return fail ("cannot save the data");

    juce::String temporaryPath;
    if (anonymous)
    {
        if (! linkIntoFolder (temporaryPath))
            return fail ("cannot name the new file in " + folder);
    }
    else
    {
        temporaryPath = namedPath;
    }

    // close() reports errors that a delayed write met on some file systems.
    const int closing = fd;
    fd = -1;
    if (::close (closing) != 0)
        return undo ("cannot save the data");
    if (! syncFolder (folder))
        return undo ("cannot save the folder " + folder);
    // What the target is may have changed since the writer was opened.
    if (const auto problem = whyNotReplaceable (finalFile); problem.isNotEmpty())
    {
        error = problem;
        failed = true;
        removeNamed();
        return false;
    }
    if (::rename (NativeNames::encode (temporaryPath).c_str(), NativeNames::path (finalFile).c_str()) != 0)
        return undo ("cannot replace the file");

    unregisterNamed (registeredSlot);
    registeredSlot = -1;
    namedPath = {};
    // The rename itself reaches the disk only with the folder.
    if (! syncFolder (folder))
        return fail ("cannot save the folder " + folder);
    return true;
}

bool Writer::undo (const juce::String& step)
{
    fail (step);
    removeNamed();
    return false;
}

void Writer::removeNamed()
{
    if (namedPath.isNotEmpty())
        ::unlink (NativeNames::encode (namedPath).c_str());
    unregisterNamed (registeredSlot);
    registeredSlot = -1;
    namedPath = {};
}

void Writer::discard()
{
    if (fd >= 0)
    {
        ::close (fd);
        fd = -1;
    }
    removeNamed();
}

bool replaceWith (const juce::File& target, const void* data, size_t numBytes, juce::String* reason)
{
    Writer writer (target);
    const bool ok = writer.isOpen() && writer.write (data, numBytes) && writer.commit();
    if (! ok && reason != nullptr)
        *reason = writer.failure();
    return ok;
}

void removeTemporariesNow() noexcept
{
    for (int i = 0; i < maxNamed; ++i)
        if (namedReady[i].load())
            ::unlink (namedPaths[i]);
}
} // namespace DurableFile
