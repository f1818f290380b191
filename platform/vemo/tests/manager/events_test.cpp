#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>

#include "fixture.h"

using namespace std::chrono_literals;
using manager_test::CoreTest;
using vemo_test::eventually;

namespace {

struct Call {
    int callback;
    int32_t type;
    int32_t seq;
    std::thread::id thread;
};

// What the callbacks of a test saw, in call order.
struct Log {
    std::mutex mutex;
    std::vector<Call> calls;

    void add(int callback, const vemo_event_data *e) {
        std::lock_guard lock(mutex);
        calls.push_back({callback, e->type, e->service_list.provider_id, std::this_thread::get_id()});
    }
    std::vector<Call> snapshot() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

void first_callback(vemo_event_data *e, void *user) {
    static_cast<Log *>(user)->add(1, e);
}

void second_callback(vemo_event_data *e, void *user) {
    static_cast<Log *>(user)->add(2, e);
}

int dispatch(int32_t type, int32_t seq = 0) {
    vemo_event_data event{};
    event.type = type;
    event.service_list.provider_id = seq;
    return mibu_manager_dispatch_client_event(&event, VEMO_EVENT_DATA_SIZE);
}

// Returns once the dispatcher has handled every event dispatched before: a probe dispatched
// now arrives after them.
bool handled_so_far() {
    constexpr int32_t kProbe = 99;
    std::atomic<bool> arrived{false};
    const vemo_callback_fn probe = [](vemo_event_data *, void *user) {
        *static_cast<std::atomic<bool> *>(user) = true;
    };
    if (vemo_callback_add(nullptr, kProbe, probe, &arrived) != MIBU_OK)
        return false;
    const bool handled = dispatch(kProbe) == MIBU_OK && eventually([&] { return arrived.load(); });
    vemo_callback_remove(nullptr, kProbe, probe);
    return handled;
}

// On the dispatcher thread: removes itself, adds another callback and dispatches to it.
void self_removing(vemo_event_data *e, void *user) {
    static_cast<Log *>(user)->add(4, e);
    EXPECT_EQ(vemo_callback_remove(nullptr, 1, self_removing), MIBU_OK);
    EXPECT_EQ(vemo_callback_add(nullptr, 2, second_callback, user), MIBU_OK);
    EXPECT_EQ(dispatch(2, 5), MIBU_OK);
    EXPECT_EQ(mibu_manager_deinit(), MIBU_ERROR) << "the dispatcher cannot stop the core";
}

} // namespace

using EventsTest = CoreTest;

TEST_F(EventsTest, EventsArriveInDispatchOrderOnOneCoreThread) {
    Log log;
    ASSERT_EQ(vemo_callback_add(nullptr, 9, first_callback, &log), MIBU_OK);
    ASSERT_EQ(vemo_callback_add(nullptr, 24, first_callback, &log), MIBU_OK);
    ASSERT_EQ(vemo_callback_add(nullptr, 9, second_callback, &log), MIBU_OK);
    constexpr int kEvents = 40;
    std::thread other([] {
        for (int i = 0; i < kEvents; ++i)
            dispatch(3, i); // nobody listens to type 3
    });
    for (int i = 0; i < kEvents; ++i)
        ASSERT_EQ(dispatch(i % 2 ? 24 : 9, i), MIBU_OK);
    other.join();

    ASSERT_TRUE(eventually([&] { return log.snapshot().size() == kEvents / 2 * 3; }));
    const auto calls = log.snapshot();
    std::vector<std::pair<int, int32_t>> expected;
    for (int i = 0; i < kEvents; ++i) {
        expected.push_back({1, i});
        if (i % 2 == 0)
            expected.push_back({2, i});
    }
    std::vector<std::pair<int, int32_t>> got;
    for (auto &c : calls) {
        got.push_back({c.callback, c.seq});
        EXPECT_EQ(c.thread, calls[0].thread);
        EXPECT_EQ(c.type, c.seq % 2 ? 24 : 9);
    }
    EXPECT_EQ(got, expected);
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());
}

