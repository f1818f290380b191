#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "backend.h"
#include "sim/ts_file.h"
#include "smsctrl/smsctrl.h"
#include "ts_packets.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_task.h"
#include "vemo/modules/receiver.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using vemo_test::write_file;
using vemo_test::eventually;

struct Reply {
    uint32_t code;
    uint32_t status;
    std::vector<uint8_t> data;
};

// What the callbacks saw. The callbacks are plain functions, so it is process-wide: every case
// starts it afresh.
struct Seen {
    std::mutex mutex;
    std::vector<Reply> replies;
    std::vector<uint32_t> pids;   // PID of every delivered packet, in order
    bool odd_buffer = false;      // a buffer that was not whole packets
    std::optional<int> terminate_from_callback;
    bool terminate_on_arrival = false;

    void reset() {
        std::lock_guard lock(mutex);
        replies.clear();
        pids.clear();
        odd_buffer = false;
        terminate_from_callback.reset();
        terminate_on_arrival = false;
    }
};

Seen seen;

void on_control(uint32_t code, uint32_t status, uint8_t *data, uint32_t length) {
    std::lock_guard lock(seen.mutex);
    seen.replies.push_back({code, status, std::vector<uint8_t>(data, data + length)});
    if (seen.terminate_on_arrival && code == SMSLITE_MSG_DEVICE_ARRIVED)
        seen.terminate_from_callback = SmsLiteMsLibTerminate();
}

void on_data(uint32_t, uint8_t *buffer, uint32_t length) {
    std::lock_guard lock(seen.mutex);
    if (length % 188 != 0)
        seen.odd_buffer = true;
    for (uint32_t at = 0; at + 188 <= length; at += 188)
        seen.pids.push_back(smsctrl::sim::packet_pid(buffer + at));
}

class SimStickTest : public vemo_test::TempDirTest {
protected:
    // The library is down between cases, so no callback runs while the record is reset.
    void SetUp() override {
        seen.reset();
        SmsLiteSim_SetFolder(dir.path().c_str());
    }
    void TearDown() override {
        EXPECT_EQ(SmsLiteMsLibTerminate(), 0);
        SmsLiteSim_SetFolder(nullptr);
        SmsLiteSim_SetDefaultFolder(nullptr);
        const SmsAdrPersonalities none{};
        SmsAdr_RegisterUSBPersonalitiesAPI(&none);
    }

    void init(const std::string &settings) {
        write_file(dir.file("stick.conf"), settings);
        SmsLiteInitParams params{sizeof params, on_control, on_data, 0, 12000000};
        ASSERT_EQ(SmsLiteMsLibInit(&params), 0);
    }

    // Takes the first reply with `code`, waiting in real time at most `limit`.
    static std::optional<Reply> take(uint32_t code, std::chrono::milliseconds limit = 2000ms) {
        std::optional<Reply> found;
        eventually(
            [&] {
                std::lock_guard lock(seen.mutex);
                for (auto it = seen.replies.begin(); it != seen.replies.end(); ++it) {
                    if (it->code == code) {
                        found = *it;
                        seen.replies.erase(it);
                        return true;
                    }
                }
                return false;
            },
            limit);
        return found;
    }

    static size_t delivered() {
        std::lock_guard lock(seen.mutex);
        return seen.pids.size();
    }

    static std::vector<uint32_t> delivered_pids() {
        std::lock_guard lock(seen.mutex);
        return seen.pids;
    }

    void tune_and_lock(uint32_t hz = 474000000) {
        ASSERT_EQ(SmsLiteDvbtTune_Req(hz, 0), 0);
        ASSERT_TRUE(take(SMSLITE_MSG_TUNE_RES));
        ASSERT_TRUE(take(SMSLITE_MSG_SIGNAL_LOCKED));
    }
};

TEST_F(SimStickTest, TuneLocksOnlyWhereTheFrequencyHasAFile) {
    write_file(dir.file("474000000.ts"), smsctrl_test::stream({0}, 10));
    init("lock_delay_ms = 0\n");
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    const struct {
        uint32_t hz;
        uint32_t expected;
    } cases[] = {{474000000, SMSLITE_MSG_SIGNAL_LOCKED}, {482000000, SMSLITE_MSG_SIGNAL_LOST},
                 {474000000, SMSLITE_MSG_SIGNAL_LOCKED}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hz);
        ASSERT_EQ(SmsLiteDvbtTune_Req(c.hz, 0), 0);
        const auto reply = take(SMSLITE_MSG_TUNE_RES);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 0u);
        EXPECT_TRUE(take(c.expected));
    }
    std::lock_guard lock(seen.mutex);
    EXPECT_TRUE(seen.replies.empty());
}

