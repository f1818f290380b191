// libquorry: the decoder-session player module. One decoder session per player plays its
// feeds: live feeds through push callbacks of the receiver's TS push source, recordings from
// their file. The session's status becomes client events naming the session's own player.
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "garvo/umc_session.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/modules/player_session.h"
#include "vemo/modules/receiver.h"
#include "vemo/vemo_api.h"

namespace {

constexpr const char *kName = "UMC/IPP Session player";
constexpr int32_t kBufferSize = 1925120;  // 10240 transport-stream packets

enum Mode : int32_t { kLive = 0, kFile = 1 };
enum Slot { kAudio = 0, kVideo = 1, kSubtitle = 2 };

struct Session {
    std::atomic<umc_session *> decoder{nullptr};
    vemo_push_source_interface *push = nullptr;
    int32_t pid[3] = {0, 0, 0};
    uint32_t feed[3] = {0, 0, 0};
    int32_t mode = kLive;
    char *file_path = nullptr;
    vemo_player_record *record = nullptr;
};

vemo_player_session_interface *g_table = nullptr;

// The slot and mode of a feed type; false for types this module does not play.
bool slot_of(int32_t type, Slot &slot, Mode &mode) {
    switch (type) {
    case VEMO_FEED_AUDIO: slot = kAudio; mode = kLive; return true;
    case VEMO_FEED_VIDEO: slot = kVideo; mode = kLive; return true;
    case VEMO_FEED_SUBTITLES: slot = kSubtitle; mode = kLive; return true;
    case VEMO_FEED_RECORDED_AUDIO: slot = kAudio; mode = kFile; return true;
    case VEMO_FEED_RECORDED_VIDEO: slot = kVideo; mode = kFile; return true;
    case VEMO_FEED_RECORDED_SUBTITLES: slot = kSubtitle; mode = kFile; return true;
    default: return false;
    }
}

bool read_int(const vemo_esg_object *feed, int32_t attribute, int32_t &out) {
    int64_t value = 0;
    if (vemo_attribute_get_int(feed, attribute, &value) != 0)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

// A feed's PID and the slot its type fills (`known` false for a type no slot takes).
struct FeedSlot {
    int32_t pid = 0;
    Slot slot{};
    Mode mode{};
    bool known = false;
};

// False when the feed's type or PID cannot be read.
bool read_feed(const vemo_esg_object *feed, FeedSlot &out) {
    int32_t type = 0;
    if (!read_int(feed, VEMO_ATTRIBUTE_FEED_TYPE, type) || !read_int(feed, VEMO_ATTRIBUTE_PID, out.pid))
        return false;
    out.known = slot_of(type, out.slot, out.mode);
    return true;
}

// Runs on the receiver's data thread: hands the packets over and never waits.
void push_callback(const uint8_t *data, uint32_t length, void *context) {
    auto *session = static_cast<Session *>(context);
    if (umc_session *decoder = session ? session->decoder.load(std::memory_order_acquire) : nullptr)
        umc_session_push_write(decoder, data, length);
}

void attach(Session *s, const uint32_t *ids, uint32_t count) {
    if (s->push && s->push->attach_push_callback && count)
        s->push->attach_push_callback(ids, count, push_callback, s);
}

void detach(Session *s, const uint32_t *ids, uint32_t count) {
    if (s->push && s->push->detach_push_callback && count)
        s->push->detach_push_callback(ids, count, push_callback, s);
}

uint32_t gather(const vemo_player_record *record, uint32_t (&ids)[VEMO_PLAYER_FEEDS_MAX]) {
    uint32_t n = 0;
    for (int32_t i = 0; i < record->feed_count && i < VEMO_PLAYER_FEEDS_MAX; ++i)
        ids[n++] = static_cast<uint32_t>(record->feeds[i].id);
    return n;
}

// Ends the decoder session: the push source lets go of the session first, so that no packet
// reaches a deleted decoder.
void end_decoder(Session *s) {
    if (s->mode == kLive) {
        uint32_t ids[VEMO_PLAYER_FEEDS_MAX];
        detach(s, ids, gather(s->record, ids));
    }
    if (umc_session *decoder = s->decoder.exchange(nullptr))
        umc_session_delete(decoder);
}

void status_callback(int32_t status, void *context) {
    int32_t type = 0;
    switch (status) {
    case UMC_STATUS_PLAYING: type = VEMO_EVENT_PLAYBACK_RUNNING; break;
    case UMC_STATUS_ERROR: type = VEMO_EVENT_PLAYER_ERROR; break;
    case UMC_STATUS_ENDED: type = VEMO_EVENT_PLAYBACK_ENDED; break;
    default: return;
    }
    const vemo_player_record *record = static_cast<Session *>(context)->record;
    vemo_event_data event{};
    event.player.type = type;
    event.player.user = record->user;
    event.player.player = record->handle;
    mibu_manager_dispatch_client_event(&event, sizeof(event));
}

int32_t decoder_option() {
    char *text = nullptr;
    int32_t option = 0;
    if (mibu_manager_get_property(VEMO_PROPERTY_DECODER_OPTION, &text) == 0 && text)
        option = static_cast<int32_t>(std::strtol(text, nullptr, 10));
    mibu_mem_free(text);
    return option;
}

Session *session_of(void *session) { return static_cast<Session *>(session); }

int32_t q_create(void **out, vemo_player_record *record) {
    auto *s = new (std::nothrow) Session{};
    if (!s)
        return 1;
    s->record = record;
    void **tables = nullptr;
    uint32_t count = 0;
    mibu_manager_get_interfaces(VEMO_INTERFACE_TS_PUSH_SOURCE, &tables, &count);
    for (uint32_t i = 0; i < count && !s->push; ++i) {
        auto *push = static_cast<vemo_push_source_interface *>(tables[i]);
        if (push->capabilities == 0 && push->attach_push_callback)
            s->push = push;
    }
    mibu_mem_free(tables);
    if (count > 0) {
        if (mibu_manager_get_interfaces(VEMO_INTERFACE_PLAYER_SESSION, &tables, &count) != 0 || count == 0) {
            delete s;
            return 1;
        }
        for (uint32_t i = 0; i < count; ++i) {
            auto *table = static_cast<vemo_player_session_interface *>(tables[i]);
            if (table->name && std::strcmp(table->name, kName) == 0 && !(table->capabilities & VEMO_PLAYER_CAPABILITY_TS_FEEDS))
                table->capabilities |= VEMO_PLAYER_CAPABILITY_TS_FEEDS;
        }
        mibu_mem_free(tables);
    }
    *out = s;
    return 0;
}

// Unlike a bare free, a player destroyed while running leaves no push callback and no decoder
// behind.
int32_t q_destroy(void *session, vemo_player_record *) {
    Session *s = session_of(session);
    if (!s)
        return 0;
    end_decoder(s);
    mibu_mem_free(s->file_path);
    delete s;
    return 0;
}

int32_t q_feed_add(void *session, vemo_player_record *record, const vemo_esg_object *feed) {
    Session *s = session_of(session);
    FeedSlot f;
    if (!s || !read_feed(feed, f))
        return 1;
    if (!f.known)
        return 0;
    s->pid[f.slot] = f.pid;
    s->feed[f.slot] = static_cast<uint32_t>(feed->id);
    s->mode = f.mode;
    if (record->state == VEMO_PLAYER_RECORD_START_REQUESTED) {
        if (f.mode == kLive)
            attach(s, &s->feed[f.slot], 1);
        if (umc_session *decoder = s->decoder.load())
            umc_session_set_ids(decoder, f.slot == kVideo ? f.pid : -1, f.slot == kAudio ? f.pid : -1,
                                f.slot == kSubtitle ? f.pid : -1);
    }
    return 0;
}

int32_t q_feed_remove(void *session, vemo_player_record *record, const vemo_esg_object *feed) {
    Session *s = session_of(session);
    FeedSlot f;
    if (!s || !read_feed(feed, f))
        return 1;
    if (!f.known)
        return 0;
    if (f.mode == kLive && record->state == VEMO_PLAYER_RECORD_START_REQUESTED)
        detach(s, &s->feed[f.slot], 1);
    s->pid[f.slot] = 0;
    s->feed[f.slot] = 0;
    if (f.slot == kSubtitle)
        if (umc_session *decoder = s->decoder.load())
            umc_session_set_ids(decoder, -1, -1, 0);
    return 0;
}

int32_t q_start(void *session, vemo_player_record *record) {
    Session *s = session_of(session);
    if (!s || record->feed_count == 0)
        return 1;
    uint32_t ids[VEMO_PLAYER_FEEDS_MAX];
    const uint32_t count = gather(record, ids);
    end_decoder(s);
    umc_session *decoder = nullptr;
    umc_session_create(&decoder);
    if (!decoder)
        return 1;
    decoder->decoder_option = decoder_option();
    decoder->source_kind = UMC_SOURCE_TS_PUSH;
    if (s->mode == kFile) {
        mibu_mem_free(s->file_path);
        s->file_path = nullptr;
        if (vemo_attribute_get_str(&record->feeds[0], VEMO_ATTRIBUTE_FILE_LOCATION, &s->file_path) != 0 ||
            !s->file_path || mibu_file_exists(s->file_path) != 0) {
            // Kept unstarted; the next start replaces it.
            s->decoder.store(decoder);
            return VEMO_PLAYER_SESSION_FILE_MISSING;
        }
        decoder->file_path = s->file_path;
        decoder->source_kind = UMC_SOURCE_FILE;
        decoder->start_position = record->seek_position;
        record->seek_position = 0;
    }
    const bool alternative = record->render.kind == VEMO_RENDER_ALTERNATIVE;
    decoder->render_target = record->render.target;
    if (alternative) {
        decoder->render_word_a = record->render.word3;
        decoder->render_word_b = record->render.word2;
    }
    decoder->render_kind_flag = alternative ? 1 : 0;
    decoder->buffer_size = kBufferSize;
    decoder->ts_input = 0;
    decoder->x = decoder->y = 0;
    decoder->width = record->width;
    decoder->height = record->height;
    decoder->video_id = s->pid[kVideo];
    decoder->audio_id = s->pid[kAudio];
    decoder->subtitle_id = s->pid[kSubtitle];
    decoder->volume = record->volume;
    decoder->paused = record->paused;
    decoder->status_callback = status_callback;
    decoder->status_context = s;
    umc_session_start(decoder);
    s->decoder.store(decoder, std::memory_order_release);
    if (s->mode == kLive && s->push)
        return s->push->attach_push_callback(ids, count, push_callback, s) != 0 ? 1 : 0;
    return 0;
}

int32_t q_stop(void *session, vemo_player_record *) {
    Session *s = session_of(session);
    if (!s || !s->decoder.load())
        return 1;
    end_decoder(s);
    return 0;
}

umc_session *decoder_of(void *session) {
    Session *s = session_of(session);
    return s ? s->decoder.load() : nullptr;
}

int32_t q_fullscreen_set(void *session, vemo_player_record *, int32_t flag) {
    umc_session *d = decoder_of(session);
    if (!d)
        return 1;
    umc_session_set_fullscreen(d, flag);
    return 0;
}

int32_t q_mute_set(void *session, vemo_player_record *record, int32_t flag) {
    umc_session *d = decoder_of(session);
    if (!d)
        return 1;
    umc_session_setvolume(d, flag == 1 ? 0 : record->volume);
    return 0;
}

int32_t q_volume_set(void *session, vemo_player_record *record) {
    umc_session *d = decoder_of(session);
    if (!d)
        return 1;
    umc_session_setvolume(d, record->volume);
    return 0;
}

int32_t q_size_set(void *session, vemo_player_record *record) {
    umc_session *d = decoder_of(session);
    if (!d)
        return 1;
    umc_session_resize_display(d, 0, 0, record->width, record->height);
    return 0;
}

int32_t q_seek(void *session, vemo_player_record *record) {
    if (record->state != VEMO_PLAYER_RECORD_START_REQUESTED)
        return 0;
    umc_session *d = decoder_of(session);
    if (!d)
        return 1;
    umc_session_setposition(d, record->seek_position);
    return 0;
}

int32_t q_pause(void *session, vemo_player_record *record) {
    umc_session *d = decoder_of(session);
    if (!d)
        return 1;
    return (record->paused == 1 ? umc_session_pause(d) : umc_session_resume(d)) == 1 ? 0 : 1;
}

int32_t q_get_duration(void *session, vemo_player_record *record, int32_t *out) {
    umc_session *d = decoder_of(session);
    if (!d || record->state != VEMO_PLAYER_RECORD_START_REQUESTED)
        return 1;
    return umc_session_getduration(d, out) == 1 ? 0 : 1;
}

int32_t q_get_position(void *session, vemo_player_record *record, int32_t *out) {
    umc_session *d = decoder_of(session);
    if (!d || record->state != VEMO_PLAYER_RECORD_START_REQUESTED)
        return 1;
    return umc_session_getposition(d, out) == 1 ? 0 : 1;
}

} // namespace

extern "C" VEMO_EXPORT int mibu_init(void) {
    // The table lives as long as the process; a second core run registers it again.
    if (!g_table) {
        g_table = static_cast<vemo_player_session_interface *>(mibu_mem_calloc(sizeof(vemo_player_session_interface)));
        if (!g_table)
            return 1;
        g_table->name = kName;
        g_table->create = q_create;
        g_table->destroy = q_destroy;
        g_table->feed_add = q_feed_add;
        g_table->feed_remove = q_feed_remove;
        g_table->start = q_start;
        g_table->stop = q_stop;
        g_table->fullscreen_set = q_fullscreen_set;
        g_table->mute_set = q_mute_set;
        g_table->volume_set = q_volume_set;
        g_table->size_set = q_size_set;
        g_table->seek = q_seek;
        g_table->pause = q_pause;
        g_table->get_duration = q_get_duration;
        g_table->get_position = q_get_position;
    }
    // Live feeds become ours with the first session made while a receiver is there.
    g_table->capabilities = VEMO_PLAYER_CAPABILITY_FILE_FEEDS;
    return mibu_manager_register_interface(VEMO_INTERFACE_PLAYER_SESSION, g_table);
}
