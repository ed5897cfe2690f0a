// Nothing on the audio thread allocates or blocks while the hosted plug-in processes.
// The program runs with the interposer preloaded (LD_PRELOAD, see CMakeLists.txt), which
// counts calls of the malloc family, operator new and delete and the blocking pthread calls
// on a thread while that thread has asked it to. Here that is only the audio thread, and
// only around processBlock.

#include "ValidationSupport.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <iostream>
#include <map>

#include <mutex>
#include <set>
#include <thread>
#include <sstream>
#include <vector>

namespace
{
using namespace validation;

struct Interposer
{
    void (*count) (int) = nullptr;
    void (*reset)() = nullptr;
    long (*allocations)() = nullptr;
    long (*locks)() = nullptr;
    int (*caller) (int, void**, int*, void**, long*) = nullptr;
    int (*stack) (int, void**, int) = nullptr;

    Interposer()
    {
        count = reinterpret_cast<decltype (count)> (dlsym (RTLD_DEFAULT, "lumerant_interposer_count"));
        reset = reinterpret_cast<decltype (reset)> (dlsym (RTLD_DEFAULT, "lumerant_interposer_reset"));
        allocations = reinterpret_cast<decltype (allocations)> (dlsym (RTLD_DEFAULT, "lumerant_interposer_allocations"));
        locks = reinterpret_cast<decltype (locks)> (dlsym (RTLD_DEFAULT, "lumerant_interposer_locks"));
        caller = reinterpret_cast<decltype (caller)> (dlsym (RTLD_DEFAULT, "lumerant_interposer_caller"));
        stack = reinterpret_cast<decltype (stack)> (dlsym (RTLD_DEFAULT, "lumerant_interposer_stack"));
    }

