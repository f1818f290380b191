// The receiver module as the service-information task and the players see it: loaded by the
// core, driven through its class-9 and class-12 tables, over a simulated stick.
#include <future>
#include <numeric>
#include <thread>

#include <gtest/gtest.h>

#include "mpeg2/mibu_mpeg2.h"
#include "receiver_fixture.h"
#include "smsctrl/smsctrl.h"
#include "vemo/modules/receiver.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using dunmere_test::k474;
using dunmere_test::Listener;
using dunmere_test::Msg;
using namespace std::chrono_literals;
using dunmere_test::payload;
using dunmere_test::receive;
using dunmere_test::TestTask;

constexpr uint32_t kVideoPid = 0x100;

void append(std::vector<uint8_t> &out, const uint8_t *data, size_t length) {
    out.insert(out.end(), data, data + length);
}

// PAT sections on PID 0 between runs of video packets on kVideoPid.
std::vector<uint8_t> small_stream() {
    std::vector<uint8_t> out;
    uint8_t *pat = nullptr;
    uint32_t pat_length = 0;
    mibu_mpeg2_tsgen_pat(&pat, &pat_length, 1, 1u, 0x20u);
    uint8_t counter = 0;
    for (int round = 0; round < 20; ++round) {
        uint8_t *packets = nullptr;
        uint32_t length = 0;
        mibu_mpeg2_tsgen_capsulate(pat, pat_length, 0, &packets, &length);
        append(out, packets, length);
        mibu_mem_free(packets);
        for (int i = 0; i < 9; ++i) {
            uint8_t p[188];
            std::memset(p, 0xAA, sizeof p);
            p[0] = 0x47;
            p[1] = static_cast<uint8_t>((i == 0 ? 0x40 : 0) | kVideoPid >> 8);
            p[2] = kVideoPid & 0xFF;
            p[3] = static_cast<uint8_t>(0x10 | (counter++ & 0x0F));
            if (i == 0) {
                const uint8_t start[] = {0, 0, 1, 0xE0, 0, 0};
                std::memcpy(p + 4, start, sizeof start);
            }
            append(out, p, sizeof p);
        }
    }
    mibu_mem_free(pat);
    return out;
}

class ReceiverTest : public dunmere_test::ReceiverModuleTest {
protected:
    void prepare_stick() override {
        const fs::path stick = dir.path() / "stick";
        fs::create_directories(stick);
        vemo_test::write_file(stick / "stick.conf", "lock_delay_ms = 0\npaced = 0\n" + settings);
        vemo_test::write_file(stick / (std::to_string(k474) + ".ts"), small_stream());
        SmsLiteSim_SetFolder(stick.c_str());
    }

    // A filter for every section of one table on one PID.
    static vemo_section_filter_request table_filter(uint32_t pid, uint8_t table_id) {
        vemo_section_filter_request request{};
        request.pid = pid;
        request.count = -1;
        request.value[0] = table_id;
        request.mask[0] = 0xFF;
        return request;
    }

    std::string settings;
};

TEST_F(ReceiverTest, TablesAreLaidOutByPosition) {
    auto **words = reinterpret_cast<void **>(frontend);
    EXPECT_STREQ(static_cast<const char *>(words[0]), "SMS LITE DVB-T");
    for (int empty : {9, 11, 14, 15, 16, 17})
        EXPECT_EQ(words[empty], nullptr) << empty;
    for (int set : {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13})
        EXPECT_NE(words[set], nullptr) << set;

    auto **push_words = reinterpret_cast<void **>(push);
    EXPECT_STREQ(static_cast<const char *>(push_words[0]), "SMS LITE DVB-T");
    EXPECT_EQ(reinterpret_cast<uintptr_t>(push_words[1]), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(push_words[2]), 2u);
    EXPECT_NE(push_words[4], nullptr);
    EXPECT_NE(push_words[5], nullptr);

    char *uri = nullptr;
    int32_t handle = 0;
    EXPECT_EQ(frontend->get_data_feed_uri(nullptr, nullptr, &uri), 0);
    EXPECT_STREQ(uri, "NOT_IMPLEMENTED");
    mibu_mem_free(uri);
    EXPECT_EQ(frontend->get_data_feed_handle(nullptr, nullptr, &handle), 0);
    EXPECT_EQ(handle, -1);
}

