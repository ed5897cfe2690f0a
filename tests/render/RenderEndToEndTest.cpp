// lumerant-render as a user runs it: the built binary on files written here.
#include "TestFiles.h"
#include "editor/FactoryPresets.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace RenderTest;

namespace
{
// Every WAV in these tests is written at 48 kHz unless a test names another rate. The echo
// positions below, such as 17999 samples for the default delay at 120 bpm, hold only at this rate.
constexpr double rate = 48000.0;
// The impulse sits at sample 100, so each expected echo lands at 100 plus a whole number of delay
// lengths.
constexpr int impulseAt = 100;
// Half scale is exact in float and in every PCM depth, and it keeps the impulse and its echoes
// clear of clipping in every output format.
constexpr float impulseLevel = 0.5f;

// Echo k (from 1) of an impulse through the default feedback loop with the mix fully wet
// and the pan centred: the line holds the impulse, then each pass multiplies it by the
// single-precision feedback gain.
float echoLevel (int k)
{
    // The gain is a float quotient, so each product matches the engine's single-precision
    // arithmetic bit for bit. The tests compare echo levels with EXPECT_EQ, not within a
    // tolerance.
    const float gain = 69.0f / 100.0f;
    float level = impulseLevel;
    // For k = 1 the loop does not run and the result is 0.5. For k = 2 it is 0.5 × 0.69f, about
    // 0.345, and k = 3 multiplies once more, to about 0.238.
    for (int i = 1; i < k; ++i)
        level = level * gain;
    return level;
}

// Every non-zero sample of a channel, as (index, value).
std::vector<std::pair<int, float>> nonZero (const juce::AudioBuffer<float>& audio, int channel)
{
    std::vector<std::pair<int, float>> result;
    // The comparison with zero is exact, so any residue counts, even a denormal. An expected list
    // therefore also proves silence between the echoes and after them.
    for (int i = 0; i < audio.getNumSamples(); ++i)
        if (audio.getSample (channel, i) != 0.0f)
            result.emplace_back (i, audio.getSample (channel, i));
    return result;
}

// The buffers are equal only when the channel count, the length and every sample's bytes match.
// Unlike ==, memcmp tells +0 from -0 and treats identical NaN bit patterns as equal.
bool sameAudio (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // A different layout or length is a difference in itself. This check also keeps memcmp from
    // reading past the end of the shorter buffer.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

// The speaker positions that a WAV's extensible header gives its channels.
juce::uint32 channelMaskOf (const juce::File& wav)
{
    juce::MemoryBlock data;
    wav.loadFileAsData (data);
    const auto* bytes = static_cast<const char*> (data.getData());
    // The scan moves byte by byte from offset 12, past the RIFF header, looking for the fmt chunk
    // id. The bound i + 32 keeps the tag read at i + 8 and the four mask bytes at i + 28 inside
    // the file.
    for (size_t i = 12; i + 32 <= data.getSize(); ++i)
        if (std::memcmp (bytes + i, "fmt ", 4) == 0)
        {
            // The format tag sits at offset 8 of the chunk. In the extensible layout, 0xFFFE, the
            // channel mask follows 28 bytes in: 8 bytes of chunk header, then tag, channels, rate,
            // byte rate, block align, bits, extension size and valid bits.
            EXPECT_EQ (juce::ByteOrder::littleEndianShort (bytes + i + 8), 0xFFFE) << "not an extensible header";
            return juce::ByteOrder::littleEndianInt (bytes + i + 28);
        }
    // A file with no fmt chunk fails the test and returns 0, a mask that no check expects.
    ADD_FAILURE() << "no fmt chunk in " << wav.getFullPathName();
    return 0;
}

// A short, busy test signal: an impulse and a decaying tone, so that filter, LFOs and pan
// all leave their mark on the echoes.
juce::AudioBuffer<float> phrase (int numChannels, double sampleRate)
{
    // The phrase lasts a quarter of a second at the given rate, which is 12000 samples at 48 kHz.
    juce::AudioBuffer<float> audio (numChannels, (int) (0.25 * sampleRate));
    audio.clear();
    // Each channel gets its own pitch: 0.05 radians per sample on channel 0 and 0.06 on channel 1.
    // The two sides therefore differ, and pan settings change the result. The envelope falls from
    // 0.4 to about 0.001 by sample 12000.
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (channel, i, 0.4f * std::exp (-i / 2000.0f) * std::sin (i * (0.05f + 0.01f * channel)));
    return audio;
}

// Google Test builds a new fixture for each test, so each test gets its own TempFolder member.
// Files are named through temp.file and temp.path.
class RenderEndToEnd : public ::testing::Test
{
protected:
    TempFolder temp;
};
} // namespace

TEST_F (RenderEndToEnd, ImpulseEchoesLandWhereAndAsLoudAsTheEngineSays)
{
    // Mono and stereo runs go through the same checks and reuse the same file names in the temp
    // folder.
    for (int channels : { 1, 2 })
    {
        SCOPED_TRACE (channels);
        // The input is 4800 samples (0.1 s) with one impulse of 0.5 at sample 100. The checks
        // below expect its echoes on every channel.
        writeWav (temp.file ("impulse.wav"), impulse (channels, 4800, impulseAt, impulseLevel), rate);

        // pan_lfo_amount=0 keeps the pan LFO from moving echo energy between channels, so every
        // channel holds the same exact levels. A tail of 1 second adds 48000 samples after the
        // input.
        const auto run = runTool ({ temp.path ("impulse.wav"), temp.path ("out.wav"), "--set", "pan_lfo_amount=0", "--tail", "1" });
        ASSERT_EQ (run.status, 0) << run.err;
        // On success the tool prints a status line to standard output that names the file it
        // wrote.
        EXPECT_NE (run.out.find ("wrote " + temp.path ("out.wav")), std::string::npos) << run.out;

        const auto out = readAudio (temp.file ("out.wav"));
        // By default the output is a 32-bit float WAV at the input's rate.
        EXPECT_EQ (out.sampleRate, rate);
        EXPECT_TRUE (out.isFloat);
        EXPECT_EQ (out.bits, 32);
        // Front centre for mono, front left and right for stereo: readers name the layout.
        EXPECT_EQ (channelMaskOf (temp.file ("out.wav")), channels == 1 ? 0x4u : 0x3u);
        ASSERT_EQ (out.audio.getNumChannels(), channels);
        // The output length is the input's 4800 samples plus the whole 48000-sample tail.
        ASSERT_EQ (out.audio.getNumSamples(), 4800 + 48000);

        // "1/16" "x3" "Straight" at 120 bpm and 48 kHz: 17999 samples, not 18000.
        const std::vector<std::pair<int, float>> expected { { impulseAt + 17999, echoLevel (1) },
                                                             { impulseAt + 2 * 17999, echoLevel (2) } };
        // Only two echoes fit. The third would land at 100 + 3 × 17999 = 54097, past the last
        // sample at 52799. The dry impulse at 100 is not in the list, because with the default mix
        // none of it passes.
        for (int channel = 0; channel < channels; ++channel)
            EXPECT_EQ (nonZero (out.audio, channel), expected);

        // Blocks that do not divide the file, down to single samples, change nothing.
        for (auto* block : { "1", "37", "4096" })
        {
            // The block sizes are 1, then 37, which divides neither 4800 nor 52800, then 4096. The
            // options come before the file names here, while the first run put them after, so the
            // tool must accept either order.
            const auto other = runTool ({ "--block", block, "--set", "pan_lfo_amount=0", "--tail", "1",
                                          temp.path ("impulse.wav"), temp.path ("blocks.wav") });
            ASSERT_EQ (other.status, 0) << other.err;
            // The comparison uses memcmp, so the output must be bit-identical to the default-block
            // run.
            EXPECT_TRUE (sameAudio (readAudio (temp.file ("blocks.wav")).audio, out.audio)) << "--block " << block;
        }
    }
}

TEST_F (RenderEndToEnd, ADelayShorterThanTheBlockRepeatsTheSameAtEveryBlockSize)
{
    // "1/128" "x1" at 120 bpm and 48 kHz: 750 samples, shorter than most host blocks.
    writeWav (temp.file ("impulse.wav"), impulse (1, 4800, impulseAt, impulseLevel), rate);
    std::vector<std::pair<int, float>> expected;
    float level = impulseLevel;
    // The echoes come every 750 samples, starting at 850. The last one that fits before sample
    // 52800 is 100 + 70 × 750 = 52600, so there are 70 echoes in all.
    for (int at = impulseAt + 750; at < 4800 + 48000; at += 750)
    {
        expected.emplace_back (at, level);
        // feedback=80 multiplies each pass by 0.8f, in float as the engine does: 0.5, then 0.4,
        // then 0.32. The list needs the engine's float products exactly.
        level = level * 0.8f;
    }

    // Every block size except 1 is longer than the 750-sample delay. Most echoes therefore come
    // from samples written earlier in the same block.
    for (auto* block : { "1", "512", "1024", "4096" })
    {
        // mix_amount=100 and pan_lfo_amount=0 keep each echo on channel 0 at exactly the fed-back
        // level.
        const auto run = runTool ({ "--block", block, "--set", "delay_time=1/128", "--set", "delay_multiplier=x1",
                                    "--set", "feedback=80", "--set", "mix_amount=100", "--set", "pan_lfo_amount=0",
                                    "--tail", "1", temp.path ("impulse.wav"), temp.path ("out.wav") });
        ASSERT_EQ (run.status, 0) << run.err;
        // The input is mono, so channel 0 is the only channel.
        EXPECT_EQ (nonZero (readAudio (temp.file ("out.wav")).audio, 0), expected) << "--block " << block;
    }
}

TEST_F (RenderEndToEnd, BpmMovesTheEchoes)
{
    writeWav (temp.file ("impulse.wav"), impulse (1, 4800, impulseAt, impulseLevel), rate);
    // This run uses 100 bpm instead of the 120 bpm the other tests rely on, so the echo spacing
    // changes.
    const auto run = runTool ({ "--bpm", "100", "--set", "pan_lfo_amount=0", "--tail", "1",
                                temp.path ("impulse.wav"), temp.path ("out.wav") });
    ASSERT_EQ (run.status, 0) << run.err;

    // "1/16" "x3" at 100 bpm: (30 / 100) / float (2 / 3) x 48000 = 21599.9994, truncated.
    const int delay = 21599;
    const auto out = readAudio (temp.file ("out.wav"));
    // Both echoes fit within the 52800 output samples: the second lands at 100 + 2 × 21599 =
    // 43298.
    const std::vector<std::pair<int, float>> expected { { impulseAt + delay, echoLevel (1) },
                                                         { impulseAt + 2 * delay, echoLevel (2) } };
    EXPECT_EQ (nonZero (out.audio, 0), expected);
}

TEST_F (RenderEndToEnd, DefaultTailEndsOneDelayTimeAfterTheLastAudibleEcho)
{
    writeWav (temp.file ("impulse.wav"), impulse (1, 4800, impulseAt, impulseLevel), rate);
    // Without --tail, the tool picks the tail length itself from the echoes' decay.
    const auto run = runTool ({ "--set", "pan_lfo_amount=0", temp.path ("impulse.wav"), temp.path ("out.wav") });
    ASSERT_EQ (run.status, 0) << run.err;

    // This finds the last echo at or above 1e-5, which is -100 dBFS. The level falls from 0.5 by
    // 0.69 per echo: echo 30 is about 1.06e-5 and echo 31 is about 7.3e-6, so lastAudible ends at
    // 30.
    int lastAudible = 1;
    while (static_cast<double> (echoLevel (lastAudible + 1)) >= 1.0e-5)
        ++lastAudible;
    // The last audible echo lands at 100 + 30 × 17999 = 540070.
    const int lastAudibleAt = impulseAt + lastAudible * 17999;

    const auto out = readAudio (temp.file ("out.wav"));
    // The file ends one delay length after that echo, and the +1 counts the echo's own sample:
    // 540070 + 17999 + 1 = 558071 samples.
    EXPECT_EQ (out.audio.getNumSamples(), lastAudibleAt + 17999 + 1);
    // The last audible echo keeps its exact float level, so the tail cut does not touch it.
    EXPECT_EQ (out.audio.getSample (0, lastAudibleAt), echoLevel (lastAudible));
}

TEST_F (RenderEndToEnd, DefaultTailStopsAtSixtySecondsWhenTheEchoesNeverDie)
{
    // 100 % feedback repeats the impulse forever; 8 kHz keeps the minute of audio small.
    writeWav (temp.file ("impulse.wav"), impulse (1, 800, 10, impulseLevel), 8000.0);
    // With 100 % feedback the echoes never fall below the threshold, so the length comes from the
    // 60-second cap after the input: 800 + 480000 samples at 8 kHz.
    const auto run = runTool ({ "--set", "feedback=100", temp.path ("impulse.wav"), temp.path ("out.wav") });
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_EQ (readAudio (temp.file ("out.wav")).audio.getNumSamples(), 800 + 60 * 8000);
}

TEST_F (RenderEndToEnd, DoublePrecisionBitDepthsAndOtherInputFormats)
{
    writeWav (temp.file ("impulse.wav"), impulse (2, 4800, impulseAt, impulseLevel), rate);

    // The double path: the same echoes, rounded to float only on the way out.
    auto run = runTool ({ "--double", "--set", "pan_lfo_amount=0", "--tail", "1", temp.path ("impulse.wav"), temp.path ("double.wav") });
    ASSERT_EQ (run.status, 0) << run.err;
    auto out = readAudio (temp.file ("double.wav"));
    // Channel 1 is checked here. The impulse is on both channels, so both carry the echoes.
    auto echoes = nonZero (out.audio, 1);
    ASSERT_EQ (echoes.size(), 2u);
    EXPECT_EQ (echoes[0].first, impulseAt + 17999);
    EXPECT_EQ (echoes[1].first, impulseAt + 2 * 17999);
    // EXPECT_FLOAT_EQ allows four units in the last place. The double path rounds 0.5 × 0.69 to
    // float once at the end, so it need not equal the float path's product exactly.
    EXPECT_FLOAT_EQ (echoes[1].second, echoLevel (2));

    // For 16-bit and 24-bit PCM only the header's depth and sample kind are checked, not the audio
    // itself.
    for (int bits : { 16, 24 })
    {
        // --tail 0.5 keeps these files short.
        run = runTool ({ "--bits", std::to_string (bits), "--tail", "0.5", temp.path ("impulse.wav"), temp.path ("pcm.wav") });
        ASSERT_EQ (run.status, 0) << run.err;
        out = readAudio (temp.file ("pcm.wav"));
        EXPECT_EQ (out.bits, bits);
        EXPECT_FALSE (out.isFloat);
    }

    // FLAC and AIFF at 44.1 kHz, mono: the output keeps the rate and the channel count.
    const auto mono = impulse (1, 4410, impulseAt, impulseLevel);
    writeFlac (temp.file ("impulse.flac"), mono, 44100.0);
    {
        // The stream passes to the writer only once createWriterFor has succeeded, and release()
        // is called after that. If creation fails, the unique_ptr still deletes the stream.
        std::unique_ptr<juce::OutputStream> stream (temp.file ("impulse.aiff").createOutputStream());
        juce::AiffAudioFormat aiff;
        // The AIFF is 24-bit mono at 44.1 kHz. When this block ends the writer is destroyed, which
        // finishes the file before the tool reads it.
        std::unique_ptr<juce::AudioFormatWriter> writer (aiff.createWriterFor (stream.get(), 44100.0, 1, 24, {}, 0));
        ASSERT_NE (writer, nullptr);
        stream.release();
        writer->writeFromAudioSampleBuffer (mono, 0, mono.getNumSamples());
    }
    // "1/16" "x3" at 120 bpm and 44.1 kHz: 0.25 / float (2 / 3) x 44100 = 16537.4995, truncated.
    const int delay = 16537;
    // Neither input is a WAV file, and at 44.1 kHz the delay is 16537 samples, not 17999.
    for (auto* name : { "impulse.flac", "impulse.aiff" })
    {
        run = runTool ({ "--set", "pan_lfo_amount=0", "--tail", "0.5", temp.path (name), temp.path ("converted.wav") });
        ASSERT_EQ (run.status, 0) << name << ": " << run.err;
        out = readAudio (temp.file ("converted.wav"));
        EXPECT_EQ (out.sampleRate, 44100.0);
        ASSERT_EQ (out.audio.getNumChannels(), 1);
        const auto found = nonZero (out.audio, 0);
        // A 0.5 s tail gives 4410 + 22050 = 26460 samples, so only the first echo, at 16637, fits.
        // The second would land at 100 + 2 × 16537 = 33174.
        ASSERT_EQ (found.size(), 1u) << name;
        EXPECT_EQ (found[0].first, impulseAt + delay) << name;
        EXPECT_NEAR (found[0].second, impulseLevel, 1.0e-6) << name; // 24-bit input
    }
}

TEST_F (RenderEndToEnd, PresetFileAndHostStateSoundLikeTheSameSettingsByHand)
{
    writeWav (temp.file ("phrase.wav"), phrase (2, rate), rate);

    // The same settings reach the tool three ways: as --set arguments, as a preset document, and
    // as host state saved by a processor. All three renders must come out byte-identical.
    const std::vector<std::string> settings { "delay_time=1/8", "delay_type=Dotted", "feedback=85", "pan=-40L",
                                              "cutoff=30", "resonance=8", "filter_type=Band Pass", "filter_position=Pre",
                                              "filter_lfo_speed=4", "pan_lfo_shape=Sine", "mix_amount=60",
                                              "feedback_limiter=On" };
    std::vector<std::string> byHand;
    // Each setting gets a "--set" in front of it: --set delay_time=1/8 --set delay_type=Dotted,
    // and so on.
    for (const auto& s : settings)
        byHand.insert (byHand.end(), { "--set", s });

    // The same settings as the plug-in itself saves them: a preset document and host state.
    {
        // The processor exists only inside this block, so it is gone before the tool runs.
        LumerantDelayAudioProcessor processor;
        for (const auto& s : settings)
        {
            const juce::String setting (s);
            // "cutoff=30" splits into the identifier "cutoff" and the text "30". getValueForText
            // turns texts such as "-40L" or "Band Pass" into normalised values. These must be the
            // values --set arrives at, or the renders would differ.
            auto* parameter = processor.parameters.getParameter (setting.upToFirstOccurrenceOf ("=", false, false));
            ASSERT_NE (parameter, nullptr);
            parameter->setValueNotifyingHost (parameter->getValueForText (setting.fromFirstOccurrenceOf ("=", false, false)));
        }
        // The preset document is the parameter tree written out as XML. The host state is the
        // processor's own getStateInformation bytes, which the tool reads back with --state.
        auto tree = processor.parameters.copyState();
        ASSERT_TRUE (tree.createXml()->writeTo (temp.file ("mine.xml")));

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        ASSERT_TRUE (temp.file ("project.state").replaceWithData (state.getData(), state.getSize()));
    }

    // The lambda takes the arguments by value, so each call appends its own tail, input and
    // output. It checks the status without stopping the test and returns the rendered audio.
    auto render = [&] (std::vector<std::string> arguments, const juce::String& output) {
        arguments.insert (arguments.end(), { "--tail", "1", temp.path ("phrase.wav"), temp.path (output) });
        const auto run = runTool (arguments);
        EXPECT_EQ (run.status, 0) << run.err;
        return readAudio (temp.file (output)).audio;
    };

    const auto reference = render (byHand, "by-hand.wav");
    // The settings must produce audible output. Otherwise the equality checks below would pass on
    // silence.
    EXPECT_GT (reference.getMagnitude (0, reference.getNumSamples()), 0.01f);

    EXPECT_TRUE (sameAudio (render ({ "--preset", temp.path ("mine.xml") }, "preset.wav"), reference));
    EXPECT_TRUE (sameAudio (render ({ "--state", temp.path ("project.state") }, "state.wav"), reference));

    // State saved by the tool itself, without rendering, gives the same again.
    auto save = byHand;
    // No INPUT or OUTPUT follows the options, so this run has nothing to render.
    save.insert (save.end(), { "--save-state", temp.path ("saved.state") });
    const auto run = runTool (save);
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_TRUE (sameAudio (render ({ "--state", temp.path ("saved.state") }, "saved.wav"), reference));

    // --set comes after the preset: it wins.
    const auto listing = runTool ({ "--preset", temp.path ("mine.xml"), "--set", "feedback=20", "--list-params" });
    // --list-params prints each value with its display text. "20 (20%)" shows that feedback took
    // the --set value, not the preset's 85.
    EXPECT_NE (listing.out.find ("20 (20%)"), std::string::npos) << listing.out;
}

TEST_F (RenderEndToEnd, FactoryPresetSoundsLikeItsDocumentAppliedByHand)
{
    // A build with an empty factory preset table skips this test rather than failing on a missing
    // preset.
    if (FactoryPresets::table().empty())
        GTEST_SKIP() << "the factory preset table is empty in this build";

    const auto* preset = FactoryPresets::find ("Bling Pong");
    ASSERT_NE (preset, nullptr);
    auto xml = juce::parseXML (preset->xml);
    ASSERT_NE (xml, nullptr);

    // By hand: every PARAM of the document, clamped into range as the plug-in applies it.
    std::vector<std::string> byHand;
    LumerantDelayAudioProcessor processor;
    for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
    {
        auto* parameter = processor.parameters.getParameter (param->getStringAttribute ("id"));
        ASSERT_NE (parameter, nullptr);
        // --set refuses values outside a parameter's range. Values from the document are therefore
        // clamped first, the way the plug-in itself applies them.
        const auto& range = parameter->getNormalisableRange();
        const auto value = (float) param->getDoubleAttribute ("value");
        const auto clamped = juce::jlimit (range.start, range.end, value);
        // An in-range value keeps its original text, so the tool parses exactly what the preset
        // holds. A clamped value is written with 20 decimal places so that the float survives the
        // trip through text.
        const auto text = clamped == value ? param->getStringAttribute ("value") : juce::String ((double) clamped, 20);
        // Each PARAM becomes one --set: id "feedback" with value "85" gives --set feedback=85.
        byHand.insert (byHand.end(), { "--set", (param->getStringAttribute ("id") + "=" + text).toStdString() });
    }

    writeWav (temp.file ("phrase.wav"), phrase (2, rate), rate);
    auto render = [&] (std::vector<std::string> arguments, const juce::String& output) {
        arguments.insert (arguments.end(), { "--tail", "1", temp.path ("phrase.wav"), temp.path (output) });
        const auto run = runTool (arguments);
        EXPECT_EQ (run.status, 0) << run.err;
        return readAudio (temp.file (output)).audio;
    };
    // The preset must render the same when found by its plain name and when found by its grouped
    // name with the group prefix.
    EXPECT_TRUE (sameAudio (render ({ "--preset", "Bling Pong" }, "preset.wav"), render (byHand, "by-hand.wav")));
    EXPECT_TRUE (sameAudio (render ({ "--preset", "Quendral/Bling Pong" }, "grouped.wav"), render (byHand, "by-hand.wav")));
}

TEST_F (RenderEndToEnd, DemoListsHelpAndVersion)
{
    // --demo takes no input file; it names only the output.
    auto run = runTool ({ "--demo", temp.path ("demo.wav") });
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_NE (run.out.find ("wrote " + temp.path ("demo.wav")), std::string::npos) << run.out;
    const auto demo = readAudio (temp.file ("demo.wav"));
    // The demo output is stereo at 48 kHz, lasts more than 4 and at most 64 seconds, and peaks
    // above 0.05.
    EXPECT_EQ (demo.sampleRate, 48000.0);
    EXPECT_EQ (demo.audio.getNumChannels(), 2);
    EXPECT_GT (demo.audio.getNumSamples(), 4 * 48000);
    EXPECT_LE (demo.audio.getNumSamples(), 64 * 48000);
    EXPECT_GT (demo.audio.getMagnitude (0, demo.audio.getNumSamples()), 0.05f);

    run = runTool ({ "--list-params" });
    EXPECT_EQ (run.status, 0);
    EXPECT_NE (run.out.find ("mix_amount"), std::string::npos);
    // The listing shows each value with its display text; "100 (100W/0D)" is one such entry.
    EXPECT_NE (run.out.find ("100 (100W/0D)"), std::string::npos) << run.out;

    run = runTool ({ "--list-presets" });
    EXPECT_EQ (run.status, 0);
    EXPECT_NE (run.out.find ("Factory presets"), std::string::npos);
    // The factory preset's name is looked for only when this build has factory presets.
    if (! FactoryPresets::table().empty())
    {
        EXPECT_NE (run.out.find ("Bling Pong"), std::string::npos);
    }

    run = runTool ({ "--help" });
    EXPECT_EQ (run.status, 0);
    EXPECT_NE (run.out.find ("Usage: lumerant-render"), std::string::npos);

    run = runTool ({ "--version" });
    EXPECT_EQ (run.status, 0);
    // --version prints a single line: the tool's name and the version string.
    EXPECT_EQ (run.out, std::string ("lumerant-render ") + LUMERANT_VERSION_STRING + "\n");
}

TEST (RenderInstall, SaysHowToPutItsFolderOnThePath)
{
    // Without ~/.local/bin on PATH, lumerant-render and its man page are "not found".
    TempFolder temp;
    // The lambda sources the script in bash and calls lumerant_path_hint for the folder, with PATH
    // set to the given value for that one call. It captures what the function prints and returns
    // it as a string.
    auto hint = [&] (const std::string& path) {
        const auto out = temp.path ("hint.txt");
        EXPECT_EQ (runShell ("bash -c 'source \"" LUMERANT_SOURCE_DIR "/scripts/path-hint.sh\" && PATH=" + path
                             + " lumerant_path_hint /home/someone/.local/bin' > '" + out + "'"),
                   0);
        return temp.file ("hint.txt").loadFileAsString();
    };
    // When PATH lacks the folder, the function prints the full hint naming it.
    EXPECT_EQ (hint ("/usr/bin:/bin"),
               "\n/home/someone/.local/bin is not on your PATH: the shell will not find lumerant-render and lumerantDelay,\n"
               "nor man their pages. To add it for every new shell, run\n"
               "    echo 'export PATH=\"/home/someone/.local/bin:$PATH\"' >> ~/.bashrc\n"
               "and open a new terminal. Until then, run /home/someone/.local/bin/lumerant-render.\n");
    // The folder counts as present when it sits in the middle of PATH.
    EXPECT_EQ (hint ("/usr/bin:/home/someone/.local/bin:/bin"), "");
    // A trailing slash still names the same folder, so no hint is printed.
    EXPECT_EQ (hint ("/home/someone/.local/bin/"), "");
}
