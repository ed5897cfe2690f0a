// lumerant-render and the user's files: damaged and hostile inputs, outputs that must be
// whole or not there at all, signals, and every output format read back.
#include "../support/HostileDocuments.h"
#include "TestFiles.h"
#include "editor/FactoryPresets.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <thread>

#include <dirent.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace RenderTest;

namespace
{
// All input files in these tests are written at 48 kHz unless a test names another rate.
constexpr double rate = 48000.0;

using FolderContents = std::map<juce::String, juce::MemoryBlock>;

// Every entry of the folder and its subfolders by name ("real/out.wav"): files (links
// read through) with their bytes, folders empty, anything else as a marker of its kind.
// A FIFO is never read: that would wait for a writer for ever.
FolderContents contentsOf (const TempFolder& temp)
{
    FolderContents contents;
    // The visitor is a std::function so that the lambda can call itself for subfolders.
    std::function<void (const juce::String&)> visit = [&] (const juce::String& relative) {
        // An empty relative name stands for the temp folder itself. A folder that cannot be opened
        // adds no entries.
        DIR* folder = ::opendir ((relative.isEmpty() ? temp.folder : temp.file (relative)).getFullPathName().toRawUTF8());
        if (folder == nullptr)
            return;
        while (const auto* entry = ::readdir (folder))
        {
            const juce::String name (juce::CharPointer_UTF8 (entry->d_name));
            if (name == "." || name == "..")
                continue;
            const auto key = relative.isEmpty() ? name : relative + "/" + name;
            // lstat reports the entry itself, while stat reports what a link points to. Both are
            // needed to tell a link to a folder from a real folder.
            struct stat link {}, target {};
            ::lstat (temp.path (key).c_str(), &link);
            juce::MemoryBlock data;
            auto mark = [&data] (const char* kind) { data.append (kind, std::strlen (kind)); };
            // stat fails on a dangling link and on the link loop loop-a.wav and loop-b.wav. Both
            // cases are recorded as "<broken link>".
            if (::stat (temp.path (key).c_str(), &target) != 0)
                mark ("<broken link>");
            else if (S_ISREG (target.st_mode))
                temp.file (key).loadFileAsData (data);
            else if (S_ISDIR (target.st_mode))
            {
                // Only real subfolders are walked, and their entries get keys such as
                // "real/out.wav". A link to a folder, such as "link", is recorded with no bytes
                // and is not followed.
                if (! S_ISLNK (link.st_mode))
                    visit (key);
            }
            else
                mark (S_ISFIFO (target.st_mode) ? "<fifo>" : S_ISCHR (target.st_mode) ? "<character device>" : "<special>");
            // A folder's own key maps to an empty block. The folder's contents appear under their
            // own keys.
            contents[key] = data;
        }
        ::closedir (folder);
    };
    visit ({});
    return contents;
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

// This returns the offset of the first "data" id found past the 12-byte RIFF header. The chunk's
// size follows 4 bytes later, and the samples follow 8 bytes later.
size_t dataChunkAt (const juce::MemoryBlock& wav)
{
    const auto* bytes = static_cast<const char*> (wav.getData());
    for (size_t i = 12; i + 8 <= wav.getSize(); ++i)
        if (std::memcmp (bytes + i, "data", 4) == 0)
            return i;
    // If no chunk is found the test fails and the function returns 0, which points at the file's
    // start.
    ADD_FAILURE() << "no data chunk";
    return 0;
}

// The value is written as four little-endian bytes starting at offset at. For example, 0x7FFFF000
// becomes 00 F0 FF 7F.
void putLittle32 (juce::MemoryBlock& block, size_t at, juce::uint32 value)
{
    for (int i = 0; i < 4; ++i)
        block[at + (size_t) i] = static_cast<char> ((value >> (8 * i)) & 0xFF);
}

// The envelope holds a magic int, then a byte count that includes the terminating zero, then the
// UTF-8 text and the zero. This lets hostile text arrive in the same wrapping as real host state.
juce::MemoryBlock stateEnvelope (const juce::String& text)
{
    juce::MemoryBlock data;
    juce::MemoryOutputStream out (data, false);
    out.writeInt (0x21324356); // "VC2!"
    // For example, "abc" gives 4: three bytes of text plus the terminator.
    out.writeInt ((int) text.getNumBytesAsUTF8() + 1);
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);
    // The flush trims the block to the bytes actually written, so no spare capacity is left at its
    // end.
    out.flush();
    return data;
}

// Seed 7 makes the noise the same on every run, so outputs can be compared byte for byte. Each
// sample lies in [-0.5, 0.5).
juce::AudioBuffer<float> noise (int numChannels, int length)
{
    juce::Random random (7);
    juce::AudioBuffer<float> audio (numChannels, length);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < length; ++i)
            audio.setSample (channel, i, random.nextFloat() - 0.5f);
    return audio;
}

// Written by libsndfile, the library the tool reads with.
void writeSoundFile (const juce::File& file, int format, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    SF_INFO info {};
    info.samplerate = (int) sampleRate;
    info.channels = audio.getNumChannels();
    info.format = format;
    // sf_format_check rejects any combination this libsndfile build cannot write, such as one with
    // a missing codec. The test then fails with the file's name before sf_open is called.
    ASSERT_NE (sf_format_check (&info), 0) << "this libsndfile cannot write " << file.getFileName();
    SNDFILE* out = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    ASSERT_NE (out, nullptr) << sf_strerror (nullptr);
    const auto frames = audio.getNumSamples();
    // libsndfile takes interleaved frames: left, right, left, right for stereo.
    std::vector<float> interleaved ((size_t) (frames * info.channels));
    for (int i = 0; i < frames; ++i)
        for (int channel = 0; channel < info.channels; ++channel)
            interleaved[(size_t) (i * info.channels + channel)] = audio.getSample (channel, i);
    // An ASSERT in a void helper returns from the helper only, so the calling test carries on
    // after a short write.
    ASSERT_EQ (sf_writef_float (out, interleaved.data(), frames), frames);
    ASSERT_EQ (sf_close (out), 0);
}

size_t find (const juce::MemoryBlock& data, const void* bytes, size_t numBytes)
{
    const auto* start = static_cast<const char*> (data.getData());
    const auto* end = start + data.getSize();
    // If the bytes are absent the expectation fails, and the returned offset equals the block's
    // size.
    const auto* found = std::search (start, end, static_cast<const char*> (bytes), static_cast<const char*> (bytes) + numBytes);
    EXPECT_NE (found, end);
    return (size_t) (found - start);
}

// A copy of a WAV file whose header claims another sample rate.
void writeWithRate (const juce::File& source, const juce::File& copy, juce::uint32 sampleRate)
{
    auto data = bytesOf (source);
    // The sample rate sits 12 bytes into the fmt chunk, after the id, size, format tag and channel
    // count. The byte rate and block align are left as they were, so only the rate disagrees.
    putLittle32 (data, find (data, "fmt ", 4) + 12, sampleRate);
    ASSERT_TRUE (copy.replaceWithData (data.getData(), data.getSize()));
}

// A command line through the shell (redirections, closed streams), with its standard error.
struct ShellRun
{
    int status;
    std::string err;
};

ShellRun shell (const std::string& command)
{
    // The process id and a counter that grows with each call keep each call's error file apart.
    // This holds within one binary and across binaries running at the same time.
    static int counter = 0;
    const auto errFile = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getChildFile ("lumerant-shell-" + juce::String (getpid()) + "-" + juce::String (++counter) + ".err");
    // Standard error is always redirected here, so commands passed in must not redirect it
    // themselves.
    const int status = runShell (command + " 2> '" + errFile.getFullPathName().toStdString() + "'");
    ShellRun run { status, errFile.loadFileAsString().toStdString() };
    errFile.deleteFile();
    return run;
}

std::string quoted (const std::string& text)
{
    // This wraps the text in single quotes for the shell, so the text itself must not hold a
    // single quote.
    return "'" + text + "'";
}

const std::string tool = LUMERANT_RENDER_BINARY;

