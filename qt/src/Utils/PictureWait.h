// What the user interface waits for the picture decoder: at most pictureWaitMs in all in one pass
// of its event loop, on the core clock, whatever it asks for (the theme's pictures, its SVG
// elements); an answer that takes longer, or comes once that is spent, is handed to the
// interface's thread when it comes.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace picture_wait {

inline constexpr int pictureWaitMs = 100;

// Waits, with `lock` held on the mutex `came` is told under, until `done` holds or what is left
// of this pass's wait is spent; true when it holds. User interface thread only.
bool waitFor(std::unique_lock<std::mutex> &lock, std::condition_variable &came, const std::function<bool()> &done);

// Runs `call` on the application's thread, unless the application has ended before it runs. Any
// thread. The interface's thread calls watchApplicationEnd before it asks for what is handed over.
void handOver(std::function<void()> call);
void watchApplicationEnd();

// One answer of the decoder's, given once from its thread, that the interface may wait for.
template <typename T>
class Coming {
public:
    void give(T value) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            value_ = std::move(value);
        }
        came_.notify_all();
    }
    // Waits for it at most what is left of this pass's wait; true when it came.
    bool waitForIt() {
        std::unique_lock<std::mutex> lock(mutex_);
        return waitFor(lock, came_, [this] { return value_.has_value(); });
    }
    // The answer, once it came; nothing before, or once taken.
    std::optional<T> take() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(value_, std::nullopt);
    }

private:
    std::mutex mutex_;
    std::condition_variable came_;
    std::optional<T> value_;
};

} // namespace picture_wait
