#include "Utils/LoopHandOver.h"

#include <utility>

LoopHandOver::LoopHandOver(QObject *owner) : QObject(owner) {}

void LoopHandOver::post(std::function<void()> work) {
    {
        std::lock_guard guard(lock_);
        waiting_.push_back(std::move(work));
    }
    // A member call: nothing of ours is captured in Qt's event.
    QMetaObject::invokeMethod(this, &LoopHandOver::runOldest, Qt::QueuedConnection);
}

void LoopHandOver::runWaiting() {
    while (const std::function<void()> work = takeOldest())
        work();
}

void LoopHandOver::runOldest() {
    if (const std::function<void()> work = takeOldest())
        work();
}

std::function<void()> LoopHandOver::takeOldest() {
    std::lock_guard guard(lock_);
    if (waiting_.empty())
        return {};
    std::function<void()> work = std::move(waiting_.front());
    waiting_.pop_front();
    return work;
}
