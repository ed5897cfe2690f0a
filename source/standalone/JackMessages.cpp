#include "JackMessages.h"

#include <atomic>
#include <cstring>

#include <dlfcn.h>

namespace JackMessages
{
namespace
{
constexpr size_t capacity = 512;
char last[capacity] {};
std::atomic<bool> writing { false };
std::atomic<bool> present { false };

using MessageFunction = void (*) (const char*);
using SetFunction = void (*) (MessageFunction);

void onMessage (const char* message)
{
    record (message);
}
} // namespace

void record (const char* message) noexcept
{
    if (message == nullptr)
        return;

    // Only the first message counts; two threads reporting at once: the second message is
    // dropped rather than waited for.
    if (present.load() || writing.exchange (true))
        return;

    const size_t length = std::min (std::strlen (message), capacity - 1);
    std::memcpy (last, message, length);
    last[length] = '\0';
    present.store (true);
    writing.store (false);
}

juce::String takeReason()
{
    if (writing.exchange (true))
        return {};

    juce::String message;
    if (present.exchange (false))
        message = juce::String::fromUTF8 (last).trim();

    writing.store (false);
    return message;
}

bool install()
{
    // The same library JUCE's JACK device opens (dlopen hands back the one already loaded),
    // so the routing covers JUCE's device scan too. Kept loaded for the life of the process.
    void* library = dlopen ("libjack.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return false;

    auto setError = reinterpret_cast<SetFunction> (dlsym (library, "jack_set_error_function"));
    auto setInfo = reinterpret_cast<SetFunction> (dlsym (library, "jack_set_info_function"));

    if (setError != nullptr)
        setError (onMessage);
    if (setInfo != nullptr)
        setInfo (onMessage);

    return setError != nullptr;
}

juce::String failureLine (const juce::String& reason)
{
    return "lumerantDelay: JACK cannot be used: " + (reason.isNotEmpty() ? reason : juce::String ("no JACK server is running"));
}
} // namespace JackMessages
