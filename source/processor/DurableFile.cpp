#include "DurableFile.h"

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
char namedPaths[maxNamed][PATH_MAX];
std::atomic<bool> namedClaimed[maxNamed];
std::atomic<bool> namedReady[maxNamed]; // the name is complete: the handler may use it

int registerNamed (const juce::String& path)
{
    const auto* utf8 = path.toRawUTF8();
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
    const int dirFd = ::open (folder.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    // the file to create; the limit stops loops.
    for (int step = 0; step < 40; ++step)
    {
        char buffer[PATH_MAX];
        const auto length = ::readlink (file.getFullPathName().toRawUTF8(), buffer, sizeof (buffer) - 1);
        if (length < 0)
            break;
        buffer[length] = 0;
        file = file.getParentDirectory().getChildFile (juce::String::fromUTF8 (buffer, (int) length));
    }
    return file;
}

Writer::Writer (const juce::File& target) : finalFile (resolveTarget (target))
{
    folder = finalFile.getParentDirectory().getFullPathName();

    struct stat existing {};
    const bool exists = ::stat (finalFile.getFullPathName().toRawUTF8(), &existing) == 0;
    if (exists && S_ISDIR (existing.st_mode))
    {
        error = "it is a folder";
        failed = true;
        return;
    }

    fd = ::open (folder.toRawUTF8(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    anonymous = fd >= 0;
    if (! anonymous)
    {
        namedPath = folder + "/" + temporaryName();
        registeredSlot = registerNamed (namedPath);
        fd = ::open (namedPath.toRawUTF8(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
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
        if (::linkat (AT_FDCWD, procPath, AT_FDCWD, linkedPath.toRawUTF8(), AT_SYMLINK_FOLLOW) == 0)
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
    if (::rename (temporaryPath.toRawUTF8(), finalFile.getFullPathName().toRawUTF8()) != 0)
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
        ::unlink (namedPath.toRawUTF8());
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
