#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

/** The one way this product writes a file. The content goes to a temporary file in the
    target's folder; only when every write, the flush and the close have succeeded and the
    data is on the disk does it take the target's place, in one rename. A failure at any
    point keeps the old file and says why, in the system's words.

    The temporary file is anonymous (O_TMPFILE) where the file system allows, so that not
    even SIGKILL can leave it behind; elsewhere it has a short hidden name, removed on
    failure and by removeTemporariesNow() from a signal handler. A target that is a symbolic
    link is written through: the file it names is replaced and the link stays. Only a
    regular file is ever replaced: a folder, a named pipe, a device, a socket or a loop of
    links is refused with the reason. Names are the system's bytes (NativeNames). */
namespace DurableFile
{
class Writer
{
public:
    /** Opens the temporary file; check isOpen() and failure(). */
    explicit Writer (const juce::File& target);
    ~Writer();

    bool isOpen() const { return fd >= 0; }

    /** Why the last step failed ("No space left on device"); empty while nothing failed. */
    const juce::String& failure() const { return error; }

    /** The file that commit() replaces: the target, or the file its link names. */
    const juce::File& destination() const { return finalFile; }

    /** Writes all bytes at the current position (short writes and EINTR are retried). */
    bool write (const void* data, size_t numBytes);

    /** Positioning and reading back, for encoders that rewrite their header at the end. */
    bool seek (juce::int64 position);
    juce::int64 position() const;
    juce::int64 length() const;
    juce::int64 read (void* destination, size_t numBytes);

    /** fsync, give the file a name, close, fsync the folder, rename over the target (when it
        is still a regular file or missing), fsync the folder again. False, with failure()
        set, when any step failed; the target is then untouched. */
    bool commit();

    /** Drops the temporary file; the target stays as it was. */
    void discard();

private:
    bool fail (const juce::String& step);
    bool linkIntoFolder (juce::String& linkedPath);
    bool undo (const juce::String& step); // fail() and remove the named file
    void removeNamed();

    juce::File finalFile;
    juce::String folder, error;
    juce::String namedPath; // the temporary's name while it has one
    int fd = -1;
    bool anonymous = false;
    int registeredSlot = -1; // the named temporary's place in the signal-safe list
    bool failed = false;

    JUCE_DECLARE_NON_COPYABLE (Writer)
};

/** Replaces the target with the bytes. On failure returns false and, when reason is given,
    stores why. */
bool replaceWith (const juce::File& target, const void* data, size_t numBytes, juce::String* reason = nullptr);

/** The file that writing to this path replaces: symbolic links followed (also one that
    names a file not there yet), relative links taken from the link's folder. */
juce::File resolveTarget (const juce::File& target);

/** Why the target cannot be replaced ("it is a FIFO (a pipe), not a regular file",
    "Too many levels of symbolic links"); empty when it is a regular file or is not there
    yet (a dangling link included). Links are followed. */
juce::String whyNotReplaceable (const juce::File& target);

/** Removes every named temporary file still open in this process. Async-signal-safe: for a
    signal handler that ends the process. */
void removeTemporariesNow() noexcept;
} // namespace DurableFile
