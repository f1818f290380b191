// The service-information module alone, loaded by the core over a receiver of the test's own
// that keeps what the task asks of it, with a database of the fixture multiplexes handed to the
// task: it monitors (RUN) the multiplex of the feeds a test opens. Nothing flows from the
// receiver unless the test posts it as the receiver would.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "db/schema.h"
#include "module_fixture.h"
#include "store_fixture.h"
#include "ts_kit/descriptors.h"
#include "ts_kit/sections.h"

namespace kiru_test {

struct FrontEndCall {
    enum Kind {
        tune,
        add_section,
        remove_section,
        add_pes,
        remove_pes
    };
    Kind kind = tune;
    std::uint32_t value = 0;              // the frequency tuned, or the PID
    vemo_section_filter_request filter{}; // a copy, for the section filters
    vemo_section_filter_request *request = nullptr;
    std::vector<std::uint32_t> pids; // of the feed nodes added
};

// Takes every operation (tune as `tune_result` says) and keeps each call.
class RecordingFrontEnd {
public:
    RecordingFrontEnd() {
        table.name = "recording";
        table.context = this;
        table.attach = [](void *) -> std::int32_t { return 0; };
        table.detach = [](void *) -> std::int32_t { return 0; };
        table.tune_to_frequency = [](std::int32_t, void *context, const vemo_tune_parameters *params) {
            auto *self = of(context);
            self->keep(FrontEndCall::tune, params->frequency);
            return self->tune_result.load();
        };
        table.add_section_filter = [](std::int32_t, void *context, vemo_section_filter_request *request) {
            of(context)->keep(FrontEndCall::add_section, request->pid, request);
            return 0;
        };
        table.remove_section_filter = [](std::int32_t, void *context, vemo_section_filter_request *request) {
            of(context)->keep(FrontEndCall::remove_section, request->pid, request);
            return 0;
        };
        table.add_pes_filter = [](std::int32_t, void *context, vemo_feed_node *first, std::uintptr_t) {
            std::vector<std::uint32_t> pids;
            for (const vemo_feed_node *n = first; n; n = n->next)
                pids.push_back(n->pid);
            of(context)->keep(FrontEndCall::add_pes, 0, nullptr, std::move(pids));
            return 0;
        };
        table.remove_pes_filter = [](std::int32_t, void *context, vemo_feed_node *node) {
            of(context)->keep(FrontEndCall::remove_pes, node->pid);
            return 0;
        };
        table.get_statistics = [](void *) -> std::int32_t { return 0; };
    }

    std::vector<FrontEndCall> calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // The calls kept so far, which are then forgotten.
    std::vector<FrontEndCall> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(calls_, {});
    }
    // Waits, at most a minute, until the calls kept hold one that `wanted` takes.
    bool wait_for(const std::function<bool(const FrontEndCall &)> &wanted) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] {
            for (const FrontEndCall &c : calls_)
                if (wanted(c))
                    return true;
            return false;
        });
    }

    vemo_frontend_interface table{};
    std::atomic<std::int32_t> tune_result{0};

private:
    static RecordingFrontEnd *of(void *context) { return static_cast<RecordingFrontEnd *>(context); }
    void keep(FrontEndCall::Kind kind, std::uint32_t value, vemo_section_filter_request *request = nullptr,
              std::vector<std::uint32_t> pids = {}) {
        FrontEndCall call;
        call.kind = kind;
        call.value = value;
        if (request)
            call.filter = *request;
        call.request = request;
        call.pids = std::move(pids);
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<FrontEndCall> calls_;
};

// The PIDs of the calls of one kind, in order.
inline std::vector<std::uint32_t> pids_of(const std::vector<FrontEndCall> &calls, FrontEndCall::Kind kind) {
    std::vector<std::uint32_t> out;
    for (const FrontEndCall &c : calls)
        if (c.kind == kind)
            out.push_back(c.value);
    return out;
}

// Starts the core with the service-information module alone, loaded from a library folder in
// `dir`, over `front_end`; `core` stands in for the core's task 1.
inline void start_si_module_alone(const fs::path &dir, vemo_frontend_interface &front_end,
                                  std::unique_ptr<ReportTask> &core) {
    ASSERT_EQ(mibu_manager_init(), 0);
    const fs::path lib = dir / "lib";
    fs::create_directories(lib);
    fs::create_symlink(KIRU_MODULE, lib / "libkiru.so");
    mibu_manager_set_lib_dir(lib.c_str());
    ASSERT_EQ(mibu_manager_register_interface(VEMO_INTERFACE_FRONTEND, &front_end), 0);
    core = std::make_unique<ReportTask>();
    ASSERT_TRUE(core->started());
    std::uint32_t loaded = 0;
    ASSERT_EQ(mibu_manager_load_modules(&loaded), 0);
    ASSERT_EQ(loaded, 1u);
}

