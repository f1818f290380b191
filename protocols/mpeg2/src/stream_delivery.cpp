// Hands the packets of PES-filtered PIDs to the push listeners attached to their feeds.
#include "mpeg2/mibu_mpeg2.h"

#include "lock.h"

#include <array>
#include <mutex>

namespace {

struct Feed {
    uint32_t feed_id = 0; // 0: empty
    uint32_t source = 0;
    uint16_t pid = 0xFFFF;
    int32_t references = 0;
};

struct Listener {
    uint32_t feed_id = 0;
    mibu_mpeg2_push_callback callback = nullptr; // null: free entry
    void *context = nullptr;
};

// Used feeds are kept together at the front of the stream table; listeners of the forwarding
// table up to `listener_end` may be taken.
struct Delivery {
    mpeg2::Mutex stream_delivery_lock{"mpeg2 Delivery::stream_delivery_lock", MIBU_LOCK_RANK_STREAM_DELIVERY};
    std::array<Feed, MIBU_MPEG2_FEEDS> stream_table{};
    int feed_count = 0;
    std::array<Listener, MIBU_MPEG2_LISTENERS> forwarding_table{};
    int listener_end = 0;

    void clear_feeds() {
        stream_table.fill(Feed{});
        feed_count = 0;
    }
    void clear_listeners() {
        forwarding_table.fill(Listener{});
        listener_end = 0;
    }
    void drop_feed_reference(int i) {
        if (--stream_table[i].references > 0)
            return;
        stream_table[i] = stream_table[feed_count - 1];
        stream_table[--feed_count] = Feed{};
    }
};

Delivery &delivery() {
    static Delivery instance;
    return instance;
}

int find_feed(const Delivery &d, uint32_t source, uint32_t feed_id, uint16_t pid) {
    for (int i = 0; i < d.feed_count; ++i) {
        const Feed &f = d.stream_table[i];
        if (f.feed_id == feed_id && f.pid == pid && f.source == source)
            return i;
    }
    return -1;
}

} // namespace

extern "C" int mibu_mpeg2_stream_init(void) {
    Delivery &d = delivery();
    std::lock_guard held(d.stream_delivery_lock);
    d.clear_feeds();
    d.clear_listeners();
    return MIBU_OK;
}

extern "C" int mibu_mpeg2_stream_deinit(void) {
    return mibu_mpeg2_stream_init();
}

extern "C" int mibu_mpeg2_stream_feed_add(uint32_t source, uint32_t feed_id, uint16_t pid) {
    if (feed_id == 0)
        return MIBU_BAD_ARGUMENT;
    Delivery &d = delivery();
    std::lock_guard held(d.stream_delivery_lock);
    if (int i = find_feed(d, source, feed_id, pid); i >= 0) {
        ++d.stream_table[i].references;
        return MIBU_OK;
    }
    if (d.feed_count == MIBU_MPEG2_FEEDS)
        return MIBU_ERROR;
    d.stream_table[d.feed_count++] = Feed{feed_id, source, pid, 1};
    return MIBU_OK;
}

extern "C" int mibu_mpeg2_stream_feed_remove(uint32_t source, uint32_t feed_id, uint16_t pid) {
    Delivery &d = delivery();
    std::lock_guard held(d.stream_delivery_lock);
    if (int i = find_feed(d, source, feed_id, pid); i >= 0)
        d.drop_feed_reference(i);
    return MIBU_OK;
}

extern "C" int mibu_mpeg2_clear_feeds(void) {
    Delivery &d = delivery();
    std::lock_guard held(d.stream_delivery_lock);
    // From the back, so that the entry moved into a freed place was already handled.
    for (int i = d.feed_count - 1; i >= 0; --i)
        d.drop_feed_reference(i);
    return MIBU_OK;
}

extern "C" int mibu_mpeg2_stream_dispatch_packet(uint32_t source, uint16_t pid,
                                                 const uint8_t *packet, uint32_t length) {
    Delivery &d = delivery();
    std::lock_guard held(d.stream_delivery_lock);
    for (int f = 0; f < d.feed_count; ++f) {
        const Feed &feed = d.stream_table[f];
        if (feed.pid != pid || feed.source != source)
            continue;
        for (int l = 0; l < d.listener_end; ++l) {
            const Listener &listener = d.forwarding_table[l];
            if (listener.callback && listener.feed_id == feed.feed_id)
                listener.callback(packet, length, listener.context);
        }
    }
    return MIBU_OK;
}

extern "C" int mibu_mpeg2_stream_listener_add(uint32_t feed_id, mibu_mpeg2_push_callback callback,
                                              void *context) {
    if (!callback)
        return MIBU_BAD_ARGUMENT;
    Delivery &d = delivery();
    std::lock_guard held(d.stream_delivery_lock);
    for (int i = 0; i < MIBU_MPEG2_LISTENERS; ++i) {
        Listener &l = d.forwarding_table[i];
        if (l.callback)
            continue;
        l = Listener{feed_id, callback, context};
        if (i >= d.listener_end)
            d.listener_end = i + 1;
        return MIBU_OK;
    }
    return MIBU_ERROR;
}

extern "C" int mibu_mpeg2_stream_listener_remove(uint32_t feed_id,
                                                 mibu_mpeg2_push_callback callback, void *context) {
    Delivery &d = delivery();
    std::lock_guard held(d.stream_delivery_lock);
    for (int i = 0; i < d.listener_end; ++i) {
        Listener &l = d.forwarding_table[i];
        if (l.callback && l.callback == callback && l.feed_id == feed_id && l.context == context) {
            l = Listener{};
            while (d.listener_end > 0 && !d.forwarding_table[d.listener_end - 1].callback)
                --d.listener_end;
            return MIBU_OK;
        }
    }
    return MIBU_ERROR;
}

extern "C" int mibu_mpeg2_clear_listeners(void) {
    Delivery &d = delivery();
    std::lock_guard held(d.stream_delivery_lock);
    d.clear_listeners();
    return MIBU_OK;
}
