#include <chrono>
#include <future>

#include "fixture.h"
#include "vemo/modules/receiver.h"

using namespace std::chrono_literals;
using manager_test::CoreTest;
using manager_test::message;
using manager_test::TestTask;
using manager_test::word_of;
using vemo_test::eventually;
using vemo_test::ManualClock;

using TaskTest = CoreTest;

TEST_F(TaskTest, RequestIsAnsweredWithTheNextIdToItsSender) {
    struct Case {
        int32_t request;
        int32_t word;
    };
    for (const Case c : {Case{256, 7}, Case{6144, 0}, Case{522, -3}}) {
        SCOPED_TRACE(c.request);
        TestTask server(22, [](TestTask &, mibu_msg_header_t *m) {
            EXPECT_EQ(mibu_msg_post(m->sender, message(m->id + 1, word_of(m) * 2)), MIBU_OK);
            return 0;
        });
        // The client turns "go" (id 1) into the request; its sender is filled in by the core.
        TestTask client(21, [&](TestTask &, mibu_msg_header_t *m) {
            if (m->id == 1) {
                EXPECT_EQ(mibu_msg_post(22, message(c.request, c.word)), MIBU_OK);
            }
            return 0;
        });
        ASSERT_EQ(server.start(), MIBU_OK);
        ASSERT_EQ(client.start(), MIBU_OK);
        ASSERT_EQ(mibu_msg_post(21, message(1)), MIBU_OK);

        ASSERT_TRUE(eventually([&] { return client.received().size() == 2; }));
        const auto reply = client.received()[1];
        EXPECT_EQ(reply.id, c.request + 1);
        EXPECT_EQ(reply.sender, 22);
        EXPECT_EQ(reply.word, c.word * 2);
        EXPECT_EQ(server.received()[0].sender, 21);
        EXPECT_EQ(server.received()[0].running_as, 22);
    }
}

TEST_F(TaskTest, StatesRunEntriesOnChangeAndAnUnknownStateEndsTheTask) {
    // The message's word is the next state; 5 was never added.
    TestTask task(30, [](TestTask &, mibu_msg_header_t *m) { return word_of(m); });
    ASSERT_EQ(task.start(), MIBU_OK);
    EXPECT_EQ(task.start(), MIBU_ERROR) << "a task starts once";
    for (int32_t next : {1, 1, 0, 5})
        ASSERT_EQ(mibu_msg_post(30, message(100, next)), MIBU_OK);

    ASSERT_TRUE(eventually([&] { return mibu_msg_post(30, message(101)) == MIBU_ERROR; }));
    EXPECT_EQ(task.entries(), (std::vector<int32_t>{0, 1, 0}));
    std::vector<int32_t> states;
    for (auto &r : task.received())
        if (r.id == 100)
            states.push_back(r.state);
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 1, 0}));
    EXPECT_EQ(mibu_task_current_info(), -1);
    EXPECT_EQ(mibu_task_stop(task.task()), MIBU_OK) << "an ended task is still released";
}

TEST_F(TaskTest, TaskIdsAreUniqueAndAStoppedTaskCanStartAgain) {
    TestTask first(40);
    TestTask second(40);
    ASSERT_EQ(first.start(), MIBU_OK);
    EXPECT_EQ(second.start(), MIBU_ERROR);
    EXPECT_EQ(mibu_msg_post(40, message(7)), MIBU_OK);
    ASSERT_TRUE(eventually([&] { return first.received().size() == 1; }));

    ASSERT_EQ(mibu_task_stop(first.task()), MIBU_OK);
    EXPECT_EQ(mibu_msg_post(40, message(8)), MIBU_ERROR);
    ASSERT_EQ(second.start(), MIBU_OK);
    EXPECT_EQ(mibu_msg_post(40, message(9)), MIBU_OK);
    ASSERT_TRUE(eventually([&] { return second.received_ids() == std::vector<int32_t>{9}; }));
}

TEST_F(TaskTest, ReceiveSpecificTakesOneIdAndLeavesTheRestInOrder) {
    // Outside any task the caller's mailbox is the API mailbox.
    struct Sent {
        int32_t id, word;
    };
    for (const Sent s : {Sent{5, 0}, Sent{7, 1}, Sent{5, 2}, Sent{9, 3}})
        ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_API, message(s.id, s.word)), MIBU_OK);

    struct Take {
        int32_t id, word;
    };
    for (const Take t : {Take{9, 3}, Take{5, 0}, Take{5, 2}, Take{7, 1}}) {
        SCOPED_TRACE(t.id);
        mibu_msg_header_t *got = nullptr;
        ASSERT_EQ(mibu_msg_recv_specific(&got, t.id, 100), MIBU_OK);
        EXPECT_EQ(got->id, t.id);
        EXPECT_EQ(word_of(got), t.word);
        EXPECT_EQ(got->sender, MIBU_TASK_ID_API);
        mibu_mem_free(got);
    }
}