TEST_F(SimStickTest, LockWaitsForTheDelayOnTheCoreClock) {
    vemo_test::ManualClock clock;
    write_file(dir.file("474000000.ts"), smsctrl_test::stream({0}, 10));
    init("lock_delay_ms = 500\n");
    ASSERT_EQ(SmsLiteDvbtTune_Req(474000000, 0), 0);
    ASSERT_TRUE(take(SMSLITE_MSG_TUNE_RES));
    ASSERT_TRUE(clock.settle()); // the delay runs
    clock.advance(400ms);
    ASSERT_TRUE(clock.settle());
    EXPECT_FALSE(take(SMSLITE_MSG_SIGNAL_LOCKED, 0ms));
    EXPECT_TRUE(eventually([&] {
        clock.advance(100ms);
        return take(SMSLITE_MSG_SIGNAL_LOCKED, 5ms).has_value();
    }));
}

TEST_F(SimStickTest, OnlyRequestedPidsArriveUnpacedAndTheFileLoops) {
    vemo_test::ManualClock clock; // unpaced delivery does not need the clock to move
    write_file(dir.file("474000000.ts"), smsctrl_test::stream({0, 0x100, 0x200, 0x1FFF}, 40));
    init("lock_delay_ms = 0\npaced = 0\n");
    tune_and_lock();
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(delivered(), 0u) << "no PID asked for yet";

    ASSERT_EQ(SmsLiteDvbtAddPidFilter_Req(0x100), 0);
    auto reply = take(SMSLITE_MSG_ADD_PID_RES);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 0u);
    // The file has 10 packets of the PID: more means it looped.
    ASSERT_TRUE(eventually([] { return delivered() >= 50; }));
    for (uint32_t pid : delivered_pids())
        ASSERT_EQ(pid, 0x100u);

    ASSERT_EQ(SmsLiteDvbtAddPidFilter_Req(0), 0);
    ASSERT_EQ(SmsLiteDvbtRemovePidFilter_Req(0x100), 0);
    ASSERT_TRUE(take(SMSLITE_MSG_ADD_PID_RES));
    reply = take(SMSLITE_MSG_REMOVE_PID_RES);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 0u);
    const size_t before = delivered();
    ASSERT_TRUE(eventually([&] { return delivered() >= before + 200; }));
    const auto pids = delivered_pids();
    for (size_t i = pids.size() - 100; i < pids.size(); ++i)
        ASSERT_EQ(pids[i], 0u) << i;

    ASSERT_EQ(SmsLiteDvbtAddPidFilter_Req(8192), 0);
    reply = take(SMSLITE_MSG_ADD_PID_RES);
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->status, 0u);
    std::lock_guard lock(seen.mutex);
    EXPECT_FALSE(seen.odd_buffer);
}

TEST_F(SimStickTest, TuneDropsThePidFilters) {
    vemo_test::ManualClock clock; // unpaced: tells when the stick is still
    write_file(dir.file("474000000.ts"), smsctrl_test::stream({0, 0x100}, 40));
    init("lock_delay_ms = 0\npaced = 0\n");
    tune_and_lock();
    ASSERT_EQ(SmsLiteDvbtAddPidFilter_Req(0x100), 0);
    ASSERT_TRUE(take(SMSLITE_MSG_ADD_PID_RES));
    ASSERT_TRUE(eventually([] { return delivered() > 0; }));

    // The lock is reported after the last packet of the earlier tune was handed over.
    tune_and_lock();
    const size_t after_tune = delivered();
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(delivered(), after_tune) << "the PID asked for before the tune still passes";

    ASSERT_EQ(SmsLiteDvbtAddPidFilter_Req(0), 0);
    ASSERT_TRUE(eventually([&] { return delivered() > after_tune; }));
    const auto pids = delivered_pids();
    for (size_t i = after_tune; i < pids.size(); ++i)
        ASSERT_EQ(pids[i], 0u) << i;
}