TEST_F(ReceiverTest, AttachReportsPresenceAndUnplugAbsence) {
    si->run([this] {
        attach();
        SmsLiteSim_Unplug();
        auto presence = receive(VEMO_MSG_RECEIVER_PRESENCE);
        ASSERT_TRUE(presence);
        EXPECT_EQ(payload<vemo_msg_receiver_presence>(presence).present, 0);
        SmsLiteSim_Plug();
        presence = receive(VEMO_MSG_RECEIVER_PRESENCE);
        ASSERT_TRUE(presence);
        EXPECT_EQ(payload<vemo_msg_receiver_presence>(presence).present, 1);

        EXPECT_EQ(frontend->detach(frontend->context), 0);
        SmsLiteSim_Unplug();
        EXPECT_FALSE(receive(VEMO_MSG_RECEIVER_PRESENCE, 200)) << "nothing after detach";
    });
}

TEST_F(ReceiverTest, DetachRightAfterAttachJoinsCleanly) {
    si->run([this] {
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(frontend->attach(frontend->context), 0);
            ASSERT_EQ(frontend->detach(frontend->context), 0);
        }
        attach();
    });
}

TEST_F(ReceiverTest, TuneLocksWhereTheStickHasAStream) {
    si->run([this] {
        attach();
        tune(k474, 1);
        tune(482000000, 0);
        tune(k474, 1);
    });
}

TEST_F(ReceiverTest, PatSectionFilterDeliversPatSections) {
    si->run([this] {
        attach();
        tune(k474, 1);
        vemo_section_filter_request request = table_filter(0, 0x00);
        ASSERT_EQ(frontend->add_section_filter(0, frontend->context, &request), 0);
        const auto added = receive(VEMO_MSG_SECTION_FILTER_ADDED);
        ASSERT_TRUE(added);
        EXPECT_EQ(payload<vemo_msg_filter_status>(added).filter, &request);
        EXPECT_EQ(payload<vemo_msg_filter_status>(added).status, 0);

        for (int i = 0; i < 3; ++i) {
            const auto section = receive(VEMO_MSG_SECTION);
            ASSERT_TRUE(section);
            const auto &s = payload<vemo_msg_section>(section);
            EXPECT_EQ(s.pid, 0);
            EXPECT_EQ(s.request, &request);
            ASSERT_EQ(s.length, 16u); // one program
            EXPECT_EQ(s.section[0], 0x00);
            EXPECT_EQ(mibu_mpeg2_crc32(s.section, s.length), 0u);
        }

        ASSERT_EQ(frontend->remove_section_filter(0, frontend->context, &request), 0);
        const auto removed = receive(VEMO_MSG_SECTION_FILTER_REMOVED);
        ASSERT_TRUE(removed);
        EXPECT_EQ(payload<vemo_msg_filter_status>(removed).status, 0);
    });
}

TEST_F(ReceiverTest, SixteenthSectionFilterPidIsRefused) {
    si->run([this] {
        attach();
        tune(k474, 1);
        std::vector<vemo_section_filter_request> requests(17);
        for (uint32_t i = 0; i < 17; ++i) {
            requests[i].pid = i < 16 ? 0x30 + i : 0x30; // the last one shares a listed PID
            requests[i].count = -1;
            requests[i].mask[0] = 0xFF;
            requests[i].value[0] = static_cast<uint8_t>(i < 16 ? 0x42 : 0x46);
        }
        for (uint32_t i = 0; i < 15; ++i) {
            ASSERT_EQ(frontend->add_section_filter(0, frontend->context, &requests[i]), 0) << i;
            ASSERT_TRUE(receive(VEMO_MSG_SECTION_FILTER_ADDED)) << i;
        }
        EXPECT_EQ(frontend->add_section_filter(0, frontend->context, &requests[15]), 1);
        EXPECT_FALSE(receive(VEMO_MSG_SECTION_FILTER_ADDED, 100)) << "a refused PID gets no message";
        EXPECT_EQ(frontend->add_section_filter(0, frontend->context, &requests[16]), 0);
        EXPECT_TRUE(receive(VEMO_MSG_SECTION_FILTER_ADDED));
        // Freeing one PID makes room again.
        ASSERT_EQ(frontend->remove_section_filter(0, frontend->context, &requests[1]), 0);
        EXPECT_EQ(frontend->add_section_filter(0, frontend->context, &requests[15]), 0);
    });
}

