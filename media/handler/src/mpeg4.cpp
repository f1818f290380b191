#include "mpeg4.h"

#include <algorithm>

#include <openssl/crypto.h>

#include "fmtp.h"
#include "vemo/mibu_bits.h"

namespace paltic::mpeg4 {

namespace {

constexpr uint32_t kFieldMax = 32;

// The first mode name that holds `value`.
int32_t mode_of(std::string_view value) {
    const std::pair<std::string_view, int32_t> modes[] = {
        {"generic", kModeGeneric}, {"CELP-cbr", kModeCelpCbr}, {"CELP-vbr", kModeCelpVbr},
        {"AAC-lbr", kModeAacLbr},  {"AAC-hbr", kModeAacHbr},
    };
    for (const auto &[name, mode] : modes)
        if (name.find(value) != std::string_view::npos)
            return mode;
    return 0;
}

} // namespace

bool parse_fmtp(std::string_view fmtp, Params &out) {
    out = Params{};
    const auto v = fmtp::read(fmtp, {"config", "mode", "constantSize", "sizeLength", "indexLength", "indexDeltaLength",
                                     "CTSDeltaLength", "DTSDeltaLength", "randomAccessIndication",
                                     "streamStateIndication", "auxiliaryDataSizeLength", "auxliaryDataSizeLength"});
    if (v[0]) {
        auto config = fmtp::hex(*v[0]);
        if (!config)
            return false;
        out.config = std::move(*config);
    }
    if (v[1])
        out.mode = mode_of(*v[1]);
    uint32_t random_access = 0;
    const std::pair<size_t, uint32_t *> numbers[] = {
        {2, &out.constant_size},
        {3, &out.size_length},
        {4, &out.index_length},
        {5, &out.index_delta_length},
        {6, &out.cts_delta_length},
        {7, &out.dts_delta_length},
        {8, &random_access},
        {9, &out.stream_state_length},
        {10, &out.auxiliary_size_length},
        {11, &out.auxiliary_size_length},
    };
    for (const auto &[index, field] : numbers) {
        if (!v[index])
            continue;
        const uint32_t max = field == &out.constant_size || field == &random_access ? UINT32_MAX : kFieldMax;
        const auto n = fmtp::number(*v[index], max);
        if (!n)
            return false;
        *field = *n;
    }
    out.random_access = random_access != 0;
    return true;
}

Split split(const Params &params, const isma::Params *protection, uint8_t *payload, size_t length,
            payload::KeyLookup keys, std::vector<Au> &out) {
    out.clear();
    Split result;
    if (length < kPayloadMin)
        return result;
    const size_t header_bits = static_cast<size_t>(payload[0] << 8 | payload[1]);
    const size_t header_bytes = (header_bits + 7) / 8;
    // The AU headers' length counts bits; they must lie inside the packet.
    if (header_bits == 0 || 2 + header_bytes > length)
        return result;
    mibu_bitreader_t r;
    mibu_bitreader_init(&r, payload + 2, header_bytes);
    std::vector<isma::Header> headers;
    std::vector<size_t> sizes;
    // An AU header of no bits says nothing more of the packet: with a constant size its AUs
    // fill the data that follows, else its one AU does.
    bool implied = false;
    while (mibu_bitreader_bits_read(&r) < header_bits && !implied) {
        if (sizes.size() == kAusMax)
            return result;
        const size_t start = mibu_bitreader_bits_read(&r);
        const uint32_t index = static_cast<uint32_t>(sizes.size());
        if (protection) {
            isma::Header h;
            size_t bits = 0;
            const isma::Header none;
            isma::parse_header(*protection, r, index, index ? headers.back() : none,
                               index ? static_cast<uint32_t>(sizes.back()) : 0, h, bits);
            headers.push_back(h);
        }
        size_t size = params.constant_size;
        if (!size && params.size_length)
            size = mibu_bitreader_get(&r, params.size_length);
        mibu_bitreader_skip(&r, index == 0 ? params.index_length : params.index_delta_length);
        for (const uint32_t delta : {params.cts_delta_length, params.dts_delta_length})
            if (delta && mibu_bitreader_get(&r, 1))
                mibu_bitreader_skip(&r, delta);
        if (params.random_access)
            mibu_bitreader_skip(&r, 1);
        mibu_bitreader_skip(&r, params.stream_state_length);
        if (!mibu_bitreader_ok(&r))
            return result;
        sizes.push_back(size);
        implied = mibu_bitreader_bits_read(&r) == start;
    }
    if (mibu_bitreader_bits_read(&r) > header_bits)
        return result;

    size_t at = 2 + header_bytes;
    if (params.auxiliary_size_length) {
        mibu_bitreader_t aux;
        mibu_bitreader_init(&aux, payload + at, length - at);
        const size_t aux_bits = mibu_bitreader_get(&aux, params.auxiliary_size_length);
        if (!mibu_bitreader_ok(&aux) || mibu_bitreader_skip(&aux, aux_bits) != 0)
            return result;
        mibu_bitreader_align(&aux);
        at += mibu_bitreader_bits_read(&aux) / 8;
    }
    if (implied && params.constant_size) {
        const size_t count = std::min(kAusMax, (length - at) / params.constant_size);
        if (count == 0)
            return result;
        while (sizes.size() < count) {
            if (protection) {
                isma::Header h;
                size_t bits = 0;
                mibu_bitreader_t none;
                mibu_bitreader_init(&none, nullptr, 0);
                isma::parse_header(*protection, none, static_cast<uint32_t>(sizes.size()), headers.back(),
                                   static_cast<uint32_t>(sizes.back()), h, bits);
                headers.push_back(h);
            }
            sizes.push_back(params.constant_size);
        }
    }

    for (size_t size : sizes) {
        if (size == 0 && at < length)
            size = length - at;
        if (at >= length || size > length - at) {
            out.clear();
            return result;
        }
        out.push_back({at, size});
        at += size;
    }
    if (out.empty())
        return result;
    if (protection) {
        uint8_t key[isma::kKeySize];
        for (size_t i = 0; i < out.size(); ++i) {
            const isma::Header &h = headers[i];
            if (!h.encrypted)
                continue;
            if (!keys(h.key_indicator, h.key_indicator_length, key) ||
                !isma::decrypt(payload + out[i].offset, out[i].size, key, protection->salt, h.iv))
                ++result.undecrypted;
        }
        OPENSSL_cleanse(key, sizeof key);
    }
    result.taken = true;
    return result;
}

} // namespace paltic::mpeg4
