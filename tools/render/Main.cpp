#include "RenderTool.h"
#include "ErrorStream.h"
#include "processor/StandardStreams.h"
#include "processor/DurableFile.h"
#include "processor/NativeNames.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace
{
// Stops at once, wherever the tool is: in a render, reading a pipe or a device, or parsing.
// Every output is still a temporary file until the end (which holds these signals), so
// removing the named ones leaves nothing behind.
extern "C" void stopNow (int)
{
    DurableFile::removeTemporariesNow();
    static const char message[] = "lumerant-render: interrupted; nothing written\n";
    [[maybe_unused]] const auto written = ::write (Render::ErrorStream::messageDescriptor(), message, sizeof (message) - 1);
    ::_exit (130);
}

void installSignalHandlers()
{
    // After JUCE's initialiser, which installs a SIGINT handler of its own.
    struct sigaction action {};
    action.sa_handler = stopNow;
    sigemptyset (&action.sa_mask);
    for (int signal : { SIGINT, SIGTERM, SIGHUP })
        sigaction (signal, &action, nullptr);

    // Past a file size limit a write should fail with its reason, not end the process.
    std::signal (SIGXFSZ, SIG_IGN);
    // A closed pipe on standard output is a failed write, reported as such.
    std::signal (SIGPIPE, SIG_IGN);
}
} // namespace

int main (int argc, char* argv[])
{
    // Before anything opens a descriptor: JUCE's message socket must not become standard input.
    const auto closed = StandardStreams::reopenClosed();

    // The processor's parameter tree needs JUCE's message manager to exist.
    juce::ScopedJuceInitialiser_GUI juce;
    installSignalHandlers();

    // File names are bytes, not necessarily UTF-8: kept as they are.
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (NativeNames::decode (argv[i]));

    Render::ToolStreams streams;
    streams.errIsTerminal = isatty (STDERR_FILENO) != 0;
    streams.inputClosed = closed.input;
    streams.outputClosed = closed.output;
    return Render::runTool (arguments, std::cout, std::cerr, streams);
}
