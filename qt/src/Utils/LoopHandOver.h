// Work that any thread hands to the thread of a QObject, run there by its event loop one piece
// a call, oldest first: the one way work reaches the user interface's thread from the engine's,
// the decoders' or a plug-in's threads. Qt's event queue already orders each call after what its
// sender did before posting it, but inside Qt, where a race checker does not look: the work
// itself passes through a lock of ours, so that what it captured, and what its sender read and
// wrote before, reach the receiving thread in an order the checker sees.
//
// One rule at the end: once the hand-over goes (with its owner, or with the application when the
// application owns it), work still waiting is dropped, and work posted later is dropped at once,
// from any thread: a poster holds a Poster, which outlives the hand-over.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include <QObject>

class LoopHandOver : public QObject {
    Q_OBJECT
public:
    // Runs the work on `owner`'s thread, as its child: work still waiting when the owner goes is
    // dropped with it, unless the owner runs it first (runWaiting).
    explicit LoopHandOver(QObject *owner);
    ~LoopHandOver() override;

    // Any thread, while the hand-over lives; one call is queued for each piece of work.
    void post(std::function<void()> work);
    // Runs, here and now, every piece still waiting. The owner's thread.
    void runWaiting();
    // Waits, on the owner's thread, until work is posted or the core clock reaches `tick`, and
    // runs what waits. False when nothing came by then.
    bool runWhenPosted(uint64_t tick);

    // Posts to the hand-over from any thread, also after it is gone: what is posted then is
    // dropped.
    class Poster {
    public:
        void post(std::function<void()> work) const;

    private:
        friend class LoopHandOver;
        struct Queue;
        std::shared_ptr<Queue> queue_;
    };
    Poster poster() const { return poster_; }

private:
    void runOldest();

    Poster poster_;
};
