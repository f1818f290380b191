// The DVB devices of this machine through libdvbv5: its device list for discovery and hot-plug,
// its frontend calls for tuning and statistics, its demux call for the PID filters.
#include <fcntl.h>
#include <linux/dvb/dmx.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

// dvb-dev.h declares its functions without C linkage.
extern "C" {
#include <libdvbv5/dvb-demux.h>
#include <libdvbv5/dvb-dev.h>
#include <libdvbv5/dvb-fe.h>
}

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "dvb_api.h"
#include "vemo/mibu_os.h"

namespace smsctrl::linuxdvb {
namespace {

// Room for about a second of a busy multiplex in the kernel before it overflows.
constexpr int kDvrBufferBytes = 4 * 1024 * 1024;

void log_to_core(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Formats into a fixed buffer first because the core's logger is handed one finished string; a
// message longer than 511 characters is cut there.
void log_to_core(int level, const char *format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // libdvbv5 uses syslog levels: 3 and below are errors, 4 warnings.
    mibu_debug_log(level <= 3   ? MIBU_LOG_ERROR
                   : level == 4 ? MIBU_LOG_WARNING
                                : MIBU_LOG_DEBUG,
                   MIBU_HERE, "libdvbv5: %s", text);
}

// Callers set errno to 0 before the library call, so an error left from earlier is not reported. A
// failure that set no errno becomes -EIO, since 0 would read as success.
int last_error() { return errno != 0 ? -errno : -EIO; }

NodeKind kind_of(dvb_dev_type type) {
    switch (type) {
    case DVB_DEVICE_FRONTEND:
        return NodeKind::Frontend;
    case DVB_DEVICE_DEMUX:
        return NodeKind::Demux;
    case DVB_DEVICE_DVR:
        return NodeKind::Dvr;
    default:
        return NodeKind::Other;
    }
}

// libdvbv5's monitor thread, once per process: it cannot be stopped and joined safely, so it
// lives on and hands its reports to whichever API watches.
struct Monitor {
    std::once_flag started;
    // Set once by the first watch() and never freed, because the monitor thread goes on using it.
    dvb_device *dvb = nullptr;
    std::mutex mutex;
    // Guarded by mutex; empty while nobody watches, and reports are then dropped.
    std::function<void(unsigned, bool)> changed;
};

// Allocated on the heap and never deleted, so the monitor thread can still lock the mutex while
// static objects are destroyed at exit.
Monitor &monitor() {
    static Monitor *instance = new Monitor;
    return *instance;
}

// Runs on the monitor thread and owns `sysname`, so it frees the string on every path.
// "dvb1.frontend0" reports adapter 1; a name without an adapter number is ignored. Whatever is not
// a removal is reported as false.
int on_device_change(char *sysname, dvb_dev_change_type type, void *) {
    unsigned adapter = 0;
    const bool named = sysname && std::sscanf(sysname, "dvb%u.", &adapter) == 1;
    std::free(sysname);
    if (!named)
        return 0;
    Monitor &m = monitor();
    // Held during the call, so unwatch() cannot return while a report is being delivered. For the
    // same reason the callback must not call watch() or unwatch(): the mutex is not recursive.
    std::lock_guard lock(m.mutex);
    if (m.changed)
        m.changed(adapter, type == DVB_DEV_REMOVE);
    return 0;
}

class Dvbv5Frontend final : public Frontend {
public:
    // Takes over `parms`, which the destructor closes.
    explicit Dvbv5Frontend(dvb_v5_fe_parms *parms) : parms_(parms) {}
    ~Dvbv5Frontend() override { dvb_fe_close(parms_); }

    std::vector<uint32_t> delivery_systems() override {
        std::vector<uint32_t> systems;
        for (int i = 0; i < parms_->num_systems && i < MAX_DELIVERY_SYSTEMS; ++i)
            systems.push_back(parms_->systems[i]);
        return systems;
    }

    // The delivery system must come before the other properties: dvb_set_sys sets up the property
    // list of that system, and dvb_fe_store_parm fills in entries of it. Returns 0 or a negative
    // errno. Success means that the tune was started, not that it locked; read() tells that.
    int tune(const FrontendProperties &properties) override {
        for (const auto &[command, value] : properties) {
            errno = 0;
            const int r = command == DTV_DELIVERY_SYSTEM ? dvb_set_sys(parms_, static_cast<fe_delivery_system_t>(value))
                                                         : dvb_fe_store_parm(parms_, command, value);
            if (r != 0)
                return r < 0 ? r : -EINVAL;
        }
        errno = 0;
        return dvb_fe_set_parms(parms_) == 0 ? 0 : last_error();
    }

    // dvb_fe_get_stats fetches from the kernel, and the retrieve calls below only look up what it
    // stored, so it has to come first. A status that cannot be retrieved stays 0 and counts as not
    // locked.
    int read(FrontendReading &out) override {
        errno = 0;
        if (dvb_fe_get_stats(parms_) != 0)
            return last_error();
        uint32_t status = 0;
        dvb_fe_retrieve_stats(parms_, DTV_STATUS, &status);
        out.locked = (status & FE_HAS_LOCK) != 0;
        out.strength = measure(DTV_STAT_SIGNAL_STRENGTH);
        out.cnr = measure(DTV_STAT_CNR);
        // Without a block counter both error fields keep what the caller put in them, so `out`
        // should arrive freshly initialised.
        if (const dtv_stats *s = dvb_fe_retrieve_stats_layer(parms_, DTV_STAT_ERROR_BLOCK_COUNT, 0);
            s && s->scale == FE_SCALE_COUNTER) {
            out.has_error_blocks = true;
            out.error_blocks = s->uvalue;
        }
        return 0;
    }

private:
    // Layer 0 is the value for the whole channel. Decibel values are signed thousandths, so 23500
    // is 23.5 dB; relative ones are unsigned, 0 to 65535. With no usable scale the default Measure
    // is returned.
    Measure measure(unsigned command) {
        Measure m;
        const dtv_stats *s = dvb_fe_retrieve_stats_layer(parms_, command, 0);
        if (s && s->scale == FE_SCALE_DECIBEL) {
            m.scale = Measure::Scale::Decibel;
            m.value = s->svalue;
        } else if (s && s->scale == FE_SCALE_RELATIVE) {
            m.scale = Measure::Scale::Relative;
            m.value = static_cast<int64_t>(s->uvalue);
        }
        return m;
    }

    dvb_v5_fe_parms *const parms_;
};

class Dvbv5PidFilter final : public PidFilter {
public:
    explicit Dvbv5PidFilter(int fd) : fd_(fd) {}
    // The filter lasts as long as its demux descriptor, so destroying this object stops the PID.
    ~Dvbv5PidFilter() override { dvb_dmx_close(fd_); }

private:
    const int fd_;
};

class Dvbv5Dvr final : public Dvr {
public:
    Dvbv5Dvr(int fd, int wake) : fd_(fd), wake_(wake) {}
    ~Dvbv5Dvr() override {
        ::close(fd_);
        ::close(wake_);
    }

    // Blocks without a timeout. Returns the bytes read, 0 after interrupt(), or a negative errno,
    // such as -EOVERFLOW when the kernel buffer overran.
    ssize_t read(uint8_t *buffer, size_t size) override {
        for (;;) {
            pollfd fds[2] = {{wake_, POLLIN, 0}, {fd_, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return -errno;
            }
            // Checked before the data, so a busy stream cannot delay an interrupt. The eventfd is
            // never drained: after one interrupt() every later read returns 0.
            if (fds[0].revents != 0)
                return 0;
            const ssize_t n = ::read(fd_, buffer, size);
            if (n > 0)
                return n;
            if (n == 0 || errno == EAGAIN) {
                // Readable by poll but nothing to read: the device hung up.
                if (fds[1].revents & (POLLHUP | POLLNVAL))
                    return -ENODEV;
                continue;
            }
            if (errno != EINTR)
                return -errno;
        }
    }

    // Meant for another thread than the one blocked in read(). The write can be ignored when it
    // fails on a full counter, as the eventfd is then readable already.
    void interrupt() override {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    }

private:
    const int fd_;
    const int wake_;
};

class Dvbv5Api final : public DvbApi {
public:
    std::vector<Node> list() override {
        std::vector<Node> nodes;
        dvb_device *dvb = dvb_dev_alloc();
        if (!dvb)
            return nodes;
        dvb_dev_set_log(dvb, 0, log_to_core);
        // With no callback this scans once and starts no monitor. A failed scan gives an empty
        // list.
        if (dvb_dev_find(dvb, nullptr, nullptr) == 0) {
            for (int i = 0; i < dvb->num_devices; ++i) {
                const dvb_dev_list &d = dvb->devices[i];
                Node node;
                node.kind = kind_of(d.dvb_type);
                // "dvb0.demux1" gives adapter 0 and number 1; the skipped word does not count,
                // hence 2 conversions.
                if (!d.sysname || !d.path ||
                    std::sscanf(d.sysname, "dvb%u.%*[a-z]%u", &node.adapter, &node.number) != 2)
                    continue;
                // Copied into strings because dvb_dev_free releases the list they come from.
                node.sysname = d.sysname;
                node.path = d.path;
                node.bus_addr = d.bus_addr ? d.bus_addr : "";
                node.bus_id = d.bus_id ? d.bus_id : "";
                node.product = d.product ? d.product : "";
                nodes.push_back(std::move(node));
            }
        }
        dvb_dev_free(dvb);
        return nodes;
    }

    void watch(std::function<void(unsigned, bool)> changed) override {
        Monitor &m = monitor();
        {
            std::lock_guard lock(m.mutex);
            // Stored before the monitor starts, so its first report finds a receiver. A later
            // watch() replaces the callback and reuses the running thread.
            m.changed = std::move(changed);
        }
        std::call_once(m.started, [&m] {
            m.dvb = dvb_dev_alloc();
            if (!m.dvb)
                return;
            dvb_dev_set_log(m.dvb, 0, log_to_core);
            if (dvb_dev_find(m.dvb, on_device_change, nullptr) != 0)
                mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "stick: DVB devices that come and go are not seen");
        });
    }

    // Waits for a report in progress; once this returns, the old callback is not called again.
    void unwatch() override {
        Monitor &m = monitor();
        std::lock_guard lock(m.mutex);
        m.changed = nullptr;
    }

    // `error` is written only when null is returned. Tuning needs the node open for writing, hence
    // O_RDWR.
    std::unique_ptr<Frontend> open_frontend(const Node &node, int &error) override {
        errno = 0;
        dvb_v5_fe_parms *parms =
            dvb_fe_open_flags(static_cast<int>(node.adapter), static_cast<int>(node.number), 0, 0, log_to_core, O_RDWR);
        if (!parms) {
            error = last_error();
            return nullptr;
        }
        return std::make_unique<Dvbv5Frontend>(parms);
    }

    // A demux descriptor carries one filter, so each PID opens its own. DMX_OUT_TS_TAP sends its
    // packets to the DVR device instead of back through this descriptor.
    std::unique_ptr<PidFilter> open_pid_filter(const Node &node, uint16_t pid, int &error) override {
        const int fd = ::open(node.path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            error = -errno;
            return nullptr;
        }
        errno = 0;
        if (dvb_set_pesfilter(fd, pid, DMX_PES_OTHER, DMX_OUT_TS_TAP, 0) != 0) {
            error = last_error();
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<Dvbv5PidFilter>(fd);
    }

    std::unique_ptr<Dvr> open_dvr(const Node &node, int &error) override {
        // Non-blocking, so that the waiting happens in poll, where interrupt() can end it.
        const int fd = ::open(node.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            error = -errno;
            return nullptr;
        }
        const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake < 0) {
            error = -errno;
            ::close(fd);
            return nullptr;
        }
        // A smaller kernel buffer still works, it only overflows sooner.
        ::ioctl(fd, DMX_SET_BUFFER_SIZE, kDvrBufferBytes);
        return std::make_unique<Dvbv5Dvr>(fd, wake);
    }
};

} // namespace

std::unique_ptr<DvbApi> make_dvbv5_api() { return std::make_unique<Dvbv5Api>(); }

} // namespace smsctrl::linuxdvb
