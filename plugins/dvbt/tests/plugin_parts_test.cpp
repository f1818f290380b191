// The plug-in in this process over a core without receiver modules: the operations that need
// no receiver (the core's properties it reads and writes, the language list, the listener
// registry, the guide reports it lets through) and the duplicate filter of service lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "BroadcastListener.h"
#include "BroadcastPluginImpl.h"
#include "ScanFiles.h"
#include "engine_test/fakes.h"
#include "vemo_test/library_folder.h"
#include "morvane/ContentEngine.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/modules/si_messages.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tessar::BroadcastPluginImpl;

std::string property(int32_t id) {
    char *text = nullptr;
    std::string out = mibu_manager_get_property(id, &text) == 0 && text ? text : "<unset>";
    mibu_mem_free(text);
    return out;
}

class PluginPartsTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        lib = dir.path() / "lib";
        data = dir.path() / "data";
        fs::create_directories(data);
        vemo_test::layOutLibrary(lib, {});
        engine = ContentEngine::getInstance(lib.c_str(), data.c_str());
        plugin = BroadcastPluginImpl::getInstance();
    }
    void TearDown() override {
        if (plugin)
            plugin->close();
        engine->close();
        ContentEngine::freeInstance();
    }
    void init() { ASSERT_TRUE(plugin->init(data.c_str(), lib.c_str())); }

    fs::path lib, data;
    ContentEngine *engine = nullptr;
    BroadcastPluginImpl *plugin = nullptr;
};

TEST_F(PluginPartsTest, TheTunerTypeIsWiFiOnlyWhenTheCoreSaysSoExactly) {
    init();
    EXPECT_EQ(plugin->getTunerType(), "");
    for (const auto &[core, answer] : std::vector<std::pair<std::string, std::string>>{
             {"Wi-Fi", "Wi-Fi"}, {"USB", ""}, {"wi-fi", ""}, {"Wi-Fi ", ""}, {"", ""}}) {
        SCOPED_TRACE(core);
        ASSERT_EQ(mibu_manager_set_property(19, core.c_str()), 0);
        EXPECT_EQ(plugin->getTunerType(), answer);
    }
}

TEST_F(PluginPartsTest, TheRecordingsPathIsTheCoresRecordingsFolder) {
    init();
    const std::string folder = (dir.path() / "recordings").string();
    plugin->setRecordingsPath(folder.c_str());
    EXPECT_EQ(property(VEMO_PROPERTY_RECORDINGS_FOLDER), folder);
    plugin->setRecordingsPath(nullptr);
    EXPECT_EQ(property(VEMO_PROPERTY_RECORDINGS_FOLDER), folder);
}

TEST_F(PluginPartsTest, AllLanguagesReplaceTheListsContents) {
    std::vector<std::string> languages{"xxx"};
    BroadcastPluginImpl::getAllLanguages(&languages);
    ASSERT_EQ(languages.size(), 188u);
    EXPECT_EQ(languages.front(), "aar");
    EXPECT_EQ(languages.back(), "zul");
    EXPECT_EQ(std::count(languages.begin(), languages.end(), "ces"), 2);
    EXPECT_EQ(std::count(languages.begin(), languages.end(), "xxx"), 0);
    BroadcastPluginImpl::getAllLanguages(nullptr);
}

// The plug-in's listener face is listed from its making to its closing.
TEST_F(PluginPartsTest, ThePlugInIsAListedBroadcastListenerUntilItCloses) {
    tessar::BroadcastListener *registry = tessar::BroadcastListener::getInstance();
    const auto listed = [&](PluginListener *listener) {
        const std::vector<PluginListener *> listeners = registry->getListeners();
        return std::count(listeners.begin(), listeners.end(), listener);
    };
    PluginListener *face = plugin;
    EXPECT_EQ(listed(face), 1);
    init();
    plugin->close();
    plugin = nullptr;
    EXPECT_EQ(listed(face), 0);

    PluginListener other;
    registry->addListener(&other);
    registry->addListener(&other);
    EXPECT_EQ(listed(&other), 2);
    registry->removeListener(&other);
    EXPECT_EQ(listed(&other), 0);
}

