// Work that any thread hands to the thread of a QObject, run there by its event loop one piece
// a call, oldest first. Qt's event queue already orders each call after what its sender did
// before posting it, but inside Qt, where a race checker does not look: the work itself passes
// through a lock of ours, so that what it captured, and what its sender read and wrote before,
// reach the receiving thread in an order the checker sees.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include <QObject>

class LoopHandOver : public QObject {
    Q_OBJECT
public:
    // Runs the work on `owner`'s thread, as its child: work still waiting when the owner goes is
    // dropped with it, unless the owner runs it first (runWaiting).
    explicit LoopHandOver(QObject *owner);

    // Any thread. One call is queued for each piece of work.
    void post(std::function<void()> work);
    // Runs, here and now, every piece still waiting. The owner's thread.
    void runWaiting();

private:
    void runOldest();
    // Empty when nothing waits (runWaiting ran it).
    std::function<void()> takeOldest();

    std::mutex lock_;
    std::deque<std::function<void()>> waiting_;
};
