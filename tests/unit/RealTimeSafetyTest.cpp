// The audio callback must not allocate, free or lock. This file replaces the allocation
// functions and pthread_mutex_lock for the whole test program; the replacements forward to
// the C library and count calls made on a thread while that thread has counting switched on.

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <new>

// GCC announces a sanitizer with __SANITIZE_*__, clang before 16 only through __has_feature.
#if defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
  #define LUMERANT_UNDER_SANITIZER 1
 #endif
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_MEMORY__) || defined(LUMERANT_UNDER_SANITIZER)
 #define LUMERANT_COUNT_ALLOCATIONS 0 // the sanitizers own malloc
#elif defined(__GLIBC__) && defined(__x86_64__)
 #define LUMERANT_COUNT_ALLOCATIONS 1
#else
 #define LUMERANT_COUNT_ALLOCATIONS 0
#endif

#if LUMERANT_COUNT_ALLOCATIONS
 #include <dlfcn.h>
 #include <pthread.h>
 #include <xmmintrin.h>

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
std::atomic<int> allocatorCalls { 0 };
std::atomic<int> lockCalls { 0 };

inline void noteAllocatorCall() noexcept
{
    if (counting)
        allocatorCalls.fetch_add (1, std::memory_order_relaxed);
}

using MutexFunction = int (*) (pthread_mutex_t*);
std::atomic<MutexFunction> realMutexLock { nullptr };
} // namespace

extern "C"
{
void* malloc (size_t size)
{
    noteAllocatorCall();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteAllocatorCall();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, size_t size)
{
    noteAllocatorCall();
    return __libc_realloc (pointer, size);
}

void free (void* pointer)
{
    noteAllocatorCall();
    __libc_free (pointer);
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocatorCall();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocatorCall();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocatorCall();
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* pointer = __libc_memalign (alignment, size);
    if (pointer == nullptr)
        return ENOMEM;
    *result = pointer;
    return 0;
}

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    if (counting)
        lockCalls.fetch_add (1, std::memory_order_relaxed);

    auto real = realMutexLock.load (std::memory_order_acquire);
    if (real == nullptr)
    {
        real = reinterpret_cast<MutexFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
        realMutexLock.store (real, std::memory_order_release);
    }
    return real (mutex);
}
}

// The plain forms of new and delete, counted (the other forms end in the functions above).
void* operator new (size_t size)
{
    if (void* pointer = malloc (size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}
void* operator new[] (size_t size) { return operator new (size); }
void operator delete (void* pointer) noexcept { free (pointer); }
void operator delete[] (void* pointer) noexcept { free (pointer); }
void operator delete (void* pointer, size_t) noexcept { free (pointer); }
void operator delete[] (void* pointer, size_t) noexcept { free (pointer); }

namespace
{
struct Counting
{
    Counting() { counting = true; }
    ~Counting() { counting = false; }
};

/** A play head that also records the floating-point mode while the callback runs. */
struct ModeRecordingPlayHead : EngineTest::TestPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        mxcsr = _mm_getcsr();
        return TestPlayHead::getPosition();
    }
    mutable unsigned int mxcsr = 0;
};

constexpr unsigned int flushToZero = 0x8000, denormalsAreZero = 0x0040;

template <typename SampleType>
void runEveryFeature (LumerantDelayAudioProcessor& processor, EngineTest::TestPlayHead& playHead)
{
    using EngineTest::set;
    juce::AudioBuffer<SampleType> buffer (2, 4096);
    juce::AudioBuffer<SampleType> longBuffer (2, 3000); // longer than announced: split
    juce::MidiBuffer midi;
    juce::Random random (1);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 4096; ++i)
            buffer.setSample (c, i, (SampleType) (random.nextFloat() - 0.5f));
    longBuffer.makeCopyOf (buffer, true);
    longBuffer.setSize (2, 3000, true, false, true);

    auto work = [&] (int samples) {
        buffer.setSize (2, samples, true, false, true);
        Counting scope;
        processor.processBlock (buffer, midi);
    };

    // Every setting change happens outside the counted region, as a host's would.
    set (processor, "feedback", 180.0f);
    set (processor, "feedback_limiter", 1.0f);
    set (processor, "pan_lfo_sync", 1.0f);
    set (processor, "filter_lfo_sync", 1.0f);
    set (processor, "pan_lfo_shape", 4.0f); // random
    set (processor, "filter_lfo_shape", 0.0f);
    set (processor, "pan_lfo_speed", 20.0f);
    set (processor, "filter_lfo_speed", 1.0f);
    set (processor, "filter_type", 1.0f);
    set (processor, "resonance", 20.0f);
    set (processor, "delay_time", 4.0f);

    for (int position : { 0, 1 })
    {
        set (processor, "filter_position", (float) position);
        for (int lock : { 0, 3, 12, 0, 7 })
        {
            set (processor, "feedback_buffer_lock", (float) lock);
            set (processor, "cutoff", 10.0f + 20.0f * (float) lock / 3.0f);
            set (processor, "mix_amount", 30.0f + (float) lock);
            set (processor, "pan", (float) lock * 5.0f - 20.0f);
            work (512);
            work (17);
        }
        playHead.bpm = position == 0 ? 95.0 : 140.0;
        {
            Counting scope;
            processor.processBlock (longBuffer, midi);
        }
        set (processor, "filter_type", 3.0f);
    }
}
} // namespace

