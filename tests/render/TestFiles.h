/*
 * Test helpers for the render tool: a temporary folder per test, WAV and FLAC writers, a reader
 * for any basic JUCE format, an impulse generator, and ways to run the tool binary or a shell
 * command. ToolProcess starts the binary with posix_spawn and sends its stdout and stderr to
 * temporary files. Its wait() polls the child until it ends or a deadline passes, then reads both
 * files back byte for byte. runTool combines the two to run the tool to completion. The writers
 * use gtest ASSERT macros, so a failure returns from the helper only, not from the calling test.
 */
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Read when building the child's environment in ToolProcess.
extern char** environ;

namespace RenderTest
{
/** A fresh folder per test, removed afterwards. */
class TempFolder
{
public:
    // The process id in the name, together with getNonexistentChildFile, gives each test process
    // its own folder and each test within one process a folder that does not exist yet.
    TempFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile ("lumerant-render-test-" + juce::String (getpid()), "", false))
    {
        folder.createDirectory();
    }
    // deleteRecursively also removes anything the test or the tool left inside.
    ~TempFolder() { folder.deleteRecursively(); }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    std::string path (const juce::String& name) const { return file (name).getFullPathName().toStdString(); }

    /** Names of everything in the folder, hidden files included, sorted. */
    juce::StringArray names() const
    {
        juce::StringArray result;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            result.add (entry.getFile().getFileName());
        // Case-sensitive sort, so the result does not depend on the order the directory iterator
        // returns.
        result.sort (false);
        return result;
    }

    juce::File folder;
};

inline void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bits = 32)
{
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());
    ASSERT_NE (stream, nullptr);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), bits, {}, 0));
    ASSERT_NE (writer, nullptr);
    // The writer owns the stream once it has been created, so ownership is released only after
    // that succeeds; if creation fails, the unique_ptr still deletes the stream.
    stream.release();
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()));
}

inline void writeFlac (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());
    ASSERT_NE (stream, nullptr);
    juce::FlacAudioFormat flac;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        flac.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 24, {}, 0));
    ASSERT_NE (writer, nullptr);
    stream.release();
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()));
}

struct WavContent
{
    juce::AudioBuffer<float> audio;
    double sampleRate = 0;
    int bits = 0;
    bool isFloat = false;
};

// An unreadable file is recorded as a non-fatal failure and gives an empty WavContent with sample
// rate 0, so the calling test keeps running.
inline WavContent readAudio (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    WavContent content;
    if (reader == nullptr)
    {
        ADD_FAILURE() << "cannot read " << file.getFullPathName();
        return content;
    }
    content.sampleRate = reader->sampleRate;
    content.bits = (int) reader->bitsPerSample;
    content.isFloat = reader->usesFloatingPointData;
    content.audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&content.audio, 0, (int) reader->lengthInSamples, 0, true, true);
    return content;
}

/** An impulse of the given level at index position, every channel. */
inline juce::AudioBuffer<float> impulse (int numChannels, int length, int position, float level)
{
    // position must lie in 0..length-1; every other sample is zero.
    juce::AudioBuffer<float> audio (numChannels, length);
    audio.clear();
    for (int channel = 0; channel < numChannels; ++channel)
        audio.setSample (channel, position, level);
    return audio;
}

struct RunResult
{
    // -1 when the tool could not be started, hung past the timeout, or could not be waited for;
    // otherwise the exit code, or 128 plus the signal number.
    int status = -1;
    std::string out, err;
};