    bool loaded() const { return count && reset && allocations && locks && caller && stack; }
};

struct Call
{
    int kind; // 0 allocator, 1 lock
    long calls;
    std::string object, function;
    bool inPlugin;
    std::vector<std::string> stack; // what led to the call, innermost first
};

/** The function holding an address, by the symbol table of its object (the plug-ins'
    symbols are hidden from dladdr): binutils' addr2line, run after counting stopped. */
std::string functionAt (const std::string& object, std::uintptr_t offset)
{
    const auto command = "addr2line -f -C -e '" + object + "' " + juce::String::toHexString ((juce::int64) offset).toStdString();
    std::string name;

    if (FILE* pipe = popen (command.c_str(), "r"))
    {
        char line[4096] = {};

        if (fgets (line, sizeof line, pipe) != nullptr)
            name = juce::String (line).trim().toStdString();

        pclose (pipe);
    }

    return name.empty() ? "?" : name;
}

struct CodeAddress
{
    std::string object, function;
};

/** The object and function holding a return address (one byte back lies inside the call). */
CodeAddress codeAt (void* address)
{
    Dl_info info {};

    if (dladdr (address, &info) == 0 || info.dli_fname == nullptr)
        return { "?", "?" };

    const juce::File object (juce::File::getCurrentWorkingDirectory().getChildFile (info.dli_fname));
    return { object.getFullPathName().toStdString(),
             functionAt (object.getFullPathName().toStdString(), (std::uintptr_t) address - (std::uintptr_t) info.dli_fbase - 1) };
}

std::vector<Call> countedCalls (const Interposer& interposer, const juce::File& pluginBinaryFolder)
{
    std::vector<Call> result;
    void* address = nullptr;
    void* mutex = nullptr;
    int kind = 0;
    long calls = 0;

    for (int i = 0; interposer.caller (i, &address, &kind, &mutex, &calls) != 0; ++i)
    {
        const auto code = codeAt (address);
        Call call { kind, calls, code.object, code.function, juce::File (code.object).isAChildOf (pluginBinaryFolder), {} };

        // The stack only for the plug-in's calls: those are the ones reported.
        if (call.inPlugin)
        {
            void* frames[32];
            const int depth = interposer.stack (i, frames, 32);

            for (int f = 0; f < depth; ++f)
            {
                const auto frame = codeAt (frames[f]);

                if (frame.object.find ("lumerant_rt_interposer") == std::string::npos)
                    call.stack.push_back (frame.function + "  [" + juce::File (frame.object).getFileName().toStdString() + "]");
            }
        }

        result.push_back (call);
    }

    return result;
}

/** What the host did while counting, for the allowances' budgets. */
struct HostRun
{
    long blocks = 0;
    long longerBlocks = 0; // blocks longer than the one before
    long parameterChanges = 0;
};

/** A call that JUCE 7.0.5's own plug-in client code makes on the audio thread, which the build
    takes as it is, with the most calls it may make in a run. The controls plug-in has no
    client code of JUCE's and gets none. Each was traced by the stacks
    the interposer keeps; none can be configured away from this side (README, "The framework's
    audio-thread calls"). Anything else from the plug-in's binary fails the test, and so does
    one of these beyond its budget. */
struct Allowance
{
    const BuiltPlugin* plugin;
    const char* function; // as addr2line names it
    int kind;             // 0 allocator, 1 lock
    long (*budget) (const HostRun&);
};

const Allowance allowances[] = {
    // processAudio copies each input bus's channel mapping (`const auto mapping = map[i]`,
    // a std::vector inside) on every block: one allocation and one release.
    { &vst3Plugin, "void juce::JuceVST3Component::processAudio<float>(Steinberg::Vst::ProcessData&)", 0,
      [] (const HostRun& r) { return 2 * r.blocks; } },
    // The processor's callback lock around processBlock, uncontended unless the host
    // suspends processing.
    { &vst3Plugin, "void juce::JuceVST3Component::processAudio<float>(Steinberg::Vst::ProcessData&)", 1,
      [] (const HostRun& r) { return r.blocks; } },
    // run() sizes its buffer to each block keeping the content, which reallocates whenever a
    // block is longer than the one before; blocks of one length never allocate.
    { &lv2Plugin, "juce::lv2_client::LV2PluginInstance::run(unsigned int)", 0,
      [] (const HostRun& r) { return 2 * r.longerBlocks; } },
    { &lv2Plugin, "juce::lv2_client::LV2PluginInstance::run(unsigned int)", 1,
      [] (const HostRun& r) { return r.blocks; } },
    // A value from the host reaches the parameter's listeners under its listener lock, and
    // the parameter tree's adapter passes it on under its listener list's lock.
    { &vst3Plugin, "juce::AudioProcessorParameter::sendValueChangedMessageToListeners(float)", 1,
      [] (const HostRun& r) { return r.parameterChanges; } },
    { &vst3Plugin, "juce::AudioProcessorValueTreeState::ParameterAdapter::parameterValueChanged(int, float)", 1,
      [] (const HostRun& r) { return r.parameterChanges; } },
    { &lv2Plugin, "juce::AudioProcessorParameter::sendValueChangedMessageToListeners(float)", 1,
      [] (const HostRun& r) { return r.parameterChanges; } },
    { &lv2Plugin, "juce::AudioProcessorValueTreeState::ParameterAdapter::parameterValueChanged(int, float)", 1,
      [] (const HostRun& r) { return r.parameterChanges; } },
};

const char* kindName (int kind) { return kind == 0 ? " allocator" : " lock"; }

struct BlockPattern
{
    const char* name;
    bool varying; // random lengths (and empty blocks) or one length throughout
};

// Processing is measured once everything is prepared and the first blocks have run, as in
// a host; the parameters change between blocks, from the audio thread as a host's
// automation does. Blocks of varying length and blocks of one length: the LV2 wrapper
// allocates only for the first.
TEST (RealTime, ProcessingNeitherAllocatesNorLocks)
{
    Interposer interposer;
    ASSERT_TRUE (interposer.loaded()) << "run with the interposer in LD_PRELOAD";

    for (const auto pattern : { BlockPattern { "varying block lengths", true }, BlockPattern { "blocks of 256", false } })
    for (const auto* built : { &vst3Plugin, &lv2Plugin, &lv2ControlsPlugin })
    {
        SCOPED_TRACE (std::string (built->name) + ", " + pattern.name);
        auto plugin = load (*built, 48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        const auto parameters = plugin->pluginParameters();
        juce::Random random (12);
        juce::AudioBuffer<float> storage (2, 512);
        juce::MidiBuffer midi;
        midi.ensureSize (1024);

        for (int i = 0; i < 20; ++i)
        {
            fillNoise (storage, random);
            processBlock (*plugin, storage, midi);
        }

        HostRun run;

        // On a thread of its own: the counting flag is the audio thread's alone.
        std::thread audio ([&] {
            interposer.reset();
            int previousLength = storage.getNumSamples();

            for (int i = 0; i < 400; ++i)
            {
                const int length = ! pattern.varying ? 256 : i % 7 == 0 ? 0 : 1 + random.nextInt (512);
                juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), 2, 0, length);
                fillNoise (block, random);

                if (i % 3 == 0)
                {
                    parameters[i % parameters.size()]->setValue (random.nextFloat() * 0.45f);
                    ++run.parameterChanges;
                }

                interposer.count (1);
                plugin->instance().processBlock (block, midi);
                interposer.count (0);
                plugin->playHead().advance (length);
                ++run.blocks;
                run.longerBlocks += length > previousLength ? 1 : 0;
                previousLength = length;
            }
        });
        audio.join();

        // Only calls from the plug-in's binary count: the host's own (this program) do not.
        std::ostringstream unexpected, allowed;
        std::map<const Allowance*, long> used;

        for (const auto& call : countedCalls (interposer, built->bundle()))
        {
            if (! call.inPlugin)
                continue;

            const auto* allowance = std::find_if (std::begin (allowances), std::end (allowances), [&] (const Allowance& a)
                                                  { return a.plugin == built && a.kind == call.kind && call.function == a.function; });
            const bool isAllowed = allowance != std::end (allowances);
            auto& report = isAllowed ? allowed : unexpected;
            report << "\n  " << call.calls << kindName (call.kind) << " calls from " << call.function;

            for (const auto& frame : call.stack)
                report << "\n      " << frame;

            if (isAllowed)
                used[allowance] += call.calls;
        }

        EXPECT_EQ (unexpected.str(), "") << "in " << run.blocks << " blocks";

        for (const auto& [allowance, calls] : used)
            EXPECT_LE (calls, allowance->budget (run)) << kindName (allowance->kind) << " calls from " << allowance->function;

        std::cout << built->name << ", " << pattern.name << ": " << run.blocks << " blocks (" << run.longerBlocks
                  << " longer than the one before), " << run.parameterChanges
                  << " parameter changes; JUCE's client code made:" << allowed.str() << std::endl;
    }
}

// The interposer itself: it sees an allocation and a lock made while counting, and
// nothing from another thread.
TEST (RealTime, InterposerCountsOnlyTheCountingThread)
{
    Interposer interposer;
    ASSERT_TRUE (interposer.loaded()) << "run with the interposer in LD_PRELOAD";
    std::mutex mutex;
    interposer.reset();

    std::thread other ([&] {
        auto* p = new int (1);
        delete p;
    });
    other.join();
    EXPECT_EQ (interposer.allocations(), 0);

    interposer.count (1);
    void* (*volatile allocate) (size_t) = malloc; // opaque, so not optimised away
    void (*volatile release) (void*) = free;
    release (allocate (64));
    { std::lock_guard<std::mutex> guard (mutex); }
    interposer.count (0);

    EXPECT_GE (interposer.allocations(), 2);
    EXPECT_EQ (interposer.locks(), 1);
}
} // namespace
