#include "h264.h"

#include <cstring>

#include <openssl/crypto.h>

#include "vemo/mibu_bits.h"
#include "vemo/mibu_string.h"

#include "fmtp.h"

namespace paltic::h264 {

namespace {

constexpr uint8_t kStapA = 24;
constexpr uint8_t kFuA = 28;
constexpr size_t kUnitStart = 4096;

} // namespace

std::vector<std::vector<uint8_t>> parameter_sets(std::string_view fmtp) {
    std::vector<std::vector<uint8_t>> sets;
    const auto value = fmtp::read(fmtp, {"sprop-parameter-sets"})[0];
    if (!value)
        return sets;
    std::string_view rest = *value;
    while (!rest.empty()) {
        const size_t comma = std::min(rest.find(','), rest.size());
        const std::string_view piece = rest.substr(0, comma);
        rest.remove_prefix(std::min(comma + 1, rest.size()));
        std::vector<uint8_t> set(kParameterSetMax);
        size_t length = 0;
        if (!piece.empty() && mibu_base64_decode(piece.data(), piece.size(), set.data(), set.size(), &length) == 0 &&
            length > 0) {
            set.resize(length);
            sets.push_back(std::move(set));
        }
    }
    return sets;
}

Framer::Framer(const std::vector<std::vector<uint8_t>> &parameter_sets) {
    prefix_ = {0, 0, 1};
    for (const auto &set : parameter_sets) {
        prefix_.insert(prefix_.end(), set.begin(), set.end());
        prefix_.insert(prefix_.end(), {0, 0, 0, 1});
    }
}

void Framer::write(std::span<const uint8_t> unit, uint8_t *out) const {
    std::memcpy(out, prefix_.data(), prefix_.size());
    if (!unit.empty())
        std::memcpy(out + prefix_.size(), unit.data(), unit.size());
    out[prefix_.size() + unit.size()] = 0;
}

void Depacketizer::abandon() {
    if (joining_)
        ++dropped_;
    joining_ = false;
    unit_.clear();
}

void Depacketizer::packet(uint16_t sequence, uint8_t *payload, size_t length, payload::KeyLookup keys, Emit emit) {
    // Whatever becomes of this packet, a unit in progress continues only with the next one.
    const bool next = heard_ && sequence == static_cast<uint16_t>(last_sequence_ + 1);
    if (heard_ && sequence == last_sequence_) {
        ++dropped_; // a copy of the packet before, which was handled
        return;
    }
    heard_ = true;
    last_sequence_ = sequence;
    if (!next)
        abandon();
    if (length < kPayloadMin || length > kPayloadMax) {
        ++dropped_;
        abandon();
        return;
    }
    if (protection_) {
        mibu_bitreader_t reader;
        mibu_bitreader_init(&reader, payload, length);
        const isma::Header none;
        isma::Header header;
        size_t bits = 0;
        uint8_t key[isma::kKeySize];
        const bool read = isma::parse_header(*protection_, reader, 0, none, 0, header, bits);
        const size_t skip = bits / 8;
        const bool clear =
            read && skip < length &&
            (!header.encrypted || (keys(header.key_indicator, header.key_indicator_length, key) &&
                                   isma::decrypt(payload + skip, length - skip, key, protection_->salt, header.iv)));
        OPENSSL_cleanse(key, sizeof key);
        if (!clear) {
            ++dropped_;
            abandon();
            return;
        }
        payload += skip;
        length -= skip;
    }
    const uint8_t type = payload[0] & 0x1F;
    const std::span<const uint8_t> data(payload, length);
    if (type >= 1 && type <= 23) {
        abandon();
        emit(data);
    } else if (type == kStapA) {
        abandon();
        size_t at = 1;
        while (length - at > 2) {
            const size_t size = static_cast<size_t>(data[at] << 8 | data[at + 1]);
            at += 2;
            if (size == 0 || size > length - at) {
                ++dropped_;
                return;
            }
            emit(data.subspan(at, size));
            at += size;
        }
    } else if (type == kFuA) {
        fragment(data, emit);
    } else {
        ++dropped_;
        abandon();
    }
}

void Depacketizer::fragment(std::span<const uint8_t> data, Emit emit) {
    if (data.size() < 2) {
        ++dropped_;
        abandon();
        return;
    }
    const bool start = data[1] & 0x80;
    const bool end = data[1] & 0x40;
    const std::span<const uint8_t> piece = data.subspan(2);
    if (start && end) {
        ++dropped_;
        abandon();
        return;
    }
    if (start) {
        abandon();
        unit_.reserve(kUnitStart);
        unit_.push_back(static_cast<uint8_t>((data[0] & 0xE0) | (data[1] & 0x1F)));
        joining_ = true;
    } else if (!joining_) {
        ++dropped_;
        return;
    }
    if (unit_.size() + piece.size() > kUnitMax) {
        abandon();
        return;
    }
    unit_.insert(unit_.end(), piece.begin(), piece.end());
    if (end) {
        emit(unit_);
        joining_ = false;
        unit_.clear();
    }
}

} // namespace paltic::h264