// Unpaced, the stick goes no faster than the sections' reader: while a mailbox of the core holds
// more than half its bound of section data it holds the file (after the chunk under way), goes
// on once the mailbox has drained, and a quit still ends it at once.
TEST_F(SimStickTest, UnpacedDeliveryWaitsWhileTheCoreHoldsABacklogOfSections) {
    vemo_test::ManualClock clock; // unpaced: tells when the stick is still
    ASSERT_EQ(mibu_manager_init(), MIBU_OK);
    struct Core {
        ~Core() { mibu_manager_deinit(); }
    } core;
    const auto post_section = [] {
        return mibu_msg_post(MIBU_TASK_ID_API, mibu_msg_alloc(VEMO_MSG_SECTION, sizeof(vemo_msg_section)));
    };
    mibu_msg_header_t *probe = mibu_msg_alloc(VEMO_MSG_SECTION, sizeof(vemo_msg_section));
    const size_t over_half = MIBU_MSG_SECTION_BYTES_MAX / 2 / probe->size + 1;
    mibu_mem_free(probe);
    for (size_t i = 0; i < over_half; ++i)
        ASSERT_EQ(post_section(), MIBU_OK);

    write_file(dir.file("474000000.ts"), smsctrl_test::stream({0x100}, 500));
    init("lock_delay_ms = 0\npaced = 0\n");
    tune_and_lock();
    ASSERT_EQ(SmsLiteDvbtAddPidFilter_Req(0x100), 0);
    ASSERT_TRUE(take(SMSLITE_MSG_ADD_PID_RES));
    ASSERT_TRUE(clock.settle());
    const size_t held = delivered();
    EXPECT_LE(held, 64u) << "one chunk at most";

    mibu_msg_header_t *taken = nullptr;
    ASSERT_EQ(mibu_msg_recv_specific(&taken, VEMO_MSG_SECTION, 10), MIBU_OK);
    mibu_mem_free(taken);
    ASSERT_TRUE(eventually([&] { return delivered() >= held + 1000; })) << "drained to half, the file goes on";

    ASSERT_EQ(post_section(), MIBU_OK);
    ASSERT_TRUE(clock.settle());
    const size_t before_quit = delivered();
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(delivered(), before_quit) << "held again";
    EXPECT_EQ(SmsLiteMsLibTerminate(), 0);
}

TEST_F(SimStickTest, PacedDeliveryFollowsTheCoreClock) {
    vemo_test::ManualClock clock;
    write_file(dir.file("474000000.ts"), smsctrl_test::stream({0x100}, 500));
    // 64 packets a second: one chunk of delivery per second of core time.
    init("lock_delay_ms = 0\nbitrate = " + std::to_string(64 * 188 * 8) + "\n");
    tune_and_lock();
    ASSERT_EQ(SmsLiteDvbtAddPidFilter_Req(0x100), 0);
    ASSERT_TRUE(eventually([] { return delivered() == 64; }));
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(delivered(), 64u);
    clock.advance(1000ms);
    EXPECT_TRUE(eventually([] { return delivered() == 128; }));
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(delivered(), 128u);
}

// How far the process has read into `path` through the descriptors open on it, the furthest
// one, as the kernel tells; 0 while none is open on it.
uint64_t read_offset(const std::string &path) {
    namespace fs = std::filesystem;
    uint64_t furthest = 0;
    std::error_code error;
    for (fs::directory_iterator fd("/proc/self/fd", error), end; !error && fd != end; fd.increment(error)) {
        std::error_code unreadable;
        if (fs::read_symlink(fd->path(), unreadable) != path)
            continue;
        std::ifstream info("/proc/self/fdinfo/" + fd->path().filename().string());
        std::string key;
        uint64_t value = 0;
        while (info >> key >> value)
            if (key == "pos:")
                furthest = std::max(furthest, value);
    }
    return furthest;
}

// A file without a sync byte is searched a block at a time: a quit while the stick searches a
// large one ends at once, paced or not, instead of at the end of the file.
TEST_F(SimStickTest, AQuitWhileAFileWithoutPacketsIsSearchedEndsAtOnce) {
    const std::string file = dir.file("474000000.ts");
    for (const char *settings : {"lock_delay_ms = 0\npaced = 0\n", "lock_delay_ms = 0\npaced = 1\n"}) {
        SCOPED_TRACE(settings);
        seen.reset();
        // 64 GiB of zeros, all of it a hole: nothing of it is on the disk.
        write_file(file, "");
        std::filesystem::resize_file(file, 64ull << 30);
        init(settings);
        tune_and_lock();
        ASSERT_EQ(SmsLiteDvbtAddPidFilter_Req(0), 0);
        ASSERT_TRUE(take(SMSLITE_MSG_ADD_PID_RES));
        ASSERT_TRUE(eventually([&] { return read_offset(file) > 0; })) << "the search began";
        auto quit = std::async(std::launch::async, [] { return SmsLiteMsLibTerminate(); });
        const bool ended = quit.wait_for(10s) == std::future_status::ready;
        if (!ended)
            std::filesystem::resize_file(file, 0); // the search ends there, and the case with it
        EXPECT_TRUE(ended) << "the quit waited for the search";
        EXPECT_EQ(quit.get(), 0);
    }
}

