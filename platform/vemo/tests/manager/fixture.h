// Support for the manager tests: a running core per test and a task that records what it gets.
#pragma once

#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace manager_test {

class CoreTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override { ASSERT_EQ(mibu_manager_init(), MIBU_OK); }
    void TearDown() override { EXPECT_EQ(mibu_manager_deinit(), MIBU_OK); }
};

inline mibu_msg_header_t *message(int32_t id, int32_t word = 0) {
    auto *msg = mibu_msg_alloc(id, sizeof(int32_t));
    *static_cast<int32_t *>(mibu_msg_payload(msg)) = word;
    return msg;
}

inline int32_t word_of(mibu_msg_header_t *msg) {
    return *static_cast<int32_t *>(mibu_msg_payload(msg));
}

struct Received {
    int32_t id;
    int32_t sender;
    int32_t word;
    int32_t state;     // the state the message was taken in
    int32_t running_as; // mibu_task_current_info() inside the action
};

// A task with states 0 and 1 (0 first). Its action records each message, asks the handler
// for the next state (default: stay), then frees the message.
class TestTask {
public:
    using Handler = std::function<int32_t(TestTask &, mibu_msg_header_t *)>;

    explicit TestTask(int32_t id, Handler handler = nullptr) : handler_(std::move(handler)) {
        record_.owner = this;
        std::strcpy(record_.base.name, "TEST");
        record_.base.task_id = id;
        EXPECT_EQ(mibu_task_add_state(&record_.base, 0, "IDLE", entry, action, 0), MIBU_OK);
        EXPECT_EQ(mibu_task_add_state(&record_.base, 1, "RUN", entry, action, 0), MIBU_OK);
    }
    ~TestTask() { mibu_task_stop(&record_.base); }

    int start() { return mibu_task_req_create(&record_.base); }
    mibu_task_t *task() { return &record_.base; }

    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::vector<int32_t> received_ids() {
        std::vector<int32_t> ids;
        for (auto &r : received())
            ids.push_back(r.id);
        return ids;
    }
    std::vector<int32_t> entries() {
        std::lock_guard lock(mutex_);
        return entries_;
    }

private:
    struct Record {
        mibu_task_t base;
        TestTask *owner;
    };

    static void entry(mibu_task_t *task) {
        auto &self = *reinterpret_cast<Record *>(task)->owner;
        std::lock_guard lock(self.mutex_);
        self.entries_.push_back(task->state);
    }

    static int32_t action(mibu_task_t *task, mibu_msg_header_t *msg) {
        auto &self = *reinterpret_cast<Record *>(task)->owner;
        {
            std::lock_guard lock(self.mutex_);
            self.received_.push_back({msg->id, msg->sender, word_of(msg), task->state, mibu_task_current_info()});
        }
        const int32_t next = self.handler_ ? self.handler_(self, msg) : task->state;
        mibu_mem_free(msg);
        return next;
    }

    Record record_{};
    Handler handler_;
    std::mutex mutex_;
    std::vector<Received> received_;
    std::vector<int32_t> entries_;
};

} // namespace manager_test
