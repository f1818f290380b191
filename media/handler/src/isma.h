// ISMACryp (ISMA Encryption and Authentication 1.0): the parameters of a protected stream, the
// ISMACryp header before each access unit, and the decryption of an access unit in AES-128
// counter mode. Pure functions, so that tests and fuzzing reach them; the keys come from the key
// store (paltic/mhisma.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vemo/mibu_bits.h"

namespace paltic::isma {

constexpr uint32_t kIvMax = 8;
constexpr uint32_t kIndicatorMax = 256;
constexpr uint32_t kSaltSize = 8;
constexpr uint32_t kKeySize = 16;

struct Params {
    uint32_t iv_length = 4;            // bytes of the IV of a packet's first access unit
    uint32_t delta_iv_length = 0;      // bytes of the IV delta of later ones; nothing sets it
    uint32_t key_indicator_length = 0; // bytes
    bool selective = false;            // each access unit says whether it is encrypted
    bool indicator_per_au = false;     // every access unit carries its key indicator
    uint8_t salt[kSaltSize] = {};
};

// Reads the stream's parameters from an fmtp value, over the defaults. False when the stream
// cannot be taken: an IV longer than 8 bytes, a key indicator longer than 256, a salt that is no
// Base64 or longer than 8 bytes, a value that is no number.
bool parse_fmtp(std::string_view fmtp, Params &out);

struct Header {
    bool encrypted = true;
    uint64_t iv = 0; // the access unit's offset in the stream's bytes
    uint32_t key_indicator_length = 0;
    uint8_t key_indicator[kIndicatorMax] = {};
};

// Reads the ISMACryp header of access unit `index` of a packet from `reader`; a later unit
// (index above 0) takes its IV from `previous` (the header of the unit before it) and that
// unit's `previous_size` in bytes, and its key indicator too when the stream does not send one
// per unit. `bits` gets the header's size. False when the reader ran out.
bool parse_header(const Params &params, mibu_bitreader_t &reader, uint32_t index, const Header &previous,
                  uint32_t previous_size, Header &out, size_t &bits);

// Decrypts `length` bytes in place: the key stream of counter blocks salt || iv / 16, from its
// byte iv % 16 on, each block the core's ISMA cipher of the counter under `key`. False when the
// cipher failed: the bytes are of no use then.
bool decrypt(uint8_t *data, size_t length, const uint8_t (&key)[kKeySize], const uint8_t (&salt)[kSaltSize],
             uint64_t iv);

} // namespace paltic::isma
