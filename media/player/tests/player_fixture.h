// A running core for the player tests: the client events it dispatches, guide objects of feeds
// whose type and PID a test chooses, and a service-information task that answers feed requests
// (at once, or when the test lets the held answers go).
#pragma once

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "brelan/vemo_player.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"
#include "vemo/modules/guide_table.h"
#include "vemo/modules/si_messages.h"
#include "vemo/vemo_api.h"
#include "vemo_test/clock.h"
#include "vemo_test/guide.h"
#include "vemo_test/temp_dir.h"

namespace player_test {

namespace fs = std::filesystem;

using Events = vemo_test::ClientEvents;

// Feeds of the fake guide: id -> (feed type, PID).
struct Guide {
    static std::mutex &mutex() {
        static std::mutex m;
        return m;
    }
    static std::map<int32_t, std::pair<int32_t, int32_t>> &feeds() {
        static std::map<int32_t, std::pair<int32_t, int32_t>> f;
        return f;
    }
    static int32_t type(mibu_database *, int32_t id, int32_t *out) { return read(id, out, true); }
    static int32_t pid(mibu_database *, int32_t id, int32_t *out) { return read(id, out, false); }
    static int32_t read(int32_t id, int32_t *out, bool type) {
        std::lock_guard lock(mutex());
        auto it = feeds().find(id);
        if (it == feeds().end())
            return 1;
        *out = type ? it->second.first : it->second.second;
        return 0;
    }
};

// Task 8 as far as feeds go: answers 522 and 528 to task 1.
class FeedTask {
public:
    FeedTask() {
        std::strncpy(record_.task.name, "si", sizeof record_.task.name - 1);
        record_.task.task_id = MIBU_TASK_ID_SI;
        record_.owner = this;
        mibu_task_add_state(&record_.task, 0, "run", nullptr, action, 0);
        started_ = mibu_task_req_create(&record_.task) == 0;
    }
    ~FeedTask() { stop(); }
    void stop() {
        if (started_)
            mibu_task_stop(&record_.task);
        started_ = false;
    }
    bool started() const { return started_; }
    // While held, answers wait for release().
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        std::vector<std::pair<int32_t, vemo_si_msg_feeds_answer>> out;
        {
            std::lock_guard lock(mutex_);
            held_ = false;
            out.swap(waiting_);
        }
        for (const auto &[id, answer] : out)
            send(id, answer);
    }
    void fail_opens(bool fail) {
        std::lock_guard lock(mutex_);
        fail_opens_ = fail;
    }
    std::vector<int32_t> opened() {
        std::lock_guard lock(mutex_);
        return opened_;
    }
    std::vector<int32_t> closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }

private:
    struct Record {
        mibu_task_t task{};
        FeedTask *owner = nullptr;
    };
    static void send(int32_t id, const vemo_si_msg_feeds_answer &answer) {
        vemo::post_as(MIBU_TASK_ID_CORE, vemo::msg_of(id, answer), MIBU_TASK_ID_SI);
    }
    static int32_t action(mibu_task_t *task, mibu_msg_header_t *taken) {
        const vemo::Msg msg(taken);
        FeedTask *self = reinterpret_cast<Record *>(task)->owner;
        if ((msg->id == VEMO_SI_MSG_FEEDS_OPEN || msg->id == VEMO_SI_MSG_FEEDS_CLOSE) &&
            vemo::carries<vemo_si_msg_feeds>(msg)) {
            const auto &request = vemo::payload<vemo_si_msg_feeds>(msg);
            const bool open = msg->id == VEMO_SI_MSG_FEEDS_OPEN;
            std::unique_lock lock(self->mutex_);
            auto &list = open ? self->opened_ : self->closed_;
            list.insert(list.end(), request.feeds, request.feeds + std::clamp(request.count, 0, VEMO_SI_FEEDS_MAX));
            const vemo_si_msg_feeds_answer answer{open && self->fail_opens_ ? 1 : 0, request.request};
            const int32_t id = open ? VEMO_SI_MSG_FEEDS_OPENED : VEMO_SI_MSG_FEEDS_CLOSED;
            if (self->held_) {
                self->waiting_.emplace_back(id, answer);
            } else {
                lock.unlock();
                send(id, answer);
            }
        }
        return 0;
    }

    Record record_;
    bool started_ = false;
    std::mutex mutex_;
    bool held_ = false;
    bool fail_opens_ = false;
    std::vector<std::pair<int32_t, vemo_si_msg_feeds_answer>> waiting_;
    std::vector<int32_t> opened_, closed_;
};

class PlayerCoreTest : public vemo_test::TempDirTest {
protected:
    static constexpr int32_t kProviderType = 77;

    // Starts the core with the modules linked into `lib` (name -> file).
    void start_core(const std::vector<std::pair<std::string, std::string>> &modules = {}) {
        const fs::path lib = dir.path() / "lib";
        fs::create_directories(lib);
        fs::create_directories(dir.path() / "data");
        for (const auto &[name, file] : modules)
            fs::create_symlink(file, lib / name);
        const vemo_event_handler handlers[] = {
            {VEMO_EVENT_FEEDS_OPENED, Events::handler},    {VEMO_EVENT_FEEDS_CLOSED, Events::handler},
            {VEMO_EVENT_PLAYBACK_RUNNING, Events::handler}, {VEMO_EVENT_PLAYER_DESTROYED, Events::handler},
            {VEMO_EVENT_PLAYER_ERROR, Events::handler},     {VEMO_EVENT_PLAYBACK_ENDED, Events::handler},
        };
        ASSERT_EQ(vemo_init(&handle, 0, (dir.path() / "data").c_str(), lib.c_str(), handlers, std::size(handlers), &events), 0);
        guide_table.provider_type = kProviderType;
        guide_table.feed_type = &Guide::type;
        guide_table.feed_pid = &Guide::pid;
        ASSERT_EQ(mibu_manager_register_interface(VEMO_INTERFACE_GUIDE, &guide_table), 0);
        mibu_database *db = nullptr;
        ASSERT_EQ(mibu_manager_add_provider(kProviderType, "fake", &provider, &db), 0);
        si = std::make_unique<FeedTask>();
        ASSERT_TRUE(si->started());
    }

    void TearDown() override {
        si.reset();
        if (handle)
            vemo_deinit(handle);
        std::lock_guard lock(Guide::mutex());
        Guide::feeds().clear();
    }

    // Destroys a player of the library (handle) and waits until it is freed.
    template <class Player>
    void destroy(Player p) {
        ASSERT_EQ(vemo_player_destroy(p), 0);
        ASSERT_TRUE(vemo_test::eventually([&] {
            for (const auto &e : events.of(VEMO_EVENT_PLAYER_DESTROYED))
                if (e.player.player == static_cast<void *>(p))
                    return true;
            return false;
        }));
    }

    // A feed of the fake guide; the object stays valid for the test.
    const vemo_esg_object &feed(int32_t id, int32_t type, int32_t pid = 0) {
        std::lock_guard lock(Guide::mutex());
        Guide::feeds()[id] = {type, pid};
        return objects.emplace_back(vemo_esg_object{VEMO_ESG_OBJECT_FEED, id, provider});
    }

    vemo_handle *handle = nullptr;
    int32_t provider = 0;
    vemo_guide_table guide_table{};
    Events events;
    std::unique_ptr<FeedTask> si;
    std::deque<vemo_esg_object> objects;
};

} // namespace player_test
