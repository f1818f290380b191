// The MPEG-4 generic payload format (RFC 3640): the stream's format parameters, and the access
// units (AUs) of a packet by its AU headers, ISMACryp-protected ones decrypted. The plug-in
// (mpeg4_plugin.cpp) runs it on its thread; tests and fuzzing call it directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "isma.h"
#include "payload.h"

namespace paltic::mpeg4 {

constexpr size_t kPayloadMin = 9;
// AUs of one packet: a packet that declares more is dropped.
constexpr size_t kAusMax = 256;

enum Mode : int32_t {
    kModeGeneric = 1,
    kModeCelpCbr = 2,
    kModeCelpVbr = 3,
    kModeAacLbr = 4,
    kModeAacHbr = 5,
};

struct Params {
    int32_t mode = 0;
    uint32_t constant_size = 0; // every AU has this size; 0: the AU headers give the sizes
    uint32_t size_length = 0;   // bits of each field
    uint32_t index_length = 0;
    uint32_t index_delta_length = 0;
    uint32_t cts_delta_length = 0;
    uint32_t dts_delta_length = 0;
    uint32_t stream_state_length = 0;
    uint32_t auxiliary_size_length = 0;
    bool random_access = false;
    std::vector<uint8_t> config; // the decoder configuration
};

// Reads the parameters of an fmtp value. False when the stream cannot be taken: a field wider
// than 32 bits, a value that is no number, a config that is no hexadecimal text.
bool parse_fmtp(std::string_view fmtp, Params &out);

struct Au {
    size_t offset = 0; // in the payload
    size_t size = 0;
};

struct Split {
    bool taken = false;     // false: the packet is dropped whole (too short, headers or AUs
                            // that do not fit, too many AUs, no AU)
    size_t undecrypted = 0; // encrypted AUs whose key is not known, handed on as they are
};

// The AUs of a packet's payload, in order; encrypted ones are decrypted in place when
// `protection` is given and their key is known.
Split split(const Params &params, const isma::Params *protection, uint8_t *payload, size_t length,
            payload::KeyLookup keys, std::vector<Au> &out);

} // namespace paltic::mpeg4
