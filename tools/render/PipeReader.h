#pragma once

#include <sndfile.h>

#include <vector>

namespace Render
{
/** A pipe read through libsndfile's virtual I/O. libsndfile's own pipe mode suits WAV
    streams, but its FLAC reader looks at the header and then seeks back to the start,
    which a pipe cannot do: the decoder then starts mid-stream and "loses sync". This
    reader keeps the first bytes it reads, so that seeks back into them work; the rest
    streams through. */
class PipeReader
{
public:
    explicit PipeReader (int fd) : descriptor (fd) {}

    SF_VIRTUAL_IO* callbacks() { return &io; }
    void* userData() { return this; }

    /** True when the pipe starts with these bytes; reads nothing from it (tee() copies
        them out), so libsndfile's own pipe mode still sees the whole stream. Blocks until
        the bytes have arrived or the writer has closed the pipe. */
    static bool startsWith (int fd, const char* magic, size_t numBytes);

    /** Bytes kept from the start: far more than any header before the audio data. */
    static constexpr size_t keptBytes = 1 << 20;

private:
    static PipeReader& self (void* data) { return *static_cast<PipeReader*> (data); }
    static sf_count_t length (void*) { return SF_COUNT_MAX; } // not known until the end
    static sf_count_t seek (sf_count_t offset, int whence, void* data);
    static sf_count_t read (void* destination, sf_count_t count, void* data);
    static sf_count_t write (const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell (void* data) { return self (data).position; }

    bool fill (sf_count_t upTo); // reads from the pipe until received reaches upTo or it ends

    int descriptor;
    std::vector<char> kept;
    sf_count_t received = 0, position = 0;
    bool ended = false;
    SF_VIRTUAL_IO io { length, seek, read, write, tell };
};
} // namespace Render
