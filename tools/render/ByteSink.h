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

/** Standard output, written unbuffered with every write checked. */
class StdoutSink : public ByteSink
{
public:
    bool write (const void* data, size_t numBytes) override;
    bool canSeek() const override { return false; }
    bool seek (juce::int64) override { return false; }
    juce::int64 position() const override { return written; }
    juce::int64 length() const override { return written; }
    juce::int64 read (void*, size_t) override { return -1; }
    juce::String failure() const override { return error; }

private:
    juce::int64 written = 0;
    juce::String error;
};
} // namespace Render