// The core holds new guide data back until a client allows it; the plug-in allows it once it
// is set up, so reports of new guide data reach it afterwards. Allowing says whether the core
// took it: never before the core is up.
TEST_F(PluginPartsTest, GuideReportsComeOnceThePlugInIsSetUp) {
    std::atomic<int> updates{0};
    const auto count = [](vemo_event_data *, void *user) { ++*static_cast<std::atomic<int> *>(user); };
    EXPECT_FALSE(plugin->allowUpdates());
    init();
    ASSERT_EQ(vemo_callback_add(nullptr, VEMO_EVENT_PROGRAM_DATA_UPDATED, count, &updates), 0);
    ASSERT_EQ(vemo::post(MIBU_TASK_ID_CORE, VEMO_SI_MSG_EVENTS_CHANGED, vemo_si_msg_events_changed{1, 0, {}}), 0);
    EXPECT_TRUE(vemo_test::eventually([&] { return updates == 1; }));
    EXPECT_TRUE(plugin->allowUpdates());
    ASSERT_EQ(vemo::post(MIBU_TASK_ID_CORE, VEMO_SI_MSG_EVENTS_CHANGED, vemo_si_msg_events_changed{1, 0, {}}), 0);
    EXPECT_TRUE(vemo_test::eventually([&] { return updates == 2; }));
    vemo_callback_remove(nullptr, VEMO_EVENT_PROGRAM_DATA_UPDATED, count);
}

// Services of a list with their names and qualities.
class Named : public engine_test::FakeService {
public:
    Named(unsigned int id, std::string name, int quality)
        : FakeService(id, nullptr),
          name_(std::move(name)),
          quality_(quality) {}
    std::string getName() override { return name_; }
    int getQuality() override { return quality_; }

private:
    std::string name_;
    int quality_;
};

struct DuplicatesCase {
    const char *name;
    std::vector<std::pair<std::string, int>> services; // name, quality
    std::vector<unsigned int> kept;                    // ids: the place in `services`
};

void PrintTo(const DuplicatesCase &row, std::ostream *out) { *out << row.name; }

class DuplicatesTest : public ::testing::TestWithParam<DuplicatesCase> {};

TEST_P(DuplicatesTest, OneServicePerNameOfTheHighestQuality) {
    const DuplicatesCase &c = GetParam();
    std::vector<std::unique_ptr<Named>> owned;
    std::vector<Service *> list;
    for (size_t i = 0; i < c.services.size(); ++i) {
        owned.push_back(
            std::make_unique<Named>(static_cast<unsigned int>(i), c.services[i].first, c.services[i].second));
        list.push_back(owned.back().get());
    }
    std::vector<unsigned int> kept;
    for (Service *s : BroadcastPluginImpl::removeDuplicates(list))
        kept.push_back(s->getId());
    EXPECT_EQ(kept, c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DuplicatesTest,
    ::testing::Values(DuplicatesCase{"Empty", {}, {}},
                      DuplicatesCase{"AllDifferent", {{"A", 1}, {"B", 1}, {"C", 1}}, {0, 1, 2}},
                      DuplicatesCase{"BetterLaterTakesThePlaceOfTheFirst", {{"A", 1}, {"B", 5}, {"A", 3}}, {2, 1}},
                      DuplicatesCase{"EqualQualityKeepsTheFirst", {{"A", 3}, {"A", 3}, {"A", 2}}, {0}},
                      DuplicatesCase{"BestOfThree", {{"A", 1}, {"A", 4}, {"A", 9}, {"B", 0}}, {2, 3}},
                      // An unread quality (-1) compares as the largest number.
                      DuplicatesCase{"UnreadQualityCountsAsHighest", {{"A", 80}, {"A", -1}}, {1}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
