// The Linux DVB backend through the library's calls, over scripted adapters.
#include <linux/dvb/frontend.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "fake_dvb.h"
#include "linuxdvb/dvb_backend.h"
#include "smsctrl/smsctrl.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace dvb_backend_test {
namespace {

using namespace std::chrono_literals;
using smsctrl::linuxdvb::kLockTimeoutMs;
using smsctrl::linuxdvb::kWatchPollMs;
using smsctrl_test::FakeAdapter;
using smsctrl_test::FakeDvb;
using vemo_test::eventually;

constexpr uint32_t k474 = 474000000;
constexpr uint32_t k482 = 482000000;

// Packet i: PID pids[i % n], continuity counter i, every payload byte i: a packet put together
// from two shows in its payload.
std::vector<uint8_t> numbered_stream(const std::vector<uint16_t> &pids, size_t count) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < count; ++i) {
        const uint16_t pid = pids[i % pids.size()];
        uint8_t p[188];
        std::memset(p, static_cast<int>(i & 0xFF), sizeof p);
        p[0] = 0x47;
        p[1] = static_cast<uint8_t>(pid >> 8);
        p[2] = static_cast<uint8_t>(pid);
        p[3] = static_cast<uint8_t>(0x10 | (i & 0x0F));
        out.insert(out.end(), p, p + sizeof p);
    }
    return out;
}

struct Packet {
    uint16_t pid;
    uint8_t serial;
    bool whole; // its payload is one packet's
};

struct Reply {
    uint32_t code;
    uint32_t status;
    std::vector<uint8_t> data;
};

// What the callbacks saw; the callbacks are plain functions.
struct Seen {
    std::mutex mutex;
    std::vector<Reply> replies;
    std::vector<Packet> packets;
    bool odd_buffer = false;
    bool terminated = false;
    int calls_after_terminate = 0;

    void reset() {
        std::lock_guard lock(mutex);
        replies.clear();
        packets.clear();
        odd_buffer = false;
        terminated = false;
        calls_after_terminate = 0;
    }
};

Seen seen;

void on_control(uint32_t code, uint32_t status, uint8_t *data, uint32_t length) {
    std::lock_guard lock(seen.mutex);
    if (seen.terminated)
        ++seen.calls_after_terminate;
    seen.replies.push_back({code, status, std::vector<uint8_t>(data, data + length)});
}

void on_data(uint32_t, uint8_t *buffer, uint32_t length) {
    std::lock_guard lock(seen.mutex);
    if (seen.terminated)
        ++seen.calls_after_terminate;
    if (length % 188 != 0)
        seen.odd_buffer = true;
    for (uint32_t at = 0; at + 188 <= length; at += 188) {
        const uint8_t *p = buffer + at;
        const bool whole = p[0] == 0x47 && std::all_of(p + 4, p + 188, [&](uint8_t b) { return b == p[4]; }) &&
                           (p[3] & 0x0F) == (p[4] & 0x0F);
        seen.packets.push_back({static_cast<uint16_t>((p[1] & 0x1F) << 8 | p[2]), p[4], whole});
    }
}

class DvbBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        seen.reset();
        dvb = FakeDvb::install();
    }

    void TearDown() override {
        EXPECT_EQ(SmsLiteMsLibTerminate(), 0);
        smsctrl::linuxdvb::set_dvb_api_factory(nullptr);
    }

    static void init() {
        SmsLiteInitParams params{sizeof params, on_control, on_data, 0, 12000000};
        ASSERT_EQ(SmsLiteMsLibInit(&params), 0);
    }

    static std::vector<uint32_t> codes() {
        std::lock_guard lock(seen.mutex);
        std::vector<uint32_t> out;
        for (const Reply &r : seen.replies)
            out.push_back(r.code);
        return out;
    }

    // Takes the first reply or indication `code`, waiting in real time at most `limit`.
    static std::optional<Reply> take_reply(uint32_t code, std::chrono::milliseconds limit = 2000ms) {
        std::optional<Reply> found;
        eventually(
            [&] {
                std::lock_guard lock(seen.mutex);
                const auto it = std::find_if(seen.replies.begin(), seen.replies.end(),
                                             [&](const Reply &r) { return r.code == code; });
                if (it == seen.replies.end())
                    return false;
                found = *it;
                seen.replies.erase(it);
                return true;
            },
            limit);
        return found;
    }

    // The status of the first reply or indication `code`.
    static std::optional<uint32_t> take(uint32_t code, std::chrono::milliseconds limit = 2000ms) {
        const auto reply = take_reply(code, limit);
        return reply ? std::optional<uint32_t>(reply->status) : std::nullopt;
    }

    static std::vector<Packet> packets() {
        std::lock_guard lock(seen.mutex);
        return seen.packets;
    }

    static FakeAdapter stick(std::vector<uint8_t> stream = numbered_stream({0, 0x100, 0x200}, 300)) {
        FakeAdapter adapter;
        adapter.streams[k474] = std::move(stream);
        return adapter;
    }

    void tune_and_lock(uint32_t hz = k474) {
        ASSERT_EQ(SmsLiteDvbtTune_Req(hz, 0), 0);
        ASSERT_EQ(take(SMSLITE_MSG_TUNE_RES), 0u);
        ASSERT_TRUE(take(SMSLITE_MSG_SIGNAL_LOCKED));
    }

    static uint32_t request(int (*call)(uint32_t), uint32_t pid, uint32_t reply) {
        EXPECT_EQ(call(pid), 0);
        return take(reply).value_or(~0u);
    }

    std::shared_ptr<FakeDvb> dvb;
};

