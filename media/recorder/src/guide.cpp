/*
 * Looks up services, feeds and programme events in a provider's guide and turns them into the rows
 * and feed lists a recording needs. Lookups by name or id fetch the provider's service list
 * afresh, scan it, and hand the found object to the attribute readers or to the event search.
 * Nothing is cached between calls, so two calls may see different guide contents. Lists and
 * strings from the library are copied into C++ values and released before a function returns. A
 * missing attribute mostly leaves the row's default standing instead of failing the call.
 */
#include "guide.h"

#include <cstdlib>

#include "text.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/vemo_api.h"

namespace sorvel {

namespace {

// Leaves `out` untouched on failure, so callers have to test the result before they use the
// string.
bool text_attribute(const vemo_esg_object &object, int32_t attribute, std::string &out) {
    char *text = nullptr;
    if (vemo_attribute_get_str(&object, attribute, &text) != 0 || text == nullptr)
        return false;
    out = text;
    mibu_mem_free(text);
    return true;
}

bool int_attribute(const vemo_esg_object &object, int32_t attribute, int64_t &out) {
    return vemo_attribute_get_int(&object, attribute, &out) == 0;
}

// A failed query gives an empty list, which the lookups below report as a service not found.
std::vector<vemo_esg_object> services_of(const vemo_provider &provider) {
    vemo_esg_object *services = nullptr;
    uint32_t count = 0;
    std::vector<vemo_esg_object> out;
    if (vemo_services_get(&provider, &services, &count) == 0 && services != nullptr)
        out.assign(services, services + count);
    std::free(services);
    return out;
}

// Picks the first event whose half-open span [start, end) holds the time. With events 1000-2000
// and 2000-3000, time 2000 fails `end > t` for the first and selects the second, so back-to-back
// events never both match. Events lacking either time are skipped.
bool program_event_at(const vemo_esg_object &service, int64_t at, vemo_esg_object &out) {
    vemo_esg_object *events = nullptr;
    uint32_t count = 0;
    if (vemo_program_events_get(&service, &events, &count) != 0) {
        mibu_mem_free(events);
        return false;
    }
    // Zero stands for the present moment; other values must use the same clock and unit as the
    // event times.
    const int64_t t = at == 0 ? mibu_time_get_system_time() : at;
    bool found = false;
    for (uint32_t i = 0; i < count && !found; ++i) {
        int64_t start = 0, end = 0;
        if (int_attribute(events[i], VEMO_ATTRIBUTE_START_TIME, start) &&
            int_attribute(events[i], VEMO_ATTRIBUTE_END_TIME, end) && start <= t && end > t) {
            // Copied out because the array is freed below.
            out = events[i];
            found = true;
        }
    }
    mibu_mem_free(events);
    return found;
}

// -1 marks a feed without a readable type; choose_feeds() leaves such feeds out and feed_row()
// gives them stream type 0.
int64_t feed_type(const vemo_esg_object &feed) {
    int64_t type = 0;
    return int_attribute(feed, VEMO_ATTRIBUTE_FEED_TYPE, type) ? type : -1;
}

} // namespace

// An empty result covers a failed query as well as a property that is itself empty.
std::string property_text(int32_t property) {
    char *text = nullptr;
    if (mibu_manager_get_property(property, &text) != 0 || text == nullptr)
        return {};
    std::string out = text;
    mibu_mem_free(text);
    return out;
}

// "N/A" is returned when the query fails or the encoding is missing or empty.
std::string provider_encoding(int32_t provider_id) {
    char *text = nullptr;
    std::string out = "N/A";
    if (mibu_manager_get_provider_attribute(provider_id, VEMO_PROVIDER_ATTRIBUTE_CHAR_ENCODING, &text) == 0 &&
        text != nullptr && text[0] != '\0')
        out = text;
    mibu_mem_free(text);
    return out;
}

int service_by_id(const vemo_provider &provider, int32_t id, vemo_esg_object &out) {
    for (const auto &service : services_of(provider))
        if (service.id == id) {
            out = service;
            return 0;
        }
    return 1;
}

// The guide's name is cut to kServiceNameBytes before comparing, so `name` must be cut the same
// way, as service_name_by_id() does; a longer uncut name finds nothing. Among services with equal
// cut names the first one wins.
int service_by_name(const vemo_provider &provider, const std::string &name, vemo_esg_object &out) {
    for (const auto &service : services_of(provider)) {
        std::string own;
        if (text_attribute(service, VEMO_ATTRIBUTE_NAME, own) && cut_utf8(own, kServiceNameBytes) == name) {
            out = service;
            return 0;
        }
    }
    return 1;
}

int service_name_by_id(const vemo_provider &provider, int32_t id, std::string &out) {
    vemo_esg_object service{};
    std::string name;
    if (service_by_id(provider, id, service) != 0 || !text_attribute(service, VEMO_ATTRIBUTE_NAME, name))
        return 1;
    out = cut_utf8(name, kServiceNameBytes);
    return 0;
}

int source_of(const vemo_esg_object &service, uint32_t &out) {
    int64_t source = 0;
    if (!int_attribute(service, VEMO_ATTRIBUTE_SOURCE, source))
        return MIBU_NOT_FOUND;
    out = static_cast<uint32_t>(source);
    return 0;
}

// Returns 1 when no service has the name, but MIBU_NOT_FOUND when the service exists without a
// source.
int source_by_name(const vemo_provider &provider, const std::string &name, uint32_t &out) {
    vemo_esg_object service{};
    if (service_by_name(provider, name, service) != 0)
        return 1;
    return source_of(service, out);
}

// Replaces the contents of `out` on success and leaves them alone on failure.
int feeds_of(const vemo_esg_object &service, std::vector<vemo_esg_object> &out) {
    vemo_esg_object *feeds = nullptr;
    uint32_t count = 0;
    if (vemo_esg_object_feeds_get(&service, &feeds, &count) != 0) {
        mibu_mem_free(feeds);
        return 1;
    }
    out.assign(feeds, feeds + count);
    mibu_mem_free(feeds);
    return 0;
}

// Non-audio feeds come first in their original order, followed by either all audio feeds or a
// single one. With audio "deu" and "eng", a language of "eng" picks the second, while "fra" or an
// empty language falls back to the first.
std::vector<vemo_esg_object> choose_feeds(const std::vector<vemo_esg_object> &feeds, const std::string &record_all,
                                          const std::string &audio_language) {
    std::vector<vemo_esg_object> out, audio;
    for (const auto &feed : feeds) {
        const int64_t type = feed_type(feed);
        if (type == VEMO_FEED_AUDIO)
            audio.push_back(feed);
        else if (type >= 0)
            out.push_back(feed);
    }
    const std::string all = "true";
    // Any non-empty prefix of "true" counts: "t" and "true" record every audio feed, while "",
    // "True" and "true1" do not.
    const bool every_audio = !record_all.empty() && record_all.size() <= all.size() && all.starts_with(record_all);
    if (every_audio) {
        out.insert(out.end(), audio.begin(), audio.end());
    } else if (!audio.empty()) {
        const vemo_esg_object *chosen = &audio.front();
        if (!audio_language.empty())
            for (const auto &feed : audio) {
                std::string language;
                if (text_attribute(feed, VEMO_ATTRIBUTE_LANGUAGE, language) && language == audio_language) {
                    chosen = &feed;
                    break;
                }
            }
        out.push_back(*chosen);
    }
    return out;
}

FeedRow feed_row(const vemo_esg_object &feed) {
    FeedRow row;
    switch (feed_type(feed)) {
    case VEMO_FEED_AUDIO: row.stream_type = 2; break;
    case VEMO_FEED_VIDEO: row.stream_type = 1; break;
    case VEMO_FEED_SUBTITLES: row.stream_type = 3; break;
    default: row.stream_type = 0;
    }
    int64_t pid = 0;
    if (int_attribute(feed, VEMO_ATTRIBUTE_PID, pid))
        row.stream_id = static_cast<uint32_t>(pid);
    std::string language;
    if (text_attribute(feed, VEMO_ATTRIBUTE_LANGUAGE, language) && !language.empty())
        row.language_code = language;
    return row;
}

// Type and PID together identify a feed: with audio on PID 257 recorded, audio on 257 is known,
// but video on 257 is new. A feed missing either attribute is never reported as new, and recorded
// feeds missing one are passed over.
bool is_new_feed(const vemo_esg_object &feed, const std::vector<vemo_esg_object> &recorded) {
    int64_t type = 0, pid = 0;
    if (!int_attribute(feed, VEMO_ATTRIBUTE_FEED_TYPE, type) || !int_attribute(feed, VEMO_ATTRIBUTE_PID, pid))
        return false;
    for (const auto &other : recorded) {
        int64_t other_type = 0, other_pid = 0;
        if (int_attribute(other, VEMO_ATTRIBUTE_FEED_TYPE, other_type) && int_attribute(other, VEMO_ATTRIBUTE_PID, other_pid) &&
            other_type == type && other_pid == pid)
            return false;
    }
    return true;
}

// Fills the row in stages: without the service it stays at its defaults, and without an event at
// that time it carries at most the channel number.
ExtraInfoRow extra_info_at(const vemo_provider &provider, const std::string &service_name, int64_t at) {
    ExtraInfoRow row;
    vemo_esg_object service{}, event{};
    if (service_by_name(provider, service_name, service) != 0)
        return row;
    int64_t number = 0;
    if (int_attribute(service, VEMO_ATTRIBUTE_CHANNEL_NUMBER, number))
        row.logical_channel_number = static_cast<uint32_t>(number);
    if (!program_event_at(service, at, event))
        return row;
    int32_t flag = 0;
    if (vemo_attribute_get_bool(&event, VEMO_ATTRIBUTE_FREE, &flag) == 0)
        row.is_free = flag != 0 ? 1 : 0;
    if (vemo_attribute_get_bool(&event, VEMO_ATTRIBUTE_PROTECTED, &flag) == 0)
        row.is_protected = flag != 0 ? 1 : 0;
    int64_t rating = 0;
    std::string text;
    // The rating may be held as text or as a number; text is preferred, and a number such as 12
    // becomes "12".
    if (text_attribute(event, VEMO_ATTRIBUTE_PARENTAL_RATING, text) && !text.empty())
        row.parental_rating = text;
    else if (int_attribute(event, VEMO_ATTRIBUTE_PARENTAL_RATING, rating))
        row.parental_rating = std::to_string(rating);
    return row;
}

// The timer's name stands in whenever the service, the event or a non-empty event name is missing.
EventRow event_at(const vemo_provider &provider, const std::string &service_name, int64_t at,
                  const std::string &timer_name) {
    EventRow row;
    row.name = timer_name;
    vemo_esg_object service{}, event{};
    if (service_by_name(provider, service_name, service) != 0 || !program_event_at(service, at, event))
        return row;
    // Shared by the three reads below; after a failed read it still holds the previous value,
    // which the short-circuited tests keep out of the row.
    std::string text;
    if (text_attribute(event, VEMO_ATTRIBUTE_NAME, text) && !text.empty())
        row.name = text;
    if (text_attribute(event, VEMO_ATTRIBUTE_DESCRIPTION, text) && !text.empty())
        row.description = text;
    if (text_attribute(event, VEMO_ATTRIBUTE_LANGUAGE, text) && !text.empty())
        row.language_code = text;
    return row;
}

} // namespace sorvel
