// Scripted DVB adapters in place of the kernel's, for the Linux DVB backend of the stick library.
// Each adapter has a frontend, a demux and a DVR unless told otherwise. The frontend locks on a
// frequency that has a stream while `signal` holds; the DVR gives the tuned stream's packets of
// the PIDs the demux passes, as the kernel's transport-stream tap does, in reads of
// `read_size` bytes.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "linuxdvb/dvb_api.h"

namespace smsctrl_test {

using smsctrl::linuxdvb::DvbApi;
using smsctrl::linuxdvb::FrontendProperties;
using smsctrl::linuxdvb::FrontendReading;

struct FakeAdapter {
    bool frontend = true;
    bool demux = true;
    bool dvr = true;
    std::vector<uint32_t> systems; // the frontend's delivery systems; DVB-T when empty
    int open_error = 0;            // opening the frontend fails with it
    std::string bus_addr = "usb:1-1";
    std::string bus_id = "187f:0201";
    std::string product = "Test stick";
    std::map<uint32_t, std::vector<uint8_t>> streams; // by frequency in Hz
    std::map<uint32_t, std::string> stream_files;     // streams read at the first tune there
    bool loop = false;                                // the stream starts over at its end instead of ending
    size_t read_size = 188 * 32;
};

class FakeDvb : public std::enable_shared_from_this<FakeDvb> {
public:
    // Installs new adapters as the devices of every library init, until
    // set_dvb_api_factory(nullptr).
    static std::shared_ptr<FakeDvb> install();
    // The devices of a simulated stick's folder: adapter 0 with one looping stream per
    // "<Hz>.ts" file, read when first tuned to.
    static std::unique_ptr<DvbApi> from_folder(const std::string &folder);

    void plug(unsigned adapter, FakeAdapter config = {});
    void unplug(unsigned adapter);

    // Test settings of a plugged adapter.
    void set_signal(unsigned adapter, bool signal);
    void set_reading(unsigned adapter, const FrontendReading &reading); // all but the lock
    void set_tune_error(unsigned adapter, int error);
    // Runs inside the frontend's tune, before its result.
    void set_tune_hook(unsigned adapter, std::function<void()> hook);
    // The next read stops at stream byte `offset`, the one after fails with -EOVERFLOW and the
    // packets up to `lost_bytes` beyond the offset are gone.
    void overflow_at(unsigned adapter, size_t offset, size_t lost_bytes);
    // Reads fail with `error` while the adapter stays listed.
    void fail_reads(unsigned adapter, int error);

    std::vector<FrontendProperties> tunes(unsigned adapter);
    std::set<uint16_t> passing(unsigned adapter);
    // The DVR's reader waits for data, having seen every change of the adapters: it has handed
    // on all it was given and gets no more until something changes. In place of a pause that
    // shows that no more packets come.
    bool drained(unsigned adapter);

    std::unique_ptr<DvbApi> api();

private:
    friend class FakeApi;
    friend class FakeFrontend;
    friend class FakeFilter;
    friend class FakeDvr;

    struct State {
        FakeAdapter config;
        uint64_t generation = 0; // the plug this state belongs to
        bool signal = true;
        FrontendReading reading;
        int tune_error = 0;
        std::function<void()> tune_hook;
        std::vector<FrontendProperties> tunes;
        std::optional<uint32_t> tuned;
        std::set<uint16_t> pids;
        size_t position = 0;       // of the next packet in the stream
        size_t partial = 0;        // bytes of it already read
        std::vector<uint8_t> tail; // the rest of a packet begun before a tune
        std::optional<size_t> overflow_offset;
        size_t overflow_lost = 0;
        bool overflow_due = false;
        int read_error = 0;
        std::optional<uint64_t> drained_at; // the change after which the DVR's reader found nothing
    };

    State *find(unsigned adapter, uint64_t generation);
    template <class Apply> void change(unsigned adapter, Apply apply);
    void notify(unsigned adapter, bool removed);
    void changed_locked();

    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t changes_ = 0;
    std::map<unsigned, State> adapters_;
    uint64_t plugs_ = 0;
    std::function<void(unsigned, bool)> watcher_;
    std::mutex watcher_mutex_;
};

} // namespace smsctrl_test
