#include "file_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "vemo/mibu_file.h"
#include "vemo/mibu_lock_rank.h"

namespace sorvel {

namespace {

constexpr off_t kPacketSize = 188;

// A recording resumed after its process was killed may end in a part of a packet: appending
// behind it would put every later packet off its boundary.
void cut_to_whole_packets(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size % kPacketSize != 0 &&
        ::truncate(path.c_str(), st.st_size - st.st_size % kPacketSize) != 0)
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "recorder: %s cannot be cut back to a whole packet", path.c_str());
}

// Marks the file as being recorded while the returned descriptor stays open: readers (a
// time-shift played behind it) then wait at its end for more instead of ending there. The lock
// belongs to this open of the file, so a reader in this process sees it too, and it goes with
// the process when that is killed.
int mark_recording(const std::string &path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void _free_delivery_block(void *bytes) {
    auto *block = static_cast<DeliveryBlock *>(bytes);
    mibu_mem_free(block->data);
    *block = DeliveryBlock{};
}

} // namespace

mibu_ring_buffer_t *delivery_ring_alloc(uint32_t handle) {
    const std::string name = "Recorder_if_" + std::to_string(handle);
    return mibu_ring_buffer_alloc(name.c_str(), kRingBlocks, sizeof(DeliveryBlock), _free_delivery_block);
}

bool delivery_ring_push(mibu_ring_buffer_t *ring, const uint8_t *packet, uint32_t length) {
    if (ring == nullptr || packet == nullptr || length == 0)
        return false;
    DeliveryBlock block{length, 0, static_cast<uint8_t *>(mibu_mem_calloc(length))};
    if (block.data == nullptr)
        return false;
    std::memcpy(block.data, packet, length);
    if (mibu_ring_buffer_write(ring, &block, 0, nullptr) != 0) {
        mibu_mem_free(block.data);
        return false;
    }
    return true;
}

DeliveryQueue::DeliveryQueue() {
    mibu_mutex_init_ranked(&mutex_, "sorvel DeliveryQueue::mutex_", MIBU_LOCK_RANK_RECORDER_DELIVERY);
}

DeliveryQueue::~DeliveryQueue() {
    release();
    mibu_mutex_destroy(&mutex_);
}

bool DeliveryQueue::open(uint32_t handle) {
    mibu_mutex_lock(&mutex_);
    if (ring_ == nullptr)
        ring_ = delivery_ring_alloc(handle);
    accepting_ = ring_ != nullptr;
    mibu_mutex_unlock(&mutex_);
    return accepting_;
}

void DeliveryQueue::stop_input() {
    mibu_mutex_lock(&mutex_);
    accepting_ = false;
    mibu_mutex_unlock(&mutex_);
}

void DeliveryQueue::release() {
    mibu_mutex_lock(&mutex_);
    accepting_ = false;
    for (DeliveryBlock &block : backlog_)
        mibu_mem_free(block.data);
    backlog_.clear();
    mibu_ring_buffer_t *ring = ring_;
    ring_ = nullptr;
    mibu_mutex_unlock(&mutex_);
    if (ring != nullptr)
        mibu_ring_buffer_dealloc(ring);
}

bool DeliveryQueue::queue_locked(const DeliveryBlock &block) {
    // Once packets wait in the backlog, later ones queue behind them to keep the order.
    if (backlog_.empty() && mibu_ring_buffer_write(ring_, &block, 0, nullptr) == 0)
        return true;
    if (backlog_.size() >= kMaxBacklog)
        return false;
    backlog_.push_back(block);
    return true;
}

bool DeliveryQueue::push(const uint8_t *packet, uint32_t length) {
    if (packet == nullptr || length == 0)
        return false;
    mibu_mutex_lock(&mutex_);
    bool queued = false;
    if (accepting_) {
        DeliveryBlock block{length, 0, static_cast<uint8_t *>(mibu_mem_calloc(length))};
        if (block.data != nullptr) {
            std::memcpy(block.data, packet, length);
            queued = queue_locked(block);
            if (!queued)
                mibu_mem_free(block.data);
        }
    }
    mibu_mutex_unlock(&mutex_);
    if (!queued)
        dropped_.fetch_add(1);
    return queued;
}

