#include "Utils/LoopHandOver.h"

#include <utility>

#include "vemo/mibu_os.h"

struct LoopHandOver::Poster::Queue {
    Queue() { mibu_cond_init(&posted); }
    ~Queue() { mibu_cond_destroy(&posted); }

    std::function<void()> takeOldest() {
        std::lock_guard guard(lock);
        if (waiting.empty())
            return {};
        std::function<void()> work = std::move(waiting.front());
        waiting.pop_front();
        return work;
    }
    bool empty() {
        std::lock_guard guard(lock);
        return waiting.empty();
    }

    std::mutex lock;
    std::deque<std::function<void()>> waiting;
    LoopHandOver *receiver = nullptr; // none once the hand-over is gone
    mibu_cond_t posted{};
};

LoopHandOver::LoopHandOver(QObject *owner) : QObject(owner) {
    poster_.queue_ = std::make_shared<Poster::Queue>();
    poster_.queue_->receiver = this;
}

LoopHandOver::~LoopHandOver() {
    std::deque<std::function<void()>> dropped;
    std::lock_guard guard(poster_.queue_->lock);
    poster_.queue_->receiver = nullptr;
    dropped.swap(poster_.queue_->waiting);
}

void LoopHandOver::Poster::post(std::function<void()> work) const {
    std::lock_guard guard(queue_->lock);
    if (!queue_->receiver)
        return;
    queue_->waiting.push_back(std::move(work));
    // Under the lock, so that the receiver cannot go meanwhile; a member call: nothing of ours is
    // captured in Qt's event.
    QMetaObject::invokeMethod(queue_->receiver, &LoopHandOver::runOldest, Qt::QueuedConnection);
    mibu_cond_signal(&queue_->posted);
}

void LoopHandOver::post(std::function<void()> work) { poster_.post(std::move(work)); }

void LoopHandOver::runWaiting() {
    while (const std::function<void()> work = poster_.queue_->takeOldest())
        work();
}

bool LoopHandOver::runWhenPosted(uint64_t tick) {
    // The event is signalled at each post, also for work that was run since: it is only a hint.
    while (poster_.queue_->empty())
        if (mibu_cond_wait_until_tick(&poster_.queue_->posted, tick) != MIBU_OK && poster_.queue_->empty())
            return false;
    runWaiting();
    return true;
}

void LoopHandOver::runOldest() {
    if (const std::function<void()> work = poster_.queue_->takeOldest())
        work();
}