TEST_F(TaskTest, ReceiveSpecificWaitsOnTheCoreClock) {
    ManualClock clock;
    auto waiting = std::async(std::launch::async, [] {
        mibu_msg_header_t *got = nullptr;
        return mibu_msg_recv_specific_with_task_id(&got, 42, 20000, MIBU_TASK_ID_API);
    });
    ASSERT_TRUE(clock.settle(1));
    EXPECT_EQ(waiting.wait_for(0ms), std::future_status::timeout) << "no time has passed on the stopped clock";
    ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_API, message(41)), MIBU_OK);
    ASSERT_TRUE(eventually([&] {
        clock.advance(1000ms);
        return waiting.wait_for(0ms) == std::future_status::ready;
    }));
    EXPECT_EQ(waiting.get(), MIBU_WAIT_TIMEOUT);

    // The wait gave up on 42 only: 41 is still there, and a 42 posted during a wait ends it.
    auto second = std::async(std::launch::async, [] {
        mibu_msg_header_t *got = nullptr;
        const int rc = mibu_msg_recv_specific(&got, 42, 0);
        const int32_t word = got ? word_of(got) : -1;
        mibu_mem_free(got);
        return rc == MIBU_OK ? word : -rc;
    });
    ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_API, message(42, 77)), MIBU_OK);
    EXPECT_EQ(second.get(), 77);
    mibu_msg_header_t *got = nullptr;
    ASSERT_EQ(mibu_msg_recv_specific(&got, 41, 10), MIBU_OK);
    mibu_mem_free(got);
    EXPECT_EQ(mibu_msg_recv_specific_with_task_id(&got, 41, 10, 12345), MIBU_ERROR) << "no such mailbox";
}

TEST_F(TaskTest, TimeOutsFireAtTheirTimeAndACancelledOneNever) {
    ManualClock clock;
    TestTask task(50);
    ASSERT_EQ(task.start(), MIBU_OK);
    const int64_t now = clock.now_seconds();

    uint32_t late = 0, cancelled = 0, soon = 0, past = 0;
    ASSERT_EQ(mibu_timeout_req(task.task(), now + 20, message(102), &late), MIBU_OK);
    ASSERT_EQ(mibu_timeout_req(task.task(), now + 5, message(101), &cancelled), MIBU_OK);
    ASSERT_EQ(mibu_timeout_req(task.task(), now + 10, message(100), &soon), MIBU_OK);
    ASSERT_EQ(mibu_timeout_req(task.task(), now - 1, message(103), &past), MIBU_OK);
    EXPECT_NE(late, 0u);
    EXPECT_NE(late, soon);
    EXPECT_EQ(mibu_timeout_cancel(task.task(), cancelled), MIBU_OK);
    EXPECT_EQ(mibu_timeout_cancel(task.task(), cancelled), MIBU_ERROR);

    ASSERT_TRUE(eventually([&] { return task.received_ids() == std::vector<int32_t>{103}; })) << "a past time fires at once";
    clock.advance(9999ms);
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(task.received_ids(), std::vector<int32_t>{103});
    clock.advance(1ms);
    ASSERT_TRUE(eventually([&] { return task.received().size() == 2; }));
    clock.advance(10s);
    ASSERT_TRUE(eventually([&] { return task.received().size() == 3; }));
    clock.advance(60s);
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(task.received_ids(), (std::vector<int32_t>{103, 100, 102}));
    EXPECT_EQ(task.received()[1].sender, 50);
    EXPECT_EQ(mibu_timeout_cancel(task.task(), soon), MIBU_ERROR) << "already fired";
}

TEST_F(TaskTest, TimeOutIsCancelledOnlyByItsOwnTask) {
    ManualClock clock;
    TestTask owner(51), other(52);
    uint32_t id = 0;
    ASSERT_EQ(mibu_timeout_req(owner.task(), clock.now_seconds() + 5, message(1), &id), MIBU_OK);
    EXPECT_EQ(mibu_timeout_cancel(other.task(), id), MIBU_ERROR);
    EXPECT_EQ(mibu_timeout_cancel(owner.task(), id), MIBU_OK);
}