void DeliveryQueue::push_block(const DeliveryBlock &block) {
    mibu_mutex_lock(&mutex_);
    if (ring_ != nullptr && !queue_locked(block)) {
        backlog_.push_back(block); // the wake-up goes in even past the limit
    }
    mibu_mutex_unlock(&mutex_);
}

void DeliveryQueue::refill() {
    mibu_mutex_lock(&mutex_);
    while (!backlog_.empty() && mibu_ring_buffer_write(ring_, &backlog_.front(), 0, nullptr) == 0)
        backlog_.pop_front();
    mibu_mutex_unlock(&mutex_);
}

void DeliveryQueue::drop_queued() {
    mibu_mutex_lock(&mutex_);
    for (DeliveryBlock &block : backlog_)
        mibu_mem_free(block.data);
    backlog_.clear();
    if (ring_ != nullptr)
        mibu_ring_buffer_flush(ring_);
    mibu_mutex_unlock(&mutex_);
}

bool FileSink::create_output_sink(const std::string &path, DeliveryQueue *queue, ErrorFn on_error) {
    if (queue == nullptr || queue->ring() == nullptr)
        return false;
    queue_ = queue;
    return create_output_sink(path, queue->ring(), std::move(on_error));
}

bool FileSink::create_output_sink(const std::string &path, mibu_ring_buffer_t *ring, ErrorFn on_error) {
    if (started_ || ring == nullptr)
        return false;
    path_ = path;
    ring_ = ring;
    on_error_ = std::move(on_error);
    // Made here rather than by the thread: the recording is reported started when this returns,
    // and a time-shift is played from its file at once.
    open_error_ = open_file();
    running_ = true;
    finished_ = false;
    thread_ = mibu_thread_create([](void *self) { static_cast<FileSink *>(self)->file_sink_thread(); }, this);
    started_ = thread_ != 0;
    if (!started_) {
        running_ = false;
        close_file();
    }
    return started_;
}

SinkError FileSink::open_file() {
    if (mibu_file_path_create(path_.c_str()) != 0)
        return kSinkFolderFailed;
    cut_to_whole_packets(path_);
    if (mibu_file_open(&file_, path_.c_str(), "ab") != 0) {
        file_ = nullptr;
        return kSinkOpenFailed;
    }
    marked_ = mark_recording(path_);
    return SinkError{};
}

bool FileSink::close_file() {
    const bool closed = file_ == nullptr || mibu_file_close(file_) == 0;
    file_ = nullptr;
    if (marked_ >= 0)
        ::close(marked_);
    marked_ = -1;
    return closed;
}

void FileSink::destroy_output_sink() {
    if (!started_)
        return;
    running_ = false;
    // An empty block behind the queued ones wakes the reader once they are written; a thread
    // that already ended reads nothing more.
    const DeliveryBlock wake{};
    if (queue_ != nullptr)
        queue_->push_block(wake);
    else
        while (!finished_ && mibu_ring_buffer_write(ring_, &wake, 0, nullptr) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    mibu_thread_join(thread_, nullptr);
    started_ = false;
    thread_ = 0;
    writing_ = false;
    queue_ = nullptr;
}

void FileSink::file_sink_thread() {
    SinkError error = open_error_;
    bool failed = file_ == nullptr;
    if (!failed) {
        // The backlog goes with the ring's blocks: left behind, it would hold every later block
        // back from the emptied ring, and the reader would wait on it for good.
        if (queue_ != nullptr)
            queue_->drop_queued();
        else
            mibu_ring_buffer_flush(ring_);
        writing_ = true;
        DeliveryBlock block{};
        // A stop that came before the flush may have lost its wake-up in it. A pause in the
        // stream does not end the recording: only destroy_output_sink() or a closing buffer does.
        const bool stopped_early = !running_;
        while (!stopped_early && mibu_ring_buffer_read(ring_, &block, 1, nullptr, 0) == 0) {
            if (queue_ != nullptr)
                queue_->refill();
            if (block.data == nullptr) {
                if (!running_)
                    break;
                continue;
            }
            const int written = mibu_file_write(file_, block.data, block.length);
            mibu_mem_free(block.data);
            if (written != 0) {
                error = kSinkWriteFailed;
                failed = true;
                break;
            }
        }
        writing_ = false;
        if (!close_file() && !failed) {
            error = kSinkWriteFailed;
            failed = true;
        }
    }
    if (failed && on_error_)
        on_error_(error);
    finished_ = true;
}

} // namespace sorvel
