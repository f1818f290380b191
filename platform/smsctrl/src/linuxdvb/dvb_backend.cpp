#include "dvb_backend.h"

#include <linux/dvb/frontend.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "../event.h"
#include "packet_stream.h"
#include "vemo/mibu_os.h"

namespace smsctrl::linuxdvb {
namespace {

constexpr size_t kReadSize = 256 * kPacketSize;

uint32_t bandwidth_hz(uint32_t code) {
    switch (code) {
    case 0:
        return 8000000;
    case 1:
        return 7000000;
    case 2:
        return 6000000;
    case 3:
        return 5000000;
    default:
        return 0;
    }
}

// A DVB adapter in use: its frontend, the DVR it delivers into and one demux filter per PID.
struct Stick {
    Node frontend_node;
    Node demux_node;
    Node dvr_node;
    std::unique_ptr<Frontend> frontend;
    std::unique_ptr<Dvr> dvr;
    std::map<uint16_t, std::unique_ptr<PidFilter>> filters;
    std::thread reader;
};

enum class Lock {
    Idle,
    Acquiring,
    Locked,
    Lost
};

const Node *find_node(const std::vector<Node> &nodes, unsigned adapter, NodeKind kind) {
    for (const Node &node : nodes) {
        if (node.adapter == adapter && node.kind == kind && node.number == 0)
            return &node;
    }
    return nullptr;
}

bool listed(const std::vector<Node> &nodes, const Node &wanted) {
    return std::any_of(nodes.begin(), nodes.end(), [&](const Node &n) { return n.sysname == wanted.sysname; });
}

class DvbBackend final : public Backend {
public:
    explicit DvbBackend(std::unique_ptr<DvbApi> api) : api_(std::move(api)) {}

    void start(Sink &sink) override;
    void stop() override;
    std::optional<uint32_t> tune(uint32_t frequency_hz, uint32_t bandwidth_code) override;
    std::optional<uint32_t> add_pid(uint32_t pid) override;
    std::optional<uint32_t> remove_pid(uint32_t pid) override;
    std::optional<uint32_t> statistics(SmsLiteStatistics &out) override;

private:
    void run();
    void read_dvr(Stick *stick);
    // Drops a stick that left the device list or failed and takes a usable one; the stick it
    // dropped, if any, is for close() once the lock is given back.
    std::unique_ptr<Stick> rescan();
    std::unique_ptr<Stick> drop_locked(bool broken);
    void pick_locked(const std::vector<Node> &nodes);
    std::unique_ptr<Stick> open_locked(unsigned adapter, const std::vector<Node> &nodes);
    static void close(std::unique_ptr<Stick> stick);
    void poll_locked();
    // An operation met `error` on the stick: a device that is gone makes it fail.
    void failed_locked(int error);
    void reset_tune_locked();

    const std::unique_ptr<DvbApi> api_;
    Sink *sink_ = nullptr;
    std::atomic<bool> rescan_{false};
    // Adapters reported since the last rescan, true when one of their nodes went. A lock of
    // its own: the API may report while an operation holds mutex_.
    std::mutex reports_mutex_;
    std::map<unsigned, bool> reports_;
    Event wake_;
    std::thread watcher_;

    std::mutex mutex_;
    bool stopping_ = false;
    std::unique_ptr<Stick> stick_;
    bool stick_failed_ = false;
    std::set<unsigned> broken_;  // adapters that failed, left alone until they are removed
    std::set<unsigned> refused_; // adapters reported as unusable, tried again once removed

    Lock lock_ = Lock::Idle;
    uint32_t frequency_ = 0;
    uint32_t bandwidth_code_ = 0;
    uint64_t lock_deadline_ = 0;
    uint64_t next_poll_ = 0;
    bool has_error_base_ = false;
    uint64_t error_base_ = 0;

