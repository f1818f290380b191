// The whole data path (demultiplexer, PES callback, stream delivery, push listener) while
// another thread changes filters, feeds and listeners, as the service-information task and
// the consumers do.
#include "ts_bytes.h"

#include <mpeg2/mibu_mpeg2.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace ts_bytes;

namespace {

constexpr uint16_t kVideoPid = 0x100;
std::atomic<int> pushed{0};

void on_pes(uint32_t source, uint16_t pid, const uint8_t *packet, uint32_t length, void *) {
    mibu_mpeg2_stream_dispatch_packet(source, pid, packet, length);
}

void on_push(const uint8_t *packet, uint32_t length, void *) {
    ASSERT_EQ(length, 188u);
    ASSERT_EQ(packet[0], 0x47);
    ++pushed;
}

void on_section(uint32_t, uint16_t, const uint8_t *, uint32_t, void *) {}

} // namespace

TEST(DataPath, PacketsFlowWhileTablesChangeOnAnotherThread) {
    pushed = 0;
    mibu_mpeg2_stream_init();
    mibu_mpeg2_ts_init(on_section, on_pes);
    Bytes stream = null_packets(5);
    uint8_t cc = 0;
    uint8_t pat_cc = 0;
    for (int i = 0; i < 20; ++i) {
        stream = stream + packet({.pid = kVideoPid, .continuity = cc++, .unit_start = i % 4 == 0},
                                 Bytes{0x00, 0x00, 0x01, 0xE0} + filled(180, 0x80));
        stream = stream + packetise(0x0000, section(0x00, 1, 0, {0, 1, 0xE1, 0}), &pat_cc);
    }

    std::atomic<bool> stop{false};
    std::thread data([&] {
        while (!stop)
            mibu_mpeg2_ts_handle_buffer(0, stream.data(), uint32_t(stream.size()));
    });
    const uint8_t zero[16] = {};
    int value = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end || pushed == 0) {
        ASSERT_GE(mibu_mpeg2_ts_add_pes_filter(0, kVideoPid, &value), 1);
        ASSERT_EQ(mibu_mpeg2_stream_feed_add(0, 7, kVideoPid), 0);
        ASSERT_EQ(mibu_mpeg2_stream_listener_add(7, on_push, nullptr), 0);
        ASSERT_GE(mibu_mpeg2_ts_add_section_filter(0, 0x0000, zero, zero, zero, -1, &value), 1);
        std::this_thread::yield();
        ASSERT_EQ(mibu_mpeg2_stream_listener_remove(7, on_push, nullptr), 0);
        ASSERT_EQ(mibu_mpeg2_ts_remove_all(), 0);
        ASSERT_EQ(mibu_mpeg2_clear_feeds(), 0);
        if (std::chrono::steady_clock::now() > end + std::chrono::seconds(5))
            break;
    }
    stop = true;
    data.join();
    EXPECT_GT(pushed.load(), 0);
}
