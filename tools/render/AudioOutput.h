#pragma once

#include "ByteSink.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Render
{
/** The sample encoding of the output: 16, 24 or 32-bit integer, or 32-bit float. */
struct SampleFormat
{
    int bits = 32;
    bool isFloat = true;

    juce::String describe() const { return isFloat ? "32-bit float" : juce::String (bits) + "-bit"; }
    bool operator== (const SampleFormat& other) const { return bits == other.bits && isFloat == other.isFloat; }
};

/** The file types written, chosen by OUTPUT's extension ("-": WAV on standard output). */
enum class Container { wav, flac, aiff };

/** Throws UsageError for another extension. */
Container containerFor (const juce::String& outputArgument);

/** 32-bit float, except FLAC, which holds integers only: 24-bit. */
SampleFormat defaultFormat (Container container);

/** Throws UsageError when the container cannot hold the format (FLAC: 16 or 24 bits). */
void checkFormat (Container container, SampleFormat format);

/** An encoder writing rendered blocks to a ByteSink. */
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;

    /** Writes the first numSamples of every channel; false when a write failed. */
    virtual bool write (const juce::AudioBuffer<float>& block, int numSamples) = 0;

    /** Completes the header; false when that failed. */
    virtual bool finish() = 0;

    /** Why a write or finish() failed, in the system's words where it gave any. */
    virtual juce::String failure() const = 0;

    /** Samples beyond full scale that integer output had to clip, and the largest level seen. */
    juce::int64 clippedSamples() const { return clipped; }
    float peak() const { return peakLevel; }

    /** Samples that were NaN or infinite, written as silence. */
    juce::int64 nonFiniteSamples() const { return nonFinite; }

protected:
    /** Counts what write() is given; every encoder calls it for each block. */
    void measure (const juce::AudioBuffer<float>& block, int numSamples, bool countClips);

    /** What each encoder writes for a sample: silence for NaN and infinity, which the
        formats would otherwise hold in as many ways (NaN, full scale, an error). */
    static float finiteOrSilence (float sample) { return std::isfinite (sample) ? sample : 0.0f; }

private:
    juce::int64 clipped = 0, nonFinite = 0;
    float peakLevel = 0.0f;
};

/** A WAV encoder (RF64 once the data passes 4 GB; a streamable header on a pipe), or FLAC
    or AIFF through libsndfile. Returns nullptr with reason set when the encoder refused. */
std::unique_ptr<AudioOutput> createOutput (Container container, SampleFormat format, double sampleRate,
                                           int numChannels, ByteSink& sink, juce::String& reason);
} // namespace Render