    PidSet pids_;
    std::atomic<uint64_t> pids_version_{0};
    std::atomic<uint64_t> overflows_{0};
};

void DvbBackend::start(Sink &sink) {
    sink_ = &sink;
    api_->watch([this](unsigned adapter, bool removed) {
        {
            std::lock_guard lock(reports_mutex_);
            reports_[adapter] |= removed;
        }
        rescan_ = true;
        wake_.set();
    });
    close(rescan());
    watcher_ = std::thread([this] { run(); });
}

void DvbBackend::stop() {
    api_->unwatch();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.set();
    if (watcher_.joinable())
        watcher_.join();
    std::unique_ptr<Stick> stick;
    {
        std::lock_guard lock(mutex_);
        stick = std::move(stick_);
    }
    close(std::move(stick));
}

void DvbBackend::run() {
    for (;;) {
        std::unique_ptr<Stick> dropped;
        bool polling;
        uint64_t next_poll;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            if (stick_failed_) {
                dropped = drop_locked(true);
                rescan_ = true;
            }
            poll_locked();
            polling = lock_ != Lock::Idle;
            next_poll = next_poll_;
        }
        close(std::move(dropped));
        if (rescan_.exchange(false)) {
            close(rescan());
            continue;
        }
        if (polling)
            wake_.wait_until(next_poll);
        else
            wake_.wait(Event::kForever);
    }
}

std::unique_ptr<Stick> DvbBackend::rescan() {
    std::map<unsigned, bool> reports;
    {
        std::lock_guard lock(reports_mutex_);
        reports.swap(reports_);
    }
    const std::vector<Node> nodes = api_->list();
    std::lock_guard lock(mutex_);
    if (stopping_)
        return nullptr;
    // The nodes of an adapter come one by one: one refused for a missing node is tried again
    // when another comes. One unplugged and plugged in again between two rescans is listed in
    // both: its removal report says that it is another device now.
    for (const auto &[adapter, removed] : reports) {
        refused_.erase(adapter);
        if (removed)
            broken_.erase(adapter);
    }
    for (auto *adapters : {&broken_, &refused_}) {
        std::erase_if(*adapters, [&](unsigned adapter) { return !find_node(nodes, adapter, NodeKind::Frontend); });
    }
    std::unique_ptr<Stick> dropped;
    const auto report = stick_ ? reports.find(stick_->frontend_node.adapter) : reports.end();
    if (stick_ && ((report != reports.end() && report->second) || !listed(nodes, stick_->frontend_node) ||
                   !listed(nodes, stick_->demux_node) || !listed(nodes, stick_->dvr_node)))
        dropped = drop_locked(false);
    if (!stick_)
        pick_locked(nodes);
    return dropped;
}

std::unique_ptr<Stick> DvbBackend::drop_locked(bool broken) {
    stick_failed_ = false;
    if (!stick_)
        return nullptr;
    const unsigned adapter = stick_->frontend_node.adapter;
    mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "stick: DVB adapter %u %s", adapter, broken ? "failed" : "was removed");
    if (broken)
        broken_.insert(adapter);
    reset_tune_locked();
    sink_->indicate(SMSLITE_MSG_DEVICE_REMOVED);
    return std::move(stick_);
}

void DvbBackend::pick_locked(const std::vector<Node> &nodes) {
    std::set<unsigned> adapters;
    for (const Node &node : nodes) {
        if (node.kind == NodeKind::Frontend)
            adapters.insert(node.adapter);
    }
    for (unsigned adapter : adapters) {
        if (broken_.count(adapter) || refused_.count(adapter))
            continue;
        stick_ = open_locked(adapter, nodes);
        if (!stick_) {
            refused_.insert(adapter);
            continue;
        }
        reset_tune_locked();
        stick_->reader = std::thread([this, stick = stick_.get()] { read_dvr(stick); });
        const Node &fe = stick_->frontend_node;
        if (const auto ids = usb_ids(fe))
            mibu_debug_log(MIBU_LOG_INFO, MIBU_HERE, "stick: DVB adapter %u in use: %s (USB %04x:%04x)", adapter,
                           fe.product.empty() ? "DVB-T stick" : fe.product.c_str(), ids->vendor, ids->product);
        else
            mibu_debug_log(MIBU_LOG_INFO, MIBU_HERE, "stick: DVB adapter %u in use (%s)", adapter,
                           fe.bus_addr.empty() ? "no bus" : fe.bus_addr.c_str());
        sink_->indicate(SMSLITE_MSG_DEVICE_ARRIVED);
        return;
    }
}

