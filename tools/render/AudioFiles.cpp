#include "AudioFiles.h"

#include "UsageError.h"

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
    throw UsageError (message.toStdString());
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

std::unique_ptr<SoundFileInput> SoundFileInput::open (const juce::String& argument)
{
    std::unique_ptr<SoundFileInput> input (new SoundFileInput());
    SF_INFO info {};
    const bool fromStdin = argument == "-";

    juce::int64 headerBytes = -1;
    if (fromStdin)
    {
        input->displayName = "standard input";
        input->file = sf_open_fd (STDIN_FILENO, SFM_READ, &info, SF_FALSE);
        if (input->file == nullptr)
            fail (juce::String ("standard input is not a WAV stream or audio file (") + sf_strerror (nullptr) + ")");
    }
    else
    {
        const auto path = juce::File::getCurrentWorkingDirectory().getChildFile (argument).getFullPathName();
        input->displayName = path;

        const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (fd < 0)
            fail ((errno == ENOENT ? "input file not found: " : "cannot read input file (" + juce::String (std::strerror (errno)) + "): ") + path);
        if (::fstat (fd, &status) == 0 && S_ISDIR (status.st_mode))
        {
            ::close (fd);
            fail ("input is a folder, not an audio file: " + path);
        }

        // The header's own claim, before the library corrects it to what the file holds.
        unsigned char header[65536];
        const auto got = ::pread (fd, header, sizeof (header), 0);
        if (got > 0)
            headerBytes = announcedDataBytes (header, static_cast<size_t> (got));

        input->file = sf_open_fd (fd, SFM_READ, &info, SF_TRUE);
        if (input->file == nullptr)
            fail (juce::String ("unsupported or damaged audio file (") + sf_strerror (nullptr) + "): " + path);
    }

    const auto& name = input->displayName;
    if (info.channels > 2)
        fail ("input has " + juce::String (info.channels) + " channels; mono or stereo only: " + name);
    if (info.channels < 1)
        fail ("input has no audio channels: " + name);
    if (info.samplerate <= 0)
        fail ("input has an unusable sample rate (" + juce::String (info.samplerate) + " Hz): " + name);

    input->numChannels = info.channels;
    input->isFlac = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC;
    input->sampleRate = info.samplerate;

    // A stream's length is whatever arrives; its header cannot know it.
    if (! fromStdin)
    {
        input->announced = info.frames >= 0 && info.frames < SF_COUNT_MAX ? static_cast<juce::int64> (info.frames) : -1;
        input->promised = input->announced;
        if (const int size = bytesPerSample (info.format); size > 0 && headerBytes >= 0)
            input->promised = std::max (input->promised, headerBytes / (size * info.channels));
    }

    return input;
}

SoundFileInput::~SoundFileInput()
{
    if (file != nullptr)
        sf_close (file);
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

int SoundFileInput::read (float* const* destination, int numSamples)
{
    if (stopped)
        return 0;

    interleaved.resize (static_cast<size_t> (numSamples * numChannels));
    const auto got = static_cast<int> (sf_readf_float (file, interleaved.data(), numSamples));

    // The block in which decoding failed is not rendered: which of its samples are real
    // cannot be told.
    if (flacDecoderFailed())
    {
        stopped = true;
        return 0;
    }

    if (got < numSamples && sf_error (file) != SF_ERR_NO_ERROR && decoderError.isEmpty())
    {
        // "Error : flac decoder lost sync." reads as "flac decoder lost sync" in our message.
        auto text = juce::String (sf_strerror (file));
        decoderError = (text.startsWith ("Error : ") ? text.substring (8) : text).trimCharactersAtEnd (".");
    }

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < got; ++i)
            destination[channel][i] = interleaved[static_cast<size_t> (i * numChannels + channel)];
    return std::max (0, got);
}
} // namespace Render
