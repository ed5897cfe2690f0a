#include "AudioFiles.h"

#include "UsageError.h"

#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace Render
{
namespace
{
[[noreturn]] void fail (const juce::String& message)
{
    throw UsageError (message.toStdString());
}
} // namespace

InputFile openInputFile (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (file.isDirectory())
        fail ("input is a folder, not an audio file: " + path);
    if (! file.existsAsFile())
        fail ("input file not found: " + path);

    auto stream = file.createInputStream();
    if (stream == nullptr || ! stream->openedOk())
        fail ("cannot read input file: " + path);

    // Exactly the formats promised; JUCE's basic set would also take Ogg Vorbis.
    juce::AudioFormatManager formats;
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (std::move (stream)));
    if (reader == nullptr)
        fail ("unsupported or damaged audio file (WAV, AIFF and FLAC are read): " + path);

    if (reader->numChannels > 2)
        fail ("input has " + juce::String (reader->numChannels) + " channels; mono or stereo only: " + path);
    if (reader->numChannels < 1)
        fail ("input has no audio channels: " + path);
    if (! (reader->sampleRate > 0.0 && std::isfinite (reader->sampleRate)))
        fail ("input has an unusable sample rate (" + juce::String (reader->sampleRate) + " Hz): " + path);
    if (reader->lengthInSamples < 0)
        fail ("damaged audio file (negative length): " + path);

    const auto formatName = reader->getFormatName();
    return { std::move (reader), formatName };
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    if (a == b)
        return true;

    struct stat sa {}, sb {};
    if (::stat (a.getFullPathName().toRawUTF8(), &sa) != 0 || ::stat (b.getFullPathName().toRawUTF8(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

ReplacingFile::ReplacingFile (const juce::File& targetFile) : target (targetFile)
{
    const auto folder = target.getParentDirectory();
    if (target.isDirectory())
        fail ("output is a folder: " + target.getFullPathName());
    if (! folder.isDirectory())
        fail ("output folder does not exist: " + folder.getFullPathName());

    // Hidden, in the same folder so that the final rename stays on one file system.
    temporary = folder.getNonexistentChildFile ("." + target.getFileName() + ".part", "", false);
    if (! temporary.create())
        fail ("cannot write into the output folder: " + folder.getFullPathName());
}

ReplacingFile::~ReplacingFile()
{
    if (! committed)
        temporary.deleteFile();
}

bool ReplacingFile::commit()
{
    // rename() replaces the target atomically: readers see the old file or the new one.
    committed = std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    return committed;
}

std::unique_ptr<juce::AudioFormatWriter> createWavWriter (const ReplacingFile& file, double sampleRate,
                                                         int numChannels, int bits)
{
    std::unique_ptr<juce::FileOutputStream> stream (file.temporaryFile().createOutputStream());
    if (stream == nullptr || ! stream->openedOk())
        return nullptr;

    // The writer takes the stream over only when it succeeds.
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, bits, {}, 0));
    if (writer != nullptr)
        stream.release();
    return writer;
}
} // namespace Render