TEST_F(ReceiverTest, RefusedPidRemovalIsReportedAfterAStatisticsReading) {
    si->run([this] {
        attach();
        tune(k474, 1);
        vemo_section_filter_request request = table_filter(0, 0x00);
        ASSERT_EQ(frontend->add_section_filter(0, frontend->context, &request), 0);
        // The statistics reply must leave nothing behind that a later request takes as its own.
        ASSERT_EQ(frontend->get_statistics(frontend->context), 0);
        SmsLiteSim_Unplug();
        ASSERT_TRUE(receive(VEMO_MSG_RECEIVER_PRESENCE));
        EXPECT_EQ(frontend->remove_section_filter(0, frontend->context, &request), 1);
        Msg removed = receive(VEMO_MSG_SECTION_FILTER_REMOVED);
        ASSERT_TRUE(removed);
        EXPECT_EQ(payload<vemo_msg_filter_status>(removed).filter, &request);
        EXPECT_EQ(payload<vemo_msg_filter_status>(removed).status, 1);
    });
}

TEST_F(ReceiverTest, PesFilterFeedsPushListenersUntilTheyDetach) {
    Listener listener, witness; // the witness stays: it shows the stream going on
    listener.pid = kVideoPid;
    witness.pid = kVideoPid;
    const uint32_t feed = 7;
    ASSERT_EQ(push->attach_push_callback(&feed, 1, Listener::callback, &listener), 0);
    ASSERT_EQ(push->attach_push_callback(&feed, 1, Listener::callback, &witness), 0);
    vemo_feed_node node{nullptr, kVideoPid, feed};
    si->run([&] {
        attach();
        tune(k474, 1);
        ASSERT_EQ(frontend->add_pes_filter(0, frontend->context, &node, 99), 0);
        const auto added = receive(VEMO_MSG_PES_FILTER_ADDED);
        ASSERT_TRUE(added);
        EXPECT_EQ(payload<vemo_msg_pes_filter_added>(added).node, &node);
        EXPECT_EQ(payload<vemo_msg_pes_filter_added>(added).status, 0);
        EXPECT_EQ(payload<vemo_msg_pes_filter_added>(added).value, 99u);
    });
    // The stream holds 180 video packets: more means it looped.
    ASSERT_TRUE(vemo_test::eventually([&] { return listener.packets.load() > 400; }));
    push->detach_push_callback(&feed, 1, Listener::callback, &listener);
    const int after_detach = listener.packets.load();
    const int witnessed = witness.packets.load();
    ASSERT_TRUE(vemo_test::eventually([&] { return witness.packets.load() > witnessed + 180; }));
    EXPECT_EQ(listener.packets.load(), after_detach);
    EXPECT_EQ(listener.wrong.load(), 0);
    push->detach_push_callback(&feed, 1, Listener::callback, &witness);

    si->run([&] {
        EXPECT_EQ(frontend->remove_pes_filter(0, frontend->context, &node), 0);
        auto removed = receive(VEMO_MSG_PES_FILTER_REMOVED);
        ASSERT_TRUE(removed);
        EXPECT_EQ(payload<vemo_msg_filter_status>(removed).filter, &node);
        EXPECT_EQ(payload<vemo_msg_filter_status>(removed).status, 0);

        EXPECT_EQ(frontend->remove_pes_filter(0, frontend->context, nullptr), 1);
        removed = receive(VEMO_MSG_PES_FILTER_REMOVED);
        ASSERT_TRUE(removed);
        EXPECT_EQ(payload<vemo_msg_filter_status>(removed).filter, nullptr);
        EXPECT_EQ(payload<vemo_msg_filter_status>(removed).status, 1);
    });
}

TEST_F(ReceiverTest, PushAttachIsAllOrNothing) {
    // One more feed than the delivery has listener places: refused whole, nothing left behind.
    std::vector<uint32_t> feeds(51);
    std::iota(feeds.begin(), feeds.end(), 1u);
    Listener listener;
    EXPECT_EQ(push->attach_push_callback(feeds.data(), 51, Listener::callback, &listener), 1);
    EXPECT_EQ(push->attach_push_callback(feeds.data(), 50, Listener::callback, &listener), 0);
    push->detach_push_callback(feeds.data(), 50, Listener::callback, &listener);
}

class ReceiverStatisticsTest : public ReceiverTest {
protected:
    void SetUp() override {
        settings = "snr = 21\nsignal_level = -30\nerrors = 0\nin_band_power = -7\n";
        ReceiverTest::SetUp();
    }
};

