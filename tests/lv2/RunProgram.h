#pragma once

// Runs a command-line program as a user would, and tells how it ended: a crash is a
// crash, not an exit status of 0.

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace lumerant::lv2test
{
struct Run
{
    int exitCode = -1; // 128 + the signal when a signal ended it
    juce::String output;
};

/** Runs a program, standard output and error together into a file, killing it after five
    minutes. */
inline Run run (const juce::StringArray& command)
{
    Run result;
    juce::TemporaryFile log;
    std::vector<std::string> arguments;
    std::vector<char*> argv;

    for (const auto& argument : command)
        arguments.push_back (argument.toStdString());

    for (auto& argument : arguments)
        argv.push_back (argument.data());

    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 1, log.getFile().getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawnp (&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);

    if (spawned != 0)
    {
        result.output = "could not start " + command[0];
        return result;
    }

    const auto deadline = juce::Time::getMillisecondCounter() + 300000u;
    int status = 0;

    while (waitpid (child, &status, WNOHANG) == 0)
    {
        if (juce::Time::getMillisecondCounter() > deadline)
        {
            kill (child, SIGKILL);
            waitpid (child, &status, 0);
            result.output << "killed after five minutes\n";
            break;
        }

        juce::Thread::sleep (5);
    }

    result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    result.output << log.getFile().loadFileAsString();
    return result;
}

} // namespace lumerant::lv2test