// Nothing but the audio's frame count matters to these rows.
int framesOf (const juce::File& file)
{
    // readAudio decodes the whole file, so this is the frame count the file really holds, not the
    // one its header claims.
    return readAudio (file).audio.getNumSamples();
}

class RenderFiles : public ::testing::Test
{
protected:
    TempFolder temp;
    // This returns the full path of a name in this test's temp folder, as a std::string ready for
    // command lines.
    std::string path (const juce::String& name) const { return temp.path (name); }
};
} // namespace

TEST_F (RenderFiles, DamagedAndHostileInputsRenderWhatIsThereOrAreRefusedWithNothingWritten)
{
    // Good files, and the ones a user finds: cut, lying, saved from a pipe, not audio at all.
    writeWav (temp.file ("in.wav"), impulse (2, 480, 10, 0.5f), rate);
    // Despite its name, quad.wav holds three channels, a count the tool refuses.
    writeWav (temp.file ("quad.wav"), impulse (3, 480, 10, 0.5f), rate);
    // This is 16-bit stereo noise at 4 bytes a frame, so its data chunk holds 4800 × 4 = 19200
    // bytes.
    writeWav (temp.file ("whole.wav"), noise (2, 4800), rate, 16);
    const auto whole = bytesOf (temp.file ("whole.wav"));
    const auto dataAt = dataChunkAt (whole);
    {
        // The cut keeps the header and the first 2400 frames, while the data size field still says
        // 19200.
        juce::MemoryBlock cut (whole.getData(), dataAt + 8 + 2400 * 4); // half the frames
        ASSERT_TRUE (temp.file ("cut.wav").replaceWithData (cut.getData(), cut.getSize()));
        // Divided by 4 bytes a frame, 0xF0000000 gives the 1006632960 frames that the row's
        // message quotes.
        auto lying = whole;
        putLittle32 (lying, dataAt + 4, 0xF0000000u); // 4 GB promised, 19 kB there
        ASSERT_TRUE (temp.file ("lying.wav").replaceWithData (lying.getData(), lying.getSize()));
        // Both the RIFF size and the data size are set to 0x7FFFF000. Divided by 4, that gives the
        // 536869888 frames the row expects.
        auto piped = whole;
        putLittle32 (piped, 4, 0x7FFFF000u); // the streaming placeholder
        putLittle32 (piped, dataAt + 4, 0x7FFFF000u);
        ASSERT_TRUE (temp.file ("piped.wav").replaceWithData (piped.getData(), piped.getSize()));
    }
    writeFlac (temp.file ("whole.flac"), noise (2, 48000), rate);
    {
        const auto flac = bytesOf (temp.file ("whole.flac"));
        // The cut keeps 60 % of the FLAC bytes. Its header still promises all 48000 samples.
        ASSERT_TRUE (temp.file ("cut.flac").replaceWithData (flac.getData(), flac.getSize() * 6 / 10));
        auto corrupt = flac; // eight bytes of garbage in the middle of the frames
        for (size_t i = 0; i < 8; ++i)
            corrupt[flac.getSize() / 2 + i] = static_cast<char> (0xFF);
        ASSERT_TRUE (temp.file ("corrupt.flac").replaceWithData (corrupt.getData(), corrupt.getSize()));
        // Only the damaged copies stay. Every file left in the folder takes part in each row's
        // before-and-after comparison.
        temp.file ("whole.flac").deleteFile();
    }
    ASSERT_TRUE (temp.file ("text.wav").replaceWithText ("this is not audio"));
    ASSERT_TRUE (temp.file ("foreign.xml").replaceWithText ("<notAPreset/>"));
    // The file opens with the same four characters as the envelope's magic number. Plain text then
    // follows where the size and the document belong.
    ASSERT_TRUE (temp.file ("nonsense.state").replaceWithText ("VC2! nonsense"));
    // This is a preset document saved under a state name. The tool must tell it apart from state
    // and point the user to --preset.
    ASSERT_TRUE (temp.file ("preset.state").replaceWithText ("<lumerantDelay><PARAM id=\"pan\" value=\"1\"/></lumerantDelay>"));
    temp.file ("folder.wav").createDirectory();
    // Several rows name this file as a target that a refused run must leave holding "keep me".
    ASSERT_TRUE (temp.file ("existing.wav").replaceWithText ("keep me"));
    ASSERT_TRUE (temp.file ("readonly.wav").replaceWithText ("mine"));
    // The file becomes read-only, so the tool must refuse it as OUTPUT unless --force is given.
    ASSERT_EQ (::chmod (path ("readonly.wav").c_str(), 0444), 0);
    ASSERT_TRUE (temp.file ("in.wav").createSymbolicLink (temp.file ("link.wav"), false));
    // Both links point at the input, so the tool has to see through them to find that the output
    // names the same file.
    ASSERT_TRUE (temp.file ("in.wav").createSymbolicLink (temp.file ("link-to-input.state"), false));

    // A header's rate from a damaged file, and the edges of the rates that work.
    for (const auto& [name, sampleRate] : { std::pair { "rate-huge.wav", 0x7FFFFFFFu }, { "rate-7999.wav", 7999u },
                                            { "rate-384001.wav", 384001u }, { "rate-8000.wav", 8000u } })
        writeWithRate (temp.file ("whole.wav"), temp.file (name), sampleRate);

    // W64 cut in half; Ogg Vorbis and Opus with garbage in the middle, where frames go missing.
    writeSoundFile (temp.file ("whole.w64"), SF_FORMAT_W64 | SF_FORMAT_PCM_16, noise (2, 4800), rate);
    {
        const auto w64 = bytesOf (temp.file ("whole.w64"));
        const unsigned char dataGuid[] { 'd', 'a', 't', 'a', 0xF3, 0xAC, 0xD3, 0x11 };
        // A W64 chunk header is a 16-byte GUID followed by an 8-byte size. The samples therefore
        // begin 24 bytes after the GUID's first byte.
        const auto samplesAt = find (w64, dataGuid, sizeof (dataGuid)) + 24;
        // 2400 frames of 4 bytes each is half of the 4800 frames written.
        ASSERT_TRUE (temp.file ("cut.w64").replaceWithData (w64.getData(), samplesAt + 2400 * 4));
        temp.file ("whole.w64").deleteFile();
    }
    for (const auto& [name, format] : { std::pair { "damaged.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS },
                                        { "damaged.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS } })
    {
        // The file holds two seconds of stereo noise, long enough that damage in the middle leaves
        // good pages on both sides.
        writeSoundFile (temp.file (name), format, noise (2, 96000), rate);
        auto damaged = bytesOf (temp.file (name));
        // 3000 bytes from the middle on are replaced by the pattern (i × 37) & 0xFF.
        for (size_t i = 0; i < 3000; ++i)
            damaged[damaged.getSize() / 2 + i] = static_cast<char> ((i * 37) & 0xFF);
        ASSERT_TRUE (temp.file (name).replaceWithData (damaged.getData(), damaged.getSize()));
    }

    // NaN and both infinities in a float file.
    {
        // The three non-finite samples here are the count the warning row below expects.
        auto audio = impulse (1, 4800, 10, 0.5f);
        audio.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
        audio.setSample (0, 200, std::numeric_limits<float>::infinity());
        audio.setSample (0, 300, -std::numeric_limits<float>::infinity());
        writeWav (temp.file ("nonfinite.wav"), audio, rate);
    }

    // Special files named as outputs: a FIFO a reader waits on, a character device (a copy
    // of /dev/null: as root, a fault would replace the real one), links to them, a loop.
    ASSERT_EQ (::mkfifo (path ("fifo.wav").c_str(), 0644), 0);
    ASSERT_TRUE (temp.file ("fifo.wav").createSymbolicLink (temp.file ("link-to-fifo.wav"), false));
    // Only root may create a character device with mknod. Other users get a link to /dev/null,
    // which stat also reports as a character device.
    const bool haveDevice = ::geteuid() == 0 ? ::mknod (path ("null.wav").c_str(), S_IFCHR | 0666, makedev (1, 3)) == 0
                                             : juce::File ("/dev/null").createSymbolicLink (temp.file ("null.wav"), false);
    // If neither works, the device rows are left out and link-to-null.state is never made.
    if (! haveDevice)
        std::cerr << "no character device to name as OUTPUT: mknod is not allowed here\n";
    else
        ASSERT_TRUE (temp.file ("null.wav").createSymbolicLink (temp.file ("link-to-null.state"), false));
    // The two links point at each other, so opening either fails with too many levels of symbolic
    // links.
    ASSERT_TRUE (temp.file ("loop-b.wav").createSymbolicLink (temp.file ("loop-a.wav"), false));
    ASSERT_TRUE (temp.file ("loop-a.wav").createSymbolicLink (temp.file ("loop-b.wav"), false));

    // Two names for one file that does not exist yet: through a link to its folder.
    temp.file ("real").createDirectory();
    // Through this link, "link/out.wav" and "real/out.wav" name one file that does not exist yet.
    ASSERT_TRUE (temp.file ("real").createSymbolicLink (temp.file ("link"), false));

    struct Row
    {
        std::vector<std::string> arguments;
        // The exit status is 0 when a file is rendered and 2 when the run is refused before
        // anything is written.
        int status;
        std::string message;                 // in the one line on standard error
        std::map<juce::String, int> written; // outputs and their frame count (-1: fewer than promised);
                                             // every other file stays as it was
    };
    const auto in = path ("in.wav"), out = path ("out.wav"), existing = path ("existing.wav");
    // The rows run in order against one folder. Files listed in written are checked, then deleted,
    // so the next row starts from the same folder.
    std::vector<Row> rows {
        // Exactly the frames the file holds, and one warning with both lengths.
        { { path ("cut.wav"), out, "--tail", "0" }, 0, "the header promises 4800 samples (0.1 s) but the file holds 2400", { { "out.wav", 2400 } } },
        { { path ("lying.wav"), out, "--tail", "0" }, 0, "the header promises 1006632960 samples", { { "out.wav", 4800 } } },
        { { path ("piped.wav"), out, "--tail", "0" }, 0, "the header promises 536869888 samples", { { "out.wav", 4800 } } },
        { { path ("cut.flac"), out, "--tail", "0" }, 0, "the header promises 48000 samples", { { "out.wav", -1 } } },
        { { path ("corrupt.flac"), out, "--tail", "0" }, 0, "; decoding stopped: ", { { "out.wav", -1 } } },
        { { path ("cut.w64"), out, "--tail", "0" }, 0,
          "the header promises 4800 samples (0.1 s) but the file holds 2400 (0.1 s): 2400 samples (0.1 s) are missing (the file is cut off)",
          { { "out.wav", 2400 } } },
        { { path ("damaged.ogg"), out, "--tail", "0" }, 0, "are missing (the file is damaged: its stream has a hole)", { { "out.wav", -1 } } },
        { { path ("damaged.opus"), out, "--tail", "0" }, 0, "are missing (the file is damaged: its stream has a hole)", { { "out.wav", -1 } } },
        { { path ("nonfinite.wav"), out, "--tail", "0" }, 0,
          "warning: 3 samples of " + path ("nonfinite.wav") + " are not a finite number (NaN or infinity); read as silence",
          { { "out.wav", 4800 } } },

        // The input and the names, all checked before anything exists.
        { { path ("missing.wav"), out }, 2, "input file not found", {} },
        { { path ("folder.wav"), out }, 2, "input is a folder", {} },
        { { path ("text.wav"), out }, 2, "unsupported or damaged audio file", {} },
        { { path ("quad.wav"), out }, 2, "input has 3 channels; mono or stereo only", {} },
        { { in, in }, 2, "OUTPUT is the same file as INPUT", {} },
        { { in, path ("link.wav") }, 2, "OUTPUT is the same file as INPUT", {} },
        { { "--editor-snapshot", in, in, out }, 2, "--editor-snapshot names the same file as INPUT", {} },
        { { "--editor-snapshot", out, in, out }, 2, "--editor-snapshot names the same file as OUTPUT", {} },
        { { "--save-state", in, in, out }, 2, "--save-state names the same file as INPUT", {} },
        { { "--save-state", out, in, out }, 2, "--save-state names the same file as OUTPUT", {} },
        { { "--save-state", path ("link-to-input.state"), in, out }, 2, "--save-state names the same file as INPUT", {} },
        { { "--save-state", existing, "--editor-snapshot", existing }, 2, "--editor-snapshot names the same file as --save-state", {} },
        { { in, path ("readonly.wav") }, 2, "OUTPUT is read-only", {} },
        { { in, path ("out.mp3") }, 2, "OUTPUT must end in .wav, .flac or .aiff", {} },
        { { "--bits", "float", in, path ("out.flac") }, 2, "FLAC holds 16 or 24-bit samples", {} },
        { { in, path ("no-such-folder/out.wav") }, 2, "output folder does not exist", {} },
        { { in, path ("folder.wav") }, 2, "OUTPUT is a folder", {} },
        { { path ("rate-huge.wav"), out }, 2, "input has an unusable sample rate (2147483647 Hz; 8000 to 384000 Hz work)", {} },
        { { path ("rate-7999.wav"), out }, 2, "unusable sample rate (7999 Hz", {} },
        { { path ("rate-384001.wav"), out }, 2, "unusable sample rate (384001 Hz", {} },
        { { in, "" }, 2, "OUTPUT is an empty name", {} },
        { { "", out }, 2, "INPUT is an empty name", {} },
        { { "--preset", "", in, out }, 2, "--preset needs a name, not an empty one", {} },
        { { "--state", "", in, out }, 2, "--state needs a name, not an empty one", {} },
        { { "--save-state", "", in, out }, 2, "--save-state needs a name, not an empty one", {} },
        { { "--editor-snapshot", "", in, out }, 2, "--editor-snapshot needs a name, not an empty one", {} },
        { { in, path ("fifo.wav") }, 2, "OUTPUT is a FIFO (a pipe), not a regular file: " + path ("fifo.wav"), {} },
        { { in, path ("link-to-fifo.wav") }, 2, "OUTPUT is a FIFO (a pipe), not a regular file", {} },
        { { "--save-state", path ("fifo.wav") }, 2, "--save-state is a FIFO (a pipe), not a regular file", {} },
        { { in, path ("loop-a.wav") }, 2, "OUTPUT cannot be written (Too many levels of symbolic links)", {} },
        { { "--save-state", path ("loop-b.wav") }, 2, "--save-state cannot be written (Too many levels of symbolic links)", {} },
        { { "--demo", path ("link/out.wav"), "--save-state", path ("real/out.wav") }, 2,
          "--save-state names the same file as OUTPUT: " + path ("real/out.wav"), {} },

        // Settings: refused before anything is written.
        { { "--preset", "Blin Pong", in, out }, 2, "unknown preset \"Blin Pong\"", {} },
        { { "--preset", "Nothing Like Any Name", in, out }, 2, "no preset has a similar name", {} },
        { { "--preset", path ("foreign.xml"), in, out }, 2, "is not a Lumerant Delay preset", {} },
        { { "--preset", "/dev/zero", in, out }, 2, "too large for a preset file", {} },
        { { "--state", path ("nonsense.state"), in, out }, 2, "is not Lumerant Delay host state", {} },
        { { "--state", path ("preset.state"), in, out }, 2, "it is a preset file: use --preset", {} },
        { { "--state", path ("missing.state"), in, out }, 2, "state file not found", {} },
        { { "--set", "feedbak=80", in, out }, 2, "unknown parameter \"feedbak\"; valid identifiers: delay_time,", {} },
        { { "--set", "feedback=250", in, out }, 2, "feedback=250 is outside its range 0 to 200", {} },
        { { "--set", "filter_type=Notch", in, out }, 2, "choices: None, Low Pass, Band Pass, High Pass", {} },
        { { "--bpm", "0", in, out }, 2, "--bpm must be from 1 to 1000 bpm", {} },
        { { "--bpm", "1e300", in, out }, 2, "--bpm must be from 1 to 1000 bpm, not 1e300", {} },
        { { "--set", "pan=-50R", in, out }, 2, "pan expects a number from -100 to 100 in its own units", {} },
        { { "--set", "feedback=0x10", in, out }, 2, "feedback expects a number", {} },
        { { "--set", "feedback=80abc", in, out }, 2, "not \"80abc\"", {} },
        { { "--frobnicate", in, out }, 2, "unknown option --frobnicate", {} },
        { { in }, 2, "missing OUTPUT", {} },
        { { "--set", "feedback=-1", in, existing }, 2, "outside its range", {} },
        { { path ("missing.wav"), existing }, 2, "input file not found", {} },
        { { "--save-state", existing, "--set", "feedback=-1" }, 2, "outside its range", {} },
    };

    // The device rows are added only when a character device or a link to one exists.
    if (haveDevice)
    {
        rows.push_back ({ { in, path ("null.wav") }, 2, "OUTPUT is a character device, not a regular file", {} });
        rows.push_back ({ { "--save-state", path ("link-to-null.state") }, 2, "--save-state is a character device", {} });
    }

    // Hostile documents, as preset files and as host state: refused at once.
    const auto hostile = HostileDocuments::all();
    // Each hostile document is written twice: as a preset file and inside a state envelope. The
    // rows name "existing" as the output, so it must stay untouched.
    for (size_t i = 0; i < hostile.size(); ++i)
    {
        const auto name = "hostile" + juce::String ((int) i);
        ASSERT_TRUE (temp.file (name + ".xml").replaceWithText (hostile[i]));
        const auto state = stateEnvelope (hostile[i]);
        ASSERT_TRUE (temp.file (name + ".state").replaceWithData (state.getData(), state.getSize()));
        // A document over 65536 bytes of UTF-8 expects the size message instead of the one about
        // its content.
        const bool tooLarge = hostile[i].getNumBytesAsUTF8() > 64 * 1024;
        rows.push_back ({ { "--preset", path (name + ".xml"), in, existing }, 2,
                          tooLarge ? "too large for a preset file" : "is not a Lumerant Delay preset", {} });
        rows.push_back ({ { "--state", path (name + ".state"), in, existing }, 2,
                          tooLarge ? "too large for a state file" : "is not Lumerant Delay host state", {} });
    }

    for (const auto& row : rows)
    {
        // The arguments joined with spaces label the row in failure output.
        const auto label = juce::StringArray ([&] { juce::StringArray a; for (auto& s : row.arguments) a.add (s); return a; }())
                               .joinIntoString (" ");
        SCOPED_TRACE (label);
        const auto before = contentsOf (temp);

        const auto run = runTool (row.arguments);
        EXPECT_EQ (run.status, row.status) << run.err;
        // The expected message only has to appear somewhere in standard error.
        EXPECT_NE (run.err.find (row.message), std::string::npos) << run.err;
        // Exactly one newline is allowed: a warning or an error is a single line, and a clean run
        // prints none there.
        EXPECT_EQ (std::count (run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        if (row.status != 0)
        {
            // A refused run prints nothing to standard output.
            EXPECT_TRUE (run.out.empty()) << run.out;
        }

        auto after = contentsOf (temp);
        for (const auto& [name, frames] : row.written)
        {
            ASSERT_EQ (after.count (name), 1u) << name;
            // A frame count of -1 means only that some frames came out. This covers decoders where
            // the count depends on where decoding stopped.
            if (frames >= 0)
                EXPECT_EQ (framesOf (temp.file (name)), frames) << name;
            else
                EXPECT_GT (framesOf (temp.file (name)), 0) << name;
            // The written file is removed from both the snapshot and the folder. What remains must
            // equal the snapshot taken before the run.
            after.erase (name);
            temp.file (name).deleteFile();
        }
        EXPECT_EQ (after, before);
    }

    // The lowest rate that works is rendered at that rate.
    const auto run = runTool ({ path ("rate-8000.wav"), out, "--tail", "0" });
    // 8000 Hz is accepted, and the output keeps that rate.
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_EQ (readAudio (temp.file ("out.wav")).sampleRate, 8000.0);

    // A damaged FLAC gives what decodes, never padding or made-up frames.
    for (auto* name : { "cut.flac", "corrupt.flac" })
    {
        // The output holds fewer than the 48000 frames the header promises.
        const auto run = runTool ({ path (name), out, "--tail", "0" });
        ASSERT_EQ (run.status, 0) << run.err;
        EXPECT_LT (framesOf (temp.file ("out.wav")), 48000) << name;
    }
}

TEST_F (RenderFiles, OutputTargetsAreReplacedWholeThroughLinksAndUnderLongNames)
{
    writeWav (temp.file ("in.wav"), impulse (1, 4800, 10, 0.5f), rate);

    // A read-only file is replaced only with --force, and stays read-only.
    ASSERT_TRUE (temp.file ("readonly.wav").replaceWithText ("mine"));
    ASSERT_EQ (::chmod (path ("readonly.wav").c_str(), 0444), 0);
    // With --force the read-only file is replaced; without it the run is refused.
    auto run = runTool ({ "--force", "--tail", "0", path ("in.wav"), path ("readonly.wav") });
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_EQ (framesOf (temp.file ("readonly.wav")), 4800);
    struct stat status {};
    ASSERT_EQ (::stat (path ("readonly.wav").c_str(), &status), 0);
    // Only the permission bits are compared, so the file type bits are masked off.
    EXPECT_EQ (status.st_mode & 0777, 0444u);

    // A link is written through: the file it names gets the audio, the link stays a link.
    temp.file ("renders").createDirectory();
    ASSERT_TRUE (temp.file ("renders/take.wav").replaceWithText ("old"));
    // latest.wav is a link to renders/take.wav, the file that is meant to receive the audio.
    ASSERT_TRUE (temp.file ("renders/take.wav").createSymbolicLink (temp.file ("latest.wav"), false));
    run = runTool ({ "--tail", "0", path ("in.wav"), path ("latest.wav") });
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_TRUE (temp.file ("latest.wav").isSymbolicLink());
    EXPECT_EQ (framesOf (temp.file ("renders/take.wav")), 4800);

    // The longest name the file system takes is a name the tool can write.
    const auto longName = juce::String::repeatedString ("x", 251) + ".wav";
    run = runTool ({ "--tail", "0", path ("in.wav"), path (longName) });
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_EQ (framesOf (temp.file (longName)), 4800);
    // Only these names remain, so no temporary file from the three replacing writes is left
    // behind.
    EXPECT_EQ (temp.names(), juce::StringArray (juce::String ("in.wav"), "latest.wav", "readonly.wav", "renders", longName));
}

TEST_F (RenderFiles, AWriteThatFailsAtTheEndKeepsTheOldFileAndSaysWhy)
{
    writeWav (temp.file ("in.wav"), noise (2, 48000), rate);

    struct Case { std::vector<std::string> arguments; juce::String target; };
    // Each case covers one output kind: the three audio formats and a state file saved without
    // rendering.
    const std::vector<Case> cases {
        { { path ("in.wav"), path ("out.wav"), "--tail", "0" }, "out.wav" },
        { { path ("in.wav"), path ("out.flac"), "--tail", "0" }, "out.flac" },
        { { path ("in.wav"), path ("out.aiff"), "--tail", "0" }, "out.aiff" },
        { { "--set", "feedback=80", "--save-state", path ("saved.state") }, "saved.state" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target);
        // The lambda builds a shell line with each argument in single quotes. Standard output is
        // discarded, and standard error goes to a file named by the process id.
        auto quoted = [] (const std::vector<std::string>& arguments) {
            std::string line = LUMERANT_RENDER_BINARY;
            for (const auto& a : arguments)
                line += " '" + a + "'";
            return line + " > /dev/null 2> " + juce::File::getSpecialLocation (juce::File::tempDirectory)
                                                 .getChildFile ("lumerant-fsize-" + juce::String (getpid()) + ".err")
                                                 .getFullPathName()
                                                 .toStdString();
        };
        const auto errFile = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("lumerant-fsize-" + juce::String (getpid()) + ".err");

        // The size the file has when written in full, then a limit one byte below it.
        ASSERT_EQ (runShell (quoted (c.arguments)), 0) << errFile.loadFileAsString();
        // This is the size of the output when it is written in full with no limit.
        const auto size = temp.file (c.target).getSize();
        // The check keeps the limit size - 1 at 1 or more.
        ASSERT_GT (size, 1);
        // The full output is replaced by short text. The limited run must leave exactly this text
        // behind.
        ASSERT_TRUE (temp.file (c.target).replaceWithText ("old file"));
        const auto before = contentsOf (temp);

        // prlimit --fsize caps the size any file of the run may reach at one byte below the full
        // output. The write therefore fails with "File too large" near its end, and the tool must
        // exit with status 1.
        const auto status = runShell ("prlimit --fsize=" + std::to_string (size - 1) + " " + quoted (c.arguments));
        EXPECT_EQ (status, 1);
        EXPECT_NE (errFile.loadFileAsString().indexOf ("File too large"), -1) << errFile.loadFileAsString();
        // The old text is still there, and no partial or temporary file is left anywhere in the
        // folder.
        EXPECT_EQ (contentsOf (temp), before);
        errFile.deleteFile();
    }
}

TEST_F (RenderFiles, SignalsStopTheRenderAndLeaveNothingBehind)
{
    // An hour of tail: far longer than the test waits.
    writeWav (temp.file ("in.wav"), impulse (1, 480, 10, 0.5f), rate);
    ASSERT_TRUE (temp.file ("out.wav").replaceWithText ("old render"));
    const auto before = contentsOf (temp);

    // SIGINT, SIGTERM and SIGHUP all end the run with status 130. SIGKILL cannot be caught, so its
    // status is 128 + SIGKILL and no message is printed.
    for (const auto& [signal, status] : { std::pair { SIGINT, 130 }, { SIGTERM, 130 }, { SIGHUP, 130 }, { SIGKILL, 128 + SIGKILL } })
    {
        SCOPED_TRACE (signal);
        // --save-state adds a second output, which the interrupt must also leave unwritten.
        ToolProcess process ({ "--tail", "3600", "--save-state", path ("s.state"), path ("in.wav"), path ("out.wav") });

        // Rendering has begun once the tool holds a file open in the folder besides the input.
        auto writing = [&] {
            // Each entry under /proc/PID/fd is a link to what the process has open. A target in
            // the temp folder other than the input means an output is being written.
            for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc/" + juce::String (process.processId()) + "/fd"), false, "*",
                                                                     juce::File::findFiles))
            {
                const auto target = entry.getFile().getLinkedTarget().getFullPathName();
                if (target.startsWith (temp.folder.getFullPathName()) && ! target.endsWith ("/in.wav"))
                    return true;
            }
            return false;
        };
        // The test polls every 5 ms and gives up after 30 seconds.
        const auto deadline = juce::Time::getMillisecondCounter() + 30000;
        while (! writing() && juce::Time::getMillisecondCounter() < deadline)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        ASSERT_TRUE (writing()) << "the render never started";

        process.signal (signal);
        const auto run = process.wait();
        EXPECT_EQ (run.status, status) << run.err;
        if (signal != SIGKILL)
        {
            EXPECT_EQ (run.err, "lumerant-render: interrupted; nothing written\n");
        }
        // Even after SIGKILL, which runs no cleanup, the folder matches its earlier state. An
        // output may only be open there without a name until it is complete.
        EXPECT_EQ (contentsOf (temp), before);
    }
}

TEST_F (RenderFiles, StandardOutputCarriesTheWavStreamAndNothingElse)
{
    writeWav (temp.file ("in.wav"), impulse (2, 4800, 10, 0.5f), rate);
    // This run makes the reference file that standard output must match byte for byte.
    ASSERT_EQ (runTool ({ "--tail", "0.2", path ("in.wav"), path ("file.wav") }).status, 0);

    // Standard output is a file here: the stream gets its true sizes at the end, so it is
    // the file's bytes exactly; what was written besides is said on standard error.
    const auto run = runTool ({ "--save-state", path ("s.state"), "--tail", "0.2", path ("in.wav"), "-" });
    ASSERT_EQ (run.status, 0) << run.err;
    const auto file = bytesOf (temp.file ("file.wav"));
    EXPECT_TRUE (run.out == std::string (static_cast<const char*> (file.getData()), file.getSize()));
    // With "-" as OUTPUT, the "wrote" line for the state file goes to standard error.
    EXPECT_EQ (run.err, "wrote " + path ("s.state") + "\n");
    EXPECT_TRUE (temp.file ("s.state").existsAsFile());
}

TEST_F (RenderFiles, ClosedStandardStreamsNeitherHangNorCarryTheAudio)
{
    writeWav (temp.file ("in.wav"), impulse (1, 4800, 10, 0.5f), rate);

    // A closed stream was once another descriptor's slot (JUCE's socket), read or written
    // for ever: a time limit shows a hang as status 124.
    auto run = shell ("timeout 60 " + tool + " - " + quoted (path ("out.wav")) + " <&-");
    // The run ends with status 2 for the refusal, not 124 from timeout.
    EXPECT_EQ (run.status, 2);
    EXPECT_EQ (run.err, "lumerant-render: INPUT is - but standard input is closed\n");
    run = shell ("timeout 60 " + tool + " --tail 0 " + quoted (path ("in.wav")) + " - >&-");
    EXPECT_EQ (run.status, 2);
    EXPECT_EQ (run.err, "lumerant-render: OUTPUT is - but standard output is closed\n");
    // Neither refused run leaves an output behind.
    EXPECT_EQ (temp.names(), juce::StringArray ("in.wav"));

    // A listing has nowhere to go.
    run = shell ("timeout 60 " + tool + " --list-params >&-");
    // A listing with nowhere to go fails with status 1.
    EXPECT_EQ (run.status, 1);
    EXPECT_EQ (run.err, "lumerant-render: cannot write to standard output: it is closed\n");

    // With files named, closed streams change nothing.
    EXPECT_EQ (runShell ("timeout 60 " + tool + " --tail 0 " + quoted (path ("in.wav")) + " " + quoted (path ("out.wav"))
                         + " <&- >&- 2>&-"),
               0);
    // With files named, closing all three standard streams still gives the full output.
    EXPECT_EQ (framesOf (temp.file ("out.wav")), 4800);
}

TEST_F (RenderFiles, NonFiniteInputIsSilenceInEveryOutputFormat)
{
    // NaN and both infinities, one on the dry path at half mix: every format gets the file
    // that the same input with silence in their place gives.
    const auto clean = impulse (2, 4800, 10, 0.5f);
    auto poisoned = clean;
    // The three non-finite samples fall after the impulse at sample 10 and are spread over both
    // channels.
    poisoned.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    poisoned.setSample (1, 200, std::numeric_limits<float>::infinity());
    poisoned.setSample (0, 300, -std::numeric_limits<float>::infinity());
    writeWav (temp.file ("clean.wav"), clean, rate);
    writeWav (temp.file ("poisoned.wav"), poisoned, rate);

    struct Case { const char* extension; const char* bits; };
    // FLAC has no float samples, so it is tried at 16 and 24 bits only.
    for (const auto& c : { Case { ".wav", "float" }, { ".wav", "16" }, { ".wav", "24" }, { ".aiff", "float" },
                           { ".aiff", "16" }, { ".aiff", "24" }, { ".flac", "16" }, { ".flac", "24" } })
    {
        SCOPED_TRACE (juce::String (c.extension) + " " + c.bits);
        // At mix_amount=50 the dry path carries the input. A non-finite sample left in place would
        // reach the output directly as well as through the delay.
        const std::vector<std::string> settings { "--set", "mix_amount=50", "--tail", "0.5", "--bits", c.bits };
        auto arguments = settings;
        arguments.insert (arguments.end(), { path ("clean.wav"), path (juce::String ("from-clean") + c.extension) });
        const auto fromClean = runTool (arguments);
        ASSERT_EQ (fromClean.status, 0) << fromClean.err;
        arguments = settings;
        arguments.insert (arguments.end(), { path ("poisoned.wav"), path (juce::String ("from-poisoned") + c.extension) });
        const auto fromPoisoned = runTool (arguments);
        ASSERT_EQ (fromPoisoned.status, 0) << fromPoisoned.err;
        // The warning counts all three samples across both channels in a single line.
        EXPECT_EQ (fromPoisoned.err, "lumerant-render: warning: 3 samples of " + path ("poisoned.wav")
                                         + " are not a finite number (NaN or infinity); read as silence\n");
        // Each format's file from the poisoned input is byte-identical to the one from the clean
        // input.
        EXPECT_TRUE (bytesOf (temp.file (juce::String ("from-clean") + c.extension))
                     == bytesOf (temp.file (juce::String ("from-poisoned") + c.extension)));
    }
}

TEST_F (RenderFiles, NamesThatAreNotUtf8AreWrittenAsGiven)
{
    // Latin-1 names, as an old file system or archive leaves them: bytes, not text.
    const auto folder = temp.folder.getFullPathName().toStdString() + "/";
    // \xe9 is é in Latin-1 and is not valid UTF-8 standing alone. \xff and \xfe never occur in
    // UTF-8.
    const std::string input = folder + "caf\xe9-in.wav", output = folder + "caf\xe9.wav", state = folder + "\xff\xfe.state";
    writeWav (temp.file ("in.wav"), impulse (1, 4800, 10, 0.5f), rate);
    // The POSIX rename moves the file under its raw byte name without turning it into text first.
    ASSERT_EQ (::rename (path ("in.wav").c_str(), input.c_str()), 0);

    const auto run = runTool ({ "--tail", "0", "--save-state", state, input, output });
    EXPECT_EQ (run.status, 0) << run.err;
    // The status line repeats the name's bytes unchanged.
    EXPECT_NE (run.out.find ("wrote " + output + " ("), std::string::npos) << run.out;
    EXPECT_NE (run.out.find ("wrote " + state + "\n"), std::string::npos) << run.out;
    struct stat status {};
    EXPECT_EQ (::stat (state.c_str(), &status), 0);
    // The output is renamed back to an ASCII name so that readAudio can open it.
    ASSERT_EQ (::rename (output.c_str(), path ("out.wav").c_str()), 0);
    EXPECT_EQ (framesOf (temp.file ("out.wav")), 4800);

    // Refused names come back in the message as they were given.
    const auto refused = runTool ({ input, folder + "caf\xe9.mp3" });
    EXPECT_EQ (refused.status, 2);
    // The refused name appears in the error byte for byte.
    EXPECT_NE (refused.err.find (folder + "caf\xe9.mp3"), std::string::npos) << refused.err;

    // JUCE cannot list such names to clean up after the test.
    ::unlink (input.c_str());
    ::unlink (state.c_str());
}

TEST_F (RenderFiles, FlacStreamsFromAPipeAndAFifo)
{
    writeFlac (temp.file ("in.flac"), noise (2, 48000), rate);
    // This run makes the reference output from the file that the pipe and FIFO results are
    // compared with.
    ASSERT_EQ (runTool ({ "--tail", "0", path ("in.flac"), path ("file.wav") }).status, 0);

    // The same samples as from the file, and not a word about damage.
    auto run = shell ("cat " + quoted (path ("in.flac")) + " | " + tool + " --tail 0 - " + quoted (path ("piped.wav"))
                      + " > /dev/null");
    // Reading from a pipe, which cannot seek, raises no damage warning.
    EXPECT_EQ (run.status, 0);
    EXPECT_EQ (run.err, "");
    EXPECT_TRUE (bytesOf (temp.file ("piped.wav")) == bytesOf (temp.file ("file.wav")));

    ASSERT_EQ (::mkfifo (path ("fifo.flac").c_str(), 0644), 0);
    // cat runs in the background in a subshell. The tool's open of the FIFO waits until cat opens
    // it for writing.
    run = shell ("(cat " + quoted (path ("in.flac")) + " > " + quoted (path ("fifo.flac")) + " &); " + tool + " --tail 0 "
                 + quoted (path ("fifo.flac")) + " " + quoted (path ("fifo.wav")) + " > /dev/null");
    EXPECT_EQ (run.status, 0);
    EXPECT_EQ (run.err, "");
    EXPECT_TRUE (bytesOf (temp.file ("fifo.wav")) == bytesOf (temp.file ("file.wav")));

    // A stream cut short: its header knew the length.
    const auto flac = bytesOf (temp.file ("in.flac"));
    ASSERT_TRUE (temp.file ("cut.flac").replaceWithData (flac.getData(), flac.getSize() * 6 / 10));
    run = shell ("cat " + quoted (path ("cut.flac")) + " | " + tool + " --tail 0 - " + quoted (path ("cut.wav")) + " > /dev/null");
    EXPECT_EQ (run.status, 0);
    // The message names standard input as its source, and it still knows the 48000 promised
    // samples from the header.
    EXPECT_NE (run.err.find ("standard input: the header promises 48000 samples (1.0 s) but the file holds "), std::string::npos)
        << run.err;
}

TEST_F (RenderFiles, AFactoryPresetThatShadowsAUserPresetSaysWhichOneItUsed)
{
    if (FactoryPresets::table().empty())
        GTEST_SKIP() << "the factory preset table is empty in this build";

    // A home of its own: this user preset must not meet other tests.
    const auto presets = temp.file ("home/.config/Application Support/quillmoor/lumerantDelay/User presets");
    // createDirectory also makes the missing parent folders.
    ASSERT_TRUE (presets.createDirectory());
    const auto mine = presets.getChildFile ("Bling Pong.xml");
    // The user preset sets feedback to 12, a value no factory preset needs to share. A listing
    // that shows it shows which preset was used.
    ASSERT_TRUE (mine.replaceWithText ("<lumerantDelay><PARAM id=\"feedback\" value=\"12\"/></lumerantDelay>"));
    // HOME and XDG_CONFIG_HOME point into the temp folder, so the tool looks for user presets
    // there only.
    const std::vector<std::string> home { "HOME=" + path ("home"), "XDG_CONFIG_HOME=" + path ("home/.config") };

    // Lowercase "bling pong" matches both the factory preset and the user file "Bling Pong.xml".
    auto run = runTool ({ "--preset", "bling pong", "--list-params" }, "/dev/null", home);
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_EQ (run.err, "lumerant-render: warning: \"bling pong\" is also a user preset; used the factory preset "
                        "Quendral/Bling Pong. For the user preset give its file: --preset \""
                            + mine.getFullPathName().toStdString() + "\"\n");
    // The listing does not show the user preset's feedback of 12, so the factory preset was the
    // one used.
    EXPECT_EQ (run.out.find ("12 (12%)"), std::string::npos);

    // Naming the file itself selects the user preset, with no warning.
    run = runTool ({ "--preset", mine.getFullPathName().toStdString(), "--list-params" }, "/dev/null", home);
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_EQ (run.err, "");
    EXPECT_NE (run.out.find ("12 (12%)"), std::string::npos) << run.out;
}

// One line of the log the preloaded library writes: the call, the inode, a path or kind.
struct LoggedCall
{
    // The fields are the call's name, the file's "device:inode" in the form inodeOf gives, and the
    // rest of the line.
    std::string call, inode, detail;
};

std::vector<LoggedCall> callsIn (const juce::File& log)
{
    std::vector<LoggedCall> calls;
    juce::StringArray lines;
    lines.addLines (log.loadFileAsString());
    // A line such as "rename 2049:77 /x/out.wav" gives the call "rename", the inode "2049:77" and
    // the detail "/x/out.wav". The detail takes the rest of the line, so it may hold spaces.
    for (const auto& line : lines)
        if (line.isNotEmpty())
            calls.push_back ({ line.upToFirstOccurrenceOf (" ", false, false).toStdString(),
                               line.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false).toStdString(),
                               line.fromFirstOccurrenceOf (" ", false, false).fromFirstOccurrenceOf (" ", false, false).toStdString() });
    return calls;
}

std::string inodeOf (const std::string& path)
{
    struct stat status {};
    EXPECT_EQ (::stat (path.c_str(), &status), 0) << path;
    // The device number and inode are joined with a colon, in the same form the log uses.
    return std::to_string (status.st_dev) + ":" + std::to_string (status.st_ino);
}

// The file renamed onto the target had its data synced before it first got a name (linked
// from an anonymous file, or renamed), and the folder was synced after the rename.
void expectDurable (const std::vector<LoggedCall>& calls, const std::string& target, const std::string& folder)
{
    SCOPED_TRACE (target);
    // This finds the first rename whose destination is the target. Its inode is the file that now
    // holds that name.
    const auto renamed = std::find_if (calls.begin(), calls.end(), [&] (auto& c) { return c.call == "rename" && c.detail == target; });
    ASSERT_NE (renamed, calls.end()) << "nothing was renamed onto the target";
    // The search runs up to and including that rename. It finds the first time the inode got a
    // name: by linkat from an anonymous file, or by an earlier or the same rename.
    const auto named = std::find_if (calls.begin(), renamed + 1, [&] (auto& c) {
        return (c.call == "linkat" || c.call == "rename") && c.inode == renamed->inode;
    });
    // An fsync of that inode must come strictly before the call that named it.
    const auto synced = std::find_if (calls.begin(), named, [&] (auto& c) { return c.call == "fsync" && c.inode == renamed->inode; });
    EXPECT_NE (synced, named) << "its data was not synced before it got a name";
    // The folder's fsync must come after the rename onto the target.
    const auto folderSynced = std::find_if (renamed, calls.end(), [&] (auto& c) { return c.call == "fsync" && c.inode == folder; });
    EXPECT_NE (folderSynced, calls.end()) << "the folder was not synced after the rename";
}

TEST_F (RenderFiles, FilesAreOnTheDiskBeforeTheyTakeTheirNamesAndTheFolderAfter)
{
    writeWav (temp.file ("in.wav"), impulse (1, 4800, 10, 0.5f), rate);
    const auto log = temp.file ("calls.log");
    // The preloaded library logs each call to the file named by LUMERANT_SYSCALL_LOG.
    const std::string preload = "LD_PRELOAD=" + quoted (LUMERANT_SYSCALL_LOG_LIBRARY) + " LUMERANT_SYSCALL_LOG="
                                + quoted (log.getFullPathName().toStdString()) + " ";
    const auto folder = inodeOf (temp.folder.getFullPathName().toStdString());

    // The renderer's outputs.
    ASSERT_EQ (runShell (preload + tool + " --tail 0 --save-state " + quoted (path ("s.state")) + " " + quoted (path ("in.wav"))
                         + " " + quoted (path ("out.wav")) + " > /dev/null"),
               0);
    auto calls = callsIn (log);
    expectDurable (calls, path ("out.wav"), folder);
    expectDurable (calls, path ("s.state"), folder);

    // A preset, written as the plug-in's "Save preset..." writes it.
    ASSERT_TRUE (log.deleteFile());
    ASSERT_EQ (runShell (preload + quoted (LUMERANT_WRITE_PRESET_BINARY) + " " + quoted (path ("mine.xml"))), 0);
    expectDurable (callsIn (log), path ("mine.xml"), folder);
}

TEST_F (RenderFiles, EveryOutputFormatReadsBackWithTheEchoWhereItBelongs)
{
    // One impulse; its first echo lands 17999 samples later ("1/16" "x3" at 120 bpm, 48 kHz).
    writeWav (temp.file ("in.wav"), impulse (2, 4800, 100, 0.5f), rate);
    const std::vector<std::string> settings { "--set", "pan_lfo_amount=0", "--tail", "0.5" };

    struct Case { juce::String name; const char* bits; int expectedBits; bool isFloat; };
    // When no --bits is given, WAV and AIFF default to 32-bit float and FLAC to 24-bit.
    const std::vector<Case> cases {
        { "out.wav", nullptr, 32, true }, { "out.wav", "16", 16, false }, { "out.wav", "24", 24, false },
        { "out.wav", "32", 32, false },    { "out.wav", "float", 32, true }, { "out.flac", nullptr, 24, false },
        { "out.flac", "16", 16, false },   { "out.aiff", "16", 16, false }, { "out.aiff", "24", 24, false },
        { "out.aiff", nullptr, 32, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name + " " + (c.bits != nullptr ? c.bits : "default"));
        auto arguments = settings;
        if (c.bits != nullptr)
            arguments.insert (arguments.end(), { "--bits", c.bits });
        arguments.insert (arguments.end(), { path ("in.wav"), path (c.name) });
        const auto run = runTool (arguments);
        ASSERT_EQ (run.status, 0) << run.err;
        // No warning is printed either, because 0.5 fits every depth without clipping.
        EXPECT_TRUE (run.err.empty()) << run.err;

        const auto back = readAudio (temp.file (c.name));
        EXPECT_EQ (back.sampleRate, rate);
        EXPECT_EQ (back.bits, c.expectedBits);
        EXPECT_EQ (back.isFloat, c.isFloat);
        // The length is the input plus a 0.5 s tail: 4800 + 24000.
        ASSERT_EQ (back.audio.getNumSamples(), 4800 + 24000);
        // One quantisation step for PCM is 2^(1 - bits), about 3.05e-5 at 16 bits. Float must be
        // exact.
        const float step = c.isFloat ? 0.0f : std::ldexp (1.0f, 1 - c.expectedBits);
        for (int channel = 0; channel < 2; ++channel)
        {
            EXPECT_NEAR (back.audio.getSample (channel, 100 + 17999), 0.5f, step);
            // The first 18099 samples are silent, because the dry impulse at sample 100 does not
            // pass.
            EXPECT_EQ (back.audio.getMagnitude (channel, 0, 100 + 17999), 0.0f);
        }

        // Another reader takes the header without a word.
        EXPECT_EQ (runShell ("sox '" + path (c.name) + "' -n 2> '" + path ("sox.txt") + "'"), 0);
        // sox with -n reads the whole file, and any complaint it prints about the header fails
        // this check.
        EXPECT_EQ (temp.file ("sox.txt").loadFileAsString(), "");
        temp.file ("sox.txt").deleteFile();
        // Both files are deleted so the next case starts with the same folder.
        temp.file (c.name).deleteFile();
    }

    // "-": a WAV stream in and out, the same audio as from and to files.
    ASSERT_EQ (runTool ({ "--set", "pan_lfo_amount=0", "--tail", "0.5", path ("in.wav"), path ("file.wav") }).status, 0);
    // With "-" for both INPUT and OUTPUT, the WAV streams pass through a pipe and a shell
    // redirection.
    const auto piped = runShell ("cat '" + path ("in.wav") + "' | " + LUMERANT_RENDER_BINARY
                                 + " --set pan_lfo_amount=0 --tail 0.5 - - > '" + path ("stream.wav") + "'");
    ASSERT_EQ (piped, 0);
    // The stream's header cannot know the length: the samples after it are the file's.
    const auto fromFile = bytesOf (temp.file ("file.wav"));
    const auto fromStream = bytesOf (temp.file ("stream.wav"));
    // Each file's samples begin 8 bytes after its data chunk id.
    const auto fileData = dataChunkAt (fromFile) + 8, streamData = dataChunkAt (fromStream) + 8;
    // The headers may differ, but the sample bytes must match in length and content.
    ASSERT_EQ (fromStream.getSize() - streamData, fromFile.getSize() - fileData);
    EXPECT_EQ (std::memcmp (static_cast<const char*> (fromStream.getData()) + streamData,
                            static_cast<const char*> (fromFile.getData()) + fileData, fromFile.getSize() - fileData), 0);
    EXPECT_EQ (runShell ("sox '" + path ("stream.wav") + "' -n 2> '" + path ("sox.txt") + "'"), 0);
    EXPECT_EQ (temp.file ("sox.txt").loadFileAsString(), "");
}

TEST_F (RenderFiles, MessagesClippingQuietAndAFullStandardOutput)
{
    // Echoes of a full-scale impulse through 150 % feedback pass full scale.
    writeWav (temp.file ("loud.wav"), impulse (1, 4800, 10, 1.0f), rate);
    // At 150 % feedback each echo is louder than the last, so a 2 s tail passes full scale.
    const std::vector<std::string> loud { "--set", "feedback=150", "--tail", "2", path ("loud.wav") };

    auto arguments = loud;
    arguments.insert (arguments.end(), { "--bits", "16", path ("out.wav") });
    auto run = runTool (arguments);
    ASSERT_EQ (run.status, 0) << run.err;
    // The warning gives the count, the peak and its level in dBFS, and it points to --bits float.
    EXPECT_TRUE (juce::String (run.err).matchesWildcard ("lumerant-render: warning: * samples clipped in the 16-bit output (peak *, * dBFS); --bits float keeps them\n", false))
        << run.err;

    // Float keeps them: no warning. -q: not a word, warnings included.
    arguments = loud;
    arguments.push_back (path ("float.wav"));
    // Float output keeps values above full scale, so no warning is printed.
    EXPECT_TRUE (runTool (arguments).err.empty());
    arguments = loud;
    arguments.insert (arguments.end(), { "-q", "--bits", "16", path ("quiet.wav") });
    run = runTool (arguments);
    EXPECT_EQ (run.status, 0);
    EXPECT_TRUE (run.err.empty()) << run.err;
    EXPECT_TRUE (run.out.empty()) << run.out;

    // Output that never arrives is an error.
    EXPECT_EQ (runShell (std::string (LUMERANT_RENDER_BINARY) + " --list-params > /dev/full 2> /dev/null"), 1);
    // /dev/full fails every write with "No space left on device", both for a listing and for audio
    // on standard output.
    EXPECT_EQ (runShell (std::string (LUMERANT_RENDER_BINARY) + " --tail 0 '" + path ("loud.wav") + "' - > /dev/full 2> /dev/null"), 1);
    const auto listing = shell (tool + " --list-params > /dev/full");
    EXPECT_EQ (listing.err, "lumerant-render: cannot write to standard output: No space left on device\n");

    // A status line that cannot be printed changes nothing about a finished render.
    ASSERT_TRUE (temp.file ("kept.wav").replaceWithText ("old"));
    // Here only the status line goes to /dev/full; the audio goes to a named file.
    const auto full = shell (tool + " --tail 0 " + quoted (path ("loud.wav")) + " " + quoted (path ("kept.wav")) + " > /dev/full");
    EXPECT_EQ (full.status, 0);
    EXPECT_EQ (full.err, "lumerant-render: warning: cannot print to standard output (No space left on device)\n");
    // The file is written in full despite the lost status line.
    EXPECT_EQ (framesOf (temp.file ("kept.wav")), 4800);

    // -q silences the decoders too: libmpg123 speaks of a damaged MP3 on its own.
    {
        // The tone is 3 seconds at 48 kHz, long enough that damage in the middle leaves good
        // frames on both sides.
        juce::AudioBuffer<float> tone (2, 144000);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < tone.getNumSamples(); ++i)
                tone.setSample (channel, i, 0.3f * std::sin ((float) i * 0.05f));
        writeSoundFile (temp.file ("song.mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, tone, rate);
        auto damaged = bytesOf (temp.file ("song.mp3"));
        // 3000 bytes from the middle on are replaced by the pattern (i × 37) & 0xFF.
        for (size_t i = 0; i < 3000; ++i)
            damaged[damaged.getSize() / 2 + i] = static_cast<char> ((i * 37) & 0xFF);
        ASSERT_TRUE (temp.file ("song.mp3").replaceWithData (damaged.getData(), damaged.getSize()));
    }
    run = runTool ({ "--tail", "0", path ("song.mp3"), path ("song.wav") });
    EXPECT_EQ (run.status, 0);
    // Without -q the missing frames are reported.
    EXPECT_NE (run.err.find ("are missing"), std::string::npos) << run.err;
    // With -q, no output comes from the tool or from the decoder.
    run = runTool ({ "-q", "--tail", "0", path ("song.mp3"), path ("song.wav") });
    EXPECT_EQ (run.status, 0);
    EXPECT_EQ (run.err, "");
    EXPECT_EQ (run.out, "");

    // Preset names match without regard to case; a near miss offers the name.
    if (! FactoryPresets::table().empty())
    {
        // Names match without regard to case: "bling PONG" finds the factory preset.
        run = runTool ({ "--preset", "bling PONG", "--list-params" });
        EXPECT_EQ (run.status, 0) << run.err;
        run = runTool ({ "--preset", "Blin Pong", path ("loud.wav"), path ("out.wav") });
        // The near miss gets the closest name suggested.
        EXPECT_NE (run.err.find ("closest: Bling Pong"), std::string::npos) << run.err;
    }
}

TEST_F (RenderFiles, EveryInputFormatIsReadWithItsLengthAndRate)
{
    // Written by libsndfile, the library the tool reads with; the echo of the impulse shows
    // the samples arrived where they belong.
    constexpr int length = 20000, at = 100, echoAt = at + 17999;
    const auto audio = impulse (2, length, at, 0.5f);
    // libsndfile takes interleaved frames: left, right, left, right.
    std::vector<float> interleaved ((size_t) length * 2);
    for (int i = 0; i < length; ++i)
        for (int channel = 0; channel < 2; ++channel)
            interleaved[(size_t) (i * 2 + channel)] = audio.getSample (channel, i);

    struct Case { const char* name; int format; bool lossless; };
    const std::vector<Case> cases {
        { "pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, true },    { "pcm24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, true },
        { "pcm32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, true },    { "float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, true },
        { "double.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, true },   { "extensible.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, true },
        { "rf64.wav", SF_FORMAT_RF64 | SF_FORMAT_FLOAT, true },     { "sony.w64", SF_FORMAT_W64 | SF_FORMAT_PCM_24, true },
        { "in.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, true },     { "in.aifc", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, true },
        { "in.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, true },     { "in.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false },
        { "in.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, false },       { "in.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SF_INFO info {};
        info.samplerate = (int) rate;
        info.channels = 2;
        info.format = c.format;
        // A format this libsndfile build cannot write fails its own case, and the loop moves on to
        // the next.
        if (sf_format_check (&info) == 0)
        {
            ADD_FAILURE() << "this libsndfile cannot write " << c.name;
            continue;
        }
        SNDFILE* file = sf_open (path (c.name).c_str(), SFM_WRITE, &info);
        ASSERT_NE (file, nullptr) << sf_strerror (nullptr);
        ASSERT_EQ (sf_writef_float (file, interleaved.data(), length), length);
        ASSERT_EQ (sf_close (file), 0);

        // --tail 0 keeps the output the same length as the input, so the frame count shows how
        // much was read.
        const auto run = runTool ({ "--set", "pan_lfo_amount=0", "--tail", "0", path (c.name), path ("out.wav") });
        ASSERT_EQ (run.status, 0) << run.err;
        const auto out = readAudio (temp.file ("out.wav"));
        EXPECT_EQ (out.sampleRate, rate);
        ASSERT_EQ (out.audio.getNumChannels(), 2);
        if (c.lossless)
        {
            ASSERT_EQ (out.audio.getNumSamples(), length);
            // The tolerance of 1e-4 allows for each lossless format's rounding of 0.5.
            EXPECT_NEAR (out.audio.getSample (0, echoAt), 0.5f, 1.0e-4f);
            EXPECT_EQ (out.audio.getMagnitude (0, 0, echoAt), 0.0f);
        }
        else
        {
            // Lossy codecs may add or drop a frame's worth at the edges; the echo is still there.
            EXPECT_NEAR (out.audio.getNumSamples(), length, 2048);
            // The window runs 2048 samples from echoAt - 1024, wide enough to catch the echo if
            // the codec shifts it by up to 1024 samples.
            EXPECT_GT (out.audio.getMagnitude (0, echoAt - 1024, 2048), 0.1f);
        }
    }
}
