// What an LV2 host reads about the plug-in, read the way hosts read it: through lilv, with
// LV2_PATH naming the folder that holds the bundle. The bundle is the build's, or the one
// named by LUMERANT_TEST_LV2_BUNDLE (the package test points it into an unpacked .deb).

#include <lilv/lilv.h>
#include <lv2/core/lv2.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace
{
constexpr const char* pluginUri = "https://quillmoor.com/plugins/lumerantDelay";
constexpr const char* doapLicense = "http://usefulinc.com/ns/doap#license";

std::string bundlePath()
{
    const char* given = std::getenv ("LUMERANT_TEST_LV2_BUNDLE");
    std::string path = given != nullptr && *given != '\0' ? given : LUMERANT_LV2_BUNDLE;

    while (path.size() > 1 && path.back() == '/')
        path.pop_back();

    return path;
}

std::string text (const LilvNode* node) { return node != nullptr ? lilv_node_as_string (node) : ""; }

struct NodeDeleter
{
    void operator() (LilvNode* node) const { lilv_node_free (node); }
};
using Node = std::unique_ptr<LilvNode, NodeDeleter>;

class Lv2Metadata : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto bundle = bundlePath();
        setenv ("LV2_PATH", bundle.substr (0, bundle.rfind ('/')).c_str(), 1);
        world = lilv_world_new();
        lilv_world_load_all (world);

        // The class hierarchy comes from the LV2 core bundle, which hosts find in the
        // system folders; it is loaded alone so that no other plug-in joins ours.
        const Node core (lilv_new_file_uri (world, nullptr, LUMERANT_LV2_CORE_BUNDLE));
        lilv_world_load_bundle (world, core.get());
        lilv_world_load_specifications (world);
        lilv_world_load_plugin_classes (world);
    }

    static void TearDownTestSuite()
    {
        lilv_world_free (world);
        world = nullptr;
    }

    const LilvPlugin* plugin() const
    {
        const Node uri (lilv_new_uri (world, pluginUri));
        return lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri.get());
    }

    static inline LilvWorld* world = nullptr;
};

// The bundle holds two plug-ins: JUCE's, with its editor, and the one with control ports.
TEST_F (Lv2Metadata, TheFolderHoldsOurTwoPluginsFromOurBundle)
{
    ASSERT_EQ (lilv_plugins_size (lilv_world_get_all_plugins (world)), 2u);
    for (const char* uri : { pluginUri, "https://quillmoor.com/plugins/lumerantDelay/controls" })
    {
        const Node node (lilv_new_uri (world, uri));
        const auto* p = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), node.get());
        ASSERT_NE (p, nullptr) << uri;
        EXPECT_TRUE (lilv_plugin_verify (p)) << uri;

        char* bundleFolder = lilv_file_uri_parse (lilv_node_as_uri (lilv_plugin_get_bundle_uri (p)), nullptr);
        std::string folder = bundleFolder;
        lilv_free (bundleFolder);
        EXPECT_EQ (folder, bundlePath() + "/") << uri;
    }
}

// Hosts file plug-ins by their class; a plain lv2:Plugin lands under "Plugin" or nowhere.
TEST_F (Lv2Metadata, IsFiledAsADelay)
{
    const auto* p = plugin();
    ASSERT_NE (p, nullptr);
    EXPECT_EQ (text (lilv_plugin_class_get_uri (lilv_plugin_get_class (p))), LV2_CORE__DelayPlugin);
}

TEST_F (Lv2Metadata, NamesTheMakerWithoutAnEmptyAddress)
{
    const auto* p = plugin();
    ASSERT_NE (p, nullptr);
    const Node name (lilv_plugin_get_name (p));
    EXPECT_EQ (text (name.get()), "lumerantDelay");
    const Node author (lilv_plugin_get_author_name (p));
    EXPECT_EQ (text (author.get()), "quillmoor");
    const Node homepage (lilv_plugin_get_author_homepage (p));
    EXPECT_EQ (text (homepage.get()), "https://quillmoor.com");
    // An empty <> resolves to the ttl file's own URI, which hosts print as the address.
    const Node email (lilv_plugin_get_author_email (p));
    EXPECT_EQ (email, nullptr) << text (email.get());
}

TEST_F (Lv2Metadata, CarriesTheLicenceAndTheVersion)
{
    const auto* p = plugin();
    ASSERT_NE (p, nullptr);
    const Node license (lilv_new_uri (world, doapLicense));
    LilvNodes* licenses = lilv_plugin_get_value (p, license.get());
    ASSERT_EQ (lilv_nodes_size (licenses), 1u);
    EXPECT_EQ (text (lilv_nodes_get_first (licenses)), "https://spdx.org/licenses/GPL-3.0-or-later");
    lilv_nodes_free (licenses);

    // LV2 has no major version: a new major version is a new URI.
    for (const auto& [predicate, expected] : { std::pair { LV2_CORE__minorVersion, LUMERANT_VERSION_MINOR },
                                               std::pair { LV2_CORE__microVersion, LUMERANT_VERSION_MICRO } })
    {
        SCOPED_TRACE (predicate);
        const Node uri (lilv_new_uri (world, predicate));
        LilvNodes* values = lilv_plugin_get_value (p, uri.get());
        ASSERT_EQ (lilv_nodes_size (values), 1u);
        EXPECT_TRUE (lilv_node_is_int (lilv_nodes_get_first (values)));
        EXPECT_EQ (lilv_node_as_int (lilv_nodes_get_first (values)), expected);
        lilv_nodes_free (values);
    }
}

TEST_F (Lv2Metadata, HasStereoAudioInAndOut)
{
    const auto* p = plugin();
    ASSERT_NE (p, nullptr);
    const Node audio (lilv_new_uri (world, LV2_CORE__AudioPort));
    const Node input (lilv_new_uri (world, LV2_CORE__InputPort));
    const Node output (lilv_new_uri (world, LV2_CORE__OutputPort));
    EXPECT_EQ (lilv_plugin_get_num_ports_of_class (p, audio.get(), input.get(), nullptr), 2u);
    EXPECT_EQ (lilv_plugin_get_num_ports_of_class (p, audio.get(), output.get(), nullptr), 2u);

    // Every port has a symbol of its own, so a host can store connections and automation.
    std::set<std::string> symbols;
    const auto ports = lilv_plugin_get_num_ports (p);

    for (uint32_t i = 0; i < ports; ++i)
    {
        const auto* port = lilv_plugin_get_port_by_index (p, i);
        ASSERT_NE (port, nullptr);
        const auto symbol = text (lilv_port_get_symbol (p, port));
        EXPECT_FALSE (symbol.empty()) << "port " << i;
        EXPECT_TRUE (symbols.insert (symbol).second) << symbol;
    }
}
} // namespace
