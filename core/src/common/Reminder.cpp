#include "morvane/Reminder.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "morvane/ContentEngine.h"
#include "morvane/Program.h"
#include "vemo/mibu_os.h"

namespace {

// The longest wait a 32-bit count of milliseconds holds.
constexpr int64_t longestWait = 4294967;
constexpr unsigned idleWaitMs = 10000;

thread_local bool onReminderThread = false;

// Earliest start first.
bool timeOutSorter(Program *first, Program *second) { return first->getStartTimeT() < second->getStartTimeT(); }

} // namespace

Reminder *Reminder::getInstance() {
    static Reminder instance;
    return &instance;
}

Reminder::Reminder() : CeTimer(deferredStart) {
    const std::string minutes = ContentEngine::getInstance()->getProperty("system.reminder_notification_time");
    offset_ = std::atoi(minutes.c_str()) * 60;
    setName("Reminder");
    start();
}

Reminder::~Reminder() { stop(); }

bool Reminder::stop() {
    stopping_ = true;
    wakeUp_.signal();
    return CeTimer::stop();
}

bool Reminder::addReminder(Program *program) {
    if (!program || program->getAvType() != AvContent::AV_TYPE_PROGRAM)
        return false;
    {
        std::lock_guard guard(listLock_);
        list_.push_back(program);
    }
    wakeUp_.signal();
    return true;
}

bool Reminder::removeReminder(Program *program) {
    if (!program || program->getAvType() != AvContent::AV_TYPE_PROGRAM)
        return false;
    bool removed = false;
    {
        std::lock_guard guard(listLock_);
        const auto found = std::find(list_.begin(), list_.end(), program);
        if (found != list_.end()) {
            list_.erase(found);
            removed = true;
        }
    }
    if (removed)
        wakeUp_.signal();
    return true;
}

template <typename Matches> void Reminder::awaitReminding(std::unique_lock<CeMutex> &guard, Matches matches) {
    // A reminder that removes its own programme must not wait for itself.
    if (onReminderThread)
        return;
    reminded_.wait(guard, [&] { return !reminding_ || !matches(reminding_); });
}

void Reminder::removeAll(Plugin *plugin) {
    const auto ofPlugin = [&](Program *program) { return program->getPlugin() == plugin; };
    {
        std::unique_lock guard(listLock_);
        std::erase_if(list_, ofPlugin);
        awaitReminding(guard, ofPlugin);
    }
    wakeUp_.signal();
}

void Reminder::forget(Program *program) {
    const auto same = [&](Program *other) { return other == program; };
    {
        std::unique_lock guard(listLock_);
        std::erase(list_, program);
        awaitReminding(guard, same);
    }
    wakeUp_.signal();
}

void Reminder::changeOffset(int seconds) {
    offset_ = seconds;
    wakeUp_.signal();
}

bool Reminder::contains(Program *program) {
    std::lock_guard guard(listLock_);
    return std::find(list_.begin(), list_.end(), program) != list_.end();
}

void Reminder::run(void *) {
    onReminderThread = true;
    while (!stopping_) {
        int64_t due = 0;
        {
            std::unique_lock guard(listLock_);
            if (list_.empty()) {
                guard.unlock();
                wakeUp_.wait(idleWaitMs);
                continue;
            }
            std::sort(list_.begin(), list_.end(), timeOutSorter);
            due = list_.front()->getStartTimeT() - offset_;
        }
        // A programme already due is reminded at once: waiting a further second would wait for
        // a clock that a stopped test clock never reaches.
        const int64_t wait = due - mibu_time_get_system_time();
        const bool timedOut = wait <= 0 || (wait > longestWait ? (wakeUp_.wait(0), false) : wakeUp_.waitUntil(due * 1000));
        if (!timedOut || stopping_)
            continue;
        Program *first = nullptr;
        {
            std::lock_guard guard(listLock_);
            if (list_.empty())
                continue;
            std::sort(list_.begin(), list_.end(), timeOutSorter);
            // The list may have changed since the wait began: only a programme that is due now.
            if (list_.front()->getStartTimeT() - offset_ > mibu_time_get_system_time())
                continue;
            first = list_.front();
            reminding_ = first;
        }
        first->remind();
        {
            std::lock_guard guard(listLock_);
            reminding_ = nullptr;
        }
        reminded_.notify_all();
    }
}
