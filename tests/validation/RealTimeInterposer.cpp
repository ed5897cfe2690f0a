// Loaded with LD_PRELOAD into a test host: replaces the malloc family, operator new and
// delete, and the blocking pthread calls, and counts the calls made on a thread while that
// thread has counting switched on. The host switches it on around processBlock on its
// audio thread only, so the plug-in's allocations and locks there are counted, and
// nothing done on the message thread is. The counters are read through the C functions
// at the end, found by the host with dlsym, so a host run without the preload knows.
// For each distinct calling address it keeps the call stack of its first call, so the
// report can say what led there.

#include <pthread.h>
#include <semaphore.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <dlfcn.h>
#include <execinfo.h>
#include <new>

extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);
}

namespace
{
thread_local bool counting = false;
thread_local bool inside = false; // taking a stack may allocate itself
std::atomic<long> allocatorCalls { 0 };
std::atomic<long> lockCalls { 0 };

// Each distinct calling address with its count, for the report. Only one thread counts at
// a time (the host's audio thread), so plain stores suffice here.
constexpr int maxCallers = 256;
int callerCount = 0;
void* callers[maxCallers];
void* lockedMutexes[maxCallers];
int callerKinds[maxCallers]; // 0 allocator, 1 lock
long callerCalls[maxCallers];
constexpr int maxFrames = 24;
void* stacks[maxCallers][maxFrames];
int stackDepths[maxCallers];

// The unwinder loads its library on the first backtrace (which allocates): done at load
// time, before anything counts.
__attribute__ ((constructor)) void loadUnwinder()
{
    void* frames[2];
    backtrace (frames, 2);
}

void remember (void* caller, int kind, void* mutex) noexcept
{
    for (int i = 0; i < callerCount; ++i)
    {
        if (callers[i] == caller && callerKinds[i] == kind)
        {
            ++callerCalls[i];
            return;
        }
    }

    if (callerCount < maxCallers)
    {
        callers[callerCount] = caller;
        callerKinds[callerCount] = kind;
        lockedMutexes[callerCount] = mutex;
        callerCalls[callerCount] = 1;
        inside = true;
        stackDepths[callerCount] = backtrace (stacks[callerCount], maxFrames);
        inside = false;
        ++callerCount;
    }
}

inline void noteAllocation (void* caller) noexcept
{
    if (counting && ! inside)
    {
        allocatorCalls.fetch_add (1, std::memory_order_relaxed);
        remember (caller, 0, nullptr);
    }
}

inline void noteLock (void* caller, void* mutex) noexcept
{
    if (counting && ! inside)
    {
        lockCalls.fetch_add (1, std::memory_order_relaxed);
        remember (caller, 1, mutex);
    }
}

template <typename Function>
Function next (const char* name) noexcept
{
    return reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
}

#define LUMERANT_CALLER __builtin_return_address (0)
} // namespace

extern "C"
{
__attribute__ ((visibility ("default"))) void lumerant_interposer_count (int on) { counting = on != 0; }

__attribute__ ((visibility ("default"))) void lumerant_interposer_reset()
{
    allocatorCalls = 0;
    lockCalls = 0;
    callerCount = 0;
}

__attribute__ ((visibility ("default"))) long lumerant_interposer_allocations() { return allocatorCalls.load(); }
__attribute__ ((visibility ("default"))) long lumerant_interposer_locks() { return lockCalls.load(); }

/** The index-th distinct calling address: its kind (0 allocator, 1 lock), the first mutex
    it locked and how often it called. */
__attribute__ ((visibility ("default"))) int lumerant_interposer_caller (int index, void** caller, int* kind, void** mutex,
                                                                          long* calls)
{
    if (index < 0 || index >= callerCount)
        return 0;

    *caller = callers[index];
    *kind = callerKinds[index];
    *mutex = lockedMutexes[index];
    *calls = callerCalls[index];
    return 1;
}

/** The call stack kept for the index-th distinct calling address, innermost first (the
    interposer's own frames included); its depth, 0 past the end. */
__attribute__ ((visibility ("default"))) int lumerant_interposer_stack (int index, void** frames, int maxDepth)
{
    if (index < 0 || index >= callerCount)
        return 0;

    const int depth = stackDepths[index] < maxDepth ? stackDepths[index] : maxDepth;

    for (int i = 0; i < depth; ++i)
        frames[i] = stacks[index][i];

    return depth;
}

void* malloc (size_t size)
{
    noteAllocation (LUMERANT_CALLER);
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteAllocation (LUMERANT_CALLER);
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, size_t size)
{
    noteAllocation (LUMERANT_CALLER);
    return __libc_realloc (pointer, size);
}

void free (void* pointer)
{
    if (pointer != nullptr)
        noteAllocation (LUMERANT_CALLER);

    __libc_free (pointer);
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocation (LUMERANT_CALLER);
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation (LUMERANT_CALLER);
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation (LUMERANT_CALLER);
    void* pointer = __libc_memalign (alignment, size);

    if (pointer == nullptr)
        return 12; // ENOMEM

    *result = pointer;
    return 0;
}

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    noteLock (LUMERANT_CALLER, mutex);
    static const auto real = next<int (*) (pthread_mutex_t*)> ("pthread_mutex_lock");
    return real (mutex);
}

