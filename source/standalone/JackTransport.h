#pragma once

#include "TransportTempo.h"

#include <memory>

/** The JACK transport's tempo, read through a client of its own (no ports) on the server
    the app plays on. libjack is loaded at run time, as JUCE's JACK device does, so the app
    starts on machines without JACK. */
class JackTransport : public TransportTempo
{
public:
    /** Connects to the running server (never starts one); nothing when libjack or the
        server is missing. */
    static std::unique_ptr<JackTransport> connect (const char* clientName);

    ~JackTransport() override;

    /** jack_transport_query only reads the server's shared memory, so it is safe on the
        audio thread. */
    std::optional<double> currentBpm() noexcept override;

private:
    struct Library;
    JackTransport (std::shared_ptr<Library>, void* client);

    std::shared_ptr<Library> library;
    void* client = nullptr;
};