std::unique_ptr<Stick> DvbBackend::open_locked(unsigned adapter, const std::vector<Node> &nodes) {
    const Node *fe = find_node(nodes, adapter, NodeKind::Frontend);
    const Node *demux = find_node(nodes, adapter, NodeKind::Demux);
    const Node *dvr = find_node(nodes, adapter, NodeKind::Dvr);
    if (!fe)
        return nullptr;
    auto stick = std::make_unique<Stick>();
    int error = 0;
    stick->frontend = api_->open_frontend(*fe, error);
    if (!stick->frontend) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "stick: cannot open %s: %s", fe->path.c_str(),
                       std::strerror(-error));
        return nullptr;
    }
    const auto systems = stick->frontend->delivery_systems();
    if (std::find(systems.begin(), systems.end(), static_cast<uint32_t>(SYS_DVBT)) == systems.end()) {
        mibu_debug_log(MIBU_LOG_INFO, MIBU_HERE, "stick: DVB adapter %u cannot tune DVB-T: not used", adapter);
        return nullptr;
    }
    if (!demux || !dvr) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "stick: DVB adapter %u has no %s: not used", adapter,
                       demux ? "DVR" : "demux");
        return nullptr;
    }
    stick->dvr = api_->open_dvr(*dvr, error);
    if (!stick->dvr) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "stick: cannot open %s: %s", dvr->path.c_str(),
                       std::strerror(-error));
        return nullptr;
    }
    stick->frontend_node = *fe;
    stick->demux_node = *demux;
    stick->dvr_node = *dvr;
    return stick;
}

void DvbBackend::close(std::unique_ptr<Stick> stick) {
    if (!stick)
        return;
    stick->dvr->interrupt();
    if (stick->reader.joinable())
        stick->reader.join();
}

void DvbBackend::reset_tune_locked() {
    lock_ = Lock::Idle;
    frequency_ = 0;
    has_error_base_ = false;
    pids_.reset();
    ++pids_version_;
}

void DvbBackend::failed_locked(int error) {
    if (error == -ENODEV && stick_) {
        stick_failed_ = true;
        wake_.set();
    }
}

void DvbBackend::poll_locked() {
    if (lock_ == Lock::Idle || !stick_ || stick_failed_)
        return;
    const uint64_t now = mibu_time_get_tick();
    if (now < next_poll_)
        return;
    next_poll_ = now + (lock_ == Lock::Acquiring ? kStatusPollMs : kWatchPollMs);
    FrontendReading reading;
    if (const int error = stick_->frontend->read(reading); error != 0) {
        failed_locked(error);
        reading.locked = false;
    }
    if (reading.locked && lock_ != Lock::Locked) {
        lock_ = Lock::Locked;
        sink_->indicate(SMSLITE_MSG_SIGNAL_LOCKED);
    } else if (!reading.locked && (lock_ == Lock::Locked || (lock_ == Lock::Acquiring && now >= lock_deadline_))) {
        lock_ = Lock::Lost;
        sink_->indicate(SMSLITE_MSG_SIGNAL_LOST);
    }
}

