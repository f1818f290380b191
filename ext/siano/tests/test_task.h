// A core task for the receiver tests: runs test code on its own thread, so that the code
// attaches as that task and takes the receiver's messages from the task's mailbox.
#pragma once

#include <cstring>
#include <functional>
#include <future>
#include <memory>

#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"

namespace dunmere_test {

using vemo::Msg;
using vemo::payload;

// The first message `id` of the calling task's mailbox within `ms` of core time, or null.
inline Msg receive(int32_t id, uint32_t ms = 2000) { return vemo::receive(id, ms); }

class TestTask {
public:
    explicit TestTask(int32_t id) {
        std::strncpy(task_.name, "test", sizeof task_.name - 1);
        task_.task_id = id;
        mibu_task_add_state(&task_, 0, "run", nullptr, action, 0);
        started_ = mibu_task_req_create(&task_) == 0;
    }
    ~TestTask() {
        if (started_)
            mibu_task_stop(&task_);
    }
    TestTask(const TestTask &) = delete;
    TestTask &operator=(const TestTask &) = delete;

    bool started() const { return started_; }

    // Runs `code` on the task's thread; messages posted to the task after this call wait in its
    // mailbox for the code to take them.
    std::future<void> start(std::function<void()> code) {
        auto *job = new Job{std::move(code), {}};
        auto done = job->done.get_future();
        mibu_msg_header_t *msg = mibu_msg_alloc(kRun, sizeof(Job *));
        std::memcpy(mibu_msg_payload(msg), &job, sizeof job);
        mibu_msg_post(task_.task_id, msg);
        return done;
    }

    // The same, waiting until the code returned.
    void run(std::function<void()> code) { start(std::move(code)).wait(); }

private:
    static constexpr int32_t kRun = 0x7E57;

    struct Job {
        std::function<void()> code;
        std::promise<void> done;
    };

    // Other messages reaching the loop (left over after a test's code) are dropped.
    static int32_t action(mibu_task_t *, mibu_msg_header_t *msg) {
        if (msg->id == kRun) {
            Job *job;
            std::memcpy(&job, mibu_msg_payload(msg), sizeof job);
            job->code();
            job->done.set_value();
            delete job;
        }
        mibu_mem_free(msg);
        return 0;
    }

    mibu_task_t task_{};
    bool started_ = false;
};

} // namespace dunmere_test
