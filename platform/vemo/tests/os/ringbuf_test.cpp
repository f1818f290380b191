#include "vemo/mibu_os.h"
#include "vemo/mibu_ringbuf.h"
#include "vemo_test/clock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using vemo_test::eventually;
using vemo_test::ManualClock;

namespace {

// The recorder's block: a pointer to packet data and its length.
struct Block {
    uint8_t *data;
    uint64_t length;
};

std::atomic<int> g_released{0};

void release_block(void *block) {
    auto *b = static_cast<Block *>(block);
    mibu_mem_free(b->data);
    ++g_released;
}

Block make_block(uint8_t value) {
    auto *data = static_cast<uint8_t *>(mibu_mem_calloc(188));
    data[0] = value;
    return {data, 188};
}

class RingBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_released = 0;
        rb = mibu_ring_buffer_alloc("Recorder_if_1", 3, sizeof(Block), release_block);
        ASSERT_NE(rb, nullptr);
    }
    void TearDown() override {
        if (rb)
            mibu_ring_buffer_dealloc(rb);
    }
    mibu_ring_buffer_t *rb = nullptr;
};

} // namespace

TEST_F(RingBufferTest, KeepsOrderAndRefusesAWriteWhenFull) {
    for (uint8_t i = 0; i < 3; ++i) {
        Block b = make_block(i);
        int status = -1;
        EXPECT_EQ(mibu_ring_buffer_write(rb, &b, 0, &status), MIBU_OK);
        EXPECT_EQ(status, MIBU_OK);
    }
    Block extra = make_block(9);
    int status = -1;
    EXPECT_EQ(mibu_ring_buffer_write(rb, &extra, 0, &status), MIBU_RING_BUFFER_FULL);
    EXPECT_EQ(status, MIBU_RING_BUFFER_FULL);
    mibu_mem_free(extra.data); // refused: still the writer's
    EXPECT_EQ(mibu_ring_buffer_count(rb), 3u);

    for (uint8_t i = 0; i < 3; ++i) {
        Block b{};
        ASSERT_EQ(mibu_ring_buffer_read(rb, &b, 0, &status, 0), MIBU_OK);
        EXPECT_EQ(b.data[0], i);
        mibu_mem_free(b.data);
    }
    Block b{};
    EXPECT_EQ(mibu_ring_buffer_read(rb, &b, 0, &status, 0), MIBU_RING_BUFFER_EMPTY);
    EXPECT_EQ(g_released, 0);
}

TEST_F(RingBufferTest, ReadTimesOutOnTheCoreClockOnly) {
    ManualClock clock;
    std::atomic<int> status{-1};
    std::thread reader([&] {
        Block b{};
        int s = -1;
        mibu_ring_buffer_read(rb, &b, 1, &s, 3000);
        status = s;
    });
    ASSERT_TRUE(clock.settle(1));
    EXPECT_EQ(status, -1) << "a stopped clock must not end the wait";
    clock.advance(2999ms);
    ASSERT_TRUE(clock.settle(1));
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(eventually([&] {
        clock.advance(3000ms);
        return status != -1;
    }));
    reader.join();
    EXPECT_EQ(status, MIBU_WAIT_TIMEOUT);
}

TEST_F(RingBufferTest, WaitingReaderGetsABlockWrittenLater) {
    ManualClock clock; // tells when the reader waits
    std::atomic<int> got{-1};
    std::thread reader([&] {
        Block b{};
        int s = -1;
        if (mibu_ring_buffer_read(rb, &b, 1, &s, 0) == MIBU_OK) {
            got = b.data[0];
            mibu_mem_free(b.data);
        }
    });
    ASSERT_TRUE(clock.settle(1));
    Block b = make_block(42);
    ASSERT_EQ(mibu_ring_buffer_write(rb, &b, 0, nullptr), MIBU_OK);
    reader.join();
    EXPECT_EQ(got, 42);
}

