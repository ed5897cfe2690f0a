#pragma once

#include "Renderer.h"

#include <memory>
#include <vector>

struct sf_private_tag;

namespace Render
{
class PipeReader;

/** The sample rates the plug-in runs at; inputs at any other are refused. */
inline constexpr double minSampleRate = 8000.0, maxSampleRate = 384000.0;

/** An audio file (or a stream on standard input) read through libsndfile: WAV, RF64, W64,
    AIFF/AIFC, FLAC, Ogg Vorbis and Opus, and MP3 where the library reads it. It gives
    exactly the frames the file holds, never silence for what a header promises but the
    file lacks. */
class SoundFileInput : public AudioInput
{
public:
    /** Opens the file, or standard input for "-". Throws UsageError when it is missing, a
        folder, unreadable, not audio, has no or more than two channels, or a sample rate
        outside 8 to 384 kHz. Quiet keeps the decoders' own messages off standard error. */
    static std::unique_ptr<SoundFileInput> open (const juce::String& argument, bool quiet = false);
    ~SoundFileInput() override;

    int getNumChannels() const override { return numChannels; }
    double getSampleRate() const override { return sampleRate; }
    juce::int64 getLength() const override { return announced; }
    int read (float* const* destination, int numSamples) override;

    /** What the input promised: its header's data length, or the length its stream info
        gives, whichever is larger, or what was read plus a hole found in the stream; -1
        for a stream (standard input, a pipe). */
    juce::int64 promisedLength() const;

    /** True when reading found a hole in the stream (a damaged Ogg or Opus file). */
    bool hasHole() const { return hole; }

    /** Why reading stopped before the promised length ("lost sync"); empty
        when it ran out of data or did not stop early. */
    const juce::String& decodingError() const { return decoderError; }

    const juce::String& name() const { return displayName; }

    /** True for formats whose length the file size does not give (FLAC, Ogg, Opus, MP3):
        frames missing from one may be missing anywhere, not only at the end. */
    bool isCompressed() const { return compressed; }

    /** Samples that were NaN or infinite, read as silence. */
    juce::int64 nonFiniteSamples() const { return nonFinite; }

private:
    SoundFileInput() = default;
    bool flacDecoderFailed();
    void lookForHoles();

    sf_private_tag* file = nullptr;
    int numChannels = 0;
    double sampleRate = 0;
    juce::int64 announced = -1, promised = -1, nonFinite = 0, framesRead = 0, holeSamples = 0;
    juce::String displayName, decoderError;
    std::vector<float> interleaved;
    std::vector<char> logText;
    std::unique_ptr<PipeReader> pipe;
    int ownedFd = -1; // a FIFO read through the PipeReader: closed here, not by libsndfile
    bool isFlac = false, stopped = false, quiet = false, isStream = false, compressed = false, hole = false;

    JUCE_DECLARE_NON_COPYABLE (SoundFileInput)
};

/** The bytes of audio data a WAV, RF64, W64 or AIFF header announces (from the start of the
    file); -1 when the header is of another kind or has no data chunk in view. */
juce::int64 announcedDataBytes (const unsigned char* header, size_t numBytes);
} // namespace Render
