// The receiver module and the service-information module loaded by the core from a library
// folder of their own, over a simulated stick in the fixtures' folder. A test stands in for
// the core's task 1 and keeps what the modules report to it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <mutex>

#include <gtest/gtest.h>

#include "db/sql.h"
#include "smsctrl/smsctrl.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"
#include "vemo/modules/receiver.h"
#include "vemo/modules/si_messages.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace kiru_test {

namespace fs = std::filesystem;

using vemo::Msg;
using vemo::payload;

// A scan of these frequencies, each with the 8 MHz channel of the fixtures.
inline vemo_scan_configuration scan_plan(std::initializer_list<std::int32_t> frequencies) {
    vemo_scan_configuration plan{};
    for (const std::int32_t frequency : frequencies)
        plan.entries[plan.count++] = {frequency, 8000000, 0, 0};
    return plan;
}

// Task 1: keeps every message it gets until a test takes it.
class ReportTask {
public:
    ReportTask() {
        std::strncpy(task_.header.name, "core", sizeof task_.header.name - 1);
        task_.header.task_id = MIBU_TASK_ID_CORE;
        task_.owner = this;
        mibu_task_add_state(&task_.header, 0, "run", nullptr, action, 0);
        started_ = mibu_task_req_create(&task_.header) == 0;
    }
    ~ReportTask() {
        if (started_)
            mibu_task_stop(&task_.header);
        for (auto *m : kept_)
            mibu_mem_free(m);
    }
    bool started() const { return started_; }

    // The first kept message `id`, waiting up to `limit` in real time.
    Msg take(std::int32_t id, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        Msg out;
        cv_.wait_for(lock, limit, [&] {
            for (auto it = kept_.begin(); it != kept_.end(); ++it)
                if ((*it)->id == id) {
                    out.reset(*it);
                    kept_.erase(it);
                    return true;
                }
            return false;
        });
        return out;
    }

private:
    struct Record {
        mibu_task_t header{};
        ReportTask *owner = nullptr;
    };
    static std::int32_t action(mibu_task_t *task, mibu_msg_header_t *msg) {
        ReportTask *self = reinterpret_cast<Record *>(task)->owner;
        std::lock_guard lock(self->mutex_);
        self->kept_.push_back(msg);
        self->cv_.notify_all();
        return 0;
    }

    Record task_;
    bool started_ = false;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<mibu_msg_header_t *> kept_;
};

class ModuleTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        ASSERT_EQ(mibu_manager_init(), 0);
        const fs::path lib = dir.path() / "lib";
        fs::create_directories(lib);
        fs::create_directories(dir.path() / "data");
        fs::create_symlink(DUNMERE_MODULE, lib / "libdunmere.so");
        fs::create_symlink(KIRU_MODULE, lib / "libkiru.so");
        mibu_manager_set_lib_dir(lib.c_str());
        mibu_manager_set_data_dir((dir.path() / "data").c_str());
        SmsLiteSim_SetFolder(VEMO_TS_FIXTURE_DIR);
        SmsLiteSim_SetPaced(0);
        core = std::make_unique<ReportTask>();
        ASSERT_TRUE(core->started());
        uint32_t loaded = 0;
        ASSERT_EQ(mibu_manager_load_modules(&loaded), 0);
        ASSERT_EQ(loaded, 2u);
    }

    void TearDown() override {
        request(VEMO_SI_MSG_DETACH, VEMO_SI_MSG_DETACHED);
        mibu_manager_deinit();
        core.reset();
        SmsLiteSim_SetFolder(nullptr);
    }

    // Posts request `id` to task 8 from the API mailbox and waits there for its answer.
    template <class Payload = std::int32_t>
    Msg request(std::int32_t id, std::int32_t answer, const Payload &p = Payload{}) {
        vemo::post(MIBU_TASK_ID_SI, id, p);
        return vemo::receive(answer, 20000);
    }

    void attach() {
        const Msg attached = request(VEMO_SI_MSG_ATTACH, VEMO_SI_MSG_ATTACHED);
        ASSERT_TRUE(attached);
        ASSERT_EQ(payload<vemo_si_msg_status>(attached).status, 0);
        const Msg presence = core->take(VEMO_MSG_RECEIVER_PRESENCE);
        ASSERT_TRUE(presence);
        ASSERT_EQ(payload<vemo_msg_receiver_presence>(presence).present, 1);
    }

    mibu_database *provider_database() {
        vemo_provider *providers = nullptr;
        uint32_t count = 0;
        mibu_database *db = nullptr;
        if (mibu_manager_get_providers(&providers, &count) == 0 && count > 0)
            mibu_manager_get_provider(providers[0].id, &db);
        mibu_mem_free(providers);
        return db;
    }

    std::string text(mibu_database *db, const std::string &sql) {
        kiru::db::Rows rows = kiru::db::query(db, sql.c_str());
        return rows.next() ? rows.text("v") : "<none>";
    }

    std::unique_ptr<ReportTask> core;
};

} // namespace kiru_test