TEST_F(DvbBackendTest, ArrivalAndRemovalReachTheControlCallbackInOrder) {
    vemo_test::ManualClock clock; // tells when the library is still
    init();
    ASSERT_TRUE(clock.settle());
    EXPECT_FALSE(take(SMSLITE_MSG_DEVICE_ARRIVED, 0ms)) << "no adapter yet";
    ASSERT_EQ(SmsLiteDvbtTune_Req(k474, 0), 0);
    EXPECT_EQ(take(SMSLITE_MSG_TUNE_RES), 1u) << "no stick to tune";

    dvb->plug(0, stick());
    ASSERT_TRUE(eventually([] { return codes().size() == 1; }));
    dvb->plug(1, stick());
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(codes().size(), 1u) << "one stick at a time";
    dvb->unplug(0);
    ASSERT_TRUE(eventually([] { return codes().size() == 3; }));
    dvb->unplug(1);
    dvb->plug(0, stick());
    ASSERT_TRUE(eventually([] { return codes().size() == 5; }));
    EXPECT_EQ(codes(),
              (std::vector<uint32_t>{SMSLITE_MSG_DEVICE_ARRIVED, SMSLITE_MSG_DEVICE_REMOVED, SMSLITE_MSG_DEVICE_ARRIVED,
                                     SMSLITE_MSG_DEVICE_REMOVED, SMSLITE_MSG_DEVICE_ARRIVED}));
}

// The program's default folder (its demo) plays only where no usable adapter is present at
// init; the choice is logged.
TEST_F(DvbBackendTest, TheDefaultFolderPlaysOnlyWithoutAnAdapter) {
    const struct {
        const char *name;
        std::optional<FakeAdapter> adapter;
        const char *logged;
    } cases[] = {
        {"an adapter", stick(), "a DVB adapter is present; the demo in"},
        {"no adapter", std::nullopt, "no DVB adapter found; the demo stick plays"},
        {"an adapter without DVR", FakeAdapter{.dvr = false}, "no DVB adapter found; the demo stick plays"},
    };
    vemo_test::TempDir demo;
    SmsLiteSim_SetFolder(nullptr);
    unsetenv(SMSLITE_SIM_FOLDER_ENV);
    const int level = mibu_debug_get_level();
    mibu_debug_set_level(level | MIBU_LOG_INFO);
    ASSERT_EQ(SmsLiteSim_SetDefaultFolder(demo.path().c_str()), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.adapter)
            dvb->plug(0, *c.adapter);
        ::testing::internal::CaptureStderr();
        init();
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(c.logged), std::string::npos);
        ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED) || !c.adapter || !c.adapter->dvr);
        if (c.adapter && c.adapter->dvr) {
            tune_and_lock();
            EXPECT_EQ(dvb->tunes(0).size(), 1u);
        }
        EXPECT_EQ(SmsLiteMsLibTerminate(), 0);
        if (c.adapter)
            dvb->unplug(0);
        seen.reset();
    }
    SmsLiteSim_SetDefaultFolder(nullptr);
    mibu_debug_set_level(level);
}

