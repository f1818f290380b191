// Message round trips between two tasks: a request N answered with N + 1.
#include <cstring>

#include <benchmark/benchmark.h>

#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"

namespace {

constexpr int32_t kGo = 1, kDone = 2, kRequest = 1000;
constexpr int32_t kClient = 21, kServer = 22;
constexpr int32_t kTripsPerBatch = 100;

int32_t &payload(mibu_msg_header_t *msg) {
    return *static_cast<int32_t *>(mibu_msg_payload(msg));
}

int32_t serve(mibu_task_t *, mibu_msg_header_t *msg) {
    auto *reply = mibu_msg_alloc(msg->id + 1, sizeof(int32_t));
    payload(reply) = payload(msg);
    mibu_msg_post(msg->sender, reply);
    mibu_mem_free(msg);
    return 0;
}

// "go" starts a batch; each answer sends the next request until the batch is done.
int32_t drive(mibu_task_t *, mibu_msg_header_t *msg) {
    const int32_t left = msg->id == kGo ? kTripsPerBatch : payload(msg) - 1;
    mibu_mem_free(msg);
    auto *next = mibu_msg_alloc(left > 0 ? kRequest : kDone, sizeof(int32_t));
    payload(next) = left;
    mibu_msg_post(left > 0 ? kServer : MIBU_TASK_ID_API, next);
    return 0;
}

void make_task(mibu_task_t &task, int32_t id, mibu_task_action_fn action) {
    std::memset(&task, 0, sizeof task);
    task.task_id = id;
    mibu_task_add_state(&task, 0, "RUN", nullptr, action, 0);
    mibu_task_req_create(&task);
}

void vemo_msg_round_trip(benchmark::State &state) {
    mibu_manager_init();
    mibu_task_t client, server;
    make_task(server, kServer, serve);
    make_task(client, kClient, drive);
    for (auto _ : state) {
        mibu_msg_post(kClient, mibu_msg_alloc(kGo, 0));
        mibu_msg_header_t *done = nullptr;
        if (mibu_msg_recv_specific(&done, kDone, 10000) != MIBU_OK) {
            state.SkipWithError("no answer");
            break;
        }
        mibu_mem_free(done);
    }
    state.SetItemsProcessed(state.iterations() * kTripsPerBatch);
    mibu_manager_deinit();
}

} // namespace

BENCHMARK(vemo_msg_round_trip)->UseRealTime();
