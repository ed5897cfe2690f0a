/*
 * Lets libsndfile decode audio from a pipe through its virtual I/O callbacks while still allowing
 * seeks back into the stream's opening bytes. Both fill and read append whatever falls within the
 * first keptBytes of the stream to kept, so kept always holds the first min(received, keptBytes)
 * bytes. received counts every byte taken from the pipe and position is libsndfile's offset. seek
 * accepts any target inside kept or at or past received, and read serves from kept, then reads
 * forward to position, then reads straight from the pipe. startsWith stands apart: it peeks
 * through tee() into a scratch pipe without consuming anything.
 */
#include "PipeReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace Render
{
bool PipeReader::startsWith (int fd, const char* magic, size_t numBytes)
{
    int copy[2];
    // A scratch pipe receives the tee() copies, because tee() only copies between pipes.
    if (::pipe2 (copy, O_CLOEXEC) != 0)
        return false;

    // tee() copies what waits in the pipe without taking it. A writer may have sent fewer
    // bytes so far: look again until there are enough or it has closed its end.
    std::vector<char> start (numBytes);
    ssize_t got = 0;
    // Gives up after 10000 tries, each followed by a 1 ms pause.
    for (int attempt = 0; attempt < 10000; ++attempt)
    {
        got = ::tee (fd, copy[1], numBytes, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // A result of 0 means the writer has closed its end with fewer bytes sent, and a negative
        // one is an error.
        if (got <= 0 || static_cast<size_t> (got) >= numBytes)
            break;
        // Drain the copy, then wait a little for the rest.
        [[maybe_unused]] const auto drained = ::read (copy[0], start.data(), static_cast<size_t> (got));
        const timespec pause { 0, 1000000 };
        ::nanosleep (&pause, nullptr);
    }
    bool matches = false;
    // A stream that ended shorter than numBytes never matches.
    if (got > 0 && static_cast<size_t> (got) >= numBytes)
        matches = ::read (copy[0], start.data(), numBytes) == static_cast<ssize_t> (numBytes)
                  && std::memcmp (start.data(), magic, numBytes) == 0;
    ::close (copy[0]);
    ::close (copy[1]);
    return matches;
}

bool PipeReader::fill (sf_count_t upTo)
{
    char buffer[65536];
    while (! ended && received < upTo)
    {
        // Reading never goes past upTo, so bytes beyond it stay in the pipe for the next read
        // instead of being dropped.
        const auto wanted = static_cast<size_t> (std::min<sf_count_t> (static_cast<sf_count_t> (sizeof (buffer)), upTo - received));
        const auto got = ::read (descriptor, buffer, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            ended = true;
            break;
        }
        // The room left in kept; the inner min stops the subtraction from wrapping once kept is
        // full.
        const auto keep = std::min<size_t> (static_cast<size_t> (got), keptBytes - std::min (keptBytes, kept.size()));
        kept.insert (kept.end(), buffer, buffer + keep);
        received += got;
    }
    return received >= upTo;
}

sf_count_t PipeReader::seek (sf_count_t offset, int whence, void* data)
{
    auto& reader = self (data);
    // SEEK_END, or any other whence, gives -1, because the stream's length is unknown.
    const auto target = whence == SEEK_SET ? offset : whence == SEEK_CUR ? reader.position + offset : -1;
    // Back into what was kept, or forwards (skipping); the end is not known.
    if (target < 0 || (target < reader.received && target >= static_cast<sf_count_t> (reader.kept.size())))
        return -1;
    reader.position = target;
    return target;
}

sf_count_t PipeReader::read (void* destination, sf_count_t count, void* data)
{
    auto& reader = self (data);
    auto* out = static_cast<char*> (destination);
    sf_count_t done = 0;

    // First from the kept start, then skip to the position, then straight from the pipe.
    if (reader.position < static_cast<sf_count_t> (reader.kept.size()))
    {
        // Fills only up to keptBytes, so the whole request can come from kept. Example: at
        // position 0 with nothing received, a 12-byte header read fills 12 bytes and copies them
        // from kept.
        if (reader.position + count > reader.received)
            reader.fill (std::min<sf_count_t> (reader.position + count, static_cast<sf_count_t> (keptBytes)));
        const auto available = std::min<sf_count_t> (count, static_cast<sf_count_t> (reader.kept.size()) - reader.position);
        std::memcpy (out, reader.kept.data() + reader.position, static_cast<size_t> (available));
        done += available;
        reader.position += available;
    }
    // This part runs only when no unstored gap lies between received and the position.
    if (done < count && reader.position >= reader.received)
    {
        // A forward seek is carried out here by reading the gap; if the pipe ends first, only what
        // was copied is returned.
        if (reader.position > reader.received && ! reader.fill (reader.position))
            return done;
        while (done < count)
        {
            const auto got = ::read (reader.descriptor, out + done, static_cast<size_t> (count - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
            {
                reader.ended = true;
                break;
            }
            if (reader.kept.size() < keptBytes)
            {
                const auto keep = std::min<size_t> (static_cast<size_t> (got), keptBytes - reader.kept.size());
                // Appends only while kept still lines up with the stream, which preserves the
                // invariant on kept.
                if (static_cast<sf_count_t> (reader.kept.size()) == reader.received)
                    reader.kept.insert (reader.kept.end(), out + done, out + done + keep);
            }
            done += got;
            reader.received += got;
            reader.position += got;
        }
    }
    // A count below the requested one tells libsndfile the stream has ended.
    return done;
}
} // namespace Render
