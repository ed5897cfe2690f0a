/* Preloaded into a process (LD_PRELOAD) to log, in order, the calls that make a file
   durable and put it in place: fsync, fdatasync, linkat, rename, renameat, renameat2.
   Each line names the inode involved, so a test can tell the new file's data from its
   folder:
       fsync <device>:<inode> file|folder
       linkat <device>:<inode> <new path>
       rename <device>:<inode> <new path>
   The log is the file named by LUMERANT_SYSCALL_LOG; without it nothing is logged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void logLine (const char* call, const struct stat* status, const char* detail)
{
    const char* path = getenv ("LUMERANT_SYSCALL_LOG");
    if (path == NULL || status == NULL)
        return;
    char line[4200];
    const int length = snprintf (line, sizeof line, "%s %llu:%llu %s\n", call, (unsigned long long) status->st_dev,
                                 (unsigned long long) status->st_ino, detail);
    const int fd = open (path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (length > 0)
    {
        const ssize_t written = write (fd, line, (size_t) length < sizeof line ? (size_t) length : sizeof line - 1);
        (void) written;
    }
    close (fd);
}

static void logDescriptor (const char* call, int fd)
{
    struct stat status;
    if (fstat (fd, &status) == 0)
        logLine (call, &status, S_ISDIR (status.st_mode) ? "folder" : "file");
}

static void logPath (const char* call, int dirFd, const char* oldPath, int flags, const char* newPath)
{
    struct stat status;
    if (fstatat (dirFd, oldPath, &status, flags) == 0)
        logLine (call, &status, newPath);
}

int fsync (int fd)
{
    static int (*real) (int);
    if (real == NULL)
        real = (int (*) (int)) dlsym (RTLD_NEXT, "fsync");
    logDescriptor ("fsync", fd);
    return real (fd);
}

int fdatasync (int fd)
{
    static int (*real) (int);
    if (real == NULL)
        real = (int (*) (int)) dlsym (RTLD_NEXT, "fdatasync");
    logDescriptor ("fsync", fd);
    return real (fd);
}

int linkat (int oldDirFd, const char* oldPath, int newDirFd, const char* newPath, int flags)
{
    static int (*real) (int, const char*, int, const char*, int);
    if (real == NULL)
        real = (int (*) (int, const char*, int, const char*, int)) dlsym (RTLD_NEXT, "linkat");
    logPath ("linkat", oldDirFd, oldPath, (flags & AT_SYMLINK_FOLLOW) != 0 ? 0 : AT_SYMLINK_NOFOLLOW, newPath);
    return real (oldDirFd, oldPath, newDirFd, newPath, flags);
}

int rename (const char* oldPath, const char* newPath)
{
    static int (*real) (const char*, const char*);
    if (real == NULL)
        real = (int (*) (const char*, const char*)) dlsym (RTLD_NEXT, "rename");
    logPath ("rename", AT_FDCWD, oldPath, AT_SYMLINK_NOFOLLOW, newPath);
    return real (oldPath, newPath);
}

int renameat (int oldDirFd, const char* oldPath, int newDirFd, const char* newPath)
{
    static int (*real) (int, const char*, int, const char*);
    if (real == NULL)
        real = (int (*) (int, const char*, int, const char*)) dlsym (RTLD_NEXT, "renameat");
    logPath ("rename", oldDirFd, oldPath, AT_SYMLINK_NOFOLLOW, newPath);
    return real (oldDirFd, oldPath, newDirFd, newPath);
}

int renameat2 (int oldDirFd, const char* oldPath, int newDirFd, const char* newPath, unsigned int flags)
{
    static int (*real) (int, const char*, int, const char*, unsigned int);
    if (real == NULL)
        real = (int (*) (int, const char*, int, const char*, unsigned int)) dlsym (RTLD_NEXT, "renameat2");
    logPath ("rename", oldDirFd, oldPath, AT_SYMLINK_NOFOLLOW, newPath);
    return real (oldDirFd, oldPath, newDirFd, newPath, flags);
}
