// Appends a recording's packets, queued in its ring buffer by the push callback, to its file on
// a thread of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "vemo/mibu_os.h"
#include "vemo/mibu_ringbuf.h"

namespace sorvel {

// One block of the ring buffer: a packet copy from mibu_mem_calloc that the sink frees.
struct DeliveryBlock {
    uint32_t length;
    uint32_t zero;
    uint8_t *data;
};
static_assert(sizeof(DeliveryBlock) == 16);

constexpr uint32_t kRingBlocks = 10000;

// A ring buffer of delivery blocks named after the recording; its blocks free their data when
// dropped.
mibu_ring_buffer_t *delivery_ring_alloc(uint32_t handle);
// Queues a copy of one packet without waiting; false when it was dropped.
bool delivery_ring_push(mibu_ring_buffer_t *ring, const uint8_t *packet, uint32_t length);

// Errors reported once from the sink's thread, after which it writes no more.
enum SinkError : int32_t {
    kSinkOpenFailed = 2,   // the file could not be opened
    kSinkWriteFailed = 3,  // a write failed (the disk is full, or the file went away)
    kSinkFolderFailed = 9, // the file's folders could not be created
};

class FileSink {
public:
    using ErrorFn = std::function<void(SinkError)>;

    FileSink() = default;
    ~FileSink() { stop(); }
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;

    // Starts appending the blocks of `ring` to `path`; what was queued before the file opened is
    // dropped. `ring` must outlive the sink's stop(). False when no thread could be started.
    bool start(const std::string &path, mibu_ring_buffer_t *ring, ErrorFn on_error);
    // Writes what is queued, then ends and joins the thread. No error call runs after it.
    void stop();
    // True once the file is open and blocks are being written.
    bool writing() const { return writing_.load(); }

private:
    void loop();

    std::string path_;
    mibu_ring_buffer_t *ring_ = nullptr;
    ErrorFn on_error_;
    mibu_thread_t thread_{};
    bool started_ = false;
    std::atomic<bool> running_{false};
    std::atomic<bool> writing_{false};
    std::atomic<bool> finished_{false};
};

} // namespace sorvel
