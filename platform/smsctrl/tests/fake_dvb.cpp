#include "fake_dvb.h"

#include <linux/dvb/frontend.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace smsctrl_test {

using smsctrl::linuxdvb::Dvr;
using smsctrl::linuxdvb::Frontend;
using smsctrl::linuxdvb::Node;
using smsctrl::linuxdvb::NodeKind;
using smsctrl::linuxdvb::PidFilter;

class FakeFrontend final : public Frontend {
public:
    FakeFrontend(std::shared_ptr<FakeDvb> dvb, unsigned adapter, uint64_t generation)
        : dvb_(std::move(dvb)),
          adapter_(adapter),
          generation_(generation) {}

    std::vector<uint32_t> delivery_systems() override {
        std::lock_guard lock(dvb_->mutex_);
        FakeDvb::State *s = dvb_->find(adapter_, generation_);
        if (!s)
            return {};
        return s->config.systems.empty() ? std::vector<uint32_t>{SYS_DVBT} : s->config.systems;
    }

    int tune(const FrontendProperties &properties) override {
        std::optional<uint32_t> frequency;
        for (const auto &[command, value] : properties) {
            if (command == DTV_FREQUENCY)
                frequency = value;
        }
        std::function<void()> hook;
        std::string file;
        {
            std::lock_guard lock(dvb_->mutex_);
            FakeDvb::State *s = dvb_->find(adapter_, generation_);
            if (!s)
                return -ENODEV;
            s->tunes.push_back(properties);
            hook = s->tune_hook;
            const auto it = frequency ? s->config.stream_files.find(*frequency) : s->config.stream_files.end();
            if (it != s->config.stream_files.end() && !s->config.streams.count(*frequency))
                file = it->second;
        }
        if (hook)
            hook();
        std::vector<uint8_t> stream;
        if (!file.empty()) {
            std::error_code error;
            stream.resize(std::filesystem::file_size(file, error));
            std::ifstream in(file, std::ios::binary);
            in.read(reinterpret_cast<char *>(stream.data()), static_cast<std::streamsize>(stream.size()));
        }
        std::lock_guard lock(dvb_->mutex_);
        FakeDvb::State *s = dvb_->find(adapter_, generation_);
        if (!s)
            return -ENODEV;
        if (s->tune_error != 0)
            return s->tune_error;
        if (!stream.empty())
            s->config.streams.emplace(*frequency, std::move(stream));
        const std::optional<uint32_t> previous = s->tuned;
        s->tuned = frequency;
        // The kernel's buffer still holds the rest of a packet begun.
        if (s->partial != 0 && previous) {
            const auto &old = s->config.streams[*previous];
            s->tail.assign(old.begin() + static_cast<std::ptrdiff_t>(s->position + s->partial),
                           old.begin() + static_cast<std::ptrdiff_t>(s->position + 188));
        }
        s->position = 0;
        s->partial = 0;
        dvb_->changed_locked();
        return 0;
    }

    int read(FrontendReading &out) override {
        std::lock_guard lock(dvb_->mutex_);
        FakeDvb::State *s = dvb_->find(adapter_, generation_);
        if (!s)
            return -ENODEV;
        out = s->reading;
        out.locked = s->tuned && s->config.streams.count(*s->tuned) && s->signal;
        return 0;
    }

private:
    const std::shared_ptr<FakeDvb> dvb_;
    const unsigned adapter_;
    const uint64_t generation_;
};

class FakeFilter final : public PidFilter {
public:
    FakeFilter(std::shared_ptr<FakeDvb> dvb, unsigned adapter, uint64_t generation, uint16_t pid)
        : dvb_(std::move(dvb)),
          adapter_(adapter),
          generation_(generation),
          pid_(pid) {}
    ~FakeFilter() override {
        std::lock_guard lock(dvb_->mutex_);
        if (FakeDvb::State *s = dvb_->find(adapter_, generation_))
            s->pids.erase(pid_);
    }

private:
    const std::shared_ptr<FakeDvb> dvb_;
    const unsigned adapter_;
    const uint64_t generation_;
    const uint16_t pid_;
};

class FakeDvr final : public Dvr {
public:
    FakeDvr(std::shared_ptr<FakeDvb> dvb, unsigned adapter, uint64_t generation)
        : dvb_(std::move(dvb)),
          adapter_(adapter),
          generation_(generation) {}

    ssize_t read(uint8_t *buffer, size_t size) override {
        // A looping stream always has data: let the threads that wait for the lock have it.
        std::this_thread::yield();
        std::unique_lock lock(dvb_->mutex_);
        for (;;) {
            if (interrupted_)
                return 0;
            FakeDvb::State *s = dvb_->find(adapter_, generation_);
            if (!s)
                return -ENODEV;
            if (s->read_error != 0)
                return s->read_error;
            if (s->overflow_due) {
                s->overflow_due = false;
                return -EOVERFLOW;
            }
            if (const size_t n = produce(*s, buffer, std::min(size, s->config.read_size)); n != 0) {
                s->drained_at.reset();
                return static_cast<ssize_t>(n);
            }
            if (!s->overflow_due) {
                s->drained_at = dvb_->changes_;
                dvb_->changed_.wait(lock);
            }
        }
    }

