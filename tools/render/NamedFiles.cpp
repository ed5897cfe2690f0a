/*
 * Checks the files a command line names before anything is opened for writing, and reads small
 * files whole. checkNamedFiles compares every pair with isSameFile, then tests each output
 * target's kind, folder and permission bits. readSmallFile reads through one descriptor up to a
 * size limit. Every refusal throws UsageError naming the role or description and the path.
 */
#include "NamedFiles.h"

#include "UsageError.h"
#include "processor/DurableFile.h"
#include "processor/NativeNames.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Render
{
namespace
{
[[noreturn]] void fail (const juce::String& message)
{
    throw UsageError (message);
}

// The path a write would reach: links followed, the folder's real path.
juce::String resolvedPath (const juce::File& file)
{
    // Only the parent goes through realpath, since the target itself may not exist yet; if even
    // the folder cannot be resolved, the target's unresolved full path is used.
    const auto target = DurableFile::resolveTarget (file);
    char buffer[PATH_MAX];
    if (::realpath (NativeNames::path (target.getParentDirectory()).c_str(), buffer) != nullptr)
        return NativeNames::decode (buffer) + "/" + target.getFileName();
    return target.getFullPathName();
}

bool isFolder (const juce::File& file)
{
    struct stat status {};
    return ::stat (NativeNames::path (file).c_str(), &status) == 0 && S_ISDIR (status.st_mode);
}
} // namespace

bool isSameFile (const juce::File& a, const juce::File& b)
{
    struct stat sa {}, sb {};
    const bool aExists = ::stat (NativeNames::path (a).c_str(), &sa) == 0;
    const bool bExists = ::stat (NativeNames::path (b).c_str(), &sb) == 0;
    if (aExists && bExists)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // If only one of them exists they differ; if neither does, two spellings of one path, such as
    // a/../x and x, still match once the folder is resolved.
    return aExists == bExists && resolvedPath (a) == resolvedPath (b);
}

void checkNamedFiles (const std::vector<NamedFile>& files, bool force)
{
    // Each pair is checked once, later name against earlier, and only when one of them is an
    // output, so an input named twice is allowed.
    for (size_t j = 1; j < files.size(); ++j)
        for (size_t i = 0; i < j; ++i)
            if ((files[i].isOutput || files[j].isOutput) && isSameFile (files[i].file, files[j].file))
                fail (files[j].role + (files[j].role == "OUTPUT" ? " is the same file as " : " names the same file as ")
                      + files[i].role + ": " + files[j].file.getFullPathName());

    for (const auto& named : files)
    {
        if (! named.isOutput)
            continue;
        const auto target = DurableFile::resolveTarget (named.file);
        const auto path = named.file.getFullPathName();
        if (isFolder (target))
            fail (named.role + " is a folder: " + path);

        // Only a regular file is replaced. A pipe or a device is not one the tool could
        // write whole or not at all; "-" and a redirection stream into them instead.
        if (const auto problem = DurableFile::whyNotReplaceable (named.file); problem.isNotEmpty())
        {
            // A reason worded "it is ..." becomes the rest of the sentence, with the role as its
            // subject; any other reason is quoted in parentheses.
            if (problem.startsWith ("it is "))
                fail (named.role + " " + problem.fromFirstOccurrenceOf ("it ", false, false) + ": " + path
                      + (named.role == "OUTPUT" ? " (to stream into it, give - and redirect: > " + path + ")" : juce::String()));
            fail (named.role + " cannot be written (" + problem + "): " + path);
        }
        // Tested on the resolved target's folder, so a link into a missing folder is refused as
        // well.
        if (! isFolder (target.getParentDirectory()))
            fail ("output folder does not exist: " + target.getParentDirectory().getFullPathName());

        // The permission bits, not access(): root may write anything, but a file the user
        // made read-only is one they mean to keep.
        struct stat status {};
        // A target that does not exist yet passes, since stat fails for it.
        if (! force && ::stat (NativeNames::path (target).c_str(), &status) == 0
            && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            fail (named.role + " is read-only: " + path + " (--force replaces it)");
    }
}

juce::MemoryBlock readSmallFile (const juce::File& file, size_t maxBytes, const juce::String& what)
{
    const auto path = file.getFullPathName();
    const int fd = ::open (NativeNames::encode (path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail (what + (errno == ENOENT ? " not found: " : " cannot be read (" + juce::String (std::strerror (errno)) + "): ") + path);

    struct stat status {};
    // Tested on the open descriptor, so it is the very file that is read; if fstat fails, reading
    // goes ahead.
    if (::fstat (fd, &status) == 0 && S_ISDIR (status.st_mode))
    {
        ::close (fd);
        fail (what + " is a folder: " + path);
    }

    juce::MemoryBlock data;
    char buffer[65536];
    for (;;)
    {
        const auto got = ::read (fd, buffer, sizeof (buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            // Copied before close, which may change errno.
            const int number = errno;
            ::close (fd);
            fail (what + " cannot be read (" + juce::String (std::strerror (number)) + "): " + path);
        }
        if (got == 0)
            break;
        data.append (buffer, static_cast<size_t> (got));
        // Checked after each chunk, so at most one 64 KiB buffer past maxBytes is taken in before
        // the refusal; a stream that never ends stops here.
        if (data.getSize() > maxBytes)
        {
            ::close (fd);
            fail (path + " is too large for a " + what);
        }
    }
    ::close (fd);
    return data;
}
} // namespace Render
