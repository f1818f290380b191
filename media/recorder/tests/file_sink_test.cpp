#include "file_sink.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vemo_test::eventually;

std::vector<uint8_t> packet(uint32_t number) {
    std::vector<uint8_t> bytes(188, static_cast<uint8_t>(number));
    bytes[0] = 0x47;
    bytes[1] = static_cast<uint8_t>(number >> 8);
    return bytes;
}

std::vector<uint8_t> contents(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FileSinkTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override { ASSERT_NE(ring = sorvel::delivery_ring_alloc(7), nullptr); }
    void TearDown() override {
        sink.destroy_output_sink();
        mibu_ring_buffer_dealloc(ring);
    }

    bool start(const fs::path &path) {
        return sink.create_output_sink(path.string(), ring, [this](sorvel::SinkError e) { error = e; });
    }

    void push(uint32_t from, uint32_t to) {
        for (uint32_t n = from; n < to; ++n) {
            const auto bytes = packet(n);
            // The buffer holds 10000 blocks: a burst beyond that waits for the sink here.
            while (!sorvel::delivery_ring_push(ring, bytes.data(), static_cast<uint32_t>(bytes.size())))
                std::this_thread::sleep_for(1ms);
        }
    }

    std::vector<uint8_t> expected(uint32_t from, uint32_t to) {
        std::vector<uint8_t> all;
        for (uint32_t n = from; n < to; ++n) {
            const auto bytes = packet(n);
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
        return all;
    }

    vemo_test::ManualClock clock;
    mibu_ring_buffer_t *ring = nullptr;
    sorvel::FileSink sink;
    std::atomic<int> error{0};
};

// Whether an open of the file other than the reader's holds it locked for writing.
bool marked_as_recording(const fs::path &path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    const bool marked = fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    if (fd >= 0)
        ::close(fd);
    return marked;
}

TEST_F(FileSinkTest, WritesEveryPacketInOrderAndOnlyThoseAfterItOpened) {
    push(0, 5); // queued before the file is open: dropped
    const fs::path file = dir.path() / "a" / "b" / "rec.ts";
    ASSERT_TRUE(start(file));
    // A time-shift is played from the file as soon as its recording is reported started.
    EXPECT_TRUE(marked_as_recording(file)) << "the file is there and marked once the sink started";
    ASSERT_TRUE(eventually([&] { return sink.writing(); }));
    push(100, 20100);
    // A long pause in the stream does not end the recording.
    clock.advance(60s);
    push(20100, 20200);
    sink.destroy_output_sink();
    EXPECT_EQ(contents(file), expected(100, 20200));
    EXPECT_EQ(error.load(), 0);
}

// Packets that came before the sink began, more than the ring holds: the backlog is dropped
// with the ring's blocks, and what comes after is written.
TEST_F(FileSinkTest, APacketBacklogBeforeTheStartIsDroppedAndWritingGoesOn) {
    sorvel::DeliveryQueue queue;
    ASSERT_TRUE(queue.open(8));
    for (uint32_t n = 0; n < sorvel::kRingBlocks + 10; ++n) {
        const auto bytes = packet(n);
        ASSERT_TRUE(queue.push(bytes.data(), static_cast<uint32_t>(bytes.size())));
    }
    const fs::path file = dir.path() / "rec.ts";
    sorvel::FileSink own;
    ASSERT_TRUE(own.create_output_sink(file.string(), &queue, [this](sorvel::SinkError e) { error = e; }));
    ASSERT_TRUE(eventually([&] { return own.writing(); }));
    for (uint32_t n = 20000; n < 20100; ++n) {
        const auto bytes = packet(n);
        ASSERT_TRUE(queue.push(bytes.data(), static_cast<uint32_t>(bytes.size())));
    }
    // Blocks held back behind a backlog never reach the sink, and its stop would wait for good.
    ASSERT_TRUE(eventually([&] { return contents(file).size() >= 4096; }));
    own.destroy_output_sink();
    EXPECT_EQ(contents(file), expected(20000, 20100));
    EXPECT_EQ(error.load(), 0);
}

// A recording killed mid-write leaves part of a packet at the end of its file; resumed, it goes
// on from the last whole packet, so every packet after it stays on its boundary. While it
// records, the file is marked as growing.
TEST_F(FileSinkTest, ARestartedRecordingAppendsAfterItsLastWholePacket) {
    const fs::path file = dir.path() / "rec.ts";
    auto before = expected(1, 3);
    const auto fragment = packet(3);
    before.insert(before.end(), fragment.begin(), fragment.begin() + 56);
    vemo_test::write_file(file, std::span<const uint8_t>(before.data(), before.size()));
    EXPECT_FALSE(marked_as_recording(file));
    ASSERT_TRUE(start(file));
    ASSERT_TRUE(eventually([&] { return sink.writing(); }));
    EXPECT_TRUE(marked_as_recording(file));
    push(10, 12);
    sink.destroy_output_sink();
    EXPECT_FALSE(marked_as_recording(file));
    auto want = expected(1, 3);
    const auto after = expected(10, 12);
    want.insert(want.end(), after.begin(), after.end());
    EXPECT_EQ(contents(file), want);
}

struct FailureCase {
    const char *name;
    int error;
};

class FileSinkFailure : public FileSinkTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FileSinkFailure, IsReportedOnceAndStopStillReturns) {
    fs::path file;
    switch (GetParam().error) {
    case sorvel::kSinkFolderFailed:
        vemo_test::write_file(dir.path() / "taken", "a file where a folder belongs");
        file = dir.path() / "taken" / "rec.ts";
        break;
    case sorvel::kSinkOpenFailed:
        fs::create_directories(dir.path() / "rec.ts");
        file = dir.path() / "rec.ts";
        break;
    default:
        file = "/dev/full";
    }
    ASSERT_TRUE(start(file));
    if (GetParam().error == sorvel::kSinkWriteFailed) {
        ASSERT_TRUE(eventually([&] { return sink.writing(); }));
        push(0, 100);
    }
    ASSERT_TRUE(eventually([&] { return error.load() != 0 || GetParam().error == sorvel::kSinkWriteFailed; }));
    sink.destroy_output_sink();
    EXPECT_EQ(error.load(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Files, FileSinkFailure,
                         ::testing::Values(FailureCase{"FolderCannotBeCreated", sorvel::kSinkFolderFailed},
                                           FailureCase{"FileCannotBeOpened", sorvel::kSinkOpenFailed},
                                           FailureCase{"DiskFull", sorvel::kSinkWriteFailed}),
                         [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST(DeliveryRing, DropsWhenFullAndFreesWhatIsLeft) {
    mibu_ring_buffer_t *ring = sorvel::delivery_ring_alloc(1);
    const auto bytes = packet(1);
    for (uint32_t i = 0; i < sorvel::kRingBlocks; ++i)
        ASSERT_TRUE(sorvel::delivery_ring_push(ring, bytes.data(), 188));
    EXPECT_FALSE(sorvel::delivery_ring_push(ring, bytes.data(), 188));
    EXPECT_FALSE(sorvel::delivery_ring_push(ring, nullptr, 188));
    // The blocks still queued are freed with the buffer (the sanitizer checks for leaks).
    mibu_ring_buffer_dealloc(ring);
}

} // namespace

namespace {

// A burst larger than the ring buffer waits behind it in order instead of being dropped, and the
// reader's room takes it in.
TEST(DeliveryQueue, KeepsABurstBeyondTheRingInOrder) {
    sorvel::DeliveryQueue queue;
    EXPECT_FALSE(queue.push(packet(0).data(), 188)); // not open yet
    ASSERT_TRUE(queue.open(3));
    const uint32_t burst = sorvel::kRingBlocks + 5000;
    for (uint32_t n = 0; n < burst; ++n)
        ASSERT_TRUE(queue.push(packet(n).data(), 188)) << n;
    EXPECT_EQ(mibu_ring_buffer_count(queue.ring()), sorvel::kRingBlocks);
    for (uint32_t n = 0; n < burst; ++n) {
        sorvel::DeliveryBlock block{};
        ASSERT_EQ(mibu_ring_buffer_read(queue.ring(), &block, 0, nullptr, 0), 0) << n;
        queue.refill();
        ASSERT_EQ(block.length, 188u);
        EXPECT_EQ(std::vector<uint8_t>(block.data, block.data + 188), packet(n)) << n;
        mibu_mem_free(block.data);
    }
    queue.stop_input();
    EXPECT_FALSE(queue.push(packet(1).data(), 188));
    EXPECT_EQ(queue.dropped(), 2u);
    // What is still queued goes with the queue (the sanitizer checks for leaks).
    queue.open(3);
    queue.push(packet(2).data(), 188);
}

} // namespace
