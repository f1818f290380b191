/*
 * Drives the stream calls of the MPEG-2 library through their C interface and checks who receives
 * a packet. A feed ties a source and PID to a feed number, listeners attach to that number, and a
 * dispatched packet reaches the listeners through the matching feeds. The fixture resets the
 * library before each of its tests, and its callback logs contexts into a shared vector that the
 * dispatch helper empties and returns. The last test instead races removal against a second
 * thread, with its own callback and atomics.
 */
#include "ts_bytes.h"

#include <mpeg2/mibu_mpeg2.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace ts_bytes;

namespace {

// Each listener is told apart by its context: the number it counts under.
class StreamDeliveryTest : public ::testing::Test {
protected:
    // Static because the library takes a plain function pointer, so the callback has no fixture
    // object to write to.
    static inline std::vector<int> received; // contexts, in call order
    static inline uint8_t packet[188] = {0x47};

    void SetUp() override {
        received.clear();
        // Tests reuse feed 10 and PID 0x100, so feeds and listeners left by an earlier test must
        // be gone; ListenersComeAndGo expects listener 1 to be unknown at its start.
        mibu_mpeg2_stream_init();
    }
    static void on_packet(const uint8_t *p, uint32_t length, void *context) {
        // Compares addresses, not bytes: the listener must get the caller's own buffer.
        EXPECT_EQ(p, packet);
        EXPECT_EQ(length, 188u);
        received.push_back(int(reinterpret_cast<intptr_t>(context)));
    }
    static void *ctx(int n) { return reinterpret_cast<void *>(intptr_t(n)); }
    static int listen(uint32_t feed, int n) { return mibu_mpeg2_stream_listener_add(feed, on_packet, ctx(n)); }
    static int unlisten(uint32_t feed, int n) {
        return mibu_mpeg2_stream_listener_remove(feed, on_packet, ctx(n));
    }
    // Clears the log first, so the result holds the calls for this one packet. Dispatch must
    // return 0 even when nobody is reached.
    static std::vector<int> dispatch(uint16_t pid, uint32_t source = 0) {
        received.clear();
        EXPECT_EQ(mibu_mpeg2_stream_dispatch_packet(source, pid, packet, 188), 0);
        return received;
    }
};

} // namespace

TEST_F(StreamDeliveryTest, FeedsCountReferences) {
    ASSERT_EQ(listen(10, 1), 0);
    EXPECT_EQ(mibu_mpeg2_stream_feed_add(0, 10, 0x100), 0);
    EXPECT_EQ(mibu_mpeg2_stream_feed_add(0, 10, 0x100), 0);
    EXPECT_EQ(mibu_mpeg2_stream_feed_remove(0, 10, 0x100), 0);
    EXPECT_EQ(dispatch(0x100), std::vector<int>{1});
    EXPECT_EQ(dispatch(0x100, 1), std::vector<int>{}) << "other source";
    EXPECT_EQ(dispatch(0x101), std::vector<int>{});
    EXPECT_EQ(mibu_mpeg2_stream_feed_remove(0, 10, 0x100), 0);
    EXPECT_EQ(dispatch(0x100), std::vector<int>{});
    // Removing an absent feed still returns 0, whereas removing an unknown listener returns 1.
    EXPECT_EQ(mibu_mpeg2_stream_feed_remove(0, 10, 0x100), 0) << "not there any more";
    // Feed number 0 is refused with 2; a full table gives 1.
    EXPECT_EQ(mibu_mpeg2_stream_feed_add(0, 0, 0x100), 2);
}

TEST_F(StreamDeliveryTest, RemovingAFeedKeepsTheOthers) {
    for (uint32_t feed = 1; feed <= MIBU_MPEG2_FEEDS; ++feed) {
        ASSERT_EQ(mibu_mpeg2_stream_feed_add(0, feed, uint16_t(0x100 + feed)), 0);
        ASSERT_EQ(listen(feed, int(feed)), 0);
    }
    // The loop has used up every entry, so one more distinct feed is refused.
    EXPECT_EQ(mibu_mpeg2_stream_feed_add(0, 99, 0x200), 1);
    EXPECT_EQ(mibu_mpeg2_stream_feed_remove(0, 1, 0x101), 0);
    for (uint32_t feed = 2; feed <= MIBU_MPEG2_FEEDS; ++feed)
        EXPECT_EQ(dispatch(uint16_t(0x100 + feed)), std::vector<int>{int(feed)}) << feed;
    EXPECT_EQ(dispatch(0x101), std::vector<int>{});
    EXPECT_EQ(mibu_mpeg2_stream_feed_add(0, 99, 0x200), 0) << "the freed entry is taken";
}

TEST_F(StreamDeliveryTest, EachFeedOfAPidReachesItsListeners) {
    ASSERT_EQ(mibu_mpeg2_stream_feed_add(0, 10, 0x100), 0);
    ASSERT_EQ(mibu_mpeg2_stream_feed_add(0, 11, 0x100), 0);
    ASSERT_EQ(listen(10, 1), 0);
    ASSERT_EQ(listen(11, 2), 0);
    ASSERT_EQ(listen(10, 3), 0);
    ASSERT_EQ(listen(11, 3), 0);
    // Calls are grouped by feed in the order the feeds were added, then by listener order: feed 10
    // gives 1, 3 and feed 11 gives 2, 3. Listener 3 is on both feeds and so is called twice for
    // one packet.
    EXPECT_EQ(dispatch(0x100), (std::vector<int>{1, 3, 2, 3}));
}

