// Test helpers over the middleware core's public API: a client-event recorder, look-ups of
// services by name and of a service's feeds by type, and the wait for a service's guide.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"
#include "vemo_test/clock.h"

namespace vemo_test {

// Client events as the handlers saw them; register `handler` with the recorder as user value.
struct ClientEvents {
    std::mutex mutex;
    std::vector<vemo_event_data> seen;

    static void handler(vemo_event_data *event, void *user) {
        auto *self = static_cast<ClientEvents *>(user);
        std::lock_guard lock(self->mutex);
        self->seen.push_back(*event);
    }
    std::vector<vemo_event_data> of(int32_t type) {
        std::lock_guard lock(mutex);
        std::vector<vemo_event_data> out;
        for (const auto &e : seen)
            if (e.type == type)
                out.push_back(e);
        return out;
    }
    std::vector<int32_t> types() {
        std::lock_guard lock(mutex);
        std::vector<int32_t> out;
        for (const auto &e : seen)
            out.push_back(e.type);
        return out;
    }
};

// A text attribute of a guide object; empty when the core gives none.
inline std::string text_attribute(const vemo_esg_object &object, int32_t attribute) {
    char *text = nullptr;
    std::string out;
    if (vemo_attribute_get_str(&object, attribute, &text) == 0 && text)
        out = text;
    mibu_mem_free(text);
    return out;
}

// The provider's last service of that name; id 0 when there is none.
inline vemo_esg_object service_named(const vemo_provider &provider, const std::string &name) {
    vemo_esg_object *services = nullptr;
    uint32_t count = 0;
    vemo_esg_object found{};
    if (vemo_services_get(&provider, &services, &count) == 0)
        for (uint32_t i = 0; i < count; ++i)
            if (text_attribute(services[i], VEMO_ATTRIBUTE_NAME) == name)
                found = services[i];
    std::free(services);
    return found;
}

// The service's first feed of `feed_type` (1 audio, 2 video); id 0 when there is none.
inline vemo_esg_object feed_of(const vemo_esg_object &service, int64_t feed_type) {
    vemo_esg_object *feeds = nullptr;
    uint32_t count = 0;
    vemo_esg_object found{};
    if (vemo_esg_object_feeds_get(&service, &feeds, &count) == 0)
        for (uint32_t i = 0; i < count && !found.id; ++i) {
            int64_t type = 0;
            if (vemo_attribute_get_int(&feeds[i], VEMO_ATTRIBUTE_FEED_TYPE, &type) == 0 && type == feed_type)
                found = feeds[i];
        }
    mibu_mem_free(feeds);
    return found;
}

// Polls the condition it is given until it holds or the wait gives up; true when it held.
using Wait = std::function<bool(const std::function<bool()> &condition)>;

// The programme events the core's guide holds for `service`, once it holds at least `least` of
// them; fewer when `wait` gave up first. The core reads a multiplex's guide only while one of its
// feeds is open. Where the receiver's and the guide's short waits run on a stopped test clock,
// `wait` moves the clock on between its looks.
inline std::vector<vemo_esg_object> await_guide(
    const vemo_esg_object &service, uint32_t least,
    const Wait &wait = [](const std::function<bool()> &condition) { return eventually(condition); }) {
    std::vector<vemo_esg_object> events;
    wait([&] {
        vemo_esg_object *got = nullptr;
        uint32_t count = 0;
        events.clear();
        if (vemo_program_events_get(&service, &got, &count) == 0 && got)
            events.assign(got, got + count);
        mibu_mem_free(got);
        return events.size() >= least;
    });
    return events;
}

} // namespace vemo_test
