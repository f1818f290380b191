#include "Utils/PictureWait.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <utility>

#include <QCoreApplication>

#include "vemo/mibu_os.h"

namespace picture_wait {

namespace {

// What is left of this pass's wait, and whether its renewal is posted; the interface's thread's.
struct Pass {
    int64_t waitLeftMs = pictureWaitMs;
    bool renewalPosted = false;
};

Pass &pass() {
    static Pass state;
    return state;
}

// Hand-overs to the interface's thread go through here until the application ends. The calls
// wait in a queue under our own lock, so that what they hold is handed over by it, not only by
// Qt's queue; one posted call runs those waiting.
struct HandOver {
    std::mutex mutex;
    bool watching = false, ended = false, runPosted = false;
    std::deque<std::function<void()>> calls;
};

HandOver &handOvers() {
    static HandOver *const state = new HandOver; // used by the decoder's thread until the process ends
    return *state;
}

} // namespace

bool waitFor(std::unique_lock<std::mutex> &lock, std::condition_variable &came, const std::function<bool()> &done) {
    Pass &state = pass();
    if (!state.renewalPosted && QCoreApplication::instance()) {
        state.renewalPosted = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                pass().waitLeftMs = pictureWaitMs;
                pass().renewalPosted = false;
            },
            Qt::QueuedConnection);
    }
    const int64_t start = int64_t(mibu_time_get_tick());
    while (!done()) {
        const int64_t left = state.waitLeftMs - (int64_t(mibu_time_get_tick()) - start);
        if (left <= 0)
            break;
        // A stopped test clock is looked at often, so that its moves are seen soon.
        came.wait_for(lock, std::chrono::milliseconds(mibu_clock_is_manual() ? 2 : left));
    }
    state.waitLeftMs = std::max<int64_t>(0, state.waitLeftMs - (int64_t(mibu_time_get_tick()) - start));
    return done();
}

void watchApplicationEnd() {
    HandOver &state = handOvers();
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (state.watching)
        return;
    state.watching = true;
    state.ended = false;
    qAddPostRoutine([] {
        HandOver &ending = handOvers();
        const std::lock_guard<std::mutex> held(ending.mutex);
        ending.ended = true;
        ending.watching = false;
        // A call posted before is dropped with the application's queue.
        ending.runPosted = false;
        ending.calls.clear();
    });
}

void handOver(std::function<void()> call) {
    HandOver &state = handOvers();
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (state.ended || !QCoreApplication::instance())
        return;
    state.calls.push_back(std::move(call));
    if (std::exchange(state.runPosted, true))
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            std::deque<std::function<void()>> calls;
            {
                HandOver &posted = handOvers();
                const std::lock_guard<std::mutex> held(posted.mutex);
                posted.runPosted = false;
                calls.swap(posted.calls);
            }
            for (std::function<void()> &call : calls)
                call();
        },
        Qt::QueuedConnection);
}

} // namespace picture_wait