TEST (RealTimeSafety, ProcessBlockNeitherAllocatesNorLocks)
{
    EngineTest::Rig rig (48000.0, 512, 120.0);
    ModeRecordingPlayHead playHead;
    playHead.bpm = 120.0;
    rig.processor.setPlayHead (&playHead);

    // The counters themselves work.
    {
        Counting scope;
        auto* probe = new std::vector<int> (100);
        delete probe;
        pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
        pthread_mutex_lock (&mutex);
        pthread_mutex_unlock (&mutex);
    }
    ASSERT_GE (allocatorCalls.exchange (0), 2);
    ASSERT_EQ (lockCalls.exchange (0), 1);

    runEveryFeature<float> (rig.processor, playHead);
    EXPECT_EQ (allocatorCalls.exchange (0), 0) << "float";
    EXPECT_EQ (lockCalls.exchange (0), 0) << "float";

    runEveryFeature<double> (rig.processor, playHead);
    EXPECT_EQ (allocatorCalls.exchange (0), 0) << "double";
    EXPECT_EQ (lockCalls.exchange (0), 0) << "double";

    // The floating-point mode flushes denormals during the callback and is restored after.
    const unsigned int before = _mm_getcsr();
    _mm_setcsr (before & ~(flushToZero | denormalsAreZero));
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    rig.processor.processBlock (buffer, midi);
    EXPECT_EQ (playHead.mxcsr & (flushToZero | denormalsAreZero), flushToZero | denormalsAreZero);
    EXPECT_EQ (_mm_getcsr() & (flushToZero | denormalsAreZero), 0u);
    _mm_setcsr (before);
}
#endif // LUMERANT_COUNT_ALLOCATIONS

TEST (RealTimeSafety, DecayingTailProducesNoSubnormals)
{
    // A one-sample delay at 50 % halves the line every sample: without flushing it would
    // pass through the subnormal range after about 126 samples (float) or 1022 (double).
    // One-sample blocks, so that every repeat is heard.
    auto check = [] (auto zero) {
        using SampleType = decltype (zero);
        EngineTest::Rig rig (48000.0, 1, 1.0e9);
        EngineTest::setPlainEcho (rig.processor);
        rig.set ("delay_time", 4.0f);
        rig.set ("feedback", 50.0f);
        const auto out = rig.template run<SampleType> (EngineTest::impulse<SampleType> (2048, 0));
        int subnormal = 0, nonZero = 0;
        for (const auto& channel : out)
            for (SampleType s : channel)
            {
                subnormal += std::fpclassify (s) == FP_SUBNORMAL ? 1 : 0;
                nonZero += s != SampleType (0) ? 1 : 0;
            }
        EXPECT_EQ (subnormal, 0) << sizeof (SampleType);
        EXPECT_GT (nonZero, 200) << sizeof (SampleType); // the tail was there
    };
    check (0.0f);
    check (0.0);
}
