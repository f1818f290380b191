// A big-endian bit writer for hand-made payload headers.
#pragma once

#include <cstdint>
#include <vector>

namespace paltic_test {

class BitWriter {
public:
    BitWriter &put(uint64_t value, unsigned bits) {
        for (unsigned i = bits; i-- > 0;) {
            if (used_ % 8 == 0)
                bytes_.push_back(0);
            if ((value >> i) & 1)
                bytes_.back() |= static_cast<uint8_t>(0x80 >> (used_ % 8));
            ++used_;
        }
        return *this;
    }
    BitWriter &bytes(const std::vector<uint8_t> &b) {
        for (const uint8_t v : b)
            put(v, 8);
        return *this;
    }
    size_t bits() const { return used_; }
    // The bytes written, the last one filled up with zero bits.
    const std::vector<uint8_t> &done() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t used_ = 0;
};

} // namespace paltic_test
