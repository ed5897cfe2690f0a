/*
 * Loads libjack at run time with dlopen, resolves the three functions it needs into a Library, and
 * opens a portless client on the running server so that currentBpm can read the transport's tempo.
 * The constructor is private, so connect is the only way to build one, and it returns nothing when
 * libjack, any of the three symbols or the server is missing. The object shares the Library with
 * nothing else here; its destructor closes the client before the Library, and with it the dlopen
 * handle, goes away.
 */
#include "JackTransport.h"

#include <jack/jack.h>
#include <jack/transport.h>

#include <dlfcn.h>

struct JackTransport::Library
{
    void* handle = nullptr;
    decltype (&jack_client_open) clientOpen = nullptr;
    decltype (&jack_client_close) clientClose = nullptr;
    decltype (&jack_transport_query) transportQuery = nullptr;

    ~Library()
    {
        if (handle != nullptr)
            dlclose (handle);
    }

    static std::shared_ptr<Library> load()
    {
        auto library = std::make_shared<Library>();
        // When this fails, the returned nullptr drops the Library, and its destructor skips
        // dlclose because the handle is still null.
        library->handle = dlopen ("libjack.so.0", RTLD_NOW | RTLD_LOCAL);

        if (library->handle == nullptr)
            return nullptr;

        library->clientOpen = reinterpret_cast<decltype (clientOpen)> (dlsym (library->handle, "jack_client_open"));
        library->clientClose = reinterpret_cast<decltype (clientClose)> (dlsym (library->handle, "jack_client_close"));
        library->transportQuery = reinterpret_cast<decltype (transportQuery)> (dlsym (library->handle, "jack_transport_query"));

        // Returning here drops the only reference, so the destructor dlcloses the handle that was
        // opened above.
        if (library->clientOpen == nullptr || library->clientClose == nullptr || library->transportQuery == nullptr)
            return nullptr;

        return library;
    }
};

std::unique_ptr<JackTransport> JackTransport::connect (const char* clientName)
{
    auto library = Library::load();
    if (library == nullptr)
        return nullptr;

    jack_status_t status {};
    // JackNoStartServer makes the open fail instead of launching a server; the status is filled in
    // but not read.
    auto* client = library->clientOpen (clientName, JackNoStartServer, &status);
    if (client == nullptr)
        return nullptr;

    // The library moves into the object, so the handle stays open for as long as the client.
    return std::unique_ptr<JackTransport> (new JackTransport (std::move (library), client));
}

JackTransport::JackTransport (std::shared_ptr<Library> libraryToUse, void* clientToUse)
    : library (std::move (libraryToUse)), client (clientToUse)
{
}

JackTransport::~JackTransport()
{
    // Members are destroyed after this body runs, so clientClose still points into the loaded
    // library.
    library->clientClose (static_cast<jack_client_t*> (client));
}

std::optional<double> JackTransport::currentBpm() noexcept
{
    jack_position_t position {};
    library->transportQuery (static_cast<jack_client_t*> (client), &position);

    // Only a timebase master fills in the bar-beat-tick fields, tempo included.
    if ((position.valid & JackPositionBBT) == 0)
        return std::nullopt;

    const double bpm = position.beats_per_minute; // a packed field: copied, not bound
    return bpm;
}
