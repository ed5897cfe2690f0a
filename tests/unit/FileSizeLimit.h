#pragma once

#include <csignal>

#include <sys/resource.h>

/** A small file size limit for the life of the object, so that a write fails for anyone
    (tests may run as root, which ignores permissions): "File too large". */
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t bytes)
    {
        active = getrlimit (RLIMIT_FSIZE, &previous) == 0;
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        small.rlim_cur = bytes;
        active = active && setrlimit (RLIMIT_FSIZE, &small) == 0;
    }

    ~FileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    bool isActive() const { return active; }

private:
    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
    bool active = false;
};
