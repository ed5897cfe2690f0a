#include "AudioFiles.h"

#include "PipeReader.h"
#include "ErrorStream.h"
#include "UsageError.h"
#include "processor/NativeNames.h"

#include <sndfile.h>

#include <cmath>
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

juce::uint32 little32 (const unsigned char* p) { return juce::ByteOrder::littleEndianInt (p); }
juce::uint32 big32 (const unsigned char* p) { return juce::ByteOrder::bigEndianInt (p); }
juce::uint64 little64 (const unsigned char* p) { return juce::ByteOrder::littleEndianInt64 (p); }

// Bytes per sample of the uncompressed encodings; 0 for compressed ones, whose header
// says nothing about the length in frames.
int bytesPerSample (int format)
{
    switch (format & SF_FORMAT_SUBMASK)
    {
        case SF_FORMAT_PCM_S8: case SF_FORMAT_PCM_U8: case SF_FORMAT_ULAW: case SF_FORMAT_ALAW: return 1;
        case SF_FORMAT_PCM_16: return 2;
        case SF_FORMAT_PCM_24: return 3;
        case SF_FORMAT_PCM_32: case SF_FORMAT_FLOAT: return 4;
        case SF_FORMAT_DOUBLE: return 8;
        default: return 0;
    }
}
} // namespace

juce::int64 announcedDataBytes (const unsigned char* header, size_t numBytes)
{
    if (numBytes < 12)
        return -1;

    // Sony Wave64: GUIDs for chunk names, 64-bit sizes that count the 24-byte chunk
    // header, chunks aligned to 8 bytes.
    static constexpr unsigned char w64Riff[16] { 'r', 'i', 'f', 'f', 0x2E, 0x91, 0xCF, 0x11, 0xA5, 0xD6, 0x28, 0xDB, 0x04, 0xC1, 0x00, 0x00 };
    static constexpr unsigned char w64Tail[12] { 0xF3, 0xAC, 0xD3, 0x11, 0x8C, 0xD1, 0x00, 0xC0, 0x4F, 0x8E, 0xDB, 0x8A };
    if (numBytes >= 40 && std::memcmp (header, w64Riff, 16) == 0 && std::memcmp (header + 24, "wave", 4) == 0
        && std::memcmp (header + 28, w64Tail, 12) == 0)
    {
        for (size_t at = 40; at + 24 <= numBytes;)
        {
            const auto* chunk = header + at;
            const auto size = little64 (chunk + 16);
            if (std::memcmp (chunk, "data", 4) == 0 && std::memcmp (chunk + 4, w64Tail, 12) == 0)
                return size >= 24 ? static_cast<juce::int64> (size - 24) : 0;
            if (size < 24)
                break;
            at += static_cast<size_t> (std::min<juce::uint64> ((size + 7) & ~juce::uint64 { 7 }, numBytes));
        }
        return -1;
    }

    const bool riff = std::memcmp (header, "RIFF", 4) == 0 && std::memcmp (header + 8, "WAVE", 4) == 0;
    const bool rf64 = std::memcmp (header, "RF64", 4) == 0 && std::memcmp (header + 8, "WAVE", 4) == 0;
    const bool aiff = std::memcmp (header, "FORM", 4) == 0
                      && (std::memcmp (header + 8, "AIFF", 4) == 0 || std::memcmp (header + 8, "AIFC", 4) == 0);
    if (! (riff || rf64 || aiff))
        return -1;

    juce::int64 rf64DataBytes = -1;
    for (size_t at = 12; at + 8 <= numBytes;)
    {
        const auto* chunk = header + at;
        const juce::uint64 size = aiff ? big32 (chunk + 4) : little32 (chunk + 4);

        if (rf64 && std::memcmp (chunk, "ds64", 4) == 0 && at + 24 <= numBytes)
            rf64DataBytes = static_cast<juce::int64> (little64 (chunk + 16));
        if (! aiff && std::memcmp (chunk, "data", 4) == 0)
            return rf64 && size == 0xFFFFFFFFu ? rf64DataBytes : static_cast<juce::int64> (size);
        if (aiff && std::memcmp (chunk, "SSND", 4) == 0)
            return size >= 8 ? static_cast<juce::int64> (size - 8) : 0; // after its offset and block size

        at += 8 + static_cast<size_t> (std::min<juce::uint64> (size + (size & 1), numBytes));
    }
    return -1;
}

