#pragma once

#include "AudioOutput.h"

namespace Render
{
/** WAV as sox and ffmpeg read it without a warning: an extensible fmt chunk with the channel
    mask, and for float a fact chunk. On a file a JUNK chunk keeps
    room for the ds64 chunk, so that data past 4 GB turns the file into RF64 in place; on a
    pipe the sizes are the streaming placeholder, as sox writes them. */
class WavEncoder : public AudioOutput
{
public:
    WavEncoder (ByteSink& sink, SampleFormat format, double sampleRate, int numChannels);

    /** Writes the header; false when that failed. */
    bool start();
    bool write (const juce::AudioBuffer<float>& block, int numSamples) override;
    bool finish() override;
    juce::String failure() const override { return sink.failure(); }

    /** The data length written into a header that cannot be fixed later. */
    static constexpr juce::uint32 streamingPlaceholder = 0x7FFFF000;

    /** The header for dataBytes of audio: RIFF while the sizes fit in 32 bits, RF64 past
        that; on a pipe (streaming) the placeholder sizes and no room for ds64. */
    static std::vector<char> header (SampleFormat format, double sampleRate, int numChannels,
                                     juce::uint64 dataBytes, bool streaming);

private:

    ByteSink& sink;
    SampleFormat format;
    double sampleRate;
    int numChannels;
    bool streaming;
    juce::uint64 dataBytes = 0;
    std::vector<char> encoded;
};
} // namespace Render