std::optional<uint32_t> DvbBackend::tune(uint32_t frequency_hz, uint32_t bandwidth_code) {
    const auto properties = dvbt_properties(frequency_hz, bandwidth_code);
    std::lock_guard lock(mutex_);
    if (!stick_ || stick_failed_)
        return 1;
    stick_->filters.clear();
    reset_tune_locked();
    if (!properties) {
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "stick: no DVB-T tune to %u Hz with bandwidth code %u", frequency_hz,
                       bandwidth_code);
        return 1;
    }
    if (const int error = stick_->frontend->tune(*properties); error != 0) {
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "stick: the frontend refused %u Hz: %s", frequency_hz,
                       std::strerror(-error));
        failed_locked(error);
        return 1;
    }
    frequency_ = frequency_hz;
    bandwidth_code_ = bandwidth_code;
    lock_ = Lock::Acquiring;
    next_poll_ = mibu_time_get_tick();
    lock_deadline_ = next_poll_ + kLockTimeoutMs;
    wake_.set();
    return 0;
}

std::optional<uint32_t> DvbBackend::add_pid(uint32_t pid) {
    std::lock_guard lock(mutex_);
    if (!stick_ || stick_failed_ || pid >= pids_.size())
        return 1;
    auto &filter = stick_->filters[static_cast<uint16_t>(pid)];
    if (!filter) {
        int error = 0;
        filter = api_->open_pid_filter(stick_->demux_node, static_cast<uint16_t>(pid), error);
        if (!filter) {
            stick_->filters.erase(static_cast<uint16_t>(pid));
            mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "stick: the demux refused PID %u: %s", pid,
                           std::strerror(-error));
            failed_locked(error);
            return 1;
        }
    }
    pids_.set(pid);
    ++pids_version_;
    return 0;
}

std::optional<uint32_t> DvbBackend::remove_pid(uint32_t pid) {
    std::lock_guard lock(mutex_);
    if (!stick_ || stick_failed_ || pid >= pids_.size())
        return 1;
    stick_->filters.erase(static_cast<uint16_t>(pid));
    pids_.reset(pid);
    ++pids_version_;
    return 0;
}

std::optional<uint32_t> DvbBackend::statistics(SmsLiteStatistics &out) {
    std::lock_guard lock(mutex_);
    if (!stick_ || stick_failed_)
        return 1;
    FrontendReading reading;
    if (const int error = stick_->frontend->read(reading); error != 0) {
        failed_locked(error);
        return 1;
    }
    uint64_t errors = 0;
    if (reading.has_error_blocks) {
        // A count below the last one means the frontend started counting afresh.
        errors = has_error_base_ && reading.error_blocks >= error_base_ ? reading.error_blocks - error_base_
                                                                        : reading.error_blocks;
        has_error_base_ = true;
        error_base_ = reading.error_blocks;
    }
    out = statistics_record(reading, frequency_, bandwidth_code_,
                            static_cast<uint32_t>(std::min<uint64_t>(errors, UINT32_MAX)));
    return 0;
}

void DvbBackend::read_dvr(Stick *stick) {
    std::vector<uint8_t> buffer(kReadSize);
    PacketStream packets;
    PidSet pass;
    uint64_t pass_version = ~uint64_t{0};
    for (;;) {
        const ssize_t n = stick->dvr->read(buffer.data(), buffer.size());
        if (n == 0)
            return;
        if (n == -EOVERFLOW) {
            // The kernel dropped packets: what was half read belongs to none that follow.
            const uint64_t count = ++overflows_;
            if ((count & (count - 1)) == 0)
                mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "stick: the DVR overflowed, packets were lost (%llu times)",
                               static_cast<unsigned long long>(count));
            packets.reset();
            continue;
        }
        if (n == -EINTR || n == -EAGAIN)
            continue;
        if (n < 0) {
            mibu_debug_log(n == -ENODEV ? MIBU_LOG_WARNING : MIBU_LOG_ERROR, MIBU_HERE, "stick: reading %s failed: %s",
                           stick->dvr_node.path.c_str(), std::strerror(static_cast<int>(-n)));
            std::lock_guard lock(mutex_);
            if (stick_.get() == stick) {
                stick_failed_ = true;
                wake_.set();
            }
            return;
        }
        if (const uint64_t version = pids_version_; version != pass_version) {
            std::lock_guard lock(mutex_);
            pass = pids_;
            pass_version = pids_version_;
        }
        const size_t length = packets.push(buffer.data(), static_cast<size_t>(n), pass);
        if (length != 0)
            sink_->data(packets.data(), static_cast<uint32_t>(length));
    }
}

} // namespace

