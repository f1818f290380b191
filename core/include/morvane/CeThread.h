// A thread object whose work is the virtual run(). The owner joins the thread before it
// destroys the object.
#pragma once

#include "morvane/CeMutex.h"
#include "vemo/vemo_export.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class VEMO_EXPORT CeThread {
public:
    CeThread();
    // `argument` is handed to run().
    explicit CeThread(void *argument);
    // Waits for threads of this object that were never joined (other than the calling one).
    virtual ~CeThread();
    CeThread(const CeThread &) = delete;
    CeThread &operator=(const CeThread &) = delete;

    // The thread's work; the object must be fully constructed before start() is called.
    virtual void run(void *argument);

    // Create a thread that calls run(); may be called again while earlier threads run, each
    // start adding one thread. False when the core could create no thread: then nothing was
    // started, counted or listed, and the error went to the core's debug log.
    bool start();
    bool startlow();
    // Wait until every thread started by this object has ended; at once when none was started.
    // A thread cannot wait for itself: called from inside run(), its own thread is skipped.
    bool join();
    // Threads are never killed from outside: this waits like join(). A subclass with a loop
    // overrides it to raise its own stop flag first.
    virtual bool stop();

    void setName(std::string name);
    std::string getName() const;
    void printData();

protected:
    using Body = void (*)(CeThread *self, void *argument);
    // Starts a thread that calls `body` in place of dispatching run(), for a base class that must
    // start its thread before the derived parts of the object exist.
    bool startBody(Body body, bool lowPriority);

private:
    void *argument_ = nullptr;
    std::string name_ = "Unknown";
    CeMutex handlesLock_{"CeThread::handlesLock_", CE_LOCK_THREAD_HANDLES};
    std::vector<uintptr_t> handles_; // threads started and not yet joined
};

// Bookkeeping of every started thread object (diagnostics only): the first start that creates a
// thread lists the object once, the destructor removes it. Read the list only while holding
// ceThreadListLock().
extern VEMO_EXPORT std::vector<CeThread *> _globalCeThreads;
extern VEMO_EXPORT std::atomic<unsigned> _globalCeThreadCount; // number of threads created
VEMO_EXPORT CeMutex &ceThreadListLock();
