#pragma once

// Stereo float WAV files for the tool tests, written and read with libsndfile.

#include <sndfile.h>

#include <string>
#include <vector>

namespace lumerant::lv2test
{
struct Sound
{
    int sampleRate = 0;
    std::vector<std::vector<float>> channels; // equal lengths

    size_t length() const { return channels.empty() ? 0 : channels.front().size(); }
};

/** Writes 32-bit float WAV; false when the file cannot be written. */
inline bool writeFloatWav (const std::string& path, const Sound& sound)
{
    SF_INFO info {};
    info.samplerate = sound.sampleRate;
    info.channels = (int) sound.channels.size();
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open (path.c_str(), SFM_WRITE, &info);

    if (file == nullptr)
        return false;

    std::vector<float> interleaved (sound.length() * sound.channels.size());

    for (size_t i = 0; i < sound.length(); ++i)
        for (size_t c = 0; c < sound.channels.size(); ++c)
            interleaved[i * sound.channels.size() + c] = sound.channels[c][i];

    const bool written = sf_writef_float (file, interleaved.data(), (sf_count_t) sound.length()) == (sf_count_t) sound.length();
    return sf_close (file) == 0 && written;
}

/** Reads any file libsndfile knows as float samples; no channels when it cannot. */
inline Sound readSound (const std::string& path)
{
    SF_INFO info {};
    SNDFILE* file = sf_open (path.c_str(), SFM_READ, &info);
    Sound sound;

    if (file == nullptr)
        return sound;

    std::vector<float> interleaved ((size_t) info.frames * (size_t) info.channels);
    const auto frames = (size_t) sf_readf_float (file, interleaved.data(), info.frames);
    sf_close (file);

    sound.sampleRate = info.samplerate;
    sound.channels.assign ((size_t) info.channels, std::vector<float> (frames));

    for (size_t i = 0; i < frames; ++i)
        for (size_t c = 0; c < (size_t) info.channels; ++c)
            sound.channels[c][i] = interleaved[i * (size_t) info.channels + c];

    return sound;
}
} // namespace lumerant::lv2test
