// The push queue of a session: a byte ring between the pushing threads and the session's
// thread. Pushing copies and returns at once; a push that does not fit whole is dropped. The
// reader never takes the writers' lock, so a slow decoder cannot hold up the receiver.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace garvo {

class ByteQueue {
public:
    explicit ByteQueue(std::size_t capacity) : ring_(capacity) {}

    std::size_t capacity() const { return ring_.size(); }

    // False when the data does not fit now.
    bool push(const std::uint8_t *data, std::size_t length) {
        std::lock_guard lock(writers_);
        const std::uint64_t head = head_.load(std::memory_order_relaxed);
        const std::uint64_t tail = tail_.load(std::memory_order_acquire);
        if (length > ring_.size() - (head - tail))
            return false;
        copy_in(head, data, length);
        head_.store(head + length, std::memory_order_release);
        return true;
    }

    // Up to `size` bytes, a multiple of `unit`; 0 when less than a unit is queued. One reader only.
    std::size_t pop(std::uint8_t *out, std::size_t size, std::size_t unit = 1) {
        const std::uint64_t tail = tail_.load(std::memory_order_relaxed);
        const std::uint64_t head = head_.load(std::memory_order_acquire);
        std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(head - tail, size));
        n -= n % unit;
        const std::size_t at = static_cast<std::size_t>(tail % ring_.size());
        const std::size_t first = std::min(n, ring_.size() - at);
        std::memcpy(out, ring_.data() + at, first);
        std::memcpy(out + first, ring_.data(), n - first);
        tail_.store(tail + n, std::memory_order_release);
        return n;
    }

    // Drops what is queued (reader side).
    void clear() { tail_.store(head_.load(std::memory_order_acquire), std::memory_order_release); }

private:
    void copy_in(std::uint64_t head, const std::uint8_t *data, std::size_t length) {
        const std::size_t at = static_cast<std::size_t>(head % ring_.size());
        const std::size_t first = std::min(length, ring_.size() - at);
        std::memcpy(ring_.data() + at, data, first);
        std::memcpy(ring_.data(), data + first, length - first);
    }

    std::vector<std::uint8_t> ring_;
    std::mutex writers_;
    std::atomic<std::uint64_t> head_{0};
    std::atomic<std::uint64_t> tail_{0};
};

} // namespace garvo
