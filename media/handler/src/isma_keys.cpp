// The key store: key streams with their last keys, filled on the core's task 10 and read by the
// payload plug-ins' threads.
#include <openssl/crypto.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "isma.h"
#include "paltic/mhisma.h"
#include "vemo/mibu_keystream.h"
#include "vemo/mibu_lock_rank.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"

namespace {

constexpr uint32_t kFailuresPerReport = 200;

struct Key {
    uint8_t key[paltic::isma::kKeySize] = {};
    uint32_t indicator_length = 0;
    uint8_t indicator[paltic::isma::kIndicatorMax] = {};

    Key() = default;
    Key(const Key &) = default;
    Key &operator=(const Key &) = default;
    // Whichever way a key goes, its bytes go with it.
    ~Key() { OPENSSL_cleanse(this, sizeof *this); }
};

struct KeyStream {
    std::string id;
    std::deque<Key> keys; // oldest first
};

struct Store {
    mibu_mutex_t mutex{};
    // Under the mutex.
    std::vector<std::unique_ptr<KeyStream>> streams;
    uint64_t failures = 0; // look-ups failed in a row
};

Store &store() {
    static Store *s = [] {
        auto *made = new Store;
        mibu_mutex_init_ranked(&made->mutex, "paltic key store", MIBU_LOCK_RANK_MH_KEYS);
        return made;
    }();
    return *s;
}

class Held {
public:
    Held() { mibu_mutex_lock(&store().mutex); }
    ~Held() { mibu_mutex_unlock(&store().mutex); }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
};

// The record of a handle the core gives back; null when it is none of ours.
std::vector<std::unique_ptr<KeyStream>>::iterator find(void *handle) {
    auto &streams = store().streams;
    return std::find_if(streams.begin(), streams.end(), [&](const auto &s) { return s.get() == handle; });
}

int opened(const char *stream_id, void **out_handle) {
    if (!stream_id || !out_handle)
        return MIBU_BAD_ARGUMENT;
    auto stream = std::make_unique<KeyStream>();
    stream->id = stream_id;
    Held held;
    *out_handle = stream.get();
    store().streams.push_back(std::move(stream));
    return MIBU_OK;
}

int closed(void *handle) {
    std::unique_ptr<KeyStream> gone;
    {
        Held held;
        const auto it = find(handle);
        if (it == store().streams.end())
            return MIBU_ERROR;
        gone = std::move(*it);
        store().streams.erase(it);
    }
    return MIBU_OK;
}

// Keys are AES-128 keys: another length is refused rather than cut or overrun.
int arrived(void *handle, const mibu_key_message *message) {
    if (!message || message->key_length != paltic::isma::kKeySize ||
        message->indicator_length > paltic::isma::kIndicatorMax)
        return MIBU_BAD_ARGUMENT;
    Key key;
    std::copy_n(message->key, sizeof key.key, key.key);
    key.indicator_length = message->indicator_length;
    std::copy_n(message->indicator, message->indicator_length, key.indicator);
    Held held;
    const auto it = find(handle);
    if (it == store().streams.end())
        return MIBU_ERROR;
    auto &keys = (*it)->keys;
    keys.push_back(key);
    if (keys.size() > MIBU_ISMA_KEYS_PER_STREAM)
        keys.pop_front();
    return MIBU_OK;
}

void send_event(int32_t type) {
    vemo_event_data event{};
    event.type = type;
    mibu_manager_dispatch_client_event(&event, sizeof event);
}

} // namespace

extern "C" {

int mibu_isma_init(void) {
    store();
    const mibu_keystream_registration registration{opened, closed, arrived};
    vemo::post(MIBU_TASK_ID_KEY_STREAMS, MIBU_MSG_KEYSTREAM_REGISTER, registration);
    return MIBU_OK;
}

int mibu_isma_get_key(const uint8_t *indicator, uint32_t length, uint8_t *key) {
    if ((!indicator && length) || !key || length > paltic::isma::kIndicatorMax)
        return MIBU_BAD_ARGUMENT;
    int32_t event = 0;
    bool found = false;
    {
        Held held;
        Store &s = store();
        for (const auto &stream : s.streams) {
            const auto match = std::find_if(stream->keys.rbegin(), stream->keys.rend(), [&](const Key &k) {
                return k.indicator_length == length && std::equal(indicator, indicator + length, k.indicator);
            });
            if (match != stream->keys.rend()) {
                std::copy_n(match->key, sizeof match->key, key);
                found = true;
                break;
            }
        }
        if (found) {
            if (s.failures)
                event = VEMO_EVENT_CONTENT_KEYS_AVAILABLE;
            s.failures = 0;
        } else if (++s.failures % kFailuresPerReport == 0) {
            event = VEMO_EVENT_CONTENT_KEY_MISSING;
        }
    }
    if (event)
        send_event(event);
    return found ? MIBU_OK : MIBU_ERROR;
}

int mibu_drm_open_keystream(void) { return MIBU_OK; }

int mibu_isma_shutdown(void) { return MIBU_OK; }

} // extern "C"