TEST_F(RingBufferTest, FlushReleasesQueuedBlocks) {
    for (uint8_t i = 0; i < 2; ++i) {
        Block b = make_block(i);
        mibu_ring_buffer_write(rb, &b, 0, nullptr);
    }
    EXPECT_EQ(mibu_ring_buffer_flush(rb), MIBU_OK);
    EXPECT_EQ(g_released, 2);
    EXPECT_EQ(mibu_ring_buffer_count(rb), 0u);
    Block b = make_block(7);
    EXPECT_EQ(mibu_ring_buffer_write(rb, &b, 0, nullptr), MIBU_OK) << "room again after the flush";
}

TEST_F(RingBufferTest, DeallocReleasesQueuedBlocksAndWakesABlockedReader) {
    ManualClock clock; // the reader's time-out can only end through dealloc
    std::atomic<int> status{-1};
    std::thread reader([&] {
        Block b{};
        int s = -1;
        mibu_ring_buffer_read(rb, &b, 1, &s, 3000);
        status = s;
    });
    ASSERT_TRUE(clock.settle(1));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(mibu_ring_buffer_dealloc(rb), MIBU_OK);
    rb = nullptr;
    reader.join();
    EXPECT_EQ(status, MIBU_RING_BUFFER_CLOSED);

    auto *other = mibu_ring_buffer_alloc("other", 4, sizeof(Block), release_block);
    ASSERT_NE(other, nullptr);
    for (uint8_t i = 0; i < 3; ++i) {
        Block b = make_block(i);
        mibu_ring_buffer_write(other, &b, 0, nullptr);
    }
    g_released = 0;
    EXPECT_EQ(mibu_ring_buffer_dealloc(other), MIBU_OK);
    EXPECT_EQ(g_released, 3);
}

TEST_F(RingBufferTest, DeallocWakesAWriterWaitingForRoom) {
    ManualClock clock; // tells when the writer waits
    for (uint8_t i = 0; i < 3; ++i) {
        Block b = make_block(i);
        mibu_ring_buffer_write(rb, &b, 0, nullptr);
    }
    std::atomic<int> status{-1};
    std::thread writer([&] {
        Block b = make_block(3);
        int s = -1;
        mibu_ring_buffer_write(rb, &b, 1, &s);
        if (s != MIBU_OK)
            mibu_mem_free(b.data);
        status = s;
    });
    ASSERT_TRUE(clock.settle(1));
    EXPECT_EQ(status, -1) << "a waiting writer blocks while full";
    mibu_ring_buffer_dealloc(rb);
    rb = nullptr;
    writer.join();
    EXPECT_EQ(status, MIBU_RING_BUFFER_CLOSED);
}

TEST_F(RingBufferTest, OneWriterAndOneReaderPassEveryBlockInOrder) {
    constexpr int kBlocks = 20000;
    std::atomic<bool> in_order{true};
    std::thread reader([&] {
        for (int i = 0; i < kBlocks; ++i) {
            Block b{};
            int s = -1;
            if (mibu_ring_buffer_read(rb, &b, 1, &s, 0) != MIBU_OK) {
                in_order = false;
                return;
            }
            if (b.length != uint64_t(i))
                in_order = false;
        }
    });
    for (int i = 0; i < kBlocks; ++i) {
        Block b{nullptr, uint64_t(i)};
        ASSERT_EQ(mibu_ring_buffer_write(rb, &b, 1, nullptr), MIBU_OK);
    }
    reader.join();
    EXPECT_TRUE(in_order);
}

TEST(RingBuffer, BadArguments) {
    EXPECT_EQ(mibu_ring_buffer_alloc("x", 0, 16, nullptr), nullptr);
    EXPECT_EQ(mibu_ring_buffer_alloc("x", 16, 0, nullptr), nullptr);
    Block b{};
    int status = -1;
    EXPECT_EQ(mibu_ring_buffer_write(nullptr, &b, 0, &status), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(status, MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_ring_buffer_read(nullptr, &b, 1, &status, 10), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_ring_buffer_flush(nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_ring_buffer_dealloc(nullptr), MIBU_BAD_ARGUMENT);
    auto *rb = mibu_ring_buffer_alloc(nullptr, 2, sizeof b, nullptr);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(mibu_ring_buffer_write(rb, nullptr, 0, &status), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_ring_buffer_read(rb, nullptr, 0, &status, 0), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_ring_buffer_dealloc(rb), MIBU_OK);
}