std::unique_ptr<Backend> make_dvb_backend(std::unique_ptr<DvbApi> api) {
    return std::make_unique<DvbBackend>(std::move(api));
}

std::optional<FrontendProperties> dvbt_properties(uint32_t frequency_hz, uint32_t bandwidth_code) {
    const uint32_t bandwidth = bandwidth_hz(bandwidth_code);
    if (frequency_hz == 0 || bandwidth == 0)
        return std::nullopt;
    return FrontendProperties{
        {DTV_DELIVERY_SYSTEM, SYS_DVBT},
        {DTV_FREQUENCY, frequency_hz},
        {DTV_BANDWIDTH_HZ, bandwidth},
        {DTV_INVERSION, INVERSION_AUTO},
        {DTV_CODE_RATE_HP, FEC_AUTO},
        {DTV_CODE_RATE_LP, FEC_AUTO},
        {DTV_MODULATION, QAM_AUTO},
        {DTV_TRANSMISSION_MODE, TRANSMISSION_MODE_AUTO},
        {DTV_GUARD_INTERVAL, GUARD_INTERVAL_AUTO},
        {DTV_HIERARCHY, HIERARCHY_AUTO},
    };
}

std::optional<UsbIds> usb_ids(const Node &node) {
    if (node.bus_addr.rfind("usb:", 0) != 0 && node.bus_addr.rfind("usbdevice:", 0) != 0)
        return std::nullopt;
    // "vendor:product", four hex digits each.
    if (node.bus_id.size() != 9 || node.bus_id[4] != ':')
        return std::nullopt;
    uint16_t ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        for (char c : node.bus_id.substr(i * 5, 4)) {
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                  : -1;
            if (digit < 0)
                return std::nullopt;
            ids[i] = static_cast<uint16_t>(ids[i] << 4 | digit);
        }
    }
    return UsbIds{ids[0], ids[1]};
}

SmsLiteStatistics statistics_record(const FrontendReading &reading, uint32_t frequency_hz, uint32_t bandwidth_code,
                                    uint32_t errors) {
    SmsLiteStatistics out{};
    const bool tuned = frequency_hz != 0;
    out.status = tuned;
    out.locked = reading.locked;
    if (reading.cnr.scale == Measure::Scale::Decibel)
        out.snr = static_cast<int32_t>(std::lround(static_cast<double>(reading.cnr.value) / 1000));
    else if (reading.cnr.scale == Measure::Scale::Relative)
        out.snr = static_cast<int32_t>(std::clamp<int64_t>(reading.cnr.value, 0, 65535) * 30 / 65535);
    out.errors = errors;
    // The level is negative and a strength in percent is twice its size: -50 is full strength.
    // In dBm, -100 counts as none and -50 as full.
    double percent = 0;
    if (reading.strength.scale == Measure::Scale::Decibel) {
        const double dbm = static_cast<double>(reading.strength.value) / 1000;
        out.in_band_power = static_cast<int32_t>(std::lround(dbm));
        percent = (dbm + 100) * 2;
    } else if (reading.strength.scale == Measure::Scale::Relative) {
        percent = static_cast<double>(reading.strength.value) * 100 / 65535;
    }
    out.signal_level = -static_cast<int32_t>(std::lround(std::clamp(percent, 0.0, 100.0) / 2));
    out.frequency = frequency_hz;
    out.bandwidth = tuned ? bandwidth_hz(bandwidth_code) / 1000000 : 0;
    return out;
}

} // namespace smsctrl::linuxdvb
