#pragma once

// A lilv world holding one bundle, as a host builds it, with the URID map that hosts
// give plug-ins and small helpers for the queries the tests make.

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace lumerant::lv2test
{
/** Owns a node that lilv handed over. */
class Node
{
public:
    explicit Node (LilvNode* owned) : node (owned) {}
    Node (Node&& other) noexcept : node (other.node) { other.node = nullptr; }
    Node (const Node&) = delete;
    Node& operator= (const Node&) = delete;
    ~Node() { lilv_node_free (node); }

    const LilvNode* get() const { return node; }
    std::string text() const { return node != nullptr ? lilv_node_as_string (node) : ""; }

private:
    LilvNode* node;
};

/** Interns URIs as numbers, like every host's map; thread-safe as the feature requires. */
class UridMap
{
public:
    UridMap()
    {
        mapFeature.handle = this;
        mapFeature.map = [] (LV2_URID_Map_Handle handle, const char* uri) { return static_cast<UridMap*> (handle)->idOf (uri); };
        unmapFeature.handle = this;
        unmapFeature.unmap = [] (LV2_URID_Unmap_Handle handle, LV2_URID id) { return static_cast<UridMap*> (handle)->uriOf (id); };
    }

    LV2_URID idOf (const char* uri)
    {
        const std::lock_guard<std::mutex> lock (mutex);

        for (size_t i = 0; i < uris.size(); ++i)
            if (*uris[i] == uri)
                return (LV2_URID) i + 1;

        uris.push_back (std::make_unique<std::string> (uri));
        return (LV2_URID) uris.size();
    }

    const char* uriOf (LV2_URID id)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return id >= 1 && id <= uris.size() ? uris[id - 1]->c_str() : nullptr;
    }

    LV2_URID_Map mapFeature {};
    LV2_URID_Unmap unmapFeature {};

private:
    std::mutex mutex;
    std::vector<std::unique_ptr<std::string>> uris; // stable addresses for uriOf
};

/** A preset as lilv lists it for a plug-in, with its label and bank. */
struct ListedPreset
{
    std::string uri, label, bank, bankLabel;
};

class BundleWorld
{
public:
    /** A world with nothing but this bundle (no LV2_PATH, no installed plug-ins). */
    explicit BundleWorld (const std::string& bundleFolder) : world (lilv_world_new())
    {
        auto folder = bundleFolder;

        if (folder.empty() || folder.back() != '/')
            folder += '/';

        LilvNode* bundle = lilv_new_file_uri (world, nullptr, folder.c_str());
        lilv_world_load_bundle (world, bundle);
        lilv_node_free (bundle);
    }

    ~BundleWorld() { lilv_world_free (world); }

    BundleWorld (const BundleWorld&) = delete;
    BundleWorld& operator= (const BundleWorld&) = delete;

    ::LilvWorld* get() const { return world; }
    LV2_URID_Map* map() { return &urids.mapFeature; }
    UridMap& uridMap() { return urids; }

    Node uri (const std::string& text) const { return Node (lilv_new_uri (world, text.c_str())); }

    const LilvPlugin* plugin (const std::string& pluginUri) const
    {
        const auto node = uri (pluginUri);
        return lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), node.get());
    }

    bool ask (const std::string& subject, const std::string& predicate, const std::string& object) const
    {
        return lilv_world_ask (world, uri (subject).get(), uri (predicate).get(), uri (object).get());
    }

    /** The text of the first object of the triple (a URI or a literal), or empty. */
    std::string objectText (const std::string& subject, const std::string& predicate) const
    {
        return Node (lilv_world_get (world, uri (subject).get(), uri (predicate).get(), nullptr)).text();
    }

    /** The texts of a node list that lilv handed over; the list is freed. */
    static std::set<std::string> texts (LilvNodes* nodes)
    {
        std::set<std::string> result;

        LILV_FOREACH (nodes, i, nodes)
            result.insert (lilv_node_as_string (lilv_nodes_get (nodes, i)));

        lilv_nodes_free (nodes);
        return result;
    }

    /** A number in any of the atom types a host may pass for a port value; NaN for others. */
    float numberFromAtom (const void* value, uint32_t size, uint32_t type)
    {
        const auto is = [&] (const char* typeUri, uint32_t expectedSize) {
            return type == urids.idOf (typeUri) && size == expectedSize;
        };

        if (is (LV2_ATOM__Float, 4))
            return read<float> (value);
        if (is (LV2_ATOM__Double, 8))
            return (float) read<double> (value);
        if (is (LV2_ATOM__Int, 4))
            return (float) read<int32_t> (value);
        if (is (LV2_ATOM__Long, 8))
            return (float) read<int64_t> (value);
        if (is (LV2_ATOM__Bool, 4))
            return (float) read<int32_t> (value);
        return std::numeric_limits<float>::quiet_NaN();
    }

    /** The presets that apply to a plug-in, with the files they point to loaded. */
    std::vector<ListedPreset> presetsOf (const LilvPlugin* plugin)
    {
        std::vector<ListedPreset> result;
        LilvNodes* presets = lilv_plugin_get_related (plugin, uri (psetNs + "Preset").get());

        LILV_FOREACH (nodes, i, presets)
        {
            const LilvNode* preset = lilv_nodes_get (presets, i);
            lilv_world_load_resource (world, preset);
            const std::string presetUri = lilv_node_as_uri (preset);
            ListedPreset listed { presetUri, objectText (presetUri, rdfsNs + "label"), objectText (presetUri, psetNs + "bank"), {} };

            if (! listed.bank.empty())
                listed.bankLabel = objectText (listed.bank, rdfsNs + "label");

            result.push_back (listed);
        }

        lilv_nodes_free (presets);
        return result;
    }

    /** The port values a preset sets, by symbol, as a host restoring it through lilv
        receives them. */
    std::map<std::string, float> portValuesOf (const std::string& presetUri)
    {
        std::map<std::string, float> values;
        const auto node = uri (presetUri);
        lilv_world_load_resource (world, node.get());
        LilvState* state = lilv_state_new_from_world (world, map(), node.get());

        if (state == nullptr)
            return values;

        struct Context
        {
            BundleWorld& world;
            std::map<std::string, float>& values;
        } context { *this, values };

        lilv_state_restore (
            state, nullptr,
            [] (const char* symbol, void* userData, const void* value, uint32_t size, uint32_t type) {
                auto& c = *static_cast<Context*> (userData);
                c.values[symbol] = c.world.numberFromAtom (value, size, type);
            },
            &context, 0, nullptr);

        lilv_state_free (state);
        return values;
    }

    const std::string rdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
    const std::string rdfsNs = "http://www.w3.org/2000/01/rdf-schema#";
    const std::string psetNs = "http://lv2plug.in/ns/ext/presets#";

private:
    template <typename T>
    static T read (const void* value)
    {
        T result;
        std::memcpy (&result, value, sizeof result);
        return result;
    }

    ::LilvWorld* world;
    UridMap urids;
};
} // namespace lumerant::lv2test