TEST_F(SimStickTest, PlugAndUnplugAreReported) {
    vemo_test::ManualClock clock; // unpaced: tells when the stick is still
    write_file(dir.file("474000000.ts"), smsctrl_test::stream({0x100}, 10));
    init("present = 0\nlock_delay_ms = 0\npaced = 0\n");
    ASSERT_TRUE(clock.settle());
    EXPECT_FALSE(take(SMSLITE_MSG_DEVICE_ARRIVED, 0ms));
    ASSERT_EQ(SmsLiteDvbtTune_Req(474000000, 0), 0);
    auto reply = take(SMSLITE_MSG_TUNE_RES);
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->status, 0u) << "no stick to tune";

    SmsLiteSim_Plug();
    EXPECT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    tune_and_lock();
    ASSERT_EQ(SmsLiteDvbtAddPidFilter_Req(0x100), 0);
    ASSERT_TRUE(eventually([] { return delivered() > 0; }));

    SmsLiteSim_Unplug();
    EXPECT_TRUE(take(SMSLITE_MSG_DEVICE_REMOVED));
    const size_t after_unplug = delivered();
    ASSERT_TRUE(clock.settle()) << "the delivery must end";
    EXPECT_LE(delivered(), after_unplug + 64) << "at most a chunk already on its way";
    ASSERT_EQ(SmsLiteMsGetStatistics_Req(), 0);
    reply = take(SMSLITE_MSG_STATISTICS_RES);
    ASSERT_TRUE(reply);
    EXPECT_NE(reply->status, 0u);
}

// The folder a program offers plays when neither the call nor the environment chooses one, and
// offering it leaves a stick pulled out as it was.
TEST_F(SimStickTest, TheDefaultFolderPlaysWhenNothingElseChooses) {
    write_file(dir.file("474000000.ts"), smsctrl_test::stream({0}, 10));
    SmsLiteSim_SetFolder(nullptr);
    unsetenv(SMSLITE_SIM_FOLDER_ENV);
    SmsLiteSim_Unplug();
    ASSERT_EQ(SmsLiteSim_SetDefaultFolder(dir.path().c_str()), 0);
    init("lock_delay_ms = 0\n");
    EXPECT_FALSE(take(SMSLITE_MSG_DEVICE_ARRIVED, 100ms));
    SmsLiteSim_Plug();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    tune_and_lock();
}

// Which folder selects the simulated stick: the call's, else the environment's, else the one a
// program offers (a fallback, which a present adapter overrides); "" is a real stick.
TEST(SimFolderTest, TheCallThenTheEnvironmentThenTheDefault) {
    struct Case {
        const char *name;
        const char *set;         // SmsLiteSim_SetFolder
        const char *environment; // null: unset
        const char *offered;     // SmsLiteSim_SetDefaultFolder
        const char *expected;
        bool fallback;
    };
    const Case cases[] = {
        {"the default alone", nullptr, nullptr, "/demo", "/demo", true},
        {"a default withdrawn with null", nullptr, nullptr, nullptr, "", true},
        {"the environment over the default", nullptr, "/env", "/demo", "/env", false},
        {"an empty environment over the default", nullptr, "", "/demo", "", false},
        {"the call over both", "/set", "/env", "/demo", "/set", false},
        {"the call's real stick over the default", "", nullptr, "/demo", "", false},
        {"a default withdrawn with an empty folder", nullptr, nullptr, "", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SmsLiteSim_SetFolder(c.set);
        if (c.environment)
            setenv(SMSLITE_SIM_FOLDER_ENV, c.environment, 1);
        else
            unsetenv(SMSLITE_SIM_FOLDER_ENV);
        ASSERT_EQ(SmsLiteSim_SetDefaultFolder(c.offered), 0);
        const smsctrl::SimChoice choice = smsctrl::sim_choice();
        EXPECT_EQ(choice.folder, c.expected);
        EXPECT_EQ(choice.fallback, c.fallback);
    }
    SmsLiteSim_SetFolder(nullptr);
    SmsLiteSim_SetDefaultFolder(nullptr);
    unsetenv(SMSLITE_SIM_FOLDER_ENV);
}

TEST_F(SimStickTest, HungStickAnswersNothingUntilTheLibraryStartsAgain) {
    write_file(dir.file("474000000.ts"), smsctrl_test::stream({0x100}, 10));
    EXPECT_EQ(SmsLiteSim_Hang(), 1) << "no library up";
    init("lock_delay_ms = 0\npaced = 0\n");
    tune_and_lock();
    ASSERT_EQ(SmsLiteSim_Hang(), 0);
    ASSERT_EQ(SmsLiteDvbtAddPidFilter_Req(0x100), 0);
    ASSERT_EQ(SmsLiteMsGetStatistics_Req(), 0);
    EXPECT_FALSE(take(SMSLITE_MSG_STATISTICS_RES, 100ms));
    EXPECT_FALSE(take(SMSLITE_MSG_ADD_PID_RES, 0ms));
    EXPECT_EQ(delivered(), 0u) << "the PID asked for while hung must not pass";

    ASSERT_EQ(SmsLiteMsLibTerminate(), 0);
    SmsLiteInitParams params{sizeof params, on_control, on_data, 0, 12000000};
    ASSERT_EQ(SmsLiteMsLibInit(&params), 0);
    ASSERT_EQ(SmsLiteMsGetStatistics_Req(), 0);
    const auto reply = take(SMSLITE_MSG_STATISTICS_RES);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 0u);
}

