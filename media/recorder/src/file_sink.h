// Appends a recording's packets, queued in its ring buffer by the push callback, to its file on
// a thread of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "vemo/mibu_file.h"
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

// A recording's packets on their way to its sink: the ring buffer, and behind it the packets that
// came while the ring was full, kept in order until the sink has made room. The receiver's data
// thread never waits here and no packet is dropped unless the backlog passes kMaxBacklog.
class DeliveryQueue {
public:
    static constexpr std::size_t kMaxBacklog = 1u << 20;

    DeliveryQueue();
    ~DeliveryQueue();
    DeliveryQueue(const DeliveryQueue &) = delete;
    DeliveryQueue &operator=(const DeliveryQueue &) = delete;

    // Allocates the ring buffer of recording `handle` and takes packets from now on.
    bool open(uint32_t handle);
    // Refuses packets from now on; what is queued stays for the sink.
    void stop_input();
    // Frees the ring buffer and the backlog (after the sink stopped).
    void release();

    // From the data thread: queues a copy of one packet. False when it was dropped.
    bool push(const uint8_t *packet, uint32_t length);
    // Queues a block behind everything queued (the sink's wake-up).
    void push_block(const DeliveryBlock &block);
    // From the sink after each read: moves the backlog into the room it made.
    void refill();
    // From the sink as it begins: drops what is queued, the ring buffer's blocks and the backlog.
    void drop_queued();

    mibu_ring_buffer_t *ring() const { return ring_; }
    uint64_t dropped() const { return dropped_.load(); }

private:
    bool queue_locked(const DeliveryBlock &block);

    mibu_mutex_t mutex_{};
    mibu_ring_buffer_t *ring_ = nullptr;
    bool accepting_ = false;
    std::deque<DeliveryBlock> backlog_;
    std::atomic<uint64_t> dropped_{0};
};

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
    ~FileSink() { destroy_output_sink(); }
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;

    // Starts appending the blocks of `ring` to `path`; what was queued before the sink's thread
    // began writing is dropped. On return the file is there and marked as being recorded, unless
    // it could not be made (the thread reports that). `ring` must outlive the sink's destroy_output_sink().
    // False when no thread could be started.
    bool create_output_sink(const std::string &path, mibu_ring_buffer_t *ring, ErrorFn on_error);
    // The same over a delivery queue, whose backlog the sink drains as it reads.
    bool create_output_sink(const std::string &path, DeliveryQueue *queue, ErrorFn on_error);
    // Writes what is queued, then ends and joins the thread. No error call runs after it.
    void destroy_output_sink();
    // True once the file is open and blocks are being written.
    bool writing() const { return writing_.load(); }

private:
    // Makes the file and opens it for the thread; the error for the thread to report if not.
    SinkError open_file();
    // Closes the file and ends its mark; false when the close failed.
    bool close_file();
    void file_sink_thread();

    std::string path_;
    mibu_file_t *file_ = nullptr;
    int marked_ = -1;
    SinkError open_error_{};
    mibu_ring_buffer_t *ring_ = nullptr;
    DeliveryQueue *queue_ = nullptr;
    ErrorFn on_error_;
    mibu_thread_t thread_{};
    bool started_ = false;
    std::atomic<bool> running_{false};
    std::atomic<bool> writing_{false};
    std::atomic<bool> finished_{false};
};

} // namespace sorvel