/** Starts lumerant-render with stdout and stderr sent to files. */
class ToolProcess
{
public:
    /** stdinPath: a file given to the tool as standard input (default: none). environment:
        "NAME=value" entries that replace or add to the test's own. */
    explicit ToolProcess (const std::vector<std::string>& arguments, const std::string& stdinPath = "/dev/null",
                          const std::vector<std::string>& environment = {})
    {
        // Numbers each ToolProcess in this test process, so successive runs get distinct output
        // files, for example lumerant-render-run-1234-1.out and then
        // lumerant-render-run-1234-2.out.
        static int counter = 0;
        const auto base = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getChildFile ("lumerant-render-run-" + juce::String (getpid()) + "-" + juce::String (++counter));
        outFile = base.withFileExtension (".out");
        errFile = base.withFileExtension (".err");

        // argv[0] is both the program that posix_spawn starts and the name the tool sees.
        std::vector<std::string> argv { LUMERANT_RENDER_BINARY };
        argv.insert (argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> pointers;
        // data() gives the non-const char pointers that posix_spawn takes; they point into argv,
        // which must stay alive until the spawn call.
        for (auto& a : argv)
            pointers.push_back (a.data());
        pointers.push_back (nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, stdinPath.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, outFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, errFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Override entries come first; an inherited variable is kept only when no override starts
        // with its name plus '='. For example, "HOME=" matches the override "HOME=/tmp" but not
        // "HOMEDIR=/x".
        std::vector<std::string> variables (environment);
        for (char** variable = environ; *variable != nullptr; ++variable)
        {
            const std::string entry (*variable);
            const auto name = entry.substr (0, entry.find ('=') + 1);
            if (std::none_of (environment.begin(), environment.end(), [&] (const std::string& e) { return e.rfind (name, 0) == 0; }))
                variables.push_back (entry);
        }
        std::vector<char*> envp;
        for (auto& v : variables)
            envp.push_back (v.data());
        envp.push_back (nullptr);

        // On failure pid stays -1, so wait reports status -1 and the destructor kills nothing.
        if (posix_spawn (&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy (&actions);
    }

    ~ToolProcess()
    {
        // A tool still running when the object goes out of scope is killed and reaped here; after
        // wait, pid is -1 and this step is skipped.
        if (pid > 0)
        {
            ::kill (pid, SIGKILL);
            wait();
        }
        outFile.deleteFile();
        errFile.deleteFile();
    }

    // Lets a test send a signal such as SIGTERM to the running tool.
    void signal (int number) const { ::kill (pid, number); }
    pid_t processId() const { return pid; }

    /** Waits for the tool to end; one still running after the timeout is killed and
        reported with status -1 (a hang). */
    RunResult wait (double timeoutSeconds = 120.0)
    {
        RunResult result;
        int status = 0;
        // Milliseconds on the high-resolution counter: with the default 120 s, the deadline is now
        // plus 120000.
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutSeconds * 1000.0;
        bool hung = false;
        while (pid > 0)
        {
            // WNOHANG returns at once, so the loop checks the deadline every 2 ms instead of
            // blocking.
            const auto done = ::waitpid (pid, &status, WNOHANG);
            if (done == pid)
            {
                // An exit code of 3 gives 3, and death by SIGKILL (9) gives 137. A hung tool gives
                // -1, even though it ended through the kill sent below.
                result.status = hung ? -1 : WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
                break;
            }
            // A waitpid error leaves status at -1.
            if (done < 0)
                break;
            if (! hung && juce::Time::getMillisecondCounterHiRes() > deadline)
            {
                hung = true;
                ::kill (pid, SIGKILL);
            }
            ::usleep (2000);
        }
        // Marks the child as reaped so the destructor does not kill or wait for it again.
        pid = -1;
        // Bytes as written: a WAV stream, or names that are not UTF-8.
        auto bytes = [] (const juce::File& file) {
            juce::MemoryBlock data;
            file.loadFileAsData (data);
            return std::string (static_cast<const char*> (data.getData()), data.getSize());
        };
        result.out = bytes (outFile);
        result.err = bytes (errFile);
        return result;
    }

private:
    pid_t pid = -1;
    juce::File outFile, errFile;
};

inline RunResult runTool (const std::vector<std::string>& arguments, const std::string& stdinPath = "/dev/null",
                          const std::vector<std::string>& environment = {})
{
    ToolProcess process (arguments, stdinPath, environment);
    return process.wait();
}

/** Runs a shell command line (for prlimit, sox and pipes) and gives its exit status. */
inline int runShell (const std::string& command)
{
    const int status = std::system (command.c_str());
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}
} // namespace RenderTest
