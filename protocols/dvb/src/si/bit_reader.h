// A reader over the bytes of a section. Every read past the end sets a sticky error: later
// reads give 0 and empty spans, so a parser reads straight through and checks ok() once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kiru::si {

using Bytes = std::span<const std::byte>;

inline Bytes as_bytes(const std::uint8_t *data, std::size_t length) {
    return {reinterpret_cast<const std::byte *>(data), length};
}

class BitReader {
public:
    BitReader() = default;
    explicit BitReader(Bytes data) : data_(data) {}

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    // Whole bytes left; 0 after an error.
    std::size_t remaining() const { return ok_ ? data_.size() - byte_ : 0; }
    bool at_end() const { return remaining() == 0; }

    // Up to 32 bits, most significant first.
    std::uint32_t bits(unsigned width) {
        if (!ok_ || width > 32 || (data_.size() - byte_) * 8 < bit_ + width) {
            ok_ = false;
            return 0;
        }
        std::uint32_t value = 0;
        while (width > 0) {
            const unsigned available = 8 - bit_;
            const unsigned take = width < available ? width : available;
            const auto byte = std::to_integer<std::uint32_t>(data_[byte_]);
            value = (value << take) | ((byte >> (available - take)) & ((1u << take) - 1));
            width -= take;
            bit_ += take;
            if (bit_ == 8) {
                bit_ = 0;
                ++byte_;
            }
        }
        return value;
    }
    std::uint8_t u8() { return static_cast<std::uint8_t>(whole(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(whole(2)); }
    std::uint32_t u24() { return whole(3); }
    std::uint32_t u32() { return whole(4); }
    void skip_bits(unsigned width) {
        while (width > 32) {
            bits(32);
            width -= 32;
        }
        bits(width);
    }

    // The next `count` bytes (byte-aligned reads only).
    Bytes bytes(std::size_t count) {
        if (!ok_ || bit_ != 0 || data_.size() - byte_ < count) {
            ok_ = false;
            return {};
        }
        const Bytes out = data_.subspan(byte_, count);
        byte_ += count;
        return out;
    }
    // A reader over the next `count` bytes, which this one steps over.
    BitReader sub(std::size_t count) {
        const Bytes part = bytes(count);
        BitReader out(part);
        out.ok_ = ok_;
        return out;
    }

private:
    // `count` whole bytes, read directly when on a byte boundary.
    std::uint32_t whole(unsigned count) {
        if (bit_ != 0)
            return bits(count * 8);
        if (!ok_ || data_.size() - byte_ < count) {
            ok_ = false;
            return 0;
        }
        std::uint32_t value = 0;
        for (unsigned i = 0; i < count; ++i)
            value = value << 8 | std::to_integer<std::uint32_t>(data_[byte_ + i]);
        byte_ += count;
        return value;
    }

    Bytes data_;
    std::size_t byte_ = 0;
    unsigned bit_ = 0;
    bool ok_ = true;
};

} // namespace kiru::si
