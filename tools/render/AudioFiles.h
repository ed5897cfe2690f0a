#pragma once

#include "Renderer.h"

#include <memory>
#include <vector>

struct sf_private_tag;

namespace Render
{
/** An audio file (or a stream on standard input) read through libsndfile: WAV, RF64, W64,
    AIFF/AIFC, FLAC, Ogg Vorbis and Opus, and MP3 where the library reads it. It gives
    exactly the frames the file holds, never silence for what a header promises but the
    file lacks. */
class SoundFileInput : public AudioInput
{
public:
    /** Opens the file, or standard input for "-". Throws UsageError when it is missing, a
        folder, unreadable, not audio, or has no or more than two channels. */
    static std::unique_ptr<SoundFileInput> open (const juce::String& argument);
    ~SoundFileInput() override;

    int getNumChannels() const override { return numChannels; }
    double getSampleRate() const override { return sampleRate; }
    juce::int64 getLength() const override { return announced; }
    int read (float* const* destination, int numSamples) override;

    /** What the input promised: its header's data length, or the length its stream info
        gives, whichever is larger; -1 for a stream on standard input. */
    juce::int64 promisedLength() const { return promised; }

    /** Why reading stopped before the promised length ("lost sync"); empty
        when it ran out of data or did not stop early. */
    const juce::String& decodingError() const { return decoderError; }

    const juce::String& name() const { return displayName; }

private:
    SoundFileInput() = default;
    bool flacDecoderFailed();

    sf_private_tag* file = nullptr;
    int numChannels = 0;
    double sampleRate = 0;
    juce::int64 announced = -1, promised = -1;
    juce::String displayName, decoderError;
    std::vector<float> interleaved;
    std::vector<char> logText;
    bool isFlac = false, stopped = false;

    JUCE_DECLARE_NON_COPYABLE (SoundFileInput)
};

/** The bytes of audio data a WAV, RF64 or AIFF header announces (from the start of the
    file); -1 when the header is of another kind or has no data chunk in view. */
juce::int64 announcedDataBytes (const unsigned char* header, size_t numBytes);
} // namespace Render
