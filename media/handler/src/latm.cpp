#include "latm.h"

#include <openssl/crypto.h>

#include "fmtp.h"
#include "vemo/mibu_bits.h"

namespace paltic::latm {

std::optional<std::vector<uint8_t>> config(std::string_view fmtp) {
    const auto value = fmtp::read(fmtp, {"config"})[0];
    return value ? fmtp::hex(*value) : std::vector<uint8_t>{};
}

std::optional<std::span<uint8_t>> payload(const isma::Params *protection, std::span<uint8_t> packet,
                                          payload::KeyLookup keys) {
    if (!protection)
        return packet;
    mibu_bitreader_t reader;
    mibu_bitreader_init(&reader, packet.data(), packet.size());
    const isma::Header none;
    isma::Header header;
    size_t bits = 0;
    if (!isma::parse_header(*protection, reader, 0, none, 0, header, bits) || bits / 8 >= packet.size())
        return std::nullopt;
    const std::span<uint8_t> rest = packet.subspan(bits / 8);
    if (!header.encrypted)
        return rest;
    uint8_t key[isma::kKeySize];
    const bool clear = keys(header.key_indicator, header.key_indicator_length, key) &&
                       isma::decrypt(rest.data(), rest.size(), key, protection->salt, header.iv);
    OPENSSL_cleanse(key, sizeof key);
    return clear ? std::optional(rest) : std::nullopt;
}

} // namespace paltic::latm
