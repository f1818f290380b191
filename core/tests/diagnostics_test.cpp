#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "morvane/AudienceMonitor.h"
#include "morvane/BatteryLevel.h"
#include "morvane/Logger.h"
#include "morvane/Profiler.h"
#include "morvane/Version.h"
#include "vemo/vemo_version.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

using ::testing::ElementsAre;

TEST(Version, NamesTheReleaseTheCoreAndTheBuild) {
    vemo_version_info info{};
    ASSERT_EQ(vemo_version_info_get(&info), 0);
    EXPECT_EQ(Version::getVersionString(),
              std::string("Release: Zorbi TV for DVBT - pid K3TQPW ") + info.text + " Built on 2012-05-15 11:27");
}

TEST(BatteryLevel, TheFirstBatteryWithACapacityGivesTheLevelAndNoBatteryGives100) {
    struct Supply {
        const char *name;
        const char *type;
        const char *capacity; // null: no capacity file
    };
    struct Row {
        const char *name;
        std::vector<Supply> supplies;
        int level;
    };
    const Row rows[] = {
        {"no supply at all", {}, 100},
        {"mains only", {{"AC", "Mains", nullptr}}, 100},
        {"one battery", {{"AC", "Mains", nullptr}, {"BAT0", "Battery", "57"}}, 57},
        {"first battery in name order", {{"BAT1", "Battery", "20"}, {"BAT0", "Battery", "80"}}, 80},
        {"battery without capacity", {{"BAT0", "Battery", nullptr}, {"BAT1", "Battery", "33"}}, 33},
        {"garbled capacity", {{"BAT0", "Battery", "full"}}, 100},
        {"capacity out of range", {{"BAT0", "Battery", "140"}}, 100},
        {"negative capacity", {{"BAT0", "Battery", "-5"}}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        vemo_test::TempDir folder;
        for (const Supply &supply : row.supplies) {
            const auto path = folder.path() / supply.name;
            std::filesystem::create_directory(path);
            vemo_test::write_file(path / "type", std::string(supply.type) + "\n");
            if (supply.capacity)
                vemo_test::write_file(path / "capacity", std::string(supply.capacity) + "\n");
        }
        EXPECT_EQ(BatteryLevel(folder.path().string()).getLevel(), row.level);
    }
    EXPECT_EQ(BatteryLevel(vemo_test::TempDir().file("missing")).getLevel(), 100);
}

TEST(Logger, LinesCarryTheTimeOfDayCategoryFileLineAndLabel) {
    vemo_test::ManualClock clock(1767225600 + 13 * 3600 + 4 * 60 + 5);
    clock.advance(std::chrono::milliseconds(67));
    Logger *logger = Logger::loggerFactory("scan");
    EXPECT_EQ(Logger::loggerFactory("scan"), logger);
    EXPECT_NE(Logger::loggerFactory("other"), logger);

    testing::internal::CaptureStdout();
    logger->_log("INFO", "core/src/common/Scanner.cpp", 42, "found %d services", 12);
    logger->_log("WARN", "plain.cpp", 7, "%s", std::string(600, 'z').c_str());
    const std::string out = testing::internal::GetCapturedStdout();

    const std::string first = "13:04:05.067 scan Scanner.cpp:42 INFO:found 12 services\n";
    ASSERT_GE(out.size(), first.size());
    EXPECT_EQ(out.substr(0, first.size()), first);
    const std::string second = out.substr(first.size());
    EXPECT_EQ(second.size(), 511u); // cut, with no room left for the line feed
    EXPECT_EQ(second.substr(0, 34), "13:04:05.067 scan plain.cpp:7 WARN");
}

TEST(Logger, WritesToTheDebugFileOfTheDataFolderFromManyThreads) {
    vemo_test::TempDir folder;
    Logger::setDataDir(folder.path().c_str());
    Logger::setWriteToFile(true);
    ASSERT_TRUE(Logger::openDebugFile());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            Logger *logger = Logger::loggerFactory("thread" + std::to_string(t));
            for (int i = 0; i < 50; ++i)
                logger->_log("L", "f.cpp", 1, "line %d", i);
        });
    for (std::thread &thread : threads)
        thread.join();
    Logger::setWriteToFile(false);
    EXPECT_TRUE(Logger::writeToFile("tail\n", 5));

    std::ifstream in(folder.file("ce_debug.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 201u);
    const std::regex shape(R"(\d\d:\d\d:\d\d\.\d\d\d thread\d f\.cpp:1 L:line \d+)");
    for (size_t i = 0; i < 200; ++i)
        EXPECT_TRUE(std::regex_match(lines[i], shape)) << lines[i];
    EXPECT_EQ(lines.back(), "tail");

    Logger::setDataDir(folder.file("missing").c_str());
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Logger::openDebugFile());
    EXPECT_FALSE(Logger::writeToFile("x", 1));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::StartsWith("Failed to open debug file for writing."));
}

TEST(Profiler, CountsEveryObjectOfAName) {
    const long before = Profiler::getCount("scan");
    for (int i = 0; i < 3; ++i)
        Profiler profiler("scan");
    EXPECT_EQ(Profiler::getCount("scan"), before + 3);
    EXPECT_EQ(Profiler::getCount("never used"), 0);
}

namespace {

struct AudienceHeard : AudienceMonitorListener {
    std::vector<std::string> events;
    void notifyAmEvent(AvContent *, AmEvent *event) override { events.push_back("content " + event->getName()); }
    void notifyAmEvent(AmEvent *event) override { events.push_back(event->getName()); }
};

} // namespace

TEST(AudienceMonitor, HandsEventsToListenersAndKeepsFirstParameterValues) {
    AudienceMonitor monitor;
    std::vector<std::string> names;
    for (int type = 1; type <= 4; ++type)
        names.push_back(monitor.getEvent(static_cast<AmEvent::AmEventType>(type))->getName());
    EXPECT_THAT(names, ElementsAre("Browse", "Playing started", "Playing stopped", "Search"));

    AudienceHeard first, second;
    monitor.notifyAmEvent(monitor.getEvent(AmEvent::AM_EVENT_BROWSE)); // nobody listens
    monitor.registerAmListener(&first);
    monitor.registerAmListener(nullptr);
    monitor.registerAmListener(&second);
    monitor.registerAmListener(&first);
    monitor.unregisterAmListener(&first);
    monitor.notifyAmEvent(nullptr, monitor.getEvent(AmEvent::AM_EVENT_SEARCH));
    EXPECT_THAT(first.events, ElementsAre("content Search"));
    EXPECT_THAT(second.events, ElementsAre("content Search"));

    monitor.setParameter("name", "");
    monitor.setParameter("name", "first");
    monitor.setParameter("name", "second");
    EXPECT_EQ(monitor.getParameter("name"), "first");
}