TEST_F(EventsTest, RemovingARunningCallbackWaitsForItsEnd) {
    struct Gate {
        std::atomic<bool> entered{false};
        std::atomic<bool> release{false};
        std::atomic<bool> returned{false};
        std::atomic<int> calls{0};
    } gate;
    auto blocking = [](vemo_event_data *, void *user) {
        auto &g = *static_cast<Gate *>(user);
        ++g.calls;
        g.entered = true;
        while (!g.release)
            std::this_thread::sleep_for(1ms);
        g.returned = true;
    };
    ASSERT_EQ(vemo_callback_add(nullptr, 27, blocking, &gate), MIBU_OK);
    ASSERT_EQ(dispatch(27), MIBU_OK);
    ASSERT_EQ(dispatch(27), MIBU_OK);
    ASSERT_TRUE(eventually([&] { return gate.entered.load(); }));

    auto removal = std::async(std::launch::async, [&] { return vemo_callback_remove(nullptr, 27, blocking); });
    EXPECT_EQ(removal.wait_for(50ms), std::future_status::timeout);
    gate.release = true;
    EXPECT_EQ(removal.get(), MIBU_OK);
    EXPECT_TRUE(gate.returned);
    ASSERT_TRUE(handled_so_far());
    EXPECT_EQ(gate.calls, 1) << "the second event must not reach a removed callback";
    EXPECT_EQ(vemo_callback_remove(nullptr, 27, blocking), MIBU_ERROR);
}

TEST_F(EventsTest, CallbacksMayRemoveThemselvesAddAndDispatchAgain) {
    Log log;
    ASSERT_EQ(vemo_callback_add(nullptr, 1, self_removing, &log), MIBU_OK);
    ASSERT_EQ(dispatch(1), MIBU_OK);
    ASSERT_EQ(dispatch(1), MIBU_OK);

    ASSERT_TRUE(eventually([&] { return log.snapshot().size() == 2; }));
    ASSERT_TRUE(handled_so_far());
    const auto calls = log.snapshot();
    ASSERT_EQ(calls.size(), 2u) << "the second event 1 must find no callback";
    EXPECT_EQ(calls[0].callback, 4);
    EXPECT_EQ(calls[1].callback, 2);
    EXPECT_EQ(calls[1].seq, 5);
}

// Presence is state: a callback added for event 1 first hears of the front ends that the events
// delivered before it left present, then of every later one, also of those still queued when it
// was added, so that a client that counts them as the events come counts each front end once.
// The callbacks added before hear no more than the events, and one removed before its turn
// hears nothing.
TEST_F(EventsTest, ACallbackAddedLateForEvent1HearsOfTheFrontEndsPresent) {
    // As a client counts: event 1 adds one, event 2 takes one away, never below none.
    const vemo_callback_fn counting = [](vemo_event_data *e, void *user) {
        auto &present = *static_cast<std::atomic<int> *>(user);
        present = e->type == VEMO_EVENT_FRONTEND_FOUND ? present + 1 : std::max(present - 1, 0);
    };
    std::atomic<int> early{0}, late{0}, removed{0};
    const auto listen = [&](std::atomic<int> &present) {
        EXPECT_EQ(vemo_callback_add(&present, VEMO_EVENT_FRONTEND_FOUND, counting, &present), MIBU_OK);
        EXPECT_EQ(vemo_callback_add(&present, VEMO_EVENT_FRONTEND_LOST, counting, &present), MIBU_OK);
    };
    listen(early);
    for (int32_t type : {1, 1, 1, 2})
        ASSERT_EQ(dispatch(type), MIBU_OK);
    ASSERT_TRUE(handled_so_far());

    // The dispatcher is held in a callback while more presence events queue behind it.
    struct Gate {
        std::atomic<bool> entered{false};
        std::promise<void> open;
    } gate;
    const vemo_callback_fn holding = [](vemo_event_data *, void *user) {
        auto &g = *static_cast<Gate *>(user);
        g.entered = true;
        g.open.get_future().wait();
    };
    ASSERT_EQ(vemo_callback_add(nullptr, 27, holding, &gate), MIBU_OK);
    ASSERT_EQ(dispatch(27), MIBU_OK);
    ASSERT_TRUE(eventually([&] { return gate.entered.load(); }));
    for (int32_t type : {2, 1, 1})
        ASSERT_EQ(dispatch(type), MIBU_OK);
    listen(late);
    listen(removed);
    EXPECT_EQ(vemo_callback_remove(&removed, VEMO_EVENT_FRONTEND_FOUND, counting), MIBU_OK);
    gate.open.set_value();
    ASSERT_TRUE(handled_so_far());
    EXPECT_EQ(early, 3);
    EXPECT_EQ(late, 3);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(vemo_callback_remove(nullptr, 27, holding), MIBU_OK);
}

