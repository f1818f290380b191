#include "vemo/mibu_ringbuf.h"

#include "internal/clock.h"
#include "vemo/mibu_os.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

struct mibu_ring_buffer {
    uint32_t block_size = 0;
    uint32_t capacity = 0;
    std::vector<unsigned char> storage;
    mibu_ring_buffer_release_fn release = nullptr;

    std::mutex m;
    std::condition_variable readable;
    std::condition_variable writable;
    uint32_t head = 0; // oldest queued block
    uint32_t count = 0;
    uint32_t inside = 0; // calls currently using the buffer
    bool closed = false;
    std::condition_variable left; // signalled when `inside` drops

    unsigned char *slot(uint32_t index) { return storage.data() + size_t(index % capacity) * block_size; }

    // Under `m`: hands every queued block to the release function.
    void drop_queued() {
        while (count) {
            if (release)
                release(slot(head));
            head = (head + 1) % capacity;
            --count;
        }
    }
};

namespace {

int finish(int result, int *status) {
    if (status)
        *status = result;
    return result;
}

// Counts a call as inside the buffer for the duration, so dealloc can wait for it to leave.
class Inside {
public:
    explicit Inside(mibu_ring_buffer_t *rb) : rb_(rb) { ++rb_->inside; }
    ~Inside() {
        if (--rb_->inside == 0)
            rb_->left.notify_all();
    }
    Inside(const Inside &) = delete;
    Inside &operator=(const Inside &) = delete;

private:
    mibu_ring_buffer_t *rb_;
};

} // namespace

extern "C" {

mibu_ring_buffer_t *mibu_ring_buffer_alloc(const char *name, uint32_t block_count, uint32_t block_size,
                                           mibu_ring_buffer_release_fn release) {
    if (block_count == 0 || block_size == 0)
        return nullptr;
    try {
        auto *rb = new mibu_ring_buffer_t;
        rb->block_size = block_size;
        rb->capacity = block_count;
        rb->storage.resize(size_t(block_count) * block_size);
        rb->release = release;
        return rb;
    } catch (const std::bad_alloc &) {
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "ring buffer %s: no memory for %u blocks of %u bytes",
                       name ? name : "", block_count, block_size);
        return nullptr;
    }
}

int mibu_ring_buffer_write(mibu_ring_buffer_t *rb, const void *block, int wait, int *status) {
    if (!rb || !block)
        return finish(MIBU_BAD_ARGUMENT, status);
    std::unique_lock lock(rb->m);
    Inside inside(rb);
    if (wait)
        vemo::clock::wait_for(rb->writable, lock, -1, [rb] { return rb->closed || rb->count < rb->capacity; });
    if (rb->closed)
        return finish(MIBU_RING_BUFFER_CLOSED, status);
    if (rb->count == rb->capacity)
        return finish(MIBU_RING_BUFFER_FULL, status);
    std::memcpy(rb->slot(rb->head + rb->count), block, rb->block_size);
    ++rb->count;
    rb->readable.notify_one();
    return finish(MIBU_OK, status);
}

int mibu_ring_buffer_read(mibu_ring_buffer_t *rb, void *block, int wait, int *status, uint32_t timeout_ms) {
    if (!rb || !block)
        return finish(MIBU_BAD_ARGUMENT, status);
    std::unique_lock lock(rb->m);
    Inside inside(rb);
    if (wait)
        vemo::clock::wait_for(rb->readable, lock, timeout_ms ? int64_t(timeout_ms) : -1,
                              [rb] { return rb->closed || rb->count > 0; });
    if (rb->closed)
        return finish(MIBU_RING_BUFFER_CLOSED, status);
    if (rb->count == 0)
        return finish(wait ? int(MIBU_WAIT_TIMEOUT) : int(MIBU_RING_BUFFER_EMPTY), status);
    std::memcpy(block, rb->slot(rb->head), rb->block_size);
    rb->head = (rb->head + 1) % rb->capacity;
    --rb->count;
    rb->writable.notify_one();
    return finish(MIBU_OK, status);
}

uint32_t mibu_ring_buffer_count(mibu_ring_buffer_t *rb) {
    if (!rb)
        return 0;
    std::lock_guard lock(rb->m);
    return rb->count;
}

int mibu_ring_buffer_flush(mibu_ring_buffer_t *rb) {
    if (!rb)
        return MIBU_BAD_ARGUMENT;
    std::lock_guard lock(rb->m);
    rb->drop_queued();
    rb->writable.notify_all();
    return MIBU_OK;
}

int mibu_ring_buffer_dealloc(mibu_ring_buffer_t *rb) {
    if (!rb)
        return MIBU_BAD_ARGUMENT;
    {
        std::unique_lock lock(rb->m);
        rb->closed = true;
        rb->drop_queued();
        rb->readable.notify_all();
        rb->writable.notify_all();
        rb->left.wait(lock, [rb] { return rb->inside == 0; });
    }
    delete rb;
    return MIBU_OK;
}

} // extern "C"
