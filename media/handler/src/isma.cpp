#include "isma.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "fmtp.h"
#include "paltic/mhisma.h"
#include "vemo/mibu_isma.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"

#include <openssl/crypto.h>

namespace paltic::isma {

namespace {

constexpr size_t kBlock = MIBU_ISMA_BLOCK_SIZE;
// Counter blocks enciphered at a time.
constexpr size_t kBatch = 64;

void put64(uint8_t *out, uint64_t v) {
    for (int i = 7; i >= 0; --i, v >>= 8)
        out[i] = static_cast<uint8_t>(v);
}

} // namespace

bool parse_fmtp(std::string_view fmtp, Params &out) {
    out = Params{};
    const auto v = fmtp::read(fmtp, {"ISMACrypIVLength", "ISMACrypKeyIndicatorLength", "ISMACrypSalt",
                                     "ISMACrypSelectiveEncryption", "ISMACrypKeyIndicatorPerAU"});
    const auto set = [](const std::optional<std::string_view> &value, uint32_t max, uint32_t &field) {
        if (!value)
            return true;
        const auto n = fmtp::number(*value, max);
        if (n)
            field = *n;
        return n.has_value();
    };
    if (!set(v[0], kIvMax, out.iv_length) || !set(v[1], kIndicatorMax, out.key_indicator_length))
        return false;
    if (v[2] && mibu_base64_decode(v[2]->data(), v[2]->size(), out.salt, sizeof out.salt, nullptr) != 0)
        return false;
    uint32_t selective = 0, per_au = 0;
    if (!set(v[3], UINT32_MAX, selective) || !set(v[4], UINT32_MAX, per_au))
        return false;
    out.selective = selective != 0;
    out.indicator_per_au = per_au != 0;
    return true;
}

bool parse_header(const Params &params, mibu_bitreader_t &reader, uint32_t index, const Header &previous,
                  uint32_t previous_size, Header &out, size_t &bits) {
    const size_t start = mibu_bitreader_bits_read(&reader);
    out.encrypted = true;
    if (params.selective)
        out.encrypted = (mibu_bitreader_get(&reader, 8) & 0x80) != 0;
    const bool own_indicator = index == 0 || params.indicator_per_au;
    if (index == 0) {
        out.iv = 0;
        for (uint32_t i = 0; i < params.iv_length; ++i)
            out.iv = out.iv << 8 | mibu_bitreader_get(&reader, 8);
    } else {
        uint64_t delta = 0;
        for (uint32_t i = 0; i < params.delta_iv_length; ++i)
            delta = delta << 8 | mibu_bitreader_get(&reader, 8);
        out.iv = previous.iv + previous_size + delta;
    }
    if (own_indicator) {
        out.key_indicator_length = params.key_indicator_length;
        for (uint32_t i = 0; i < params.key_indicator_length; ++i)
            out.key_indicator[i] = static_cast<uint8_t>(mibu_bitreader_get(&reader, 8));
    } else {
        out.key_indicator_length = previous.key_indicator_length;
        std::memcpy(out.key_indicator, previous.key_indicator, previous.key_indicator_length);
    }
    bits = mibu_bitreader_bits_read(&reader) - start;
    return mibu_bitreader_ok(&reader) != 0;
}

bool decrypt(uint8_t *data, size_t length, const uint8_t (&key)[kKeySize], const uint8_t (&salt)[kSaltSize],
             uint64_t iv) {
    uint8_t counters[kBatch * kBlock];
    uint8_t stream[kBatch * kBlock];
    // The counter is salt || iv / 16 counted up as a 128-bit number; iv / 16 stays below 2^60,
    // so its low half never carries into the salt.
    uint64_t block = iv / kBlock;
    size_t skip = iv % kBlock;
    bool ok = true;
    while (length && ok) {
        const size_t blocks = std::min(kBatch, (skip + length + kBlock - 1) / kBlock);
        for (size_t i = 0; i < blocks; ++i) {
            std::memcpy(counters + i * kBlock, salt, kSaltSize);
            put64(counters + i * kBlock + kSaltSize, block + i);
        }
        ok = mibu_isma_cipher(key, counters, stream, blocks) == 0;
        const size_t used = std::min(length, blocks * kBlock - skip);
        for (size_t i = 0; ok && i < used; ++i)
            data[i] ^= stream[skip + i];
        data += used;
        length -= used;
        block += blocks;
        skip = 0;
    }
    OPENSSL_cleanse(stream, sizeof stream);
    return ok;
}

} // namespace paltic::isma

namespace {

paltic::isma::Params params_of(const mibu_isma_params &in) {
    paltic::isma::Params p;
    p.iv_length = in.iv_length;
    p.delta_iv_length = in.delta_iv_length;
    p.key_indicator_length = in.key_indicator_length;
    p.selective = in.selective != 0;
    p.indicator_per_au = in.indicator_per_au != 0;
    std::memcpy(p.salt, in.salt, sizeof p.salt);
    return p;
}

} // namespace

extern "C" {

int mibu_isma_parse_fmtp(mibu_isma_params *params, const char *fmtp) {
    if (!params || !fmtp)
        return 2;
    paltic::isma::Params p;
    if (!paltic::isma::parse_fmtp(fmtp, p))
        return 1;
    *params =
        mibu_isma_params{p.iv_length, p.delta_iv_length, p.key_indicator_length, p.selective, p.indicator_per_au, {}};
    std::memcpy(params->salt, p.salt, sizeof params->salt);
    return 0;
}

int mibu_isma_parse_header(const mibu_isma_params *params, mibu_bitreader_t *reader, uint32_t index,
                           mibu_isma_header *header, uint32_t *bits) {
    if (!params || !reader || !header || !bits)
        return 2;
    // Parameters from outside are held to what the internal reader takes.
    const paltic::isma::Params p = params_of(*params);
    if (p.iv_length > paltic::isma::kIvMax || p.delta_iv_length > paltic::isma::kIvMax ||
        p.key_indicator_length > paltic::isma::kIndicatorMax ||
        header->key_indicator_length > paltic::isma::kIndicatorMax)
        return 2;
    paltic::isma::Header previous;
    previous.encrypted = header->encrypted != 0;
    previous.iv = header->iv;
    previous.key_indicator_length = header->key_indicator_length;
    std::memcpy(previous.key_indicator, header->key_indicator, header->key_indicator_length);
    paltic::isma::Header out;
    size_t read = 0;
    const bool ok = paltic::isma::parse_header(p, *reader, index, previous, header->previous_size, out, read);
    header->encrypted = out.encrypted ? 1 : 0;
    header->iv = out.iv;
    header->key_indicator_length = out.key_indicator_length;
    std::memcpy(header->key_indicator, out.key_indicator, sizeof header->key_indicator);
    *bits = static_cast<uint32_t>(read);
    return ok ? 0 : 1;
}

int mibu_isma_decrypt(uint8_t *data, size_t length, const uint8_t *key, const uint8_t *salt, uint64_t iv) {
    if ((!data && length) || !key || !salt)
        return 2;
    uint8_t k[paltic::isma::kKeySize];
    uint8_t s[paltic::isma::kSaltSize];
    std::memcpy(k, key, sizeof k);
    std::memcpy(s, salt, sizeof s);
    const bool ok = paltic::isma::decrypt(data, length, k, s, iv);
    OPENSSL_cleanse(k, sizeof k);
    return ok ? 0 : 1;
}

int mibu_isma_free_header_list(mibu_list_t *headers) {
    if (!headers)
        return 1;
    mibu_list_clear(headers, mibu_mem_free);
    return 0;
}

} // extern "C"
