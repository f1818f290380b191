#include "shell/ExitHook.h"

#include <utility>

namespace {

// exit() destroys the calling thread's thread_local objects before any static one, whatever
// the order they were made in: the armed step runs there.
struct Armed {
    std::function<void()> *step = nullptr;
    ~Armed() {
        if (std::function<void()> *armed = std::exchange(step, nullptr))
            (*armed)();
    }
};

thread_local Armed armed;

} // namespace

ExitHook::ExitHook(std::function<void()> step) : step_(std::move(step)) { armed.step = &step_; }

ExitHook::~ExitHook() {
    if (armed.step == &step_)
        armed.step = nullptr;
}