TEST_F(DvbBackendTest, StickPresentAtInitArrivesAndTheSecondAdapterTakesOver) {
    dvb->plug(0, stick());
    dvb->plug(1, stick());
    init();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    tune_and_lock();
    EXPECT_EQ(dvb->tunes(0).size(), 1u);
    dvb->unplug(0);
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_REMOVED));
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    tune_and_lock();
    EXPECT_EQ(dvb->tunes(1).size(), 1u);
}

TEST_F(DvbBackendTest, AdaptersThatCannotServeAreLeftAlone) {
    const struct {
        const char *name;
        void (*spoil)(FakeAdapter &);
    } cases[] = {
        {"satellite only",
         [](FakeAdapter &a) {
             a.systems = {SYS_DVBS, SYS_DVBS2};
         }},
        {"no demux", [](FakeAdapter &a) { a.demux = false; }},
        {"no DVR", [](FakeAdapter &a) { a.dvr = false; }},
        {"frontend busy", [](FakeAdapter &a) { a.open_error = -EBUSY; }},
    };
    vemo_test::ManualClock clock; // tells when the library is still
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seen.reset();
        FakeAdapter spoilt = stick();
        c.spoil(spoilt);
        dvb->plug(0, spoilt);
        init();
        ASSERT_TRUE(clock.settle());
        EXPECT_TRUE(codes().empty());
        ASSERT_EQ(SmsLiteDvbtTune_Req(k474, 0), 0);
        EXPECT_EQ(take(SMSLITE_MSG_TUNE_RES), 1u);

        dvb->plug(1, stick());
        EXPECT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
        tune_and_lock();
        EXPECT_EQ(dvb->tunes(1).size(), 1u);
        EXPECT_TRUE(dvb->tunes(0).empty());
        ASSERT_EQ(SmsLiteMsLibTerminate(), 0);
        dvb->unplug(0);
        dvb->unplug(1);
    }
}

TEST_F(DvbBackendTest, AdapterWhoseDemuxComesLaterIsTakenThen) {
    FakeAdapter partial = stick();
    partial.demux = false;
    vemo_test::ManualClock clock; // tells when the library is still
    dvb->plug(0, partial);
    init();
    ASSERT_TRUE(clock.settle());
    EXPECT_FALSE(take(SMSLITE_MSG_DEVICE_ARRIVED, 0ms));
    dvb->plug(0, stick()); // the demux node appears
    EXPECT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    tune_and_lock();
}

