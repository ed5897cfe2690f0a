#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace Render
{
/** An input file opened for streaming. */
struct InputFile
{
    std::unique_ptr<juce::AudioFormatReader> reader;
    juce::String formatName;
};

/** Opens a WAV, AIFF or FLAC file. Throws UsageError when the file is missing, is a
    folder, cannot be read, is in another format, or has more than two channels. */
InputFile openInputFile (const juce::File& file);

/** True when both names lead to the same file (same path, a link, or a hard link). */
bool isSameFile (const juce::File& a, const juce::File& b);

/** A file that appears under its final name only when committed: everything is written to
    a hidden temporary file next to the target, which commit() renames over the target in
    one step. Destroying it uncommitted deletes the temporary file, so an interrupted or
    failed write leaves no partial file and never touches an existing target. */
class ReplacingFile
{
public:
    /** Throws UsageError when the target's folder is missing or not writable. */
    explicit ReplacingFile (const juce::File& target);
    ~ReplacingFile();

    const juce::File& temporaryFile() const { return temporary; }
    const juce::File& targetFile() const { return target; }

    /** Renames the temporary file over the target; false when that failed. */
    bool commit();

private:
    juce::File target, temporary;
    bool committed = false;

    JUCE_DECLARE_NON_COPYABLE (ReplacingFile)
};

/** A WAV writer on the temporary file of a ReplacingFile: 32-bit float, or 16/24-bit PCM. */
std::unique_ptr<juce::AudioFormatWriter> createWavWriter (const ReplacingFile& file, double sampleRate,
                                                         int numChannels, int bits);
} // namespace Render
