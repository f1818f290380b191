// The simulated stick: a folder with one transport-stream file per frequency.
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "../backend.h"
#include "../event.h"
#include "settings.h"
#include "ts_file.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_task.h"

namespace smsctrl {
namespace sim {
namespace {

constexpr uint32_t kDefaultBitrate = 4000000;
constexpr size_t kChunkPackets = 64;

class SimBackend;

// What the test and program calls set, and the backend they reach while the library is up.
struct Control {
    std::mutex mutex;
    std::optional<std::string> folder;
    std::string default_folder;
    std::optional<bool> present;
    std::optional<bool> paced;
    SimBackend *active = nullptr;
};

Control &control() {
    static Control *instance = new Control;
    return *instance;
}

uint32_t bandwidth_mhz(uint32_t code) {
    switch (code) {
    case 1: return 7;
    case 2: return 6;
    case 3: return 5;
    case 15: return 1;
    default: return 8;
    }
}

class SimBackend final : public Backend {
public:
    SimBackend(std::string folder, Settings settings) : folder_(std::move(folder)), settings_(settings) {}

    void start(Sink &sink) override;
    void stop() override;
    std::optional<uint32_t> tune(uint32_t frequency_hz, uint32_t bandwidth_code) override;
    std::optional<uint32_t> add_pid(uint32_t pid) override;
    std::optional<uint32_t> remove_pid(uint32_t pid) override;
    std::optional<uint32_t> statistics(SmsLiteStatistics &out) override;

    void set_plugged(bool plugged);
    void hang();

private:
    struct Snapshot {
        uint64_t epoch;
        bool stopping;
        bool present;
        uint32_t frequency;
    };

    Snapshot snapshot();
    // Bumps the epoch: the data thread drops what it does and looks at the state again.
    void changed();
    void run();
    // False when the state changed before `tick`.
    bool wait_until(uint64_t tick, uint64_t epoch);
    // Unpaced, the file goes as fast as the sections' reader takes them: waits while the core's
    // mailboxes hold a backlog of section data. False when the state changed meanwhile.
    bool wait_for_reader(uint64_t epoch);
    void stream(const std::string &path, uint64_t epoch);

    const std::string folder_;
    const Settings settings_;
    Sink *sink_ = nullptr;

    std::mutex mutex_;
    bool present_ = false; // plugged and accepted by the personalities
    bool stopping_ = false;
    bool hung_ = false; // requests go unanswered and change nothing
    bool locked_ = false;
    uint64_t epoch_ = 0;
    uint32_t frequency_ = 0;
    uint32_t bandwidth_code_ = 0;
    std::bitset<8192> pids_;
    uint64_t pids_version_ = 0; // bumped at every change of pids_ the epoch does not cover