TEST_F(DvbBackendTest, TuneSetsDvbtWithTheBandwidthOfItsCodeAndTheRestAutomatic) {
    dvb->plug(0, stick());
    init();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    const struct {
        uint32_t code;
        uint32_t bandwidth_hz; // 0: refused, no DVB-T width
    } cases[] = {{0, 8000000}, {1, 7000000}, {2, 6000000}, {3, 5000000}, {15, 0}, {4, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const size_t before = dvb->tunes(0).size();
        ASSERT_EQ(SmsLiteDvbtTune_Req(k474, c.code), 0);
        ASSERT_EQ(take(SMSLITE_MSG_TUNE_RES), c.bandwidth_hz ? 0u : 1u);
        const auto tunes = dvb->tunes(0);
        if (!c.bandwidth_hz) {
            EXPECT_EQ(tunes.size(), before) << "a refused code never reaches the frontend";
            continue;
        }
        ASSERT_EQ(tunes.size(), before + 1);
        const auto &properties = tunes.back();
        ASSERT_FALSE(properties.empty());
        EXPECT_EQ(properties.front(), std::make_pair(uint32_t{DTV_DELIVERY_SYSTEM}, uint32_t{SYS_DVBT}));
        const std::pair<uint32_t, uint32_t> expected[] = {
            {DTV_FREQUENCY, k474},
            {DTV_BANDWIDTH_HZ, c.bandwidth_hz},
            {DTV_INVERSION, INVERSION_AUTO},
            {DTV_CODE_RATE_HP, FEC_AUTO},
            {DTV_CODE_RATE_LP, FEC_AUTO},
            {DTV_MODULATION, QAM_AUTO},
            {DTV_TRANSMISSION_MODE, TRANSMISSION_MODE_AUTO},
            {DTV_GUARD_INTERVAL, GUARD_INTERVAL_AUTO},
            {DTV_HIERARCHY, HIERARCHY_AUTO},
        };
        for (const auto &property : expected) {
            SCOPED_TRACE(property.first);
            EXPECT_NE(std::find(properties.begin(), properties.end(), property), properties.end());
        }
        EXPECT_EQ(properties.size(), std::size(expected) + 1);
        EXPECT_TRUE(take(SMSLITE_MSG_SIGNAL_LOCKED));
    }
}

TEST_F(DvbBackendTest, LockIsReportedAsSoonAsTheFrontendHasIt) {
    vemo_test::ManualClock clock;
    dvb->plug(0, stick());
    init();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    ASSERT_EQ(SmsLiteDvbtTune_Req(k474, 0), 0);
    EXPECT_EQ(take(SMSLITE_MSG_TUNE_RES), 0u);
    EXPECT_TRUE(take(SMSLITE_MSG_SIGNAL_LOCKED)) << "without the clock moving";
}

TEST_F(DvbBackendTest, NoLockWithinTheTimeOutIsReportedAsLoss) {
    vemo_test::ManualClock clock;
    dvb->plug(0, stick());
    init();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    ASSERT_EQ(SmsLiteDvbtTune_Req(k482, 0), 0); // no stream there
    EXPECT_EQ(take(SMSLITE_MSG_TUNE_RES), 0u);
    for (uint32_t ms = 100; ms < kLockTimeoutMs; ms += 100) {
        clock.advance(100ms);
        ASSERT_TRUE(clock.settle()); // each status poll runs
    }
    EXPECT_FALSE(take(SMSLITE_MSG_SIGNAL_LOST, 0ms)) << "before the time-out";
    EXPECT_TRUE(eventually([&] {
        clock.advance(100ms);
        return take(SMSLITE_MSG_SIGNAL_LOST, 5ms).has_value();
    }));
    ASSERT_TRUE(clock.settle());
    EXPECT_FALSE(take(SMSLITE_MSG_SIGNAL_LOCKED, 0ms));
}

TEST_F(DvbBackendTest, LossAfterLockAndLockAgainAreReported) {
    vemo_test::ManualClock clock;
    dvb->plug(0, stick());
    init();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    tune_and_lock();
    dvb->set_signal(0, false);
    EXPECT_TRUE(eventually([&] {
        clock.advance(std::chrono::milliseconds(kWatchPollMs));
        return take(SMSLITE_MSG_SIGNAL_LOST, 5ms).has_value();
    }));
    dvb->set_signal(0, true);
    EXPECT_TRUE(eventually([&] {
        clock.advance(std::chrono::milliseconds(kWatchPollMs));
        return take(SMSLITE_MSG_SIGNAL_LOCKED, 5ms).has_value();
    }));
    ASSERT_TRUE(clock.settle());
    EXPECT_FALSE(take(SMSLITE_MSG_SIGNAL_LOST, 0ms)) << "reported once";
}

TEST_F(DvbBackendTest, FrontendRefusingTheParametersFailsTheTune) {
    vemo_test::ManualClock clock; // tells when the library is still
    dvb->plug(0, stick());
    init();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    dvb->set_tune_error(0, -EINVAL);
    ASSERT_EQ(SmsLiteDvbtTune_Req(k474, 0), 0);
    EXPECT_EQ(take(SMSLITE_MSG_TUNE_RES), 1u);
    ASSERT_TRUE(clock.settle());
    EXPECT_FALSE(take(SMSLITE_MSG_SIGNAL_LOCKED, 0ms));
    EXPECT_FALSE(take(SMSLITE_MSG_DEVICE_REMOVED, 0ms)) << "the stick stays";

    dvb->set_tune_error(0, 0);
    tune_and_lock();
}

TEST_F(DvbBackendTest, OnlyTheAskedPidsPassInWholePacketsDespitePartialReads) {
    FakeAdapter adapter = stick(numbered_stream({0, 0x100, 0x200}, 300));
    adapter.read_size = 100; // every packet comes in pieces
    adapter.loop = true;
    dvb->plug(0, adapter);
    init();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    tune_and_lock();
    ASSERT_TRUE(eventually([&] { return dvb->drained(0); }));
    EXPECT_TRUE(packets().empty()) << "no PID asked for yet";

    ASSERT_EQ(request(SmsLiteDvbtAddPidFilter_Req, 0x100, SMSLITE_MSG_ADD_PID_RES), 0u);
    EXPECT_EQ(dvb->passing(0), std::set<uint16_t>{0x100});
    ASSERT_TRUE(eventually([] { return packets().size() >= 200; }));
    ASSERT_EQ(request(SmsLiteDvbtAddPidFilter_Req, 0, SMSLITE_MSG_ADD_PID_RES), 0u);
    ASSERT_EQ(request(SmsLiteDvbtRemovePidFilter_Req, 0x100, SMSLITE_MSG_REMOVE_PID_RES), 0u);
    EXPECT_EQ(dvb->passing(0), std::set<uint16_t>{0});
    ASSERT_EQ(request(SmsLiteDvbtAddPidFilter_Req, 8192, SMSLITE_MSG_ADD_PID_RES), 1u);
    const size_t removed = packets().size();
    ASSERT_TRUE(eventually([&] { return packets().size() >= removed + 300; }));

    const auto all = packets();
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(all[i].whole);
        if (i < 200)
            ASSERT_EQ(all[i].pid, 0x100u);
        else if (i >= all.size() - 200)
            ASSERT_EQ(all[i].pid, 0u) << "0x100 passes no more once removed";
        else
            ASSERT_TRUE(all[i].pid == 0x100 || all[i].pid == 0);
    }
    std::lock_guard lock(seen.mutex);
    EXPECT_FALSE(seen.odd_buffer);
}

