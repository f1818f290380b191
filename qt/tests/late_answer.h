// Makes the picture decoder's answer come late, on a manual clock: the first request sent to a
// decoder while it lives is answered only once release() is called. Until then the clock moves on
// by the interface's wait for pictures every tenth of a second, so that a wait for the answer ends
// whether it began before the request was sent or after. Its bound (real time) releases the
// answer itself, so that a test whose interface waits for the answer fails rather than hangs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "pictures/PictureDecoder.h"
#include "pictures/PictureStore.h"
#include "vemo_test/clock.h"

class LateAnswer {
public:
    explicit LateAnswer(vemo_test::ManualClock &clock, std::chrono::milliseconds bound = std::chrono::seconds(60)) {
        // The decoder's service thread reads no answer while it is held here.
        picture_decoder::onRequestSent([this, &clock, bound](int64_t) {
            std::unique_lock<std::mutex> lock(mutex_);
            if (held_)
                return;
            held_ = true;
            changed_.notify_all();
            const auto end = std::chrono::steady_clock::now() + bound;
            do
                clock.advance(std::chrono::milliseconds(pictures::pictureWaitMs));
            while (!changed_.wait_for(lock, std::chrono::milliseconds(100), [this] { return released_; }) &&
                   std::chrono::steady_clock::now() < end);
            timedOut_ = !released_;
        });
    }
    ~LateAnswer() {
        release();
        picture_decoder::onRequestSent(nullptr);
    }
    LateAnswer(const LateAnswer &) = delete;
    LateAnswer &operator=(const LateAnswer &) = delete;

    // Whether a request was held, waiting at most `limit` for one.
    bool held(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return held_; });
    }
    void release() {
        const std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Whether the bound released the answer: what asked for it waited for it.
    bool timedOut() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return timedOut_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false, released_ = false, timedOut_ = false;
};