TEST_F(StreamDeliveryTest, ListenersComeAndGo) {
    ASSERT_EQ(mibu_mpeg2_stream_feed_add(0, 10, 0x100), 0);
    EXPECT_EQ(unlisten(10, 1), 1) << "never added";
    ASSERT_EQ(listen(10, 1), 0);
    ASSERT_EQ(listen(10, 2), 0);
    EXPECT_EQ(unlisten(10, 3), 1);
    // Context 1 is registered, but with another callback; both must match for a removal.
    EXPECT_EQ(mibu_mpeg2_stream_listener_remove(10, nullptr, ctx(1)), 1);
    EXPECT_EQ(unlisten(10, 1), 0);
    EXPECT_EQ(dispatch(0x100), std::vector<int>{2});
    EXPECT_EQ(mibu_mpeg2_stream_listener_add(10, nullptr, ctx(1)), 2);
    EXPECT_EQ(mibu_mpeg2_clear_listeners(), 0);
    EXPECT_EQ(dispatch(0x100), std::vector<int>{});
}

TEST_F(StreamDeliveryTest, AListenerTooManyIsRefusedAlone) {
    ASSERT_EQ(mibu_mpeg2_stream_feed_add(0, 10, 0x100), 0);
    std::vector<int> all;
    for (int n = 1; n <= MIBU_MPEG2_LISTENERS; ++n) {
        ASSERT_EQ(listen(10, n), 0);
        all.push_back(n);
    }
    EXPECT_EQ(listen(10, 51), 1);
    // The refused add must leave the existing listeners and their order untouched.
    EXPECT_EQ(dispatch(0x100), all);
    EXPECT_EQ(unlisten(10, 7), 0);
    EXPECT_EQ(listen(10, 51), 0);
}

TEST_F(StreamDeliveryTest, ClearingFeedsDropsOneReferenceOfEach) {
    ASSERT_EQ(listen(10, 1), 0);
    ASSERT_EQ(listen(11, 2), 0);
    ASSERT_EQ(listen(12, 3), 0);
    ASSERT_EQ(mibu_mpeg2_stream_feed_add(0, 10, 0x100), 0);
    ASSERT_EQ(mibu_mpeg2_stream_feed_add(0, 11, 0x100), 0);
    ASSERT_EQ(mibu_mpeg2_stream_feed_add(0, 11, 0x100), 0);
    ASSERT_EQ(mibu_mpeg2_stream_feed_add(0, 12, 0x100), 0);
    // Feeds 10 and 12 hold one reference and vanish; 11 goes from two to one and still delivers to
    // listener 2. If clearing skipped 11 after dropping 10, the second clear would leave it alive.
    EXPECT_EQ(mibu_mpeg2_clear_feeds(), 0);
    EXPECT_EQ(dispatch(0x100), std::vector<int>{2});
    EXPECT_EQ(mibu_mpeg2_clear_feeds(), 0);
    EXPECT_EQ(dispatch(0x100), std::vector<int>{});
}

// A listener is removed while another thread dispatches: once the removal returned, its
// callback never runs again, and neither side waits for the other for long.
TEST(StreamDeliveryThreads, RemovalWaitsForARunningCallback) {
    mibu_mpeg2_stream_init();
    ASSERT_EQ(mibu_mpeg2_stream_feed_add(0, 10, 0x100), 0);
    // Static so that the lambda can use them without a capture, which it needs to convert to a
    // function pointer.
    static std::atomic<bool> detached{false};
    static std::atomic<bool> late_call{false};
    static std::atomic<int> calls{0};
    late_call = false;
    auto callback = +[](const uint8_t *, uint32_t, void *) {
        if (detached.load())
            late_call = true;
        ++calls;
    };
    std::atomic<bool> stop{false};
    std::thread data([&] {
        static const uint8_t packet[188] = {0x47};
        while (!stop)
            mibu_mpeg2_stream_dispatch_packet(0, 0x100, packet, 188);
    });
    for (int round = 0; round < 2000; ++round) {
        // Must precede the add, or a legitimate first call would count as late.
        detached = false;
        // Read before the add, so that even the first call of this round ends the wait below.
        const int before = calls.load();
        ASSERT_EQ(mibu_mpeg2_stream_listener_add(10, callback, nullptr), 0);
        // Every round removes a listener that has been called, so the removal can meet a
        // callback on its way in or still running.
        while (calls.load() == before)
            std::this_thread::yield();
        ASSERT_EQ(mibu_mpeg2_stream_listener_remove(10, callback, nullptr), 0);
        // Set only once the removal has returned; a callback that starts after this point sees it
        // and records a late call.
        detached = true;
        std::this_thread::yield();
    }
    stop = true;
    // Joining ends all dispatching before the result is read and before the captured stop flag
    // goes out of scope.
    data.join();
    EXPECT_FALSE(late_call);
}