int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    noteLock (LUMERANT_CALLER, mutex);
    static const auto real = next<int (*) (pthread_mutex_t*)> ("pthread_mutex_trylock");
    return real (mutex);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
{
    noteLock (LUMERANT_CALLER, lock);
    static const auto real = next<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_rdlock");
    return real (lock);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
{
    noteLock (LUMERANT_CALLER, lock);
    static const auto real = next<int (*) (pthread_rwlock_t*)> ("pthread_rwlock_wrlock");
    return real (lock);
}

int pthread_cond_wait (pthread_cond_t* condition, pthread_mutex_t* mutex)
{
    noteLock (LUMERANT_CALLER, mutex);
    static const auto real = next<int (*) (pthread_cond_t*, pthread_mutex_t*)> ("pthread_cond_wait");
    return real (condition, mutex);
}

int sem_wait (sem_t* semaphore)
{
    noteLock (LUMERANT_CALLER, semaphore);
    static const auto real = next<int (*) (sem_t*)> ("sem_wait");
    return real (semaphore);
}
} // extern "C"

// operator new and delete are counted where they are called (inline code in the plug-in),
// not where libstdc++ calls malloc.
void* operator new (size_t size)
{
    noteAllocation (LUMERANT_CALLER);
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (size_t size)
{
    noteAllocation (LUMERANT_CALLER);
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new (size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation (LUMERANT_CALLER);
    return __libc_malloc (size == 0 ? 1 : size);
}

void* operator new[] (size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation (LUMERANT_CALLER);
    return __libc_malloc (size == 0 ? 1 : size);
}

void* operator new (size_t size, std::align_val_t alignment)
{
    noteAllocation (LUMERANT_CALLER);
    if (void* p = __libc_memalign ((size_t) alignment, size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[] (size_t size, std::align_val_t alignment)
{
    noteAllocation (LUMERANT_CALLER);
    if (void* p = __libc_memalign ((size_t) alignment, size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

#define LUMERANT_DELETE(name, signature) \
    void name signature noexcept \
    { \
        if (p != nullptr) \
            noteAllocation (LUMERANT_CALLER); \
        __libc_free (p); \
    }

LUMERANT_DELETE (operator delete, (void* p))
LUMERANT_DELETE (operator delete, (void* p, size_t))
LUMERANT_DELETE (operator delete, (void* p, std::align_val_t))
LUMERANT_DELETE (operator delete, (void* p, size_t, std::align_val_t))
LUMERANT_DELETE (operator delete, (void* p, const std::nothrow_t&))
LUMERANT_DELETE (operator delete[], (void* p))
LUMERANT_DELETE (operator delete[], (void* p, size_t))
LUMERANT_DELETE (operator delete[], (void* p, std::align_val_t))
LUMERANT_DELETE (operator delete[], (void* p, size_t, std::align_val_t))
LUMERANT_DELETE (operator delete[], (void* p, const std::nothrow_t&))
