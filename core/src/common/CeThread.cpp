#include "morvane/CeThread.h"

#include "vemo/mibu_os.h"

#include <algorithm>

std::vector<CeThread *> _globalCeThreads;
std::atomic<unsigned> _globalCeThreadCount{0};

CeMutex &ceThreadListLock() {
    // Never destroyed: thread objects with static storage may outlive this file's statics.
    static CeMutex *lock = new CeMutex("ceThreadListLock", CE_LOCK_THREAD_LIST);
    return *lock;
}

namespace {

// Handed to the new thread, which owns it; a record per start keeps concurrent starts of one
// object apart.
struct StartRecord {
    CeThread *object;
    void *argument;
    void (*body)(CeThread *, void *);
};

void dummyRun(void *parameter) {
    const StartRecord record = *static_cast<StartRecord *>(parameter);
    delete static_cast<StartRecord *>(parameter);
    record.body(record.object, record.argument);
}

void dispatchRun(CeThread *object, void *argument) {
    object->run(argument);
}

} // namespace

CeThread::CeThread() = default;

CeThread::CeThread(void *argument) : argument_(argument) {}

CeThread::~CeThread() {
    join();
    CeMutex &lock = ceThreadListLock();
    lock.acquire();
    if (auto it = std::find(_globalCeThreads.begin(), _globalCeThreads.end(), this); it != _globalCeThreads.end())
        _globalCeThreads.erase(it);
    lock.release();
}

void CeThread::run(void *) {}

bool CeThread::start() {
    return startBody(dispatchRun, false);
}

bool CeThread::startlow() {
    return startBody(dispatchRun, true);
}

bool CeThread::startBody(Body body, bool lowPriority) {
    auto *record = new StartRecord{this, argument_, body};
    const mibu_thread_t handle =
        lowPriority ? mibu_thread_create_lowprio(dummyRun, record) : mibu_thread_create(dummyRun, record);
    if (handle == 0) {
        delete record;
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "CeThread %s: no thread could be created", name_.c_str());
        return false;
    }
    handlesLock_.acquire();
    handles_.push_back(handle);
    handlesLock_.release();
    ++_globalCeThreadCount;
    // One entry per object however often it starts: the destructor removes one.
    CeMutex &lock = ceThreadListLock();
    lock.acquire();
    if (std::find(_globalCeThreads.begin(), _globalCeThreads.end(), this) == _globalCeThreads.end())
        _globalCeThreads.push_back(this);
    lock.release();
    return true;
}

bool CeThread::join() {
    handlesLock_.acquire();
    std::vector<uintptr_t> taken;
    taken.swap(handles_);
    handlesLock_.release();

    std::vector<uintptr_t> own;
    for (const uintptr_t handle : taken) {
        // A thread cannot wait for itself: the core refuses and keeps the handle.
        if (mibu_thread_join(handle, nullptr) != MIBU_OK)
            own.push_back(handle);
    }
    if (!own.empty()) {
        handlesLock_.acquire();
        handles_.insert(handles_.end(), own.begin(), own.end());
        handlesLock_.release();
    }
    return true;
}

bool CeThread::stop() {
    return join();
}

void CeThread::setName(std::string name) {
    name_ = std::move(name);
}

std::string CeThread::getName() const {
    return name_;
}

void CeThread::printData() {}