std::unique_ptr<SoundFileInput> SoundFileInput::open (const juce::String& argument, bool quiet)
{
    std::unique_ptr<SoundFileInput> input (new SoundFileInput());
    input->quiet = quiet;
    SF_INFO info {};
    const bool fromStdin = argument == "-";

    int fd = STDIN_FILENO;
    juce::int64 headerBytes = -1;
    if (fromStdin)
    {
        input->displayName = "standard input";
    }
    else
    {
        const auto path = NativeNames::fileFromArgument (argument).getFullPathName();
        input->displayName = path;

        fd = ::open (NativeNames::encode (path).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            fail ((errno == ENOENT ? "input file not found: " : "cannot read input file (" + juce::String (std::strerror (errno)) + "): ") + path);
    }

    struct stat status {};
    ::fstat (fd, &status);
    if (S_ISDIR (status.st_mode))
    {
        ::close (fd);
        fail ("input is a folder, not an audio file: " + input->displayName);
    }
    // A pipe, a FIFO or a device: its length is whatever arrives; no header can know it.
    input->isStream = fromStdin || ! S_ISREG (status.st_mode);

    if (! input->isStream)
    {
        // The header's own claim, before the library corrects it to what the file holds.
        unsigned char header[65536];
        const auto got = ::pread (fd, header, sizeof (header), 0);
        if (got > 0)
            headerBytes = announcedDataBytes (header, static_cast<size_t> (got));
    }

    {
        const ErrorStream::QuietStandardError silence (quiet);
        if (S_ISFIFO (status.st_mode) && PipeReader::startsWith (fd, "fLaC", 4))
        {
            input->pipe = std::make_unique<PipeReader> (fd);
            input->ownedFd = fromStdin ? -1 : fd;
            input->file = sf_open_virtual (input->pipe->callbacks(), SFM_READ, &info, input->pipe->userData());
        }
        else
        {
            input->file = sf_open_fd (fd, SFM_READ, &info, fromStdin ? SF_FALSE : SF_TRUE);
        }
    }
    if (input->file == nullptr)
        fail (fromStdin ? "standard input is not a WAV stream or audio file (" + juce::String (sf_strerror (nullptr)) + ")"
                        : "unsupported or damaged audio file (" + juce::String (sf_strerror (nullptr)) + "): " + input->displayName);

    const auto& name = input->displayName;
    if (info.channels > 2)
        fail ("input has " + juce::String (info.channels) + " channels; mono or stereo only: " + name);
    if (info.channels < 1)
        fail ("input has no audio channels: " + name);
    // A damaged header can claim any rate; one far outside what the plug-in runs at would
    // make a minute of tail into gigabytes.
    if (info.samplerate < minSampleRate || info.samplerate > maxSampleRate)
        fail ("input has an unusable sample rate (" + juce::String (info.samplerate) + " Hz; "
              + juce::String (static_cast<int> (minSampleRate)) + " to " + juce::String (static_cast<int> (maxSampleRate))
              + " Hz work): " + name);

    input->numChannels = info.channels;
    input->isFlac = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC;
    input->sampleRate = info.samplerate;
    const int size = bytesPerSample (info.format);
    input->compressed = size == 0 || input->isFlac;

    const bool knownLength = info.frames >= 0 && info.frames < SF_COUNT_MAX;
    if (! input->isStream)
    {
        input->announced = knownLength ? static_cast<juce::int64> (info.frames) : -1;
        input->promised = input->announced;
        if (size > 0 && headerBytes >= 0)
            input->promised = std::max (input->promised, headerBytes / (size * info.channels));
    }
    else if (input->pipe != nullptr && knownLength && info.frames > 0)
    {
        // A FLAC stream's STREAMINFO counts its samples (0 when the encoder did not know).
        input->promised = static_cast<juce::int64> (info.frames);
    }

    return input;
}

SoundFileInput::~SoundFileInput()
{
    if (file != nullptr)
        sf_close (file);
    if (ownedFd >= 0)
        ::close (ownedFd);
}

bool SoundFileInput::flacDecoderFailed()
{
    // libsndfile goes on returning samples after libFLAC has given up on a damaged frame
    // (they are not the file's); the decoder's complaint shows only in the log.
    if (! isFlac)
        return false;
    logText.resize (16384);
    sf_command (file, SFC_GET_LOG_INFO, logText.data(), static_cast<int> (logText.size()));
    const auto* found = std::strstr (logText.data(), "ERROR : FLAC__STREAM_DECODER_ERROR_STATUS_");
    if (found == nullptr)
        return false;
    decoderError = juce::String (found + std::strlen ("ERROR : FLAC__STREAM_DECODER_ERROR_STATUS_"))
                       .upToFirstOccurrenceOf ("\n", false, false).replaceCharacter ('_', ' ').toLowerCase();
    return true;
}

void SoundFileInput::lookForHoles()
{
    // libsndfile's Ogg reader skips a damaged stretch and reads on; only its log tells.
    // Opus gives the length of the hole (at 48 kHz, as every Opus stream counts).
    logText.assign (16384, 0);
    sf_command (file, SFC_GET_LOG_INFO, logText.data(), static_cast<int> (logText.size()));
    const juce::String log (logText.data());
    hole = log.contains ("reports a hole") || log.contains ("Hole found");
    const auto opusHole = log.fromFirstOccurrenceOf ("Hole found appears to be of length ", false, false);
    if (opusHole.isNotEmpty())
        holeSamples = static_cast<juce::int64> (opusHole.getLargeIntValue() * static_cast<juce::int64> (sampleRate) / 48000);
}

juce::int64 SoundFileInput::promisedLength() const
{
    return std::max (promised, promised < 0 ? -1 : framesRead + holeSamples);
}

int SoundFileInput::read (float* const* destination, int numSamples)
{
    if (stopped)
        return 0;

    interleaved.resize (static_cast<size_t> (numSamples * numChannels));
    int got = 0;
    {
        const ErrorStream::QuietStandardError silence (quiet);
        got = static_cast<int> (sf_readf_float (file, interleaved.data(), numSamples));
    }

    // The block in which decoding failed is not rendered: which of its samples are real
    // cannot be told.
    if (flacDecoderFailed())
    {
        stopped = true;
        return 0;
    }

    framesRead += std::max (0, got);
    if (got < numSamples && ! isFlac)
        lookForHoles();

    if (got < numSamples && sf_error (file) != SF_ERR_NO_ERROR && decoderError.isEmpty())
    {
        // "Error : flac decoder lost sync." reads as "flac decoder lost sync" in our message.
        auto text = juce::String (sf_strerror (file));
        decoderError = (text.startsWith ("Error : ") ? text.substring (8) : text).trimCharactersAtEnd (".");
    }

    // NaN or infinity in a float file would pass through the dry path and poison the
    // delay line; each is read as silence, and counted.
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < got; ++i)
        {
            const float sample = interleaved[static_cast<size_t> (i * numChannels + channel)];
            const bool finite = std::isfinite (sample);
            nonFinite += finite ? 0 : 1;
            destination[channel][i] = finite ? sample : 0.0f;
        }
    return std::max (0, got);
}
} // namespace Render
