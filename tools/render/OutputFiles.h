#pragma once

#include "ByteSink.h"
#include "processor/DurableFile.h"

#include <memory>
#include <vector>

namespace Render
{
/** The files one run writes. Each goes to its temporary file as soon as it is added; none
    replaces its target before commitAll(), so a refusal, a failure or an interruption on the
    way leaves every named file as it was. */
class OutputFiles
{
public:
    enum CommitResult { committed, failed, interrupted };

    /** A file whose whole content is known. On failure, failure() says why. */
    void add (const juce::File& target, const juce::MemoryBlock& content);

    /** A file an encoder writes; nullptr (and failure() set) when it cannot be created. */
    std::unique_ptr<ByteSink> addStream (const juce::File& target);

    /** Puts every file in place. SIGINT, SIGTERM and SIGHUP are held from here on, so that
        the files are replaced together; one that came before gives interrupted, and no file
        is replaced. */
    CommitResult commitAll();

    const juce::String& failure() const { return error; }

private:
    DurableFile::Writer* open (const juce::File& target);
    void noteFailure (const DurableFile::Writer& writer);

    std::vector<std::unique_ptr<DurableFile::Writer>> writers;
    juce::String error;
};
} // namespace Render
