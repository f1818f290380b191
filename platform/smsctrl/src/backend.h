// The seam between the library's API and whatever drives a stick. A backend runs its own
// threads; the library calls its operations from the control thread only, one at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "smsctrl/smsctrl.h"

namespace smsctrl {

// What a backend reports back, from any of its threads.
class Sink {
public:
    virtual ~Sink() = default;
    // Queues an indication (arrival, removal, lock, loss) for the control callback.
    virtual void indicate(uint32_t code) = 0;
    // Transport-stream packets, handed to the data callback on the calling thread.
    virtual void data(uint8_t *buffer, uint32_t length) = 0;
    // Whether the registered personalities accept a stick with these ids.
    virtual bool device_supported(uint16_t vendor_id, uint16_t product_id) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Starts the backend's threads and reports a stick already present.
    virtual void start(Sink &sink) = 0;
    // Ends them; the sink is not called once it returned.
    virtual void stop() = 0;
    // Each returns the reply's status, 0 done, or nothing when the stick did not answer (no
    // reply is then sent). The tune's lock or loss is indicated later.
    virtual std::optional<uint32_t> tune(uint32_t frequency_hz, uint32_t bandwidth_code) = 0;
    virtual std::optional<uint32_t> add_pid(uint32_t pid) = 0;
    virtual std::optional<uint32_t> remove_pid(uint32_t pid) = 0;
    virtual std::optional<uint32_t> statistics(SmsLiteStatistics &out) = 0;
};

// The simulated stick when a folder selects it (SmsLiteSim_SetFolder, else the environment),
// otherwise the Linux DVB devices; the program's default folder (a demo) only when no DVB
// adapter is present at init. Logs which, and why.
std::unique_ptr<Backend> make_backend();

// The folder that selects the simulated stick, "" when none does; `fallback` is set when it is
// only the program's default folder.
struct SimChoice {
    std::string folder;
    bool fallback = false;
};
SimChoice sim_choice();
std::unique_ptr<Backend> make_sim_backend(const std::string &folder);

} // namespace smsctrl
