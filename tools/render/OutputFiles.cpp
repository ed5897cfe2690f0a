/*
 * Keeps one DurableFile::Writer per output and the first failure message. commitAll puts the files
 * in place with SIGINT, SIGTERM and SIGHUP blocked, so such a signal either stops the run before
 * any file is replaced or is held until all of them are.
 */
#include "OutputFiles.h"

#include <csignal>

namespace Render
{
DurableFile::Writer* OutputFiles::open (const juce::File& target)
{
    writers.push_back (std::make_unique<DurableFile::Writer> (target));
    auto* writer = writers.back().get();
    if (! writer->isOpen())
    {
        noteFailure (*writer);
        return nullptr;
    }
    return writer;
}

void OutputFiles::noteFailure (const DurableFile::Writer& writer)
{
    // Only the first failure is kept, so the message names the file that went wrong first.
    if (error.isEmpty())
        error = "cannot write " + writer.destination().getFullPathName() + ": " + writer.failure()
                + "; the old file is kept";
}

void OutputFiles::add (const juce::File& target, const juce::MemoryBlock& content)
{
    if (auto* writer = open (target); writer != nullptr && ! writer->write (content.getData(), content.getSize()))
        noteFailure (*writer);
}

std::unique_ptr<ByteSink> OutputFiles::addStream (const juce::File& target)
{
    if (auto* writer = open (target))
        return std::make_unique<DurableSink> (*writer);
    return nullptr;
}

OutputFiles::CommitResult OutputFiles::commitAll()
{
    sigset_t held, previous, pending;
    sigemptyset (&held);
    for (int signal : { SIGINT, SIGTERM, SIGHUP })
        sigaddset (&held, signal);
    pthread_sigmask (SIG_BLOCK, &held, &previous);

    auto interruptedBefore = [&] {
        sigpending (&pending);
        for (int signal : { SIGINT, SIGTERM, SIGHUP })
            if (sigismember (&pending, signal) == 1 && sigismember (&previous, signal) != 1)
                return true;
        return false;
    };

    if (interruptedBefore())
    {
        // No writer is committed on this path, so no target is replaced.
        writers.clear();
        return interrupted;
    }

    for (auto& writer : writers)
    {
        if (! writer->commit())
        {
            noteFailure (*writer);
            writers.clear();
            return failed;
        }
    }
    writers.clear();

    // A signal that came during the commit finds the work done: it is dropped at exit.
    if (! interruptedBefore())
        pthread_sigmask (SIG_SETMASK, &previous, nullptr);
    return committed;
}
} // namespace Render