    void interrupt() override {
        std::lock_guard lock(dvb_->mutex_);
        interrupted_ = true;
        dvb_->changed_locked();
    }

private:
    // The passing packets from the stream position on, as the kernel's tap lays them out: a
    // packet begun is given whole, whatever changed since.
    size_t produce(FakeDvb::State &s, uint8_t *buffer, size_t size) {
        if (!s.tail.empty()) {
            const size_t n = std::min(size, s.tail.size());
            std::memcpy(buffer, s.tail.data(), n);
            s.tail.erase(s.tail.begin(), s.tail.begin() + static_cast<std::ptrdiff_t>(n));
            return n;
        }
        if (!s.tuned || s.pids.empty())
            return 0;
        const auto it = s.config.streams.find(*s.tuned);
        if (it == s.config.streams.end() || it->second.size() < 188)
            return 0;
        const std::vector<uint8_t> &stream = it->second;
        size_t out = 0;
        size_t skipped = 0;
        while (out < size) {
            if (s.position + 188 > stream.size()) {
                if (!s.config.loop || out != 0)
                    break;
                s.position = 0;
            }
            if (skipped > stream.size() / 188)
                break; // a whole round and nothing passes
            const uint8_t *packet = &stream[s.position];
            const uint16_t pid = static_cast<uint16_t>((packet[1] & 0x1F) << 8 | packet[2]);
            if (s.partial == 0 && !s.pids.count(pid)) {
                s.position += 188;
                ++skipped;
                continue;
            }
            size_t n = std::min(188 - s.partial, size - out);
            const size_t at = s.position + s.partial;
            if (s.overflow_offset && *s.overflow_offset >= at && *s.overflow_offset < at + n)
                n = *s.overflow_offset - at;
            std::memcpy(buffer + out, packet + s.partial, n);
            out += n;
            s.partial += n;
            if (s.partial == 188) {
                s.partial = 0;
                s.position += 188;
            }
            if (s.overflow_offset && *s.overflow_offset == s.position + s.partial) {
                const size_t resume = *s.overflow_offset + s.overflow_lost;
                s.position = (resume + 187) / 188 * 188;
                s.partial = 0;
                s.overflow_offset.reset();
                s.overflow_due = true;
                break;
            }
        }
        return out;
    }

    const std::shared_ptr<FakeDvb> dvb_;
    const unsigned adapter_;
    const uint64_t generation_;
    bool interrupted_ = false;
};

class FakeApi final : public DvbApi {
public:
    explicit FakeApi(std::shared_ptr<FakeDvb> dvb) : dvb_(std::move(dvb)) {}

    std::vector<Node> list() override {
        std::lock_guard lock(dvb_->mutex_);
        std::vector<Node> nodes;
        for (const auto &[adapter, state] : dvb_->adapters_) {
            const struct {
                bool present;
                NodeKind kind;
                const char *name;
            } kinds[] = {{state.config.frontend, NodeKind::Frontend, "frontend"},
                         {state.config.demux, NodeKind::Demux, "demux"},
                         {state.config.dvr, NodeKind::Dvr, "dvr"}};
            for (const auto &k : kinds) {
                if (!k.present)
                    continue;
                Node node;
                node.kind = k.kind;
                node.adapter = adapter;
                node.sysname = "dvb" + std::to_string(adapter) + "." + k.name + "0";
                node.path = "/dev/dvb/adapter" + std::to_string(adapter) + "/" + k.name + "0";
                node.bus_addr = state.config.bus_addr;
                node.bus_id = state.config.bus_id;
                node.product = state.config.product;
                nodes.push_back(node);
            }
        }
        return nodes;
    }

    void watch(std::function<void(unsigned, bool)> changed) override {
        std::lock_guard lock(dvb_->watcher_mutex_);
        dvb_->watcher_ = std::move(changed);
    }

    void unwatch() override {
        std::lock_guard lock(dvb_->watcher_mutex_);
        dvb_->watcher_ = nullptr;
    }

    std::unique_ptr<Frontend> open_frontend(const Node &node, int &error) override {
        std::lock_guard lock(dvb_->mutex_);
        const auto it = dvb_->adapters_.find(node.adapter);
        if (it == dvb_->adapters_.end() || !it->second.config.frontend) {
            error = -ENODEV;
            return nullptr;
        }
        if (it->second.config.open_error != 0) {
            error = it->second.config.open_error;
            return nullptr;
        }
        return std::make_unique<FakeFrontend>(dvb_, node.adapter, it->second.generation);
    }