TEST_F(DvbBackendTest, TuneDropsEveryFilter) {
    FakeAdapter adapter = stick(numbered_stream({0, 0x100}, 100));
    adapter.streams[k482] = numbered_stream({0, 0x100}, 100);
    dvb->plug(0, adapter);
    init();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    tune_and_lock();
    ASSERT_EQ(request(SmsLiteDvbtAddPidFilter_Req, 0x100, SMSLITE_MSG_ADD_PID_RES), 0u);
    ASSERT_TRUE(eventually([] { return packets().size() == 50; }));
    tune_and_lock(k482);
    EXPECT_TRUE(dvb->passing(0).empty());
    ASSERT_TRUE(eventually([&] { return dvb->drained(0); }));
    EXPECT_EQ(packets().size(), 50u);
}

TEST_F(DvbBackendTest, DvrOverflowIsCountedAndReadingGoesOn) {
    vemo_test::ManualClock clock; // tells when the library is still
    FakeAdapter adapter = stick(numbered_stream({0x100}, 200));
    adapter.read_size = 1000;
    dvb->plug(0, adapter);
    // The kernel loses the rest of packet 10 and the two after it, half way through a read.
    dvb->overflow_at(0, 10 * 188 + 100, 2 * 188);
    init();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    tune_and_lock();
    ASSERT_EQ(request(SmsLiteDvbtAddPidFilter_Req, 0x100, SMSLITE_MSG_ADD_PID_RES), 0u);
    ASSERT_TRUE(eventually([&] { return dvb->drained(0); })) << "the stream ends";
    const auto all = packets();
    ASSERT_EQ(all.size(), 197u);
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(all[i].whole);
        EXPECT_EQ(all[i].serial, i < 10 ? i : i + 3);
    }
    ASSERT_TRUE(clock.settle());
    EXPECT_FALSE(take(SMSLITE_MSG_DEVICE_REMOVED, 0ms));
}

TEST_F(DvbBackendTest, DeviceFailingOrVanishingMidReadIsReportedAsRemoval) {
    const struct {
        const char *name;
        bool unplug; // else reads fail while the adapter stays listed
    } cases[] = {{"unplugged", true}, {"read error", false}};
    vemo_test::ManualClock clock; // tells when the library is still
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seen.reset();
        FakeAdapter adapter = stick(numbered_stream({0x100}, 100));
        adapter.loop = true;
        dvb->plug(0, adapter);
        init();
        ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
        tune_and_lock();
        ASSERT_EQ(request(SmsLiteDvbtAddPidFilter_Req, 0x100, SMSLITE_MSG_ADD_PID_RES), 0u);
        ASSERT_TRUE(eventually([] { return packets().size() > 500; }));
        if (c.unplug)
            dvb->unplug(0);
        else
            dvb->fail_reads(0, -EIO);
        ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_REMOVED));
        const size_t after = packets().size();
        ASSERT_TRUE(clock.settle()); // the stick is closed, its reader ended
        EXPECT_EQ(packets().size(), after);
        ASSERT_EQ(SmsLiteMsGetStatistics_Req(), 0);
        EXPECT_EQ(take(SMSLITE_MSG_STATISTICS_RES), 1u);
        ASSERT_TRUE(clock.settle());
        EXPECT_FALSE(take(SMSLITE_MSG_DEVICE_ARRIVED, 0ms)) << "a failed adapter waits to be plugged again";

        if (!c.unplug)
            dvb->unplug(0);
        dvb->plug(0, stick());
        EXPECT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
        ASSERT_EQ(SmsLiteMsLibTerminate(), 0);
        dvb->unplug(0);
    }
}

