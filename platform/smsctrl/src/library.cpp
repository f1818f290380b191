// The library's API: a control thread runs the requests against the backend and delivers
// replies and indications to the control callback in order.
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "backend.h"
#include "event.h"
#include "smsctrl/smsctrl.h"

namespace smsctrl {
namespace {

// Set while a callback of ours runs on this thread: terminating from there would join itself.
thread_local bool in_callback = false;

struct CallbackScope {
    CallbackScope() { in_callback = true; }
    ~CallbackScope() { in_callback = false; }
};

struct Job {
    enum Kind { Tune, AddPid, RemovePid, Statistics, Indication } kind;
    uint32_t a = 0;
    uint32_t b = 0;
};

class Library final : public Sink {
public:
    int init(const SmsLiteInitParams &params);
    int terminate();
    int request(Job job);
    int register_personalities(const SmsAdrPersonalities &personalities);

    void indicate(uint32_t code) override { push(Job{Job::Indication, code}); }
    void data(uint8_t *buffer, uint32_t length) override;
    bool device_supported(uint16_t vendor_id, uint16_t product_id) override;

private:
    bool push(Job job);
    void run();
    void execute(const Job &job);
    void reply(uint32_t code, uint32_t status, void *data = nullptr, uint32_t length = 0);

    std::mutex lifecycle_; // init and terminate
    std::mutex queue_mutex_;
    std::deque<Job> queue_;
    bool accepting_ = false; // the control thread runs while it is set
    Event wake_;
    std::thread thread_;

    SmsLiteCtrlCallback ctrl_ = nullptr;
    SmsLiteDataCallback data_ = nullptr;
    std::unique_ptr<Backend> backend_;

    std::mutex personalities_mutex_;
    SmsAdrPersonalities personalities_{};
};

Library &library() {
    // Never destroyed: a process may end with the library up.
    static Library *instance = new Library;
    return *instance;
}

int Library::init(const SmsLiteInitParams &params) {
    if (params.size != sizeof(SmsLiteInitParams) || !params.ctrl_callback)
        return 1;
    std::lock_guard lifecycle(lifecycle_);
    {
        std::lock_guard lock(queue_mutex_);
        if (accepting_)
            return 1;
        accepting_ = true;
    }
    ctrl_ = params.ctrl_callback;
    data_ = params.data_callback;
    backend_ = make_backend();
    thread_ = std::thread([this] { run(); });
    if (backend_)
        backend_->start(*this);
    return 0;
}

int Library::terminate() {
    if (in_callback)
        return 1;
    std::lock_guard lifecycle(lifecycle_);
    {
        std::lock_guard lock(queue_mutex_);
        if (!accepting_)
            return 0;
        accepting_ = false;
    }
    // The control thread first: backend operations run on it alone, and the backend's reports
    // are refused from now on.
    wake_.set();
    thread_.join();
    if (backend_)
        backend_->stop();
    backend_.reset();
    std::lock_guard lock(queue_mutex_);
    queue_.clear();
    return 0;
}

bool Library::push(Job job) {
    {
        std::lock_guard lock(queue_mutex_);
        if (!accepting_)
            return false;
        queue_.push_back(job);
    }
    wake_.set();
    return true;
}

int Library::request(Job job) {
    return push(job) ? 0 : 1;
}

void Library::run() {
    for (;;) {
        std::optional<Job> job;
        {
            std::lock_guard lock(queue_mutex_);
            if (!accepting_)
                return;
            if (!queue_.empty()) {
                job = queue_.front();
                queue_.pop_front();
            }
        }
        if (job)
            execute(*job);
        else
            wake_.wait(Event::kForever);
    }
}

void Library::execute(const Job &job) {
    // Without a backend there is no stick: every request fails at once.
    std::optional<uint32_t> status = 1;
    uint32_t code = 0;
    SmsLiteStatistics statistics{};
    switch (job.kind) {
    case Job::Tune:
        code = SMSLITE_MSG_TUNE_RES;
        if (backend_)
            status = backend_->tune(job.a, job.b);
        break;
    case Job::AddPid:
        code = SMSLITE_MSG_ADD_PID_RES;
        if (backend_)
            status = backend_->add_pid(job.a);
        break;
    case Job::RemovePid:
        code = SMSLITE_MSG_REMOVE_PID_RES;
        if (backend_)
            status = backend_->remove_pid(job.a);
        break;
    case Job::Statistics:
        code = SMSLITE_MSG_STATISTICS_RES;
        if (backend_)
            status = backend_->statistics(statistics);
        break;
    case Job::Indication:
        reply(job.a, 0);
        return;
    }
    if (!status)
        return; // the stick did not answer
    if (job.kind == Job::Statistics)
        reply(code, *status, &statistics, sizeof statistics);
    else
        reply(code, *status);
}

void Library::reply(uint32_t code, uint32_t status, void *data, uint32_t length) {
    CallbackScope scope;
    ctrl_(code, status, static_cast<uint8_t *>(data), length);
}

void Library::data(uint8_t *buffer, uint32_t length) {
    if (!data_)
        return;
    CallbackScope scope;
    data_(0, buffer, length);
}

int Library::register_personalities(const SmsAdrPersonalities &personalities) {
    std::lock_guard lock(personalities_mutex_);
    personalities_ = personalities;
    return 0;
}

bool Library::device_supported(uint16_t vendor_id, uint16_t product_id) {
    SmsAdrPersonalities personalities;
    {
        std::lock_guard lock(personalities_mutex_);
        personalities = personalities_;
    }
    return !personalities.is_device_supported || personalities.is_device_supported(vendor_id, product_id) != 0;
}

} // namespace
} // namespace smsctrl

using smsctrl::Job;
using smsctrl::library;

extern "C" {

int SmsAdr_RegisterUSBPersonalitiesAPI(const SmsAdrPersonalities *personalities) {
    return personalities ? library().register_personalities(*personalities) : 1;
}

int SmsLiteMsLibInit(const SmsLiteInitParams *params) {
    return params ? library().init(*params) : 1;
}

int SmsLiteMsLibTerminate(void) {
    return library().terminate();
}

int SmsLiteDvbtTune_Req(uint32_t frequency_hz, uint32_t bandwidth_code) {
    return library().request(Job{Job::Tune, frequency_hz, bandwidth_code});
}

int SmsLiteDvbtAddPidFilter_Req(uint32_t pid) {
    return library().request(Job{Job::AddPid, pid});
}

int SmsLiteDvbtRemovePidFilter_Req(uint32_t pid) {
    return library().request(Job{Job::RemovePid, pid});
}

int SmsLiteMsGetStatistics_Req(void) {
    return library().request(Job{Job::Statistics});
}

} // extern "C"

static_assert(sizeof(SmsLiteStatistics) == 132);
static_assert(offsetof(SmsLiteStatistics, snr) == 16 && offsetof(SmsLiteStatistics, errors) == 20);
static_assert(offsetof(SmsLiteStatistics, in_band_power) == 40 && offsetof(SmsLiteStatistics, signal_level) == 44);
static_assert(offsetof(SmsLiteStatistics, frequency) == 80 && offsetof(SmsLiteStatistics, bandwidth) == 84);
