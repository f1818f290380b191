// The plug-in in this process over a core without receiver modules: the operations that need
// no receiver (the core's properties it reads and writes, the language list, the listener
// registry, the guide reports it lets through), the duplicate filter of service lists, and the
// service list's order and conflicts over a guide table of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "BroadcastListener.h"
#include "BroadcastPluginImpl.h"
#include "ScanFiles.h"
#include "engine_test/fakes.h"
#include "morvane/ContentEngine.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/modules/guide_table.h"
#include "vemo/modules/si_messages.h"
#include "vemo_test/clock.h"
#include "vemo_test/library_folder.h"
#include "vemo_test/temp_dir.h"

namespace tessar {

// The provider list the plug-in keeps of the core's.
struct BroadcastPluginProbe {
    static bool fetchProviders(BroadcastPluginImpl &plugin) { return plugin.fetchProviders(); }
    static std::vector<std::string> providers(BroadcastPluginImpl &plugin) {
        std::lock_guard guard(plugin.providerLock_);
        std::vector<std::string> names;
        for (const BroadcastProvider &provider : plugin.providers_)
            names.emplace_back(provider.getProviderData()->name);
        return names;
    }
};

} // namespace tessar

namespace {

namespace fs = std::filesystem;
using tessar::BroadcastPluginImpl;
using tessar::BroadcastPluginProbe;

std::string property(int32_t id) {
    char *text = nullptr;
    std::string out = mibu_manager_get_property(id, &text) == 0 && text ? text : "<unset>";
    mibu_mem_free(text);
    return out;
}

class PluginWithoutReceiverTest : public vemo_test::TempDirTest {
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

TEST_F(PluginWithoutReceiverTest, TheTunerTypeIsWiFiOnlyWhenTheCoreSaysSoExactly) {
    init();
    EXPECT_EQ(plugin->getTunerType(), "");
    for (const auto &[core, answer] : std::vector<std::pair<std::string, std::string>>{
             {"Wi-Fi", "Wi-Fi"}, {"USB", ""}, {"wi-fi", ""}, {"Wi-Fi ", ""}, {"", ""}}) {
        SCOPED_TRACE(core);
        ASSERT_EQ(mibu_manager_set_property(19, core.c_str()), 0);
        EXPECT_EQ(plugin->getTunerType(), answer);
    }
}

TEST_F(PluginWithoutReceiverTest, TheRecordingsPathIsTheCoresRecordingsFolder) {
    init();
    const std::string folder = (dir.path() / "recordings").string();
    plugin->setRecordingsPath(folder.c_str());
    EXPECT_EQ(property(VEMO_PROPERTY_RECORDINGS_FOLDER), folder);
    plugin->setRecordingsPath(nullptr);
    EXPECT_EQ(property(VEMO_PROPERTY_RECORDINGS_FOLDER), folder);
}

TEST_F(PluginWithoutReceiverTest, AllLanguagesReplaceTheListsContents) {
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
TEST_F(PluginWithoutReceiverTest, ThePlugInIsAListedBroadcastListenerUntilItCloses) {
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
TEST_F(PluginWithoutReceiverTest, GuideReportsComeOnceThePlugInIsSetUp) {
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

// The plug-in's provider list is the core's, taken anew at each fetch; an answer of none (here,
// the core on a data folder without providers) is no list, and leaves the one the plug-in had.
TEST_F(PluginWithoutReceiverTest, AnAnswerOfNoProvidersKeepsTheListThePlugInHad) {
    init();
    int32_t id = 0;
    mibu_database *db = nullptr;
    ASSERT_EQ(mibu_manager_add_provider(3, "DVB", &id, &db), 0);
    EXPECT_TRUE(BroadcastPluginProbe::fetchProviders(*plugin));
    EXPECT_EQ(BroadcastPluginProbe::providers(*plugin), std::vector<std::string>{"DVB"});
    const fs::path empty = dir.path() / "empty";
    fs::create_directories(empty);
    ASSERT_EQ(mibu_manager_set_data_dir(empty.c_str()), 0);
    EXPECT_FALSE(BroadcastPluginProbe::fetchProviders(*plugin));
    EXPECT_EQ(BroadcastPluginProbe::providers(*plugin), std::vector<std::string>{"DVB"});
    ASSERT_EQ(mibu_manager_set_data_dir(data.c_str()), 0);
}

// Two location files name one country: the first one read, in the order the folder's files are
// taken, gives the country its flag and frequencies; the later one adds nothing, and the country
// is offered once.
TEST_F(PluginWithoutReceiverTest, OfTwoLocationFilesOfOneCountryTheFirstStays) {
    vemo_test::write_file(lib / "locations" / "a.txt", "COUNTRY Finland\nFLAG first.svg\n474000000 8000000\n");
    vemo_test::write_file(lib / "locations" / "b.txt",
                          "COUNTRY Finland\nFLAG second.svg\n858000000 8000000\n666000000 8000000\n");
    init();
    EXPECT_EQ(plugin->getCountriesAndFlags(), (std::map<std::string, std::string>{{"Finland", "first.svg"}}));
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

// The services of a provider of the test's own, answered by a guide table registered with the
// core in place of the service-information module's.
struct GuideService {
    int32_t id;
    std::vector<int32_t> kinds; // its stream types
    int32_t number;
    std::string name;
    int32_t conflict = 0; // its answer to a conflict check: 0, 1, or -1 for a check that fails
};

struct FakeGuide {
    static inline std::vector<GuideService> services;
    static inline std::vector<int32_t> checked; // the services a conflict check was asked about

    static const GuideService *find(int32_t id) {
        for (const GuideService &s : services)
            if (s.id == id)
                return &s;
        return nullptr;
    }
    static vemo_guide_table table() {
        vemo_guide_table t{};
        t.name = "DVB";
        t.task_id = MIBU_TASK_ID_SI;
        t.provider_type = 3;
        t.services = [](mibu_database *, int32_t **ids, uint32_t *count) -> int32_t {
            *ids = static_cast<int32_t *>(mibu_mem_calloc((services.size() + 1) * sizeof(int32_t)));
            *count = static_cast<uint32_t>(services.size());
            for (size_t i = 0; i < services.size(); ++i)
                (*ids)[i] = services[i].id;
            return 0;
        };
        t.service_type = [](mibu_database *, int32_t id, vemo_guide_list *out) -> int32_t {
            const GuideService *s = find(id);
            if (!s)
                return 1;
            out->items = static_cast<int32_t *>(mibu_mem_calloc((s->kinds.size() + 1) * sizeof(int32_t)));
            std::copy(s->kinds.begin(), s->kinds.end(), out->items);
            out->count = static_cast<uint32_t>(s->kinds.size());
            return 0;
        };
        t.service_channel_number = [](mibu_database *, int32_t id, int32_t *out) -> int32_t {
            const GuideService *s = find(id);
            return s ? (*out = s->number, 0) : 1;
        };
        t.service_name = [](mibu_database *, int32_t id, char **out) -> int32_t {
            const GuideService *s = find(id);
            if (!s)
                return 1;
            *out = static_cast<char *>(mibu_mem_calloc(s->name.size() + 1));
            std::copy(s->name.begin(), s->name.end(), *out);
            return 0;
        };
        t.conflicts = [](mibu_database *, int32_t, int32_t b, int32_t *conflict) -> int32_t {
            checked.push_back(b);
            const GuideService *s = find(b);
            if (!s || s->conflict < 0)
                return 1;
            *conflict = s->conflict;
            return 0;
        };
        return t;
    }
};

class ServiceListTest : public PluginWithoutReceiverTest {
protected:
    void SetUp() override {
        PluginWithoutReceiverTest::SetUp();
        FakeGuide::services.clear();
        init();
        static vemo_guide_table table = FakeGuide::table();
        ASSERT_EQ(mibu_manager_register_interface(VEMO_INTERFACE_GUIDE, &table), 0);
        int32_t id = 0;
        mibu_database *db = nullptr;
        ASSERT_EQ(mibu_manager_add_provider(3, "DVB", &id, &db), 0);
        // The table creates no tables: the provider is found, not mounted.
        plugin->init_provider();
    }

    // The plug-in's services made from `services`, as the core lists them.
    std::vector<Service *> listed(std::vector<GuideService> services) {
        FakeGuide::services = std::move(services);
        plugin->updateServiceList();
        return plugin->getServices();
    }
    static std::vector<std::string> names(const std::vector<Service *> &services) {
        std::vector<std::string> out;
        for (Service *s : services)
            out.push_back(s->getName());
        return out;
    }
};

struct OrderCase {
    const char *name;
    std::vector<GuideService> services; // as the core lists them
    std::vector<std::string> order;     // the names, as the plug-in lists them
};

void PrintTo(const OrderCase &row, std::ostream *out) { *out << row.name; }

class ChannelOrderTest : public ServiceListTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ChannelOrderTest, TelevisionThenRadioByNumberThenTheRest) {
    EXPECT_EQ(names(listed(GetParam().services)), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChannelOrderTest,
    ::testing::Values(
        OrderCase{"TelevisionByNumber", {{1, {1}, 5, "Five"}, {2, {1}, 3, "Three"}}, {"Three", "Five"}},
        // Names compare byte by byte, as unsigned bytes: upper case before lower case, and a
        // letter of two UTF-8 bytes after both.
        OrderCase{"EqualNumbersByNameInByteOrder",
                  {{1, {1}, 4, "b"}, {2, {1}, 4, "\xc3\x84pple"}, {3, {1}, 4, "B"}, {4, {1}, 4, "a"}},
                  {"B", "a", "b", "\xc3\x84pple"}},
        OrderCase{"RadioAfterTelevision", {{1, {2}, 1, "Radio 1"}, {2, {1}, 99, "TV 99"}}, {"TV 99", "Radio 1"}},
        OrderCase{"TelevisionAndRadioEachByNumber",
                  {{1, {2}, 2, "Radio 2"}, {2, {1}, 2, "TV 2"}, {3, {2}, 1, "Radio 1"}, {4, {1}, 1, "TV 1"}},
                  {"TV 1", "TV 2", "Radio 1", "Radio 2"}},
        // Numbers of television and radio compare signed.
        OrderCase{
            "ANegativeNumberFirstAmongTelevision", {{1, {1}, 3, "Three"}, {2, {1}, -1, "Minus"}}, {"Minus", "Three"}},
        // A service listed for its second kind is of neither kind first: after the others, by
        // number compared unsigned, so that a negative one comes last.
        OrderCase{"OtherKindsLastByUnsignedNumber",
                  {{1, {0, 1}, -1, "Minus"}, {2, {3, 2}, 7, "Seven"}, {3, {1}, 100, "Hundred"}, {4, {2}, 50, "Fifty"}},
                  {"Hundred", "Fifty", "Seven", "Minus"}},
        // Television and radio: made once, and listed as television.
        OrderCase{"TelevisionAndRadioOnce",
                  {{1, {1, 2}, 5, "Both"}, {2, {2}, 1, "Radio"}, {3, {1}, 3, "TV"}},
                  {"TV", "Both", "Radio"}},
        OrderCase{"NoListedKindIsLeftOut",
                  {{1, {0}, 1, "None"}, {2, {3}, 2, "Data"}, {3, {}, 3, "Empty"}, {4, {1}, 9, "TV"}},
                  {"TV"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The services that cannot be received with a service: the core is asked about each listed
// service in list order, the service itself too; a check that fails ends the walk with what
// the checks before it found.
TEST_F(ServiceListTest, ConflictsStopAtACheckThatFails) {
    struct Row {
        const char *name;
        std::vector<int32_t> conflicts;            // the answer for the services listed 1 to 4
        std::vector<int32_t> checked, conflicting; // ids
    };
    const std::vector<Row> rows{
        {"no check fails", {1, 0, 0, 1}, {1, 2, 3, 4}, {1, 4}},
        {"the third check fails", {1, 0, -1, 1}, {1, 2, 3}, {1}},
        {"the first check fails", {-1, 1, 1, 1}, {1}, {}},
    };
    // The same four services each time, with the row's answers.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<GuideService> services;
        for (int32_t i = 0; i < 4; ++i)
            services.push_back({i + 1, {1}, i + 1, "TV " + std::to_string(i + 1), row.conflicts[i]});
        const std::vector<Service *> listed_services = listed(services);
        ASSERT_EQ(listed_services.size(), 4u);
        FakeGuide::checked.clear();
        std::vector<int32_t> conflicting;
        for (Service *s : plugin->getConflicting(listed_services[1]))
            conflicting.push_back(static_cast<int32_t>(s->getId()));
        EXPECT_EQ(FakeGuide::checked, row.checked);
        EXPECT_EQ(conflicting, row.conflicting);
    }
}

} // namespace
