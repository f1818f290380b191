// What the Linux DVB backend asks of the kernel's DVB devices. Every libdvbv5 call lives behind
// this interface (dvbv5_api.cpp); tests put a scripted device set in its place.
//
// Errors are negative errno values: -ENODEV when the device went away, -EOVERFLOW when the
// kernel's DVR buffer overflowed and packets were lost.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vemo/vemo_export.h"

namespace smsctrl::linuxdvb {

enum class NodeKind {
    Frontend,
    Demux,
    Dvr,
    Other
};

// One device node of an adapter ("dvb0.frontend0").
struct Node {
    NodeKind kind = NodeKind::Other;
    unsigned adapter = 0;
    unsigned number = 0;
    std::string sysname;
    std::string path;     // /dev/dvb/adapter0/frontend0
    std::string bus_addr; // the sysfs parent: "usb:1-1.2", "pci:0000:01:00.0"; may be empty
    std::string bus_id;   // for USB "vendor:product" in hex; for PCI another order; may be empty
    std::string product;  // USB product name; may be empty
};

// A frontend reading. Decibel values are in thousandths (signal strength in dBm, carrier to
// noise in dB); relative ones run from 0 to 65535.
struct Measure {
    enum class Scale {
        None,
        Decibel,
        Relative
    } scale = Scale::None;
    int64_t value = 0;
};

struct FrontendReading {
    bool locked = false;
    Measure strength;
    Measure cnr;
    bool has_error_blocks = false;
    uint64_t error_blocks = 0; // uncorrectable blocks since the frontend started counting
};

// (DTV_ property, value) pairs of the kernel's frontend API.
using FrontendProperties = std::vector<std::pair<uint32_t, uint32_t>>;

class Frontend {
public:
    virtual ~Frontend() = default;
    // Delivery systems (SYS_ values) the frontend can tune.
    virtual std::vector<uint32_t> delivery_systems() = 0;
    // Sets the properties (delivery system first) and starts the tune: 0, or a negative errno
    // when the frontend refuses them.
    virtual int tune(const FrontendProperties &properties) = 0;
    virtual int read(FrontendReading &out) = 0;
};

// Passes one PID of the demux into the adapter's transport-stream output while it lives.
class PidFilter {
public:
    virtual ~PidFilter() = default;
};

class Dvr {
public:
    virtual ~Dvr() = default;
    // Blocks until bytes come (their count), an error (negative errno) or interrupt() (0).
    virtual ssize_t read(uint8_t *buffer, size_t size) = 0;
    // Ends a read that waits and makes every later read return 0; callable from any thread.
    virtual void interrupt() = 0;
};

class DvbApi {
public:
    virtual ~DvbApi() = default;
    // The device nodes present now.
    virtual std::vector<Node> list() = 0;
    // `changed` runs on a thread of the API whenever a node of `adapter` comes or goes
    // (`removed`); it must not block. No call of it runs once unwatch() returned.
    virtual void watch(std::function<void(unsigned adapter, bool removed)> changed) = 0;
    virtual void unwatch() = 0;
    // Each returns null and sets `error` when the node cannot be opened.
    virtual std::unique_ptr<Frontend> open_frontend(const Node &frontend, int &error) = 0;
    virtual std::unique_ptr<PidFilter> open_pid_filter(const Node &demux, uint16_t pid, int &error) = 0;
    virtual std::unique_ptr<Dvr> open_dvr(const Node &dvr, int &error) = 0;
};

// The devices of this machine, through libdvbv5.
std::unique_ptr<DvbApi> make_dvbv5_api();

// Tests put scripted devices in place of libdvbv5: while a factory is set, every library init
// uses the Linux DVB backend over what it returns, even when a folder selects the simulated
// stick (the factory gets that folder, "" when none); with only the program's default folder,
// its devices decide whether the default plays. An empty factory restores the normal choice.
using DvbApiFactory = std::function<std::unique_ptr<DvbApi>(const std::string &sim_folder)>;
VEMO_EXPORT void set_dvb_api_factory(DvbApiFactory factory);

} // namespace smsctrl::linuxdvb