int refuse_every_stick(uint16_t, uint16_t) {
    return 0;
}

TEST_F(SimStickTest, StickThePersonalitiesRefuseIsIgnored) {
    SmsAdrPersonalities personalities{refuse_every_stick, nullptr, nullptr, nullptr};
    ASSERT_EQ(SmsAdr_RegisterUSBPersonalitiesAPI(&personalities), 0);
    init("lock_delay_ms = 0\n");
    EXPECT_FALSE(take(SMSLITE_MSG_DEVICE_ARRIVED, 100ms));
}

TEST_F(SimStickTest, StatisticsCarryTheSettings) {
    write_file(dir.file("474000000.ts"), smsctrl_test::stream({0}, 10));
    init("lock_delay_ms = 0\nsnr = 21\nerrors = 3\nsignal_level = -30\nin_band_power = -7\n");
    ASSERT_EQ(SmsLiteDvbtTune_Req(474000000, 1), 0);
    ASSERT_TRUE(take(SMSLITE_MSG_SIGNAL_LOCKED));
    ASSERT_EQ(SmsLiteMsGetStatistics_Req(), 0);
    const auto reply = take(SMSLITE_MSG_STATISTICS_RES);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 0u);
    ASSERT_EQ(reply->data.size(), 132u);
    auto word = [&](size_t offset) {
        int32_t value;
        std::memcpy(&value, reply->data.data() + offset, 4);
        return value;
    };
    const struct {
        size_t offset;
        int32_t expected;
    } fields[] = {{0, 1}, {4, 1}, {16, 21}, {20, 3}, {40, -7}, {44, -30}, {80, 474000000}, {84, 7}};
    for (const auto &f : fields) {
        SCOPED_TRACE(f.offset);
        EXPECT_EQ(word(f.offset), f.expected);
    }
}

TEST_F(SimStickTest, TerminateFromACallbackIsRefusedAndEndsCallbacksOtherwise) {
    {
        std::lock_guard lock(seen.mutex);
        seen.terminate_on_arrival = true;
    }
    init("");
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    {
        std::lock_guard lock(seen.mutex);
        EXPECT_EQ(seen.terminate_from_callback, 1);
    }
    ASSERT_EQ(SmsLiteMsLibTerminate(), 0);
    EXPECT_EQ(SmsLiteMsGetStatistics_Req(), 1);
    SmsLiteSim_Unplug();
    EXPECT_FALSE(take(SMSLITE_MSG_DEVICE_REMOVED, 100ms));
}

TEST_F(SimStickTest, InitRefusesBadParametersAndASecondInit) {
    SmsLiteInitParams wrong_size{20, on_control, on_data, 0, 12000000};
    SmsLiteInitParams no_callback{sizeof(SmsLiteInitParams), nullptr, on_data, 0, 12000000};
    EXPECT_EQ(SmsLiteMsLibInit(&wrong_size), 1);
    EXPECT_EQ(SmsLiteMsLibInit(&no_callback), 1);
    EXPECT_EQ(SmsLiteMsLibInit(nullptr), 1);
    init("");
    SmsLiteInitParams again{sizeof again, on_control, on_data, 0, 12000000};
    EXPECT_EQ(SmsLiteMsLibInit(&again), 1);
}

} // namespace