TEST_F(EventsTest, RecordsShorterThanAnEventAreRefused) {
    vemo_event_data event{};
    event.type = 9;
    struct Case {
        const vemo_event_data *record;
        size_t size;
        int rc;
    };
    for (const Case c : {Case{nullptr, VEMO_EVENT_DATA_SIZE, 2}, Case{&event, 0, 2},
                         Case{&event, VEMO_EVENT_DATA_SIZE - 1, 2}, Case{&event, VEMO_EVENT_DATA_SIZE, 0},
                         Case{&event, sizeof event, 0}}) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(mibu_manager_dispatch_client_event(c.record, c.size), c.rc);
    }
}

TEST_F(EventsTest, ArraysAttachedToRecorderEventsAreTheCoresAfterTheCallbacks) {
    std::atomic<int> seen{0};
    auto reader = [](vemo_event_data *e, void *user) {
        auto &sum = *static_cast<std::atomic<int> *>(user);
        if (e->type == VEMO_EVENT_TIMER_ACTIVATING)
            sum += e->timer.handles[e->timer.count - 1];
        else
            sum += e->consistency.handles[0] + static_cast<int>(std::strlen(e->consistency.names[1]));
    };
    ASSERT_EQ(vemo_callback_add(nullptr, VEMO_EVENT_TIMER_ACTIVATING, reader, &seen), MIBU_OK);
    ASSERT_EQ(vemo_callback_add(nullptr, VEMO_EVENT_RECORDINGS_CONSISTENCY, reader, &seen), MIBU_OK);

    vemo_event_data timer{};
    timer.timer.type = VEMO_EVENT_TIMER_ACTIVATING;
    timer.timer.count = 2;
    timer.timer.handles = static_cast<int32_t *>(mibu_mem_calloc(2 * sizeof(int32_t)));
    timer.timer.handles[1] = 100;
    ASSERT_EQ(mibu_manager_dispatch_client_event(&timer, VEMO_EVENT_DATA_SIZE), MIBU_OK);

    vemo_event_data missing{};
    missing.consistency.type = VEMO_EVENT_RECORDINGS_CONSISTENCY;
    missing.consistency.count = 2;
    missing.consistency.handles = static_cast<int32_t *>(mibu_mem_calloc(2 * sizeof(int32_t)));
    missing.consistency.handles[0] = 10;
    missing.consistency.names = static_cast<char **>(mibu_mem_calloc(2 * sizeof(char *)));
    for (int i = 0; i < 2; ++i)
        missing.consistency.names[i] = static_cast<char *>(mibu_mem_calloc(8));
    std::strcpy(missing.consistency.names[1], "abc");
    ASSERT_EQ(mibu_manager_dispatch_client_event(&missing, VEMO_EVENT_DATA_SIZE), MIBU_OK);
    ASSERT_TRUE(eventually([&] { return seen == 113; }));

    // Nobody listens to this one: its array is released all the same (the leak check watches).
    timer.timer.handles = static_cast<int32_t *>(mibu_mem_calloc(sizeof(int32_t)));
    timer.timer.count = 1;
    ASSERT_EQ(vemo_callback_remove(nullptr, VEMO_EVENT_TIMER_ACTIVATING, reader), MIBU_OK);
    ASSERT_EQ(mibu_manager_dispatch_client_event(&timer, VEMO_EVENT_DATA_SIZE), MIBU_OK);
}
