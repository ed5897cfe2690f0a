#pragma once

#include <juce_core/juce_core.h>

/** libjack's error and info output, routed through the app. By default libjack prints every
    failed connection attempt to standard error (about ten lines at each start when no
    server runs, while the app only looks whether JACK is there). Installed early, this keeps
    the first message since it was last asked (the cause; what follows are consequences)
    instead; the app prints it as the reason only when the user chose JACK and it fails.
    libjack may report from its own threads, the audio thread included: the callbacks copy
    into a fixed buffer and neither allocate nor lock. */
namespace JackMessages
{
/** Loads libjack if it is there and routes its output here. False without libjack. */
bool install();

/** The first message libjack reported since the last call (empty when none). */
juce::String takeReason();

/** For tests: what libjack's callback does with a message. */
void record (const char* message) noexcept;

/** The line the app prints when JACK was chosen and cannot be used. */
juce::String failureLine (const juce::String& reason);
} // namespace JackMessages
