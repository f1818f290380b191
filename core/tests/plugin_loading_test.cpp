#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "morvane/CeDirectory.h"

using ::testing::ElementsAre;

namespace {

// The files of `folder` that the process has mapped.
std::vector<std::string> mappedFrom(const std::string &folder) {
    std::vector<std::string> names;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto at = line.find(folder + "/");
        if (at == std::string::npos)
            continue;
        const std::string name = line.substr(at + folder.size() + 1);
        if (names.empty() || names.back() != name)
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> ids(const std::vector<Plugin *> &plugins) {
    std::vector<std::string> result;
    for (Plugin *plugin : plugins)
        result.push_back(plugin->getId());
    return result;
}

struct CloseRecorder : PluginListener {
    std::vector<std::string> closed;
    void pluginStateChanged(Plugin *plugin, Plugin::PluginState, Plugin::PluginState state) override {
        if (state == Plugin::PLUGIN_STATE_CLOSED)
            closed.push_back(plugin->getId());
    }
};

} // namespace

using PluginLoading = EngineTest;

TEST_F(PluginLoading, OnlyGoodPluginsStayInNameOrderAndAreClosedInThatOrder) {
    installPlugin("plugin_charlie", "c.so");
    installPlugin("plugin_null", "b.so");
    installPlugin("plugin_no_entry", "d.so");
    installPlugin("plugin_alpha", "a.so");
    installPlugin("plugin_alpha", "g.so.1");
    installPlugin("plugin_alpha", "h.so.old");
    vemo_test::write_file(libDir() + "/e.so", "not a library");
    vemo_test::write_file(libDir() + "/f.txt", "text");
    std::filesystem::create_directory(libDir() + "/x.so");
    installPlugin("plugin_alpha", "x.so/inner.so");
    ASSERT_EQ(mkfifo((libDir() + "/p.so").c_str(), 0600), 0); // opening it would wait for ever

    ContentEngine *engine = start();
    const std::vector<Plugin *> plugins = engine->getPlugins();
    EXPECT_THAT(ids(plugins), ElementsAre("alpha", "charlie"));
    // The libraries without a plug-in were opened and closed again; the rest never opened.
    EXPECT_THAT(mappedFrom(libDir()), testing::UnorderedElementsAre("a.so", "c.so"));

    CloseRecorder recorder;
    for (Plugin *plugin : plugins)
        plugin->addListener(&recorder);
    engine->close();
    EXPECT_THAT(recorder.closed, ElementsAre("alpha", "charlie"));
    EXPECT_TRUE(engine->getPlugins().empty());
}

TEST_F(PluginLoading, LookupsMatchTypeAndExactId) {
    installPlugin("plugin_alpha", "a.so");     // type 1
    installPlugin("plugin_charlie", "c.so"); // type 4
    ContentEngine *engine = start();

    EXPECT_THAT(ids(engine->getPluginsOfType(Plugin::PLUGIN_TYPE_BROADCAST)), ElementsAre("alpha"));
    EXPECT_THAT(ids(engine->getPluginsOfType(Plugin::PLUGIN_TYPE_INPUT)), ElementsAre("charlie"));
    EXPECT_TRUE(engine->getPluginsOfType(Plugin::PLUGIN_TYPE_STREAMING).empty());
    ASSERT_NE(engine->findPlugin("charlie"), nullptr);
    EXPECT_EQ(engine->findPlugin("charlie")->getType(), Plugin::PLUGIN_TYPE_INPUT);
    EXPECT_EQ(engine->findPlugin("charli"), nullptr);
    EXPECT_EQ(engine->findPlugin("charlie "), nullptr);
}

TEST_F(PluginLoading, PluginOptionsAreRegisteredLoadedAndStoredAtClose) {
    installPlugin("plugin_alpha", "a.so");
    ContentEngine *engine = start();
    engine->loadPluginOptions();
    ASSERT_EQ(engine->getOptions()->size(), 2u); // the engine's own group, then the plug-in's
    OptionGroup *group = engine->getOptions()->back();
    EXPECT_EQ(group->getId(), "alpha.options");
    group->getOption("language")->setValue(std::string("swe"));
    engine->close(); // stores before the plug-in is closed (and deletes its options)
    EXPECT_FALSE(engine->storeOptionValues());

    engine = restart();
    engine->loadPluginOptions();
    EXPECT_EQ(engine->getOptions()->back()->getOption("language")->getStringValue(), "swe");
}

// The entry of c.so hands out the same object on every call, as a singleton plug-in does.
TEST_F(PluginLoading, LoadingTheFolderAgainListsNoPluginTwice) {
    installPlugin("plugin_charlie", "c.so");
    ContentEngine *engine = start();
    EXPECT_THAT(ids(engine->getPlugins(libDir().c_str(), dataDir().c_str())), ElementsAre("charlie"));

    CloseRecorder recorder;
    engine->getPlugins().front()->addListener(&recorder);
    engine->close();
    EXPECT_THAT(recorder.closed, ElementsAre("charlie"));
}

TEST_F(PluginLoading, AMissingLibraryFolderOrAnEmptyDataFolderLeaveTheEngineRunning) {
    const std::string missing = dir.file("missing");
    ContentEngine *engine = ContentEngine::getInstance(missing.c_str(), dataDir().c_str());
    EXPECT_TRUE(engine->getPlugins().empty());
    EXPECT_EQ(engine->getProperty("esg_language"), "fin");
    engine->close();
    ContentEngine::freeInstance();

    // Nor does an engine without a data folder write anything.
    engine = ContentEngine::getInstance(missing.c_str(), "");
    EXPECT_TRUE(engine->getPlugins().empty());
    EXPECT_FALSE(engine->setProperty("esg_language", "swe"));
}

TEST(CeDirectory, WalksEntriesInNameOrderAndKnowsLibrariesByTheirLastSuffix) {
    vemo_test::TempDir folder;
    for (const char *name : {"libx.so", "b.so.1", "a.dylib", "so", ".so", "c.SO", "d.so.old", "e.txt.so"})
        vemo_test::write_file(folder.path() / name, "");
    std::filesystem::create_directory(folder.path() / "dir.so");

    std::vector<std::string> names, libraries;
    for (CeDirectory entries(folder.path().string()); entries.hasEntry(); entries.next()) {
        names.push_back(entries.getName());
        EXPECT_EQ(entries.getPath(), folder.file(entries.getName()));
        if (entries.isDll())
            libraries.push_back(entries.getName() + (entries.isRegular() ? "" : "/"));
        EXPECT_NE(entries.isRegular(), entries.isDirectory());
    }
    EXPECT_THAT(names, ElementsAre(".so", "a.dylib", "b.so.1", "c.SO", "d.so.old", "dir.so", "e.txt.so", "libx.so",
                                   "so"));
    EXPECT_THAT(libraries, ElementsAre(".so", "dir.so/", "e.txt.so", "libx.so"));

    CeDirectory missing(folder.file("missing"));
    EXPECT_FALSE(missing.hasEntry());
}
