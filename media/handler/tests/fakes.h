// Plug-ins that stand in for the decoder-session inputs and the payload plug-ins in tests: they
// record what reaches them. Their capability functions are plain functions, so what they see
// goes into one process-wide log, which each test starts empty.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "paltic/mediahandler.h"
#include "paltic/mhcontrol.h"

namespace paltic_test {

// Types of the tests' own, which no real plug-in takes.
enum : int32_t {
    kRefused = 0x7002, // taken only by the failing parser
    kSecond = 0x7003,  // taken by the second sink
};

struct Got {
    int32_t plugin = 0; // which fake: 'S' sink, '2' second sink, 'P' payload, 'E' elementary payload,
                        // 'U' elementary-stream sink
    int32_t type = 0;
    std::vector<uint8_t> payload;
    std::string source; // the source address and port texts of UDP data
    mediahandler_rtp_header rtp{};
    double pts = 0;
    std::chrono::steady_clock::time_point when;
};

struct Log {
    std::mutex mutex;
    std::vector<Got> got;
    size_t received = 0; // every buffer that reached a fake; only the first ones are kept in `got`
    std::atomic<int> sink_inits{0}, second_inits{0}, failing_inits{0}, payload_inits{0};
    bool sink_listens = false, second_listens = false; // their mediahandler_listen answered 0
    mediahandler_settings sink_settings{};             // what the sink found at its init
    mediahandler_settings payload_settings{};
    std::vector<std::pair<int32_t, int32_t>> volume_calls, size_calls;
    int32_t forward_to = 0; // the sink hands a copy of each buffer on as this type, when set

    std::vector<Got> of(int32_t plugin);
    size_t count(int32_t plugin) { return of(plugin).size(); }
};

Log &log();
// Empties the log and unregisters every fake.
void reset();

// A single-instance sink of raw and transport-stream bytes; installs volume and size listeners
// and hands each buffer on again as log().forward_to.
int sink_capabilities(mediahandler_capability *out);
// A single-instance sink of kSecond that tries to install a volume listener too.
int second_sink_capabilities(mediahandler_capability *out);
// A parser of kRefused whose init always fails.
int failing_capabilities(mediahandler_capability *out);
// The payload stand-in: a parser of every payload type the RTP parser makes, recording them.
int payload_capabilities(mediahandler_capability *out);

// A payload plug-in in miniature: H.264 and MPEG-4 generic audio payloads handed on unchanged
// as elementary-stream units (H.264, AAC) for the decoder-session inputs.
int es_payload_capabilities(mediahandler_capability *out);

// A single-instance sink of the elementary-stream types that the payload plug-ins make, in
// place of the decoder-session input.
int es_sink_capabilities(mediahandler_capability *out);

// Registers the given fakes for the controls created next.
void use(std::initializer_list<mediahandler_capability_fn> fakes);

struct ControlDeleter {
    void operator()(mibu_mhcontrol *c) const { mibu_mhcontrol_delete(c); }
};
using Control = std::unique_ptr<mibu_mhcontrol, ControlDeleter>;
Control make_control();
mibu_mh_stats stats(mibu_mhcontrol *c);

} // namespace paltic_test