    std::unique_ptr<PidFilter> open_pid_filter(const Node &node, uint16_t pid, int &error) override {
        std::lock_guard lock(dvb_->mutex_);
        const auto it = dvb_->adapters_.find(node.adapter);
        if (it == dvb_->adapters_.end() || !it->second.config.demux) {
            error = -ENODEV;
            return nullptr;
        }
        it->second.pids.insert(pid);
        dvb_->changed_locked();
        return std::make_unique<FakeFilter>(dvb_, node.adapter, it->second.generation, pid);
    }

    std::unique_ptr<Dvr> open_dvr(const Node &node, int &error) override {
        std::lock_guard lock(dvb_->mutex_);
        const auto it = dvb_->adapters_.find(node.adapter);
        if (it == dvb_->adapters_.end() || !it->second.config.dvr) {
            error = -ENODEV;
            return nullptr;
        }
        return std::make_unique<FakeDvr>(dvb_, node.adapter, it->second.generation);
    }

private:
    const std::shared_ptr<FakeDvb> dvb_;
};

std::shared_ptr<FakeDvb> FakeDvb::install() {
    auto dvb = std::make_shared<FakeDvb>();
    smsctrl::linuxdvb::set_dvb_api_factory([dvb](const std::string &) { return dvb->api(); });
    return dvb;
}

std::unique_ptr<DvbApi> FakeDvb::from_folder(const std::string &folder) {
    auto dvb = std::make_shared<FakeDvb>();
    FakeAdapter adapter;
    adapter.loop = true;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        const auto &path = entry.path();
        const std::string stem = path.stem().string();
        char *end = nullptr;
        const unsigned long hz = std::strtoul(stem.c_str(), &end, 10);
        if (path.extension() == ".ts" && *end == '\0' && hz != 0)
            adapter.stream_files[static_cast<uint32_t>(hz)] = path.string();
    }
    dvb->plug(0, std::move(adapter));
    return dvb->api();
}

std::unique_ptr<DvbApi> FakeDvb::api() { return std::make_unique<FakeApi>(shared_from_this()); }

FakeDvb::State *FakeDvb::find(unsigned adapter, uint64_t generation) {
    const auto it = adapters_.find(adapter);
    return it != adapters_.end() && it->second.generation == generation ? &it->second : nullptr;
}

void FakeDvb::notify(unsigned adapter, bool removed) {
    std::lock_guard lock(watcher_mutex_);
    if (watcher_)
        watcher_(adapter, removed);
}

void FakeDvb::plug(unsigned adapter, FakeAdapter config) {
    {
        std::lock_guard lock(mutex_);
        State state;
        state.config = std::move(config);
        state.generation = ++plugs_;
        adapters_[adapter] = std::move(state);
        changed_locked();
    }
    notify(adapter, false);
}

void FakeDvb::unplug(unsigned adapter) {
    {
        std::lock_guard lock(mutex_);
        adapters_.erase(adapter);
        changed_locked();
    }
    notify(adapter, true);
}

template <class Apply> void FakeDvb::change(unsigned adapter, Apply apply) {
    std::lock_guard lock(mutex_);
    if (const auto it = adapters_.find(adapter); it != adapters_.end())
        apply(it->second);
    changed_locked();
}

void FakeDvb::set_signal(unsigned adapter, bool signal) {
    change(adapter, [&](State &s) { s.signal = signal; });
}

void FakeDvb::set_reading(unsigned adapter, const FrontendReading &reading) {
    change(adapter, [&](State &s) { s.reading = reading; });
}

void FakeDvb::set_tune_error(unsigned adapter, int error) {
    change(adapter, [&](State &s) { s.tune_error = error; });
}

void FakeDvb::set_tune_hook(unsigned adapter, std::function<void()> hook) {
    change(adapter, [&](State &s) { s.tune_hook = std::move(hook); });
}

void FakeDvb::overflow_at(unsigned adapter, size_t offset, size_t lost_bytes) {
    change(adapter, [&](State &s) {
        s.overflow_offset = offset;
        s.overflow_lost = lost_bytes;
    });
}

void FakeDvb::fail_reads(unsigned adapter, int error) {
    change(adapter, [&](State &s) { s.read_error = error; });
}

std::vector<FrontendProperties> FakeDvb::tunes(unsigned adapter) {
    std::lock_guard lock(mutex_);
    const auto it = adapters_.find(adapter);
    return it != adapters_.end() ? it->second.tunes : std::vector<FrontendProperties>{};
}

bool FakeDvb::drained(unsigned adapter) {
    std::lock_guard lock(mutex_);
    const auto it = adapters_.find(adapter);
    return it != adapters_.end() && it->second.drained_at == changes_;
}

void FakeDvb::changed_locked() {
    ++changes_;
    changed_.notify_all();
}

std::set<uint16_t> FakeDvb::passing(unsigned adapter) {
    std::lock_guard lock(mutex_);
    const auto it = adapters_.find(adapter);
    return it != adapters_.end() ? it->second.pids : std::set<uint16_t>{};
}

} // namespace smsctrl_test
