/*
 * Turns rendered float blocks into WAV, FLAC or AIFF bytes on a ByteSink, and chooses the
 * container and sample format from the output argument. containerFor, defaultFormat and
 * checkFormat settle what is written. createOutput then hands WAV to WavEncoder, and FLAC or AIFF
 * to a libsndfile encoder whose virtual I/O callbacks route every byte through the sink.
 * StdoutSink lets standard output serve as that sink; it seeks only when it is a regular file that
 * was not opened for appending. SoundFileEncoder calls measure on each block before encoding, so
 * the peak, clip and non-finite counts cover what it writes.
 */
#include "AudioOutput.h"

#include "UsageError.h"
#include "WavEncoder.h"
#include "processor/NativeNames.h"

#include <sndfile.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Render
{
namespace
{
/** FLAC and AIFF through libsndfile, its file access routed to the sink so that every
    byte goes through the same checked writes. */
class SoundFileEncoder : public AudioOutput
{
public:
    // countClips is true only for integer output, because float output keeps levels beyond full
    // scale without clipping them.
    SoundFileEncoder (ByteSink& target, bool integer) : sink (target), countClips (integer) {}
    ~SoundFileEncoder() override
    {
        if (file != nullptr)
            sf_close (file);
    }

    bool open (int format, double sampleRate, int channels, juce::String& reason)
    {
        SF_INFO info {};
        // libsndfile holds the rate as an int, so it is rounded to the nearest whole number
        // (44100.4 becomes 44100).
        info.samplerate = static_cast<int> (std::lround (sampleRate));
        info.channels = channels;
        info.format = format;
        numChannels = channels;

        // Passing this as user data lets the static callbacks reach the sink through self().
        file = sf_open_virtual (&callbacks, SFM_WRITE, &info, this);
        if (file == nullptr)
        {
            // A failure the sink recorded says more than libsndfile's own text, so it is
            // preferred; sf_strerror(nullptr) gives the error from the failed open.
            reason = sink.failure().isNotEmpty() ? sink.failure() : juce::String (sf_strerror (nullptr));
            return false;
        }
        // Integer output clips at full scale instead of wrapping round.
        sf_command (file, SFC_SET_CLIPPING, nullptr, SF_TRUE);

        // AIFF then carries a CHAN chunk: without one ffmpeg guesses the layout and says so.
        int layout[2] { SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_RIGHT };
        if (channels == 1)
            layout[0] = SF_CHANNEL_MAP_MONO;
        // The size is in bytes: one int for mono, two for stereo.
        sf_command (file, SFC_SET_CHANNEL_MAP_INFO, layout, static_cast<int> (sizeof (int)) * channels);
        return true;
    }

    bool write (const juce::AudioBuffer<float>& block, int numSamples) override
    {
        measure (block, numSamples, countClips);
        // Frames are interleaved, so sample i of channel c lands at i * numChannels + c; for
        // stereo, frame 3 of the right channel is index 7.
        interleaved.resize (static_cast<size_t> (numSamples * numChannels));
        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                interleaved[static_cast<size_t> (i * numChannels + channel)] = finiteOrSilence (block.getSample (channel, i));
        // writeFailed also catches a sink failure that libsndfile did not report through the frame
        // count.
        return sf_writef_float (file, interleaved.data(), numSamples) == numSamples && ! writeFailed;
    }

    bool finish() override
    {
        // Closing lets libsndfile complete the header through the callbacks, so a sink write that
        // fails then still shows in writeFailed.
        const int closed = sf_close (file);
        // Cleared so that the destructor does not close the file a second time and failure() falls
        // back to its generic text.
        file = nullptr;
        return closed == SF_ERR_NO_ERROR && ! writeFailed;
    }

    juce::String failure() const override
    {
        if (sink.failure().isNotEmpty())
            return sink.failure();
        return file != nullptr ? juce::String (sf_strerror (file)) : juce::String ("the encoder failed");
    }

private:
    static SoundFileEncoder& self (void* data) { return *static_cast<SoundFileEncoder*> (data); }

    static sf_count_t length (void* data) { return self (data).sink.length(); }
    static sf_count_t seek (sf_count_t offset, int whence, void* data)
    {
        auto& sink = self (data).sink;
        // SEEK_SET takes base 0, so every position is relative to the sink's own start.
        const auto base = whence == SEEK_CUR ? sink.position() : whence == SEEK_END ? sink.length() : 0;
        // Like lseek, it returns the new position, or -1 on failure.
        return sink.seek (base + offset) ? sink.position() : -1;
    }
    static sf_count_t read (void* destination, sf_count_t count, void* data)
    {
        return self (data).sink.read (destination, static_cast<size_t> (count));
    }
    static sf_count_t write (const void* source, sf_count_t count, void* data)
    {
        auto& encoder = self (data);
        if (encoder.sink.write (source, static_cast<size_t> (count)))
            return count;
        // Returning 0 makes libsndfile see a short write; the flag keeps the failure visible to
        // write() and finish().
        encoder.writeFailed = true;
        return 0;
    }
    static sf_count_t tell (void* data) { return self (data).sink.position(); }

    SF_VIRTUAL_IO callbacks { length, seek, read, write, tell };
    ByteSink& sink;
    SNDFILE* file = nullptr;
    int numChannels = 0;
    bool countClips;
    bool writeFailed = false;
    std::vector<float> interleaved;
};
} // namespace

StdoutSink::StdoutSink()
{
    // Appending would put every rewrite of the header at the end instead.
    struct stat status {};
    const int flags = ::fcntl (STDOUT_FILENO, F_GETFL);
    const auto offset = ::lseek (STDOUT_FILENO, 0, SEEK_CUR);
    // Only a regular file that is not in append mode and whose offset can be read counts as
    // seekable; a pipe or terminal stays unseekable and counts the bytes written instead.
    seekable = ::fstat (STDOUT_FILENO, &status) == 0 && S_ISREG (status.st_mode) && flags >= 0 && (flags & O_APPEND) == 0
               && offset >= 0;
    // When the shell leaves the offset at 100, sink position 0 maps to file offset 100, so the
    // header fields land where the stream began.
    start = seekable ? static_cast<juce::int64> (offset) : 0;
}

bool StdoutSink::write (const void* data, size_t numBytes)
{
    const auto* bytes = static_cast<const char*> (data);
    while (numBytes > 0)
    {
        const auto done = ::write (STDOUT_FILENO, bytes, numBytes);
        // An interrupted write is retried, and no bytes are lost.
        if (done < 0 && errno == EINTR)
            continue;
        // A write that returns zero is reported as EIO, so the loop cannot spin forever.
        if (done <= 0)
        {
            error = std::strerror (done < 0 ? errno : EIO);
            return false;
        }
        bytes += done;
        numBytes -= static_cast<size_t> (done);
        written += done;
    }
    return true;
}

bool StdoutSink::seek (juce::int64 to)
{
    // Succeeds only when lseek lands exactly on start + to; on a pipe the reason given is ESPIPE.
    if (seekable && ::lseek (STDOUT_FILENO, static_cast<off_t> (start + to), SEEK_SET) == static_cast<off_t> (start + to))
        return true;
    error = std::strerror (seekable ? errno : ESPIPE);
    return false;
}

juce::int64 StdoutSink::position() const
{
    // On a pipe, the position is the count of bytes written so far.
    return seekable ? static_cast<juce::int64> (::lseek (STDOUT_FILENO, 0, SEEK_CUR)) - start : written;
}

juce::int64 StdoutSink::length() const
{
    struct stat status {};
    // Measured from the file size less start, so bytes that were there before the stream began are
    // not counted.
    return seekable && ::fstat (STDOUT_FILENO, &status) == 0 ? static_cast<juce::int64> (status.st_size) - start : written;
}

juce::int64 StdoutSink::read (void* destination, size_t numBytes)
{
    // On a pipe it returns -1, since nothing written there can be read back.
    return seekable ? static_cast<juce::int64> (::read (STDOUT_FILENO, destination, numBytes)) : -1;
}

Container containerFor (const juce::String& output)
{
    if (output == "-")
        return Container::wav;
    // The extension is lower-cased, so "Mix.FLAC" selects FLAC.
    const auto extension = NativeNames::fileFromArgument (output).getFileExtension().toLowerCase();
    if (extension == ".wav" || extension == ".wave")
        return Container::wav;
    if (extension == ".flac")
        return Container::flac;
    if (extension == ".aiff" || extension == ".aif" || extension == ".aifc")
        return Container::aiff;
    throw UsageError ("OUTPUT must end in .wav, .flac or .aiff (or be - for WAV on standard output): " + output);
}

SampleFormat defaultFormat (Container container)
{
    return container == Container::flac ? SampleFormat { 24, false } : SampleFormat { 32, true };
}

void checkFormat (Container container, SampleFormat format)
{
    // This refuses float and 32-bit integer for FLAC.
    if (container == Container::flac && (format.isFloat || format.bits > 24))
        throw UsageError ("FLAC holds 16 or 24-bit samples: use --bits 16 or --bits 24");
}

void AudioOutput::measure (const juce::AudioBuffer<float>& block, int numSamples, bool countClips)
{
    // Loops over every channel the block holds; a NaN or infinite sample is counted but raises
    // neither the peak nor the clip count. A level of exactly 1.0 is not a clip.
    for (int channel = 0; channel < block.getNumChannels(); ++channel)
    {
        const auto* samples = block.getReadPointer (channel);
        for (int i = 0; i < numSamples; ++i)
        {
            if (! std::isfinite (samples[i]))
            {
                ++nonFinite;
                continue;
            }
            const float level = std::abs (samples[i]);
            peakLevel = std::max (peakLevel, level);
            if (countClips && level > 1.0f)
                ++clipped;
        }
    }
}

std::unique_ptr<AudioOutput> createOutput (Container container, SampleFormat format, double sampleRate,
                                           int numChannels, ByteSink& sink, juce::String& reason)
{
    if (container == Container::wav)
    {
        auto wav = std::make_unique<WavEncoder> (sink, format, sampleRate, numChannels);
        // start() writes the header; when it fails, the sink's reason is reported.
        if (wav->start())
            return wav;
        reason = sink.failure();
        return nullptr;
    }

    const int major = container == Container::flac ? SF_FORMAT_FLAC : SF_FORMAT_AIFF;
    // For example, --bits 24 gives PCM_24; any other integer width reaches PCM_32.
    const int sub = format.isFloat ? SF_FORMAT_FLOAT
                  : format.bits == 16 ? SF_FORMAT_PCM_16
                  : format.bits == 24 ? SF_FORMAT_PCM_24 : SF_FORMAT_PCM_32;
    auto encoder = std::make_unique<SoundFileEncoder> (sink, ! format.isFloat);
    // open() fills in reason itself when it fails.
    if (! encoder->open (major | sub, sampleRate, numChannels, reason))
        return nullptr;
    return encoder;
}
} // namespace Render
