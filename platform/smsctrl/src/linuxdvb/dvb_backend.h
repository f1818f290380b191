// The Linux DVB backend: the first adapter whose frontend can tune DVB-T and that has a demux
// and a DVR is the stick. Arrival and removal follow the adapter's device nodes; lock and loss
// follow the frontend's status, read on the core clock (every kStatusPollMs until a tune locked
// or gave up, every kWatchPollMs after); the PIDs asked for pass the demux into the DVR, which
// the data thread reads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "../backend.h"
#include "dvb_api.h"

namespace smsctrl::linuxdvb {

// A tune reports 14009 when the frontend has not locked within this much core time: before
// the receiver stops waiting for a lock report.
constexpr uint32_t kLockTimeoutMs = 2000;
constexpr uint32_t kStatusPollMs = 100;
constexpr uint32_t kWatchPollMs = 500;

std::unique_ptr<Backend> make_dvb_backend(std::unique_ptr<DvbApi> api);

// The frontend properties of a DVB-T tune: frequency and bandwidth, the rest automatic. None
// for a bandwidth code DVB-T has no width for.
std::optional<FrontendProperties> dvbt_properties(uint32_t frequency_hz, uint32_t bandwidth_code);

struct UsbIds {
    uint16_t vendor;
    uint16_t product;
};

// The USB ids of a node whose sysfs parent is a USB device; none for other buses.
std::optional<UsbIds> usb_ids(const Node &node);

// The statistics record of a reading. `errors` is the count of uncorrectable blocks since the
// previous reading of the same tune.
SmsLiteStatistics statistics_record(const FrontendReading &reading, uint32_t frequency_hz, uint32_t bandwidth_code,
                                    uint32_t errors);

} // namespace smsctrl::linuxdvb
