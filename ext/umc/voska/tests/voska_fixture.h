// What the decoder-session inputs' tests share: the module registered as the core registers it,
// and a surface that keeps the position and size of every picture.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "vemo/vemo_surface.h"

namespace voska_test {

// Registers the inputs as the core does when it loads the module.
inline void load_module() {
    static const bool loaded = [] {
        void *module = dlopen(VOSKA_MODULE, RTLD_NOW | RTLD_LOCAL);
        auto *entry = module ? reinterpret_cast<int (*)()>(dlsym(module, "mibu_init")) : nullptr;
        return entry && entry() == 0;
    }();
    ASSERT_TRUE(loaded) << dlerror();
}

// A surface that keeps the position and size of every picture; a slow one takes a while over
// each.
class Surface {
public:
    explicit Surface(std::chrono::milliseconds each = std::chrono::milliseconds(0))
        : each_(each),
          handle_(vemo_surface_register(deliver, this)) {}
    ~Surface() { vemo_surface_unregister(handle_); }
    uintptr_t handle() const { return handle_; }
    size_t frames() {
        std::lock_guard lock(mutex_);
        return positions_.size();
    }
    std::vector<int64_t> positions() {
        std::lock_guard lock(mutex_);
        return positions_;
    }
    std::pair<int, int> size() {
        std::lock_guard lock(mutex_);
        return size_;
    }

private:
    static void deliver(const vemo_video_frame *frame, void *user) {
        auto *self = static_cast<Surface *>(user);
        std::this_thread::sleep_for(self->each_);
        std::lock_guard lock(self->mutex_);
        self->positions_.push_back(frame->position_ms);
        self->size_ = {frame->width, frame->height};
    }
    std::chrono::milliseconds each_;
    uintptr_t handle_;
    std::mutex mutex_;
    std::vector<int64_t> positions_;
    std::pair<int, int> size_;
};

} // namespace voska_test