TEST_F(DvbBackendTest, UnplugDuringATuneIsReportedAndTerminateEndsEveryCallback) {
    vemo_test::ManualClock clock; // tells when the library is still
    FakeAdapter adapter = stick(numbered_stream({0x100}, 100));
    adapter.loop = true;
    dvb->plug(0, adapter);
    init();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    dvb->set_tune_hook(0, [this] { dvb->unplug(0); });
    ASSERT_EQ(SmsLiteDvbtTune_Req(k474, 0), 0);
    EXPECT_EQ(take(SMSLITE_MSG_TUNE_RES), 1u);
    EXPECT_TRUE(take(SMSLITE_MSG_DEVICE_REMOVED));

    dvb->plug(0, adapter);
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    tune_and_lock();
    ASSERT_EQ(request(SmsLiteDvbtAddPidFilter_Req, 0x100, SMSLITE_MSG_ADD_PID_RES), 0u);
    ASSERT_TRUE(eventually([] { return packets().size() > 500; }));
    ASSERT_EQ(SmsLiteMsGetStatistics_Req(), 0);
    ASSERT_EQ(SmsLiteMsLibTerminate(), 0);
    {
        std::lock_guard lock(seen.mutex);
        seen.terminated = true;
    }
    dvb->unplug(0);
    ASSERT_TRUE(clock.settle());
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.calls_after_terminate, 0);
}

TEST_F(DvbBackendTest, StatisticsCountErrorsSinceTheLastReading) {
    dvb->plug(0, stick());
    init();
    ASSERT_TRUE(take(SMSLITE_MSG_DEVICE_ARRIVED));
    ASSERT_EQ(SmsLiteDvbtTune_Req(k474, 1), 0);
    ASSERT_TRUE(take(SMSLITE_MSG_SIGNAL_LOCKED));
    const struct {
        uint64_t blocks; // the frontend's count
        uint32_t errors; // in the record
    } cases[] = {{5, 5}, {5, 0}, {8, 3}, {2, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.blocks);
        smsctrl::linuxdvb::FrontendReading reading;
        reading.has_error_blocks = true;
        reading.error_blocks = c.blocks;
        reading.cnr = {smsctrl::linuxdvb::Measure::Scale::Decibel, 21400};
        dvb->set_reading(0, reading);
        ASSERT_EQ(SmsLiteMsGetStatistics_Req(), 0);
        const auto reply = take_reply(SMSLITE_MSG_STATISTICS_RES);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 0u);
        const std::vector<uint8_t> &record = reply->data;
        ASSERT_EQ(record.size(), sizeof(SmsLiteStatistics));
        SmsLiteStatistics statistics;
        std::memcpy(&statistics, record.data(), sizeof statistics);
        EXPECT_EQ(statistics.errors, c.errors);
        EXPECT_EQ(statistics.locked, 1u);
        EXPECT_EQ(statistics.snr, 21);
        EXPECT_EQ(statistics.frequency, k474);
        EXPECT_EQ(statistics.bandwidth, 7u);
    }
}

// The machine's own devices through libdvbv5: none on a build machine, and the library stays
// usable without them.
TEST(LinuxDvbTest, WithoutAdaptersNoStickArrivesAndRequestsFail) {
    seen.reset();
    SmsLiteSim_SetFolder(""); // whatever the environment says
    SmsLiteInitParams params{sizeof params, on_control, on_data, 0, 12000000};
    ASSERT_EQ(SmsLiteMsLibInit(&params), 0);
    if (smsctrl::linuxdvb::make_dvbv5_api()->list().empty()) {
        ASSERT_EQ(SmsLiteDvbtTune_Req(k474, 0), 0);
        ASSERT_TRUE(eventually([] {
            std::lock_guard lock(seen.mutex);
            return !seen.replies.empty();
        }));
        std::lock_guard lock(seen.mutex);
        EXPECT_EQ(seen.replies.front().code, uint32_t{SMSLITE_MSG_TUNE_RES});
        EXPECT_EQ(seen.replies.front().status, 1u);
    }
    EXPECT_EQ(SmsLiteMsLibTerminate(), 0);
    SmsLiteSim_SetFolder(nullptr);
}

} // namespace
} // namespace dvb_backend_test
