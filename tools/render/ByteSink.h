#pragma once

#include "processor/DurableFile.h"

#include <juce_core/juce_core.h>

namespace Render
{
/** Where an encoder's bytes go: a file being written durably, or standard output. */
class ByteSink
{
public:
    virtual ~ByteSink() = default;
    virtual bool write (const void* data, size_t numBytes) = 0;
    /** False for a pipe: the encoder then writes a header that needs no fixing later. */
    virtual bool canSeek() const = 0;
    virtual bool seek (juce::int64 position) = 0;
    virtual juce::int64 position() const = 0;
    virtual juce::int64 length() const = 0;
    virtual juce::int64 read (void* destination, size_t numBytes) = 0;
    /** The system's reason for the last failure. */
    virtual juce::String failure() const = 0;
};

class DurableSink : public ByteSink
{
public:
    explicit DurableSink (DurableFile::Writer& fileToWrite) : file (fileToWrite) {}
    bool write (const void* data, size_t numBytes) override { return file.write (data, numBytes); }
    bool canSeek() const override { return true; }
    bool seek (juce::int64 to) override { return file.seek (to); }
    juce::int64 position() const override { return file.position(); }
    juce::int64 length() const override { return file.length(); }
    juce::int64 read (void* destination, size_t numBytes) override { return file.read (destination, numBytes); }
    juce::String failure() const override { return file.failure(); }

private:
    DurableFile::Writer& file;
};

/** Standard output, written unbuffered with every write checked. When it is a regular
    file (lumerant-render IN - > out.wav) it can seek, so that the header gets the true
    sizes at the end, as sox writes them; positions count from where the stream began. */
class StdoutSink : public ByteSink
{
public:
    StdoutSink();
    bool write (const void* data, size_t numBytes) override;
    bool canSeek() const override { return seekable; }
    bool seek (juce::int64 position) override;
    juce::int64 position() const override;
    juce::int64 length() const override;
    juce::int64 read (void* destination, size_t numBytes) override;
    juce::String failure() const override { return error; }

private:
    bool seekable = false;
    juce::int64 start = 0;   // the file offset the stream began at
    juce::int64 written = 0; // bytes written, for a pipe
    juce::String error;
};
} // namespace Render