TEST_F(ReceiverStatisticsTest, ReportCarriesTheStickSettings) {
    si->run([this] {
        attach();
        tune(k474, 1);
        ASSERT_EQ(frontend->get_statistics(frontend->context), 0);
        const auto report = receive(VEMO_MSG_STATISTICS);
        ASSERT_TRUE(report);
        ASSERT_GE(report->size, MIBU_MSG_HEADER_SIZE + VEMO_EVENT_DATA_SIZE);
        const auto &s = payload<vemo_event_data>(report).statistics;
        EXPECT_EQ(s.frequency, k474);
        EXPECT_EQ(s.bandwidth, 8u);
        EXPECT_EQ(s.status, 1);
        EXPECT_EQ(s.lock, 1);
        EXPECT_EQ(s.quality, 80);  // SNR 21
        EXPECT_EQ(s.strength, 60); // level -30

        // The driver event of the reply carries the record's words too.
        std::vector<dunmere_test::Msg> events;
        while (auto event = receive(VEMO_MSG_DRIVER_EVENT, 200)) {
            if (payload<vemo_msg_driver_event>(event).code == SMSLITE_MSG_STATISTICS_RES)
                events.push_back(std::move(event));
        }
        ASSERT_EQ(events.size(), 1u);
        const auto &e = payload<vemo_msg_driver_event>(events[0]);
        EXPECT_EQ(e.locked, 1);
        EXPECT_EQ(e.snr, 21);
        EXPECT_EQ(e.in_band_power, -7);
        EXPECT_EQ(e.frequency, k474);
        EXPECT_EQ(e.bandwidth, 8000000u);
    });
}

class ReceiverWeakSignalTest : public ReceiverTest {
protected:
    void SetUp() override {
        settings = "snr = 17\n";
        ReceiverTest::SetUp();
        core = std::make_unique<TestTask>(MIBU_TASK_ID_CORE);
        ASSERT_TRUE(core->started());
    }
    void TearDown() override {
        core.reset();
        ReceiverTest::TearDown();
    }
    std::unique_ptr<TestTask> core;
};

TEST_F(ReceiverWeakSignalTest, LowSignalIsReportedOnceWhileDelivering) {
    auto reports = core->start([] {
        const auto report = receive(VEMO_MSG_SIGNAL_REPORT);
        ASSERT_TRUE(report);
        EXPECT_EQ(payload<vemo_msg_signal_report>(report).low, 1);
        EXPECT_FALSE(receive(VEMO_MSG_SIGNAL_REPORT, 200));
    });
    si->run([this] {
        attach();
        // Not tuned: delivery is off, so no report.
        ASSERT_EQ(frontend->get_statistics(frontend->context), 0);
        tune(k474, 1);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(frontend->get_statistics(frontend->context), 0);
    });
    reports.wait();
}

// A stick that stops answering: the request waits 5 s of core time, the stick library is
// started again, the operation carries on as if the reply had come, and the stick answers again.
TEST_F(ReceiverTest, RequestWithoutAReplyRestartsTheStickLibrary) {
    vemo_test::ManualClock clock;
    si->run([this] {
        attach();
        tune(k474, 1);
    });
    ASSERT_EQ(SmsLiteSim_Hang(), 0);
    vemo_section_filter_request request = table_filter(0, 0x00);
    std::promise<void> added;
    auto waited = added.get_future();
    // One job: the task's loop drops what the code leaves in its mailbox.
    auto job = si->start([&] {
        EXPECT_EQ(frontend->add_section_filter(0, frontend->context, &request), 0);
        added.set_value();
        const auto status = receive(VEMO_MSG_SECTION_FILTER_ADDED);
        ASSERT_TRUE(status);
        EXPECT_EQ(payload<vemo_msg_filter_status>(status).status, 0);
        const auto presence = receive(VEMO_MSG_RECEIVER_PRESENCE);
        ASSERT_TRUE(presence) << "the library started again and found the stick";
        EXPECT_EQ(payload<vemo_msg_receiver_presence>(presence).present, 1);

        tune(k474, 1);
        ASSERT_EQ(frontend->add_section_filter(0, frontend->context, &request), 0);
        EXPECT_TRUE(receive(VEMO_MSG_SECTION));
    });
    clock.advance(4900ms);
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(waited.wait_for(0ms), std::future_status::timeout) << "the reply is waited for 5 s";
    EXPECT_TRUE(vemo_test::eventually([&] {
        clock.advance(100ms);
        return waited.wait_for(1ms) == std::future_status::ready;
    }));
    job.wait();
}