TEST_F(TaskTest, OversizedMessagesAreRefused) {
    EXPECT_EQ(mibu_msg_alloc(1, MIBU_MSG_MAX_SIZE - MIBU_MSG_HEADER_SIZE + 1), nullptr);
    auto *largest = mibu_msg_alloc(1, MIBU_MSG_MAX_SIZE - MIBU_MSG_HEADER_SIZE);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(mibu_msg_post(MIBU_TASK_ID_API, largest), MIBU_OK);

    // A header claiming more than the core carries is refused whole (and freed by the core).
    auto *claimed = static_cast<mibu_msg_header_t *>(mibu_mem_calloc(MIBU_MSG_HEADER_SIZE + 4));
    claimed->id = 2;
    claimed->size = MIBU_MSG_MAX_SIZE + 1;
    EXPECT_EQ(mibu_msg_post(MIBU_TASK_ID_API, claimed), MIBU_ERROR);
    mibu_msg_header_t *got = nullptr;
    EXPECT_EQ(mibu_msg_recv_specific(&got, 2, 10), MIBU_WAIT_TIMEOUT);
}

// Section data as the receiver posts it: a whole section's room, whatever the section's length.
mibu_msg_header_t *section_message() { return mibu_msg_alloc(VEMO_MSG_SECTION, sizeof(vemo_msg_section)); }

// Takes `count` sections from the API mailbox, which nothing else reads.
void take_sections(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        mibu_msg_header_t *got = nullptr;
        ASSERT_EQ(mibu_msg_recv_specific(&got, VEMO_MSG_SECTION, 10), MIBU_OK) << i;
        mibu_mem_free(got);
    }
}

size_t section_room(size_t bytes) {
    mibu_msg_header_t *msg = section_message();
    const size_t size = msg->size;
    mibu_mem_free(msg);
    return bytes / size;
}

size_t count_lines(const std::string &log, const std::string &text) {
    size_t lines = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++lines;
    return lines;
}

// Sections nobody takes fill a mailbox up to its bound and no further; a run of drops is logged
// once, and lasts until the mailbox has drained to half, so that a reader just keeping up with
// a flood does not log a line per section.
TEST_F(TaskTest, SectionsBeyondTheMailboxBoundAreDroppedAndLoggedOncePerRun) {
    const size_t room = section_room(MIBU_MSG_SECTION_BYTES_MAX);
    const size_t half = section_room(MIBU_MSG_SECTION_BYTES_MAX / 2);
    for (size_t i = 0; i < room; ++i)
        ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_OK) << i;

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_ERROR);
    EXPECT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_ERROR);
    EXPECT_EQ(mibu_msg_post(MIBU_TASK_ID_API, message(7)), MIBU_OK) << "other mail is never dropped for room";
    take_sections(1);
    EXPECT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_OK) << "a section taken leaves room";
    EXPECT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_ERROR);
    EXPECT_EQ(count_lines(::testing::internal::GetCapturedStderr(), "sections are dropped"), 1u);

    take_sections(room - half);
    for (size_t i = half; i < room; ++i)
        ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_OK) << i;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_ERROR);
    EXPECT_EQ(count_lines(::testing::internal::GetCapturedStderr(), "sections are dropped"), 1u)
        << "drained to half, the next run is logged again";
    EXPECT_EQ(mibu_msg_sections_dropped(MIBU_TASK_ID_API), 4u);

    mibu_msg_header_t *kept = nullptr;
    ASSERT_EQ(mibu_msg_recv_specific(&kept, 7, 10), MIBU_OK);
    EXPECT_EQ(word_of(kept), 0);
    mibu_mem_free(kept);
}

