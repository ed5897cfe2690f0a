#include "RenderTool.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <unistd.h>

namespace
{
std::atomic<bool> cancelRequested { false };

extern "C" void requestCancel (int)
{
    cancelRequested.store (true);
}

void installCancelHandlers()
{
    // After JUCE's initialiser, which installs a SIGINT handler of its own.
    struct sigaction action {};
    action.sa_handler = requestCancel;
    sigemptyset (&action.sa_mask);
    for (int signal : { SIGINT, SIGTERM, SIGHUP })
        sigaction (signal, &action, nullptr);
}
} // namespace

int main (int argc, char* argv[])
{
    // The processor's parameter tree needs JUCE's message manager to exist.
    juce::ScopedJuceInitialiser_GUI juce;
    installCancelHandlers();

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    return Render::runTool (arguments, std::cout, std::cerr, &cancelRequested, isatty (STDERR_FILENO) != 0);
}