// Sections of PID 0 reach the task again after the PID went through a PES filter that ended
// last: the stick must be asked to pass the PID anew.
TEST_F(ReceiverTest, SectionFilterAfterSharedPidWasReleasedStillGetsSections) {
    si->run([this] {
        attach();
        tune(k474, 1);
        vemo_section_filter_request request = table_filter(0, 0x00);
        vemo_feed_node node{nullptr, 0, 3};
        ASSERT_EQ(frontend->add_section_filter(0, frontend->context, &request), 0);
        ASSERT_EQ(frontend->add_pes_filter(0, frontend->context, &node, 0), 0);
        ASSERT_EQ(frontend->remove_section_filter(0, frontend->context, &request), 0);
        ASSERT_EQ(frontend->remove_pes_filter(0, frontend->context, &node), 0);
        while (receive(VEMO_MSG_SECTION, 100)) {
        }

        ASSERT_EQ(frontend->add_section_filter(0, frontend->context, &request), 0);
        EXPECT_TRUE(receive(VEMO_MSG_SECTION, 1000));
    });
}

// A node the demultiplexer refuses leaves no feed behind: feeds are few, and a later node's
// feed must still find a place.
TEST_F(ReceiverTest, RefusedPesNodesLeaveNoFeedBehind) {
    Listener listener;
    listener.pid = kVideoPid;
    const uint32_t feed = 60;
    ASSERT_EQ(push->attach_push_callback(&feed, 1, Listener::callback, &listener), 0);
    std::vector<vemo_feed_node> refused(MIBU_MPEG2_FEEDS);
    for (uint32_t i = 0; i < refused.size(); ++i)
        refused[i] = vemo_feed_node{nullptr, MIBU_MPEG2_NULL_PID, i + 1};
    vemo_feed_node video{nullptr, kVideoPid, feed};
    si->run([&] {
        attach();
        tune(k474, 1);
        for (vemo_feed_node &node : refused) {
            ASSERT_EQ(frontend->add_pes_filter(0, frontend->context, &node, 0), 0);
            const auto added = receive(VEMO_MSG_PES_FILTER_ADDED);
            ASSERT_TRUE(added);
            EXPECT_EQ(payload<vemo_msg_pes_filter_added>(added).status, 1);
        }
        ASSERT_EQ(frontend->add_pes_filter(0, frontend->context, &video, 0), 0);
        const auto added = receive(VEMO_MSG_PES_FILTER_ADDED);
        ASSERT_TRUE(added);
        EXPECT_EQ(payload<vemo_msg_pes_filter_added>(added).status, 0);
    });
    EXPECT_TRUE(vemo_test::eventually([&] { return listener.packets.load() > 0; }));
    push->detach_push_callback(&feed, 1, Listener::callback, &listener);
}

// The feed table full: the node is refused (status 1) and its PES filter does not stay.
TEST_F(ReceiverTest, PesNodeWithoutAFeedPlaceIsRefused) {
    std::vector<vemo_feed_node> nodes(MIBU_MPEG2_FEEDS + 1);
    for (uint32_t i = 0; i < nodes.size(); ++i)
        nodes[i] = vemo_feed_node{nullptr, 0x200 + i, i + 1};
    si->run([&] {
        attach();
        tune(k474, 1);
        for (uint32_t i = 0; i < nodes.size(); ++i) {
            ASSERT_EQ(frontend->add_pes_filter(0, frontend->context, &nodes[i], 0), 0);
            const auto added = receive(VEMO_MSG_PES_FILTER_ADDED);
            ASSERT_TRUE(added);
            EXPECT_EQ(payload<vemo_msg_pes_filter_added>(added).status, i < MIBU_MPEG2_FEEDS ? 0 : 1) << i;
        }
        // Its PES filter went with it: removing the node finds nothing.
        ASSERT_EQ(frontend->remove_pes_filter(0, frontend->context, &nodes.back()), 0);
        const auto removed = receive(VEMO_MSG_PES_FILTER_REMOVED);
        ASSERT_TRUE(removed);
        EXPECT_EQ(payload<vemo_msg_filter_status>(removed).status, 1);
    });
}

} // namespace
