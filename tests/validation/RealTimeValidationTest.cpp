// Nothing on the audio thread allocates or blocks while the hosted plug-in processes.
// The program runs with the interposer preloaded (LD_PRELOAD, see CMakeLists.txt), which
// counts calls of the malloc family, operator new and delete and the blocking pthread calls
// on a thread while that thread has asked it to. Here that is only the audio thread, and
// only around processBlock.

#include "ValidationSupport.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <iostream>

#include <mutex>
#include <set>
#include <thread>
#include <sstream>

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

    Interposer()
    {
        count = reinterpret_cast<decltype (count)> (dlsym (RTLD_DEFAULT, "lumerant_interposer_count"));
        reset = reinterpret_cast<decltype (reset)> (dlsym (RTLD_DEFAULT, "lumerant_interposer_reset"));
        allocations = reinterpret_cast<decltype (allocations)> (dlsym (RTLD_DEFAULT, "lumerant_interposer_allocations"));
        locks = reinterpret_cast<decltype (locks)> (dlsym (RTLD_DEFAULT, "lumerant_interposer_locks"));
        caller = reinterpret_cast<decltype (caller)> (dlsym (RTLD_DEFAULT, "lumerant_interposer_caller"));
    }

    bool loaded() const { return count && reset && allocations && locks && caller; }
};

struct Call
{
    int kind; // 0 allocator, 1 lock
    long calls;
    std::string object, function;
    bool inPlugin;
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

std::vector<Call> countedCalls (const Interposer& interposer, const juce::File& pluginBinaryFolder)
{
    std::vector<Call> result;
    void* address = nullptr;
    void* mutex = nullptr;
    int kind = 0;
    long calls = 0;

    for (int i = 0; interposer.caller (i, &address, &kind, &mutex, &calls) != 0; ++i)
    {
        Dl_info info {};
        Call call { kind, calls, "?", "?", false };

        if (dladdr (address, &info) != 0 && info.dli_fname != nullptr)
        {
            const juce::File object (juce::File::getCurrentWorkingDirectory().getChildFile (info.dli_fname));
            call.object = object.getFullPathName().toStdString();
            call.inPlugin = object.isAChildOf (pluginBinaryFolder);
            // Return addresses point after the call; one byte back lies inside it.
            call.function = functionAt (call.object, (std::uintptr_t) address - (std::uintptr_t) info.dli_fbase - 1);
        }

        result.push_back (call);
    }

    return result;
}

// JUCE 7.0.5's own plug-in client code, which the build takes as it is: the VST3 and LV2
// wrappers take the processor's callback lock around every block (uncontended unless the
// host suspends processing) and allocate and free on the audio thread (the VST3 wrapper on
// every block), and a parameter change from the host tells its listeners under the
// parameter's listener lock. The test prints these. Anything else that the plug-in's binary
// does on the audio thread (the processor, the engine) fails it.
bool isJuceClientCode (const std::string& function)
{
    for (const char* prefix : { "juce::JuceVST3Component::", "juce::lv2_client::LV2PluginInstance::run",
                                "juce::AudioProcessorParameter::sendValueChangedMessageToListeners",
                                "juce::AudioProcessorValueTreeState::ParameterAdapter::parameterValueChanged" })
        if (function.rfind (prefix, 0) == 0 || function.rfind (std::string ("void ") + prefix, 0) == 0)
            return true;

    return false;
}

// Processing is measured once everything is prepared and the first blocks have run, as in
// a host; the parameters change between blocks, from the audio thread as a host's
// automation does.
TEST (RealTime, ProcessingNeitherAllocatesNorLocks)
{
    Interposer interposer;
    ASSERT_TRUE (interposer.loaded()) << "run with the interposer in LD_PRELOAD";

    for (const auto format : { PluginFormat::vst3, PluginFormat::lv2 })
    {
        SCOPED_TRACE (nameOf (format));
        auto plugin = load (format, 48000.0, 512);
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

        long blocks = 0;

        // On a thread of its own: the counting flag is the audio thread's alone.
        std::thread audio ([&] {
            interposer.reset();

            for (int i = 0; i < 400; ++i)
            {
                const int length = i % 7 == 0 ? 0 : 1 + random.nextInt (512);
                juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), 2, 0, length);
                fillNoise (block, random);

                if (i % 3 == 0)
                    parameters[i % parameters.size()]->setValue (random.nextFloat() * 0.45f);

                interposer.count (1);
                plugin->instance().processBlock (block, midi);
                interposer.count (0);
                plugin->playHead().advance (length);
                ++blocks;
            }
        });
        audio.join();

        // Only calls from the plug-in's binary count: the host's own (this program) do not.
        std::ostringstream unexpected, tolerated;

        for (const auto& call : countedCalls (interposer, bundleFor (format)))
        {
            if (! call.inPlugin)
                continue;

            auto& report = isJuceClientCode (call.function) ? tolerated : unexpected;
            report << "\n  " << call.calls << (call.kind == 0 ? " allocator" : " lock") << " calls from "
                   << call.function;
        }

        EXPECT_EQ (unexpected.str(), "") << "in " << blocks << " blocks";
        std::cout << nameOf (format) << ", " << blocks << " blocks; JUCE's client code made:" << tolerated.str()
                  << std::endl;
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
