// Most-significant-bit-first writer for section and descriptor layouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace ts_kit {

using Bytes = std::vector<std::uint8_t>;

class BitWriter {
public:
    // Appends the low `width` bits of `value` (width 1 to 64).
    BitWriter& put(unsigned width, std::uint64_t value);
    // Appends a run of reserved bits, all set as the standards ask.
    BitWriter& reserved(unsigned width) { return put(width, ~std::uint64_t{0}); }
    BitWriter& bytes(std::span<const std::uint8_t> data);
    BitWriter& text(std::string_view data);
    // An 8-bit length followed by the text.
    BitWriter& sized_text(std::string_view data);

    // A 12-bit length field preceded by 4 reserved bits, filled in by close_loop() with the
    // number of bytes written in between.
    std::size_t open_loop();
    // The same when the caller has written the 4 bits in front of the length itself.
    std::size_t open_flagged_loop();
    void close_loop(std::size_t mark);
    // An 8-bit length field, filled in by close_byte_loop().
    std::size_t open_byte_loop();
    void close_byte_loop(std::size_t mark);

    bool aligned() const { return bit_count_ == 0; }
    Bytes take() { return std::move(out_); }

private:
    Bytes out_;
    unsigned bit_count_ = 0;  // bits already used in the last byte
};

}  // namespace ts_kit
