#include "sorvel/vemo_recorder.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "recorder_task.h"
#include "sorvel/recorder_db.h"
#include "sorvel/recorder_messages.h"
#include "text.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"

namespace {

using sorvel::RecorderTask;

constexpr uint32_t kReplyMs = 20000;
constexpr uint32_t kCloseReplyMs = 10000;
// Guide objects of the recorder carry this owner word.
constexpr int32_t kOwner = MIBU_TASK_ID_RECORDER;

// One request is in flight at a time: the task answers one at a time anyway, and a reply that
// comes after its caller gave up is recognised by its sequence number and dropped.
std::recursive_mutex g_calls;
std::atomic<uint32_t> g_sequence{0};
RecorderTask *g_task = nullptr;

template <typename Reply>
void drop(Reply &reply) {
    if constexpr (requires { reply.handles; }) {
        mibu_mem_free(reply.handles);
        reply.handles = nullptr;
    }
}

// Posts the request and waits for its own reply. False without a reply in time.
template <typename Request, typename Reply>
bool call(int32_t id, Request &request, Reply &out, uint32_t ms = kReplyMs) {
    std::lock_guard lock(g_calls);
    request.sequence = ++g_sequence;
    mibu_msg_header_t *msg = mibu_msg_alloc(id, sizeof request);
    if (msg == nullptr)
        return false;
    std::memcpy(mibu_msg_payload(msg), &request, sizeof request);
    if (mibu_msg_post_with_task_id(MIBU_TASK_ID_RECORDER, msg, MIBU_TASK_ID_API) != 0)
        return false;
    const vemo::Msg answer = vemo::receive_wanted(id + 1, MIBU_TASK_ID_API, ms, [&](const vemo::Msg &msg) {
        Reply reply{};
        if (msg->size != 0 && msg->size < MIBU_MSG_HEADER_SIZE + sizeof reply)
            return false;
        std::memcpy(&reply, mibu_msg_payload(msg.get()), sizeof reply);
        if (reply.sequence == request.sequence) {
            out = reply;
            return true;
        }
        drop(reply);
        return false;
    });
    return answer != nullptr;
}

int simple_call(int32_t id, uint32_t handle) {
    sorvel_handle_request request{handle, 0};
    sorvel_result_reply reply{};
    return call(id, request, reply) && reply.result == 0 ? VEMO_RC_OK : VEMO_RC_FAILED;
}

bool usable(const vemo_recorder_handle *handle) { return handle != nullptr && handle->object != nullptr; }

int provider_check(const vemo_provider *provider) {
    if (provider == nullptr || provider->state == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    return VEMO_RC_OK;
}

int provider_ready(const vemo_provider *provider) {
    if (provider->state->monitoring == 0)
        return VEMO_RC_PROVIDER_NOT_MONITORED;
    if (provider->state->source_attached == 0)
        return VEMO_RC_PROVIDER_NO_SOURCE;
    return VEMO_RC_OK;
}

void copy_name(char (&field)[SORVEL_NAME_SIZE], const char *name) {
    const std::string cut = sorvel::cut_utf8(name != nullptr ? name : "", sorvel::kNameBytes);
    std::memcpy(field, cut.data(), cut.size());
}

int objects_of(const uint32_t *handles, uint32_t count, int32_t type, vemo_esg_object **out, uint32_t *out_count) {
    auto *objects = static_cast<vemo_esg_object *>(mibu_mem_calloc(count * sizeof(vemo_esg_object)));
    if (objects == nullptr)
        return VEMO_RC_FAILED;
    for (uint32_t i = 0; i < count; ++i)
        objects[i] = {type, static_cast<int32_t>(handles[i]), kOwner};
    *out = objects;
    *out_count = count;
    return VEMO_RC_OK;
}

using ListFn = int (*)(mibu_database *, uint32_t **, uint32_t *);

int list(vemo_recorder_handle *handle, ListFn read, int32_t type, vemo_esg_object **out, uint32_t *count) {
    if (!usable(handle) || out == nullptr || count == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    *out = nullptr;
    *count = 0;
    if (handle->state == VEMO_RECORDER_CLOSED)
        return VEMO_RC_FAILED;
    uint32_t *handles = nullptr;
    uint32_t n = 0;
    if (read(static_cast<mibu_database *>(handle->object->database), &handles, &n) != 0)
        return VEMO_RC_FAILED;
    const int rc = n == 0 ? VEMO_RC_EMPTY_LIST : objects_of(handles, n, type, out, count);
    mibu_mem_free(handles);
    return rc;
}

} // namespace

extern "C" {

int vemo_recorder_create(vemo_recorder_handle **handle) {
    if (handle == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    if (*handle != nullptr && (*handle)->state != VEMO_RECORDER_CLOSED)
        return VEMO_RC_OK;
    std::lock_guard lock(g_calls);
    auto *created = static_cast<vemo_recorder_handle *>(mibu_mem_calloc(sizeof(vemo_recorder_handle)));
    auto *object = static_cast<vemo_recorder_object *>(mibu_mem_calloc(sizeof(vemo_recorder_object)));
    RecorderTask *task =
        created != nullptr && object != nullptr && g_task == nullptr ? sorvel::mibu_recorder_create() : nullptr;
    if (task == nullptr) {
        mibu_mem_free(created);
        mibu_mem_free(object);
        *handle = nullptr;
        return VEMO_RC_FAILED;
    }
    *object = {1, sorvel::recorder_operations(), task->db};
    if (mibu_manager_register_recorder(object->operations, task->db) != 0) {
        sorvel::mibu_recorder_close(task);
        mibu_mem_free(created);
        mibu_mem_free(object);
        *handle = nullptr;
        return VEMO_RC_FAILED;
    }
    g_task = task;
    created->object = object;
    created->state = VEMO_RECORDER_CREATED;
    *handle = created;
    return VEMO_RC_OK;
}

int vemo_recorder_close(vemo_recorder_handle *handle) {
    if (handle == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    if (handle->state == VEMO_RECORDER_CLOSED)
        return VEMO_RC_OK;
    std::lock_guard lock(g_calls);
    // The core reads through the table no more once the task closes the database.
    mibu_manager_unregister_recorder(handle->object->operations);
    sorvel_handle_request request{};
    sorvel_result_reply reply{1, 0};
    if (!call(SORVEL_MSG_CLOSE, request, reply, kCloseReplyMs)) {
        mibu_manager_register_recorder(handle->object->operations,
                                       static_cast<mibu_database *>(handle->object->database));
        return VEMO_RC_FAILED;
    }
    sorvel::mibu_recorder_close(g_task);
    g_task = nullptr;
    mibu_mem_free(handle->object);
    mibu_mem_free(handle);
    return reply.result;
}

int vemo_recorder_activate(vemo_recorder_handle *handle, const vemo_provider *provider) {
    if (!usable(handle) || provider_check(provider) != VEMO_RC_OK)
        return VEMO_RC_BAD_ARGUMENT;
    if (handle->state == VEMO_RECORDER_CLOSED)
        return VEMO_RC_FAILED;
    if (handle->state == VEMO_RECORDER_ACTIVE)
        return VEMO_RC_OK;
    if (const int rc = provider_ready(provider); rc != VEMO_RC_OK)
        return rc;
    sorvel_provider_request request{provider, 0};
    sorvel_result_reply reply{};
    if (!call(SORVEL_MSG_ACTIVATE, request, reply) || reply.result != 0)
        return VEMO_RC_FAILED;
    handle->state = VEMO_RECORDER_ACTIVE;
    return VEMO_RC_OK;
}

int vemo_recorder_deactivate(vemo_recorder_handle *handle, const vemo_provider *provider) {
    if (!usable(handle) || provider_check(provider) != VEMO_RC_OK)
        return VEMO_RC_BAD_ARGUMENT;
    if (handle->state != VEMO_RECORDER_ACTIVE)
        return VEMO_RC_FAILED;
    if (const int rc = provider_ready(provider); rc != VEMO_RC_OK)
        return rc;
    sorvel_provider_request request{provider, 0};
    sorvel_result_reply reply{};
    if (!call(SORVEL_MSG_DEACTIVATE, request, reply) || reply.result != 0)
        return VEMO_RC_FAILED;
    handle->state = VEMO_RECORDER_CREATED;
    return VEMO_RC_OK;
}

int vemo_recorder_add_timer(vemo_recorder_handle *handle, int32_t provider_id, const vemo_esg_object *service,
                            int32_t type, int32_t start, int32_t end, int32_t alarm, const char *name,
                            vemo_esg_object **out) {
    if (out != nullptr)
        *out = nullptr;
    if (!usable(handle) || service == nullptr || service->owner == 0 || out == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    if (handle->state != VEMO_RECORDER_ACTIVE)
        return VEMO_RC_FAILED;
    const bool timeshift = type == VEMO_TIMER_TIMESHIFT;
    sorvel_add_timer_request request{};
    request.protocol = provider_id;
    request.service_id = service->id;
    request.start = timeshift ? 0 : start;
    request.end = end;
    request.alarm = timeshift ? 0 : alarm;
    copy_name(request.name, timeshift ? "timeshift" : name);
    sorvel_add_timer_reply reply{};
    if (!call(SORVEL_MSG_ADD_TIMER, request, reply))
        return VEMO_RC_FAILED;
    mibu_mem_free(reply.handles);
    if (reply.result == SORVEL_RESULT_CONFLICT)
        return VEMO_RC_TIMER_CONFLICT;
    if (reply.result != 0 || reply.handle == 0)
        return VEMO_RC_FAILED;
    auto *object = static_cast<vemo_esg_object *>(mibu_mem_calloc(sizeof(vemo_esg_object)));
    if (object == nullptr)
        return VEMO_RC_FAILED;
    *object = {timeshift ? VEMO_ESG_OBJECT_RECORDING : VEMO_ESG_OBJECT_TIMER, static_cast<int32_t>(reply.handle), kOwner};
    *out = object;
    return VEMO_RC_OK;
}

int vemo_recorder_modify_timer(vemo_recorder_handle *handle, const vemo_esg_object *timer, int32_t start,
                               int32_t end, int32_t alarm, const char *name) {
    if (!usable(handle) || timer == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    if (handle->state != VEMO_RECORDER_ACTIVE)
        return VEMO_RC_FAILED;
    sorvel_modify_timer_request request{};
    request.handle = static_cast<uint32_t>(timer->id);
    request.start = start;
    request.end = end;
    request.alarm = alarm;
    copy_name(request.name, name);
    sorvel_conflicts_reply reply{};
    if (!call(SORVEL_MSG_MODIFY_TIMER, request, reply))
        return VEMO_RC_FAILED;
    mibu_mem_free(reply.handles);
    return reply.result == 0 ? VEMO_RC_OK : VEMO_RC_FAILED;
}

int vemo_recorder_remove_timer(vemo_recorder_handle *handle, const vemo_esg_object *timer) {
    if (!usable(handle) || timer == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    if (handle->state != VEMO_RECORDER_ACTIVE)
        return VEMO_RC_FAILED;
    return simple_call(SORVEL_MSG_REMOVE_TIMER, static_cast<uint32_t>(timer->id));
}

int vemo_recorder_remove_recording(vemo_recorder_handle *handle, const vemo_esg_object *recording) {
    if (!usable(handle) || recording == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    if (handle->state == VEMO_RECORDER_CLOSED)
        return VEMO_RC_FAILED;
    return simple_call(SORVEL_MSG_REMOVE_RECORDING, static_cast<uint32_t>(recording->id));
}

int vemo_recorder_pause_timer(vemo_recorder_handle *handle, const vemo_esg_object *timer) {
    if (!usable(handle) || timer == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    if (handle->state != VEMO_RECORDER_ACTIVE)
        return VEMO_RC_FAILED;
    return simple_call(SORVEL_MSG_PAUSE, static_cast<uint32_t>(timer->id));
}

int vemo_recorder_resume_timer(vemo_recorder_handle *handle, const vemo_esg_object *timer) {
    if (!usable(handle) || timer == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    if (handle->state != VEMO_RECORDER_ACTIVE)
        return VEMO_RC_FAILED;
    return simple_call(SORVEL_MSG_RESUME, static_cast<uint32_t>(timer->id));
}

int vemo_recorder_check_conflicts(vemo_recorder_handle *handle, const vemo_provider *provider,
                                  const vemo_esg_object *service, int32_t start, int32_t end, vemo_esg_object **out,
                                  uint32_t *count) {
    if (out != nullptr)
        *out = nullptr;
    if (count != nullptr)
        *count = 0;
    if (!usable(handle) || provider == nullptr || service == nullptr || service->owner == 0 || out == nullptr ||
        count == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    if (handle->state != VEMO_RECORDER_ACTIVE)
        return VEMO_RC_FAILED;
    sorvel_conflicts_request request{provider, service->id, start, end, 0};
    sorvel_conflicts_reply reply{};
    if (!call(SORVEL_MSG_CHECK_CONFLICTS, request, reply))
        return VEMO_RC_FAILED;
    int rc = VEMO_RC_FAILED;
    if (reply.result == 0 && reply.count > 0 && reply.handles != nullptr) {
        std::vector<uint32_t> handles(reply.handles, reply.handles + reply.count);
        rc = objects_of(handles.data(), static_cast<uint32_t>(handles.size()), VEMO_ESG_OBJECT_TIMER, out, count);
    } else if (reply.result == 0) {
        rc = VEMO_RC_EMPTY_LIST;
    }
    mibu_mem_free(reply.handles);
    return rc;
}

int vemo_recorder_check_recordings_consistency(vemo_recorder_handle *handle) {
    if (!usable(handle))
        return VEMO_RC_BAD_ARGUMENT;
    if (handle->state != VEMO_RECORDER_ACTIVE)
        return VEMO_RC_FAILED;
    sorvel_consistency_request request{0, 0};
    sorvel_result_reply reply{};
    return call(SORVEL_MSG_CONSISTENCY, request, reply) ? VEMO_RC_OK : VEMO_RC_FAILED;
}

int vemo_recorder_list_timers(vemo_recorder_handle *handle, vemo_esg_object **out, uint32_t *count) {
    return list(handle, mibu_recorder_timers_get, VEMO_ESG_OBJECT_TIMER, out, count);
}

int vemo_recorder_list_recordings(vemo_recorder_handle *handle, vemo_esg_object **out, uint32_t *count) {
    return list(handle, mibu_recorder_recordings_get, VEMO_ESG_OBJECT_RECORDING, out, count);
}

int vemo_recorder_get_recording(vemo_recorder_handle *handle, const vemo_esg_object *object, vemo_esg_object **out) {
    if (out == nullptr)
        return VEMO_RC_BAD_ARGUMENT;
    *out = nullptr;
    int32_t start = 0;
    if (!usable(handle) || object == nullptr ||
        mibu_recorder_recording_start_time_get(static_cast<mibu_database *>(handle->object->database),
                                               static_cast<uint32_t>(object->id), &start) != 0 ||
        start == 0)
        return VEMO_RC_FAILED;
    auto *copy = static_cast<vemo_esg_object *>(mibu_mem_calloc(sizeof(vemo_esg_object)));
    if (copy == nullptr)
        return VEMO_RC_FAILED;
    *copy = {VEMO_ESG_OBJECT_RECORDING, object->id, object->owner};
    *out = copy;
    return VEMO_RC_OK;
}

int vemo_recorder_add_program_timer(void) { return VEMO_RC_OK; }

} // extern "C"
