#include "DemoSignal.h"

#include <cmath>

namespace Render
{
namespace
{
struct Note
{
    int step;     // eighth note of the phrase, 0 to 15
    int midiNote;
    float level;
};

// A minor-pentatonic figure with rests between, so the echoes have room to be heard.
constexpr Note phrase[] = {
    { 0, 57, 0.9f }, { 1, 64, 0.6f }, { 3, 67, 0.7f }, { 4, 69, 0.8f }, { 6, 72, 0.6f },
    { 8, 60, 0.9f }, { 9, 67, 0.6f }, { 11, 64, 0.7f }, { 12, 62, 0.8f },
};

constexpr double bpm = 120.0;
constexpr int steps = 16;
constexpr float peakLevel = 0.45f; // well below full scale once the echoes pile up

double frequencyOf (int midiNote)
{
    return 440.0 * std::pow (2.0, (midiNote - 69) / 12.0);
}
} // namespace

juce::AudioBuffer<float> makeDemoSignal (double sampleRate)
{
    const double stepSeconds = 30.0 / bpm;
    const int length = static_cast<int> (std::lround (steps * stepSeconds * sampleRate));
    juce::AudioBuffer<float> buffer (2, length);
    buffer.clear();

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    // Plucked notes: three harmonics with a fast attack and an exponential decay.
    for (const auto& note : phrase)
    {
        const int start = static_cast<int> (std::lround (note.step * stepSeconds * sampleRate));
        const int noteLength = std::min (length - start, static_cast<int> (0.45 * sampleRate));
        const double frequency = frequencyOf (note.midiNote);
        // Alternate notes lean a little to one side so that the dry signal is not mono.
        const float side = (note.step % 2 == 0) ? 0.15f : -0.15f;

        for (int i = 0; i < noteLength; ++i)
        {
            const double t = i / sampleRate;
            const double envelope = std::min (1.0, t / 0.004) * std::exp (-t * 9.0);
            const double phase = juce::MathConstants<double>::twoPi * frequency * t;
            const double tone = std::sin (phase) + 0.35 * std::sin (2.0 * phase) + 0.12 * std::sin (3.0 * phase);
            const auto sample = static_cast<float> (tone / 1.47 * envelope) * note.level * peakLevel;
            left[start + i] += sample * (1.0f - side);
            right[start + i] += sample * (1.0f + side);
        }
    }

    // A short filtered click on each beat keeps the rhythm audible under the notes.
    for (int beat = 0; beat < steps / 2; ++beat)
    {
        const int start = static_cast<int> (std::lround (beat * 2 * stepSeconds * sampleRate));
        const int clickLength = std::min (length - start, static_cast<int> (0.03 * sampleRate));
        juce::Random noise (1234 + beat);
        float smoothed = 0.0f;
        for (int i = 0; i < clickLength; ++i)
        {
            const float envelope = std::exp (-static_cast<float> (i) / static_cast<float> (0.005 * sampleRate));
            smoothed += 0.5f * ((noise.nextFloat() * 2.0f - 1.0f) - smoothed);
            const float sample = smoothed * envelope * 0.25f * peakLevel;
            left[start + i] += sample;
            right[start + i] += sample;
        }
    }
    return buffer;
}
} // namespace Render