class SiTaskTest : public vemo_test::TempDirTest {
protected:
    static constexpr std::int32_t kProvider = 7;
    // A multiplex of many services beside the fixtures' two, with one PMT stored: of service 1.
    static constexpr std::int32_t kManyFrequency = 506000000;
    static constexpr std::uint16_t kManyTs = 0x7A, kManyOn = 0x20F6, kManyServices = 40;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start_si_module_alone(dir.path(), front_end.table, core));

        ASSERT_EQ(mibu_db_open(dir.file("si.db").c_str(), &db, 1), 0);
        kiru::db::mibu_dvb_create_db(db);
        kiru::SectionStore store;
        store_two_multiplexes(store, db);
        store_many_services(store);

        vemo::post(MIBU_TASK_ID_SI, VEMO_MSG_RECEIVER_PRESENCE, vemo_msg_receiver_presence{1, kSource, 0, {}});
        ASSERT_TRUE(core->take(VEMO_MSG_RECEIVER_PRESENCE));
        vemo::post(MIBU_TASK_ID_SI, VEMO_SI_MSG_DATABASE, vemo_si_msg_database{kProvider, 0, db});
        ASSERT_TRUE(core->take(VEMO_SI_MSG_DATABASE_TAKEN));
    }
    void TearDown() override {
        mibu_manager_deinit();
        core.reset();
        mibu_db_close(db);
    }

    // The id and PID of the first component of the multiplex on `frequency` whose stream type
    // is `stream_type`, of its service `number`.
    std::pair<std::int32_t, std::uint32_t> component(std::int32_t frequency, std::int32_t stream_type,
                                                     std::int64_t number = -1) {
        kiru::db::Rows rows = kiru::db::query(
            db,
            "SELECT c.id AS id, c.pid AS pid FROM component c JOIN program p ON c.fk_program_id = p.id JOIN multiplex "
            "m ON p.fk_multiplex_id = m.id WHERE m.frequency = ? AND c.stream_type = ? AND c.present = 1 AND "
            "(? = -1 OR p.program_number = ?) ORDER BY c.id LIMIT 1;",
            {frequency, stream_type, number, number});
        if (!rows.next())
            return {-1, 0};
        return {static_cast<std::int32_t>(rows.integer("id")), static_cast<std::uint32_t>(rows.integer("pid"))};
    }
    std::int64_t value(const std::string &sql) {
        kiru::db::Rows rows = kiru::db::query(db, sql.c_str());
        return rows.next() ? rows.integer("v") : -1;
    }

    // Posts 522 or 528 for the feeds and takes the answer.
    vemo_si_msg_feeds_answer feeds(std::int32_t id, std::initializer_list<std::int32_t> ids, std::int32_t request) {
        vemo_si_msg_feeds message{};
        for (const std::int32_t feed : ids)
            message.feeds[message.count++] = feed;
        message.request = request;
        vemo::post(MIBU_TASK_ID_SI, id, message);
        const Msg answer =
            core->take(id == VEMO_SI_MSG_FEEDS_OPEN ? VEMO_SI_MSG_FEEDS_OPENED : VEMO_SI_MSG_FEEDS_CLOSED);
        return answer ? payload<vemo_si_msg_feeds_answer>(answer) : vemo_si_msg_feeds_answer{-1, -1};
    }

    // A section as the receiver delivers it through `request`.
    void deliver(const std::vector<std::uint8_t> &section, vemo_section_filter_request *request) {
        vemo_msg_section message{};
        message.length = static_cast<std::uint32_t>(section.size());
        std::copy(section.begin(), section.end(), message.section);
        message.request = request;
        message.pid = static_cast<std::uint16_t>(request->pid);
        vemo::post(MIBU_TASK_ID_SI, VEMO_MSG_SECTION, message);
    }

    static constexpr std::int32_t kSource = 0;
    RecordingFrontEnd front_end;
    std::unique_ptr<ReportTask> core;
    mibu_database *db = nullptr;

private:
    void store_many_services(kiru::SectionStore &store) {
        kiru::mpeg2_tuning_context ctx;
        ctx.frequency = kManyFrequency;
        ctx.bandwidth = 8000000;
        ctx.provider = kProvider;
        ctx.owner_task = 0;
        ts_kit::Sdt sdt{kManyTs, kManyOn, 0, {}};
        for (std::uint16_t number = 1; number <= kManyServices; ++number) {
            ts_kit::SdtService service;
            service.service_id = number;
            sdt.services.push_back(service);
        }
        ts_kit::Pmt pmt{1, 0, 0x301, {}, {{ts_kit::StreamType::mpeg2_video, 0x301, {}}}};
        auto put = [&](const std::vector<std::uint8_t> &section, std::uint16_t pid) {
            kiru::SectionRequest request;
            request.filter.pid = pid;
            store.mibu_dvb_store_section(db, ctx, section.data(), section.size(), 0, &request);
        };
        put(ts_kit::build_sdt(sdt), 17);
        put(ts_kit::build_pmt(pmt), 0x201);
        // On air, as a PAT would list them (more than the kit's PAT holds).
        kiru::db::exec(
            db,
            "UPDATE program SET present = 1 WHERE fk_multiplex_id = (SELECT id FROM multiplex WHERE frequency = ?);",
            {kManyFrequency});
    }
};

} // namespace kiru_test