    Event wake_;
    std::thread thread_;
};

void SimBackend::start(Sink &sink) {
    sink_ = &sink;
    thread_ = std::thread([this] { run(); });
    // Under the control's lock: a plug or unplug from another thread either came before and is
    // read here, or comes after and finds this backend active.
    std::lock_guard lock(control().mutex);
    control().active = this;
    if (control().present.value_or(settings_.present))
        set_plugged(true);
}

void SimBackend::stop() {
    {
        std::lock_guard lock(control().mutex);
        if (control().active == this)
            control().active = nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed();
    thread_.join();
}

void SimBackend::set_plugged(bool plugged) {
    const bool accepted = !plugged || sink_->device_supported(settings_.vendor_id, settings_.product_id);
    if (!accepted)
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "stick %04x:%04x is not supported", settings_.vendor_id,
                       settings_.product_id);
    {
        std::lock_guard lock(mutex_);
        const bool present = plugged && accepted;
        if (present == present_)
            return;
        present_ = present;
        // A stick plugged in again starts untuned, passing nothing.
        frequency_ = 0;
        locked_ = false;
        pids_.reset();
    }
    changed();
    sink_->indicate(plugged ? SMSLITE_MSG_DEVICE_ARRIVED : SMSLITE_MSG_DEVICE_REMOVED);
}

void SimBackend::changed() {
    {
        std::lock_guard lock(mutex_);
        ++epoch_;
    }
    wake_.set();
}

void SimBackend::hang() {
    std::lock_guard lock(mutex_);
    hung_ = true;
}

std::optional<uint32_t> SimBackend::tune(uint32_t frequency_hz, uint32_t bandwidth_code) {
    {
        std::lock_guard lock(mutex_);
        if (hung_)
            return std::nullopt;
        if (!present_ || frequency_hz == 0)
            return 1;
        frequency_ = frequency_hz;
        bandwidth_code_ = bandwidth_code;
        locked_ = false;
        // A tune starts with nothing passing, as after a plug.
        pids_.reset();
    }
    changed();
    return 0;
}

std::optional<uint32_t> SimBackend::add_pid(uint32_t pid) {
    {
        std::lock_guard lock(mutex_);
        if (hung_)
            return std::nullopt;
        if (!present_ || pid >= pids_.size())
            return 1;
        pids_.set(pid);
        ++pids_version_;
    }
    wake_.set();
    return 0;
}

std::optional<uint32_t> SimBackend::remove_pid(uint32_t pid) {
    std::lock_guard lock(mutex_);
    if (hung_)
        return std::nullopt;
    if (!present_ || pid >= pids_.size())
        return 1;
    pids_.reset(pid);
    ++pids_version_;
    return 0;
}

std::optional<uint32_t> SimBackend::statistics(SmsLiteStatistics &out) {
    std::lock_guard lock(mutex_);
    if (hung_)
        return std::nullopt;
    if (!present_)
        return 1;
    out.status = frequency_ != 0;
    out.locked = locked_;
    out.snr = sim::snr_at(settings_, frequency_);
    out.errors = settings_.errors;
    out.in_band_power = settings_.in_band_power;
    out.signal_level = settings_.signal_level;
    out.frequency = frequency_;
    out.bandwidth = frequency_ ? bandwidth_mhz(bandwidth_code_) : 0;
    return 0;
}

SimBackend::Snapshot SimBackend::snapshot() {
    std::lock_guard lock(mutex_);
    return {epoch_, stopping_, present_, frequency_};
}

bool SimBackend::wait_until(uint64_t tick, uint64_t epoch) {
    for (;;) {
        if (snapshot().epoch != epoch)
            return false;
        if (!wake_.wait_until(tick))
            return snapshot().epoch == epoch;
    }
}

bool SimBackend::wait_for_reader(uint64_t epoch) {
    while (mibu_msg_section_backlog(wake_.cond()) == 1) {
        wake_.wait(Event::kForever);
        if (snapshot().epoch != epoch) {
            // The core may still hold the event to set; the backend may go once this returns.
            mibu_msg_section_backlog_cancel(wake_.cond());
            return false;
        }
    }
    return true;
}

void SimBackend::run() {
    std::optional<uint64_t> seen;
    for (;;) {
        const Snapshot state = snapshot();
        if (state.stopping)
            return;
        if (seen == state.epoch) {
            wake_.wait(Event::kForever);
            continue;
        }
        seen = state.epoch;
        if (!state.present || state.frequency == 0)
            continue;
        if (!wait_until(mibu_time_get_tick() + settings_.lock_delay_ms, state.epoch))
            continue;
        const std::string path = folder_ + "/" + std::to_string(state.frequency) + ".ts";
        if (!std::filesystem::is_regular_file(path)) {
            sink_->indicate(SMSLITE_MSG_SIGNAL_LOST);
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            if (epoch_ != state.epoch)
                continue;
            locked_ = true;
        }
        sink_->indicate(SMSLITE_MSG_SIGNAL_LOCKED);
        stream(path, state.epoch);
    }
}

void SimBackend::stream(const std::string &path, uint64_t epoch) {
    TsFile file;
    if (!file.open(path)) {
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "stick: cannot read %s", path.c_str());
        return;
    }
    const bool paced = settings_.paced;
    uint32_t bitrate = settings_.bitrate;
    if (paced && bitrate == 0)
        bitrate = pcr_bitrate(path);
    if (paced && bitrate == 0)
        bitrate = kDefaultBitrate;