// A source that can wait is held up while a mailbox holds more than half its bound of section
// data, and woken once: when the mailbox drains to half, or when the core stops; never after it
// withdrew.
TEST_F(TaskTest, SectionBacklogHoldsUpASourceUntilTheMailboxDrainsToHalf) {
    mibu_cond_t wake{};
    ASSERT_EQ(mibu_cond_init(&wake), MIBU_OK);
    const size_t half = section_room(MIBU_MSG_SECTION_BYTES_MAX / 2);
    for (size_t i = 0; i < half; ++i)
        ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_OK);
    EXPECT_EQ(mibu_msg_section_backlog(&wake), 0) << "half the bound is no backlog yet";

    ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_OK);
    EXPECT_EQ(mibu_msg_section_backlog(&wake), 1);
    ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_OK);
    take_sections(1);
    EXPECT_EQ(mibu_cond_try_wait(&wake), MIBU_WAIT_TIMEOUT) << "still above half";
    take_sections(1);
    EXPECT_EQ(mibu_cond_try_wait(&wake), MIBU_OK);
    EXPECT_EQ(mibu_msg_section_backlog(nullptr), 0);

    ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_OK);
    EXPECT_EQ(mibu_msg_section_backlog(&wake), 1);
    mibu_msg_section_backlog_cancel(&wake);
    take_sections(1);
    EXPECT_EQ(mibu_cond_try_wait(&wake), MIBU_WAIT_TIMEOUT) << "withdrawn";

    ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_API, section_message()), MIBU_OK);
    EXPECT_EQ(mibu_msg_section_backlog(&wake), 1);
    ASSERT_EQ(mibu_manager_deinit(), MIBU_OK);
    EXPECT_EQ(mibu_cond_try_wait(&wake), MIBU_OK) << "the core stopped";
    ASSERT_EQ(mibu_manager_init(), MIBU_OK);
    EXPECT_EQ(mibu_msg_section_backlog(nullptr), 0);
    mibu_cond_destroy(&wake);
}

TEST_F(TaskTest, CoreRestartsWithTasksTimeOutsAndMessagesPending) {
    ManualClock clock;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        TestTask task(60);
        ASSERT_EQ(task.start(), MIBU_OK);
        uint32_t id = 0;
        ASSERT_EQ(mibu_timeout_req(task.task(), clock.now_seconds() + 100, message(1), &id), MIBU_OK);
        ASSERT_EQ(mibu_msg_post(MIBU_TASK_ID_API, message(2)), MIBU_OK);
        ASSERT_EQ(mibu_manager_deinit(), MIBU_OK);
        EXPECT_EQ(mibu_msg_post(60, message(3)), MIBU_ERROR);
        EXPECT_EQ(mibu_task_req_create(task.task()), MIBU_ERROR) << "the core is not running";
        ASSERT_EQ(mibu_manager_init(), MIBU_OK);
    }
}

// An init that meets a deinit still joining the core's threads waits for it to end, and then
// starts a whole core rather than one the deinit takes apart behind it.
TEST_F(TaskTest, InitDuringADeinitStartsAWholeCore) {
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    TestTask task(61, [&](TestTask &, mibu_msg_header_t *) {
        entered.set_value();
        released.wait();
        return 0;
    });
    ASSERT_EQ(task.start(), MIBU_OK);
    ASSERT_EQ(mibu_msg_post(61, message(1)), MIBU_OK);
    entered.get_future().wait();

    auto stopping = std::async(std::launch::async, mibu_manager_deinit);
    // The mailboxes close first in a deinit; the busy task's thread is joined after that.
    ASSERT_TRUE(eventually([] { return mibu_msg_post(MIBU_TASK_ID_API, message(2)) == MIBU_ERROR; }));
    auto starting = std::async(std::launch::async, mibu_manager_init);
    EXPECT_EQ(starting.wait_for(100ms), std::future_status::timeout) << "init waits for the deinit";
    release.set_value();
    EXPECT_EQ(stopping.get(), MIBU_OK);
    EXPECT_EQ(starting.get(), MIBU_OK);

    uint32_t id = 0;
    EXPECT_EQ(mibu_timeout_req(task.task(), 0, message(3), &id), MIBU_OK) << "the time-out thread runs";
    vemo_event_data event{};
    event.type = 1;
    EXPECT_EQ(mibu_manager_dispatch_client_event(&event, VEMO_EVENT_DATA_SIZE), MIBU_OK) << "the dispatcher runs";
    EXPECT_EQ(mibu_msg_post(MIBU_TASK_ID_API, message(4)), MIBU_OK);
}

// A library may end the process with exit() while the core runs (the interface's toolkit does
// when its display goes): the core's threads then still run, and the exit keeps its status
// instead of aborting in a destructor.
TEST(TaskExitDeathTest, AnExitWhileTheCoreRunsKeepsItsStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (mibu_manager_init() != MIBU_OK)
                std::_Exit(90);
            // Left running, its thread waiting for a message.
            auto *task = new TestTask(62);
            if (task->start() != MIBU_OK)
                std::_Exit(91);
            uint32_t id = 0;
            if (mibu_timeout_req(task->task(), mibu_time_get_system_time() + 3600, message(1), &id) != MIBU_OK)
                std::_Exit(92);
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}
