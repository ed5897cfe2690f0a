/*
 * Writes interleaved PCM or float WAV data through a byte sink, in the order start(), then write()
 * for each block, then finish(). For a given format and sink kind the header has a fixed size. On
 * a seekable sink, finish() therefore rewrites it in place with the real data length, turning the
 * reserved JUNK chunk into ds64 and RIFF into RF64 when the size passes 32 bits. A sink that
 * cannot seek gets a header built for a placeholder length that is never corrected.
 */
#include "WavEncoder.h"

#include <cmath>
#include <cstring>

namespace Render
{
namespace
{
void put (std::vector<char>& out, const char* fourCC) { out.insert (out.end(), fourCC, fourCC + 4); }

template <typename Integer>
void putLittle (std::vector<char>& out, Integer value)
{
    // Least significant byte first, whatever the host's byte order.
    for (size_t i = 0; i < sizeof (Integer); ++i)
        out.push_back (static_cast<char> ((static_cast<juce::uint64> (value) >> (8 * i)) & 0xFF));
}

constexpr juce::uint16 pcmTag = 1, floatTag = 3, extensibleTag = 0xFFFE;
constexpr juce::uint32 frontCentre = 0x4, frontLeftAndRight = 0x3;
// The GUID of every WAVE_FORMAT_EXTENSIBLE sub-format after its two-byte format tag.
constexpr char subFormatTail[] { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, (char) 0x80, 0x00,
                                 0x00, (char) 0xAA, 0x00, 0x38, (char) 0x9B, 0x71 };
constexpr juce::uint32 ds64BodyBytes = 28;
} // namespace

WavEncoder::WavEncoder (ByteSink& target, SampleFormat sampleFormat, double rate, int channels)
    : sink (target), format (sampleFormat), sampleRate (rate), numChannels (channels), streaming (! target.canSeek())
{
}

std::vector<char> WavEncoder::header (SampleFormat format, double sampleRate, int numChannels,
                                      juce::uint64 data, bool streaming)
{
    // RIFF, the JUNK or ds64 chunk (same size: one becomes the other in place), fmt, fact, data.
    const juce::uint32 fmtBytes = format.isFloat ? 42 : 40;
    // Example: 16-bit PCM on a seekable sink is 12 + 36 + 8 + 40 + 8 = 104 bytes; float adds two
    // fmt bytes and a 12-byte fact chunk, giving 118.
    const juce::uint64 headerBytes = 12 + (streaming ? 0 : 8 + ds64BodyBytes) + 8 + fmtBytes + (format.isFloat ? 12 : 0) + 8;
    // The RIFF size counts everything after its own eight bytes, including the pad byte an odd
    // data length gets: 1001 data bytes under a 104-byte header give 96 + 1001 + 1 = 1098.
    const juce::uint64 riffSize = headerBytes - 8 + data + (data & 1);
    const bool asRf64 = ! streaming && riffSize > 0xFFFFFFFFu;

    const auto bytesPerSample = static_cast<juce::uint16> (format.bits / 8);
    const auto blockAlign = static_cast<juce::uint16> (bytesPerSample * numChannels);
    const auto frames = data / blockAlign;
    // Clamps values that do not fit a 32-bit field to that field's maximum.
    const auto fits = [] (juce::uint64 value) { return static_cast<juce::uint32> (std::min<juce::uint64> (value, 0xFFFFFFFFu)); };

    std::vector<char> out;
    put (out, asRf64 ? "RF64" : "RIFF");
    putLittle<juce::uint32> (out, 0); // filled in below
    put (out, "WAVE");

    if (! streaming)
    {
        put (out, asRf64 ? "ds64" : "JUNK");
        putLittle (out, ds64BodyBytes);
        const auto bodyStart = out.size();
        // Zero-filled, so a JUNK body stays all zeros; for ds64 the three sizes fill the first 24
        // bytes and the last four stay zero.
        out.resize (bodyStart + ds64BodyBytes, 0); // riff size, data size, frames: below
        if (asRf64)
        {
            std::vector<char> sizes;
            putLittle<juce::uint64> (sizes, 0); // riff size, filled in below
            putLittle<juce::uint64> (sizes, data);
            putLittle<juce::uint64> (sizes, frames);
            std::memcpy (out.data() + bodyStart, sizes.data(), sizes.size());
        }
    }

    // WAVE_FORMAT_EXTENSIBLE with a channel mask: without one ffmpeg guesses the layout and
    // says so. Float gets two more bytes: sox looks for an extension size after the
    // extensible part of any format but PCM and warns when there is none.
    const auto tag = format.isFloat ? floatTag : pcmTag;
    put (out, "fmt ");
    putLittle<juce::uint32> (out, fmtBytes);
    putLittle<juce::uint16> (out, extensibleTag);
    putLittle<juce::uint16> (out, static_cast<juce::uint16> (numChannels));
    putLittle<juce::uint32> (out, static_cast<juce::uint32> (std::lround (sampleRate)));
    // Bytes per second: 48000 Hz with 16-bit stereo frames of 4 bytes gives 192000.
    putLittle<juce::uint32> (out, static_cast<juce::uint32> (std::lround (sampleRate)) * blockAlign);
    putLittle<juce::uint16> (out, blockAlign);
    putLittle<juce::uint16> (out, static_cast<juce::uint16> (format.bits));
    putLittle<juce::uint16> (out, 22); // extension size
    putLittle<juce::uint16> (out, static_cast<juce::uint16> (format.bits)); // valid bits
    putLittle<juce::uint32> (out, numChannels == 1 ? frontCentre : frontLeftAndRight);
    putLittle<juce::uint16> (out, tag);
    out.insert (out.end(), std::begin (subFormatTail), std::end (subFormatTail));
    if (format.isFloat)
    {
        putLittle<juce::uint16> (out, 0);
        put (out, "fact");
        putLittle<juce::uint32> (out, 4);
        putLittle<juce::uint32> (out, asRf64 ? 0xFFFFFFFFu : fits (frames));
    }

    put (out, "data");
    putLittle<juce::uint32> (out, asRf64 ? 0xFFFFFFFFu : fits (data));

    jassert (out.size() == headerBytes);
    std::vector<char> size;
    putLittle<juce::uint32> (size, asRf64 ? 0xFFFFFFFFu : fits (riffSize));
    std::memcpy (out.data() + 4, size.data(), 4);
    if (asRf64)
    {
        size.clear();
        putLittle<juce::uint64> (size, riffSize);
        // Offset 20 is the start of the ds64 body, after the 12-byte RIFF header and the chunk's
        // own 8 bytes, where its 64-bit RIFF size goes.
        std::memcpy (out.data() + 20, size.data(), 8);
    }
    return out;
}

bool WavEncoder::start()
{
    const auto bytes = header (format, sampleRate, numChannels, streaming ? streamingPlaceholder : 0, streaming);
    return sink.write (bytes.data(), bytes.size());
}

bool WavEncoder::write (const juce::AudioBuffer<float>& block, int numSamples)
{
    measure (block, numSamples, ! format.isFloat);

    const int bytesPerSample = format.bits / 8;
    encoded.resize (static_cast<size_t> (numSamples * numChannels * bytesPerSample));
    auto* out = encoded.data();

    // Full scale is 2 to the power bits minus one. For 16 bits, 1.0 would be 32768 and is clamped
    // to 32767, while -0.5 becomes -16384.
    const double scale = std::ldexp (1.0, format.bits - 1);
    for (int i = 0; i < numSamples; ++i)
    {
        for (int channel = 0; channel < numChannels; ++channel)
        {
            const float sample = finiteOrSilence (block.getSample (channel, i));
            if (format.isFloat)
            {
                juce::uint32 bits = 0;
                std::memcpy (&bits, &sample, 4);
                bits = juce::ByteOrder::swapIfBigEndian (bits);
                std::memcpy (out, &bits, 4);
            }
            else
            {
                const double level = static_cast<double> (sample) * scale;
                const auto value = static_cast<juce::int64> (std::llround (juce::jlimit (-scale, scale - 1.0, level)));
                for (int b = 0; b < bytesPerSample; ++b)
                    out[b] = static_cast<char> ((static_cast<juce::uint64> (value) >> (8 * b)) & 0xFF);
            }
            out += bytesPerSample;
        }
    }

    dataBytes += encoded.size();
    return sink.write (encoded.data(), encoded.size());
}

bool WavEncoder::finish()
{
    // A stream cannot be rewound, so its header keeps the placeholder length and no pad byte is
    // added.
    if (streaming)
        return true;

    // An odd data length gets the pad byte RIFF chunks need; it is left out of dataBytes because
    // header() adds it to the RIFF size itself.
    if ((dataBytes & 1) != 0 && ! sink.write ("", 1))
        return false;

    const auto bytes = header (format, sampleRate, numChannels, dataBytes, false);
    // The header's size depends only on format and sink kind, so the new header overwrites the old
    // one exactly.
    return sink.seek (0) && sink.write (bytes.data(), bytes.size());
}
} // namespace Render