    uint64_t start = mibu_time_get_tick();
    uint64_t sent_bits = 0;
    std::vector<uint8_t> chunk;
    std::bitset<8192> pids;
    std::optional<uint64_t> pids_version;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (epoch_ != epoch)
                return;
            if (pids_version != pids_version_) {
                pids = pids_;
                pids_version = pids_version_;
            }
        }
        if (pids.none()) {
            // Nothing asked for: the file stands still until a PID or a change arrives, and the
            // pace starts afresh after it.
            wake_.wait(Event::kForever);
            start = mibu_time_get_tick();
            sent_bits = 0;
            continue;
        }
        chunk.clear();
        const size_t consumed = file.read(chunk, kChunkPackets);
        if (consumed == 0) {
            mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "stick: %s holds no transport-stream packet", path.c_str());
            return;
        }
        // The packets that pass move to the front of the chunk.
        size_t passed = 0;
        for (size_t at = 0; at + kPacketSize <= chunk.size(); at += kPacketSize) {
            if (!pids.test(packet_pid(&chunk[at])))
                continue;
            if (passed != at)
                std::memmove(&chunk[passed], &chunk[at], kPacketSize);
            passed += kPacketSize;
        }
        if (passed != 0)
            sink_->data(chunk.data(), static_cast<uint32_t>(passed));
        if (paced) {
            sent_bits += consumed * 8;
            if (!wait_until(start + sent_bits * 1000 / bitrate, epoch))
                return;
        } else if (!wait_for_reader(epoch)) {
            return;
        }
    }
}

} // namespace
} // namespace sim

SimChoice sim_choice() {
    sim::Control &c = sim::control();
    std::lock_guard lock(c.mutex);
    if (c.folder)
        return {*c.folder, false};
    if (const char *env = std::getenv(SMSLITE_SIM_FOLDER_ENV))
        return {env, false};
    return {c.default_folder, true};
}

std::unique_ptr<Backend> make_sim_backend(const std::string &folder) {
    sim::Control &c = sim::control();
    std::lock_guard lock(c.mutex);
    sim::Settings settings = sim::load_settings(folder + "/stick.conf");
    settings.paced = c.paced.value_or(settings.paced);
    return std::make_unique<sim::SimBackend>(folder, settings);
}

} // namespace smsctrl

extern "C" {

int SmsLiteSim_SetFolder(const char *folder) {
    smsctrl::sim::Control &c = smsctrl::sim::control();
    std::lock_guard lock(c.mutex);
    c.folder = folder ? std::optional<std::string>(folder) : std::nullopt;
    c.present.reset();
    c.paced.reset();
    return 0;
}

int SmsLiteSim_SetDefaultFolder(const char *folder) {
    smsctrl::sim::Control &c = smsctrl::sim::control();
    std::lock_guard lock(c.mutex);
    c.default_folder = folder ? folder : "";
    return 0;
}

static int set_plugged(bool plugged) {
    smsctrl::sim::Control &c = smsctrl::sim::control();
    std::lock_guard lock(c.mutex);
    c.present = plugged;
    if (c.active)
        c.active->set_plugged(plugged);
    return 0;
}

int SmsLiteSim_Plug(void) {
    return set_plugged(true);
}

int SmsLiteSim_Unplug(void) {
    return set_plugged(false);
}

int SmsLiteSim_Hang(void) {
    smsctrl::sim::Control &c = smsctrl::sim::control();
    std::lock_guard lock(c.mutex);
    if (!c.active)
        return 1;
    c.active->hang();
    return 0;
}

int SmsLiteSim_SetPaced(int paced) {
    if (paced < -1 || paced > 1)
        return 2;
    smsctrl::sim::Control &c = smsctrl::sim::control();
    std::lock_guard lock(c.mutex);
    c.paced = paced < 0 ? std::nullopt : std::optional<bool>(paced == 1);
    return 0;
}

} // extern "C"
