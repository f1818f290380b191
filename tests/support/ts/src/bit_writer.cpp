/*
 * Appends bit fields, most significant bit first, to a byte vector and fills in length fields once
 * the bytes behind them are known. Opening a loop writes a zero length and returns a mark, the
 * offset just behind that length; the contents follow, and closing with the same mark writes their
 * byte count in front of it. bit_count_ holds the bits used in the last byte, 0 meaning a byte
 * boundary.
 */
#include "ts_kit/bit_writer.h"

#include <stdexcept>

namespace ts_kit {

namespace {
constexpr unsigned kLoopLengthBits = 12;
constexpr unsigned kLoopReservedBits = 4;
constexpr std::size_t kMaxLoopLength = (1u << kLoopLengthBits) - 1;
constexpr std::size_t kMaxByteLoopLength = 0xFF;
}  // namespace

// Writes the low `width` bits and drops higher ones without an error: put(4, 0x1F) leaves 1111.
BitWriter& BitWriter::put(unsigned width, std::uint64_t value) {
    if (width == 0 || width > 64) throw std::invalid_argument("bit width out of range");
    for (unsigned i = width; i-- > 0;) {
        if (bit_count_ == 0) out_.push_back(0);
        if ((value >> i) & 1u) out_.back() |= static_cast<std::uint8_t>(0x80u >> bit_count_);
        bit_count_ = (bit_count_ + 1) % 8;
    }
    return *this;
}

BitWriter& BitWriter::bytes(std::span<const std::uint8_t> data) {
    if (!aligned()) throw std::logic_error("byte write off a byte boundary");
    out_.insert(out_.end(), data.begin(), data.end());
    return *this;
}

BitWriter& BitWriter::text(std::string_view data) {
    return bytes({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
}

BitWriter& BitWriter::sized_text(std::string_view data) {
    if (data.size() > kMaxByteLoopLength) throw std::length_error("text longer than 255 bytes");
    put(8, data.size());
    return text(data);
}

std::size_t BitWriter::open_loop() {
    reserved(kLoopReservedBits);
    return open_flagged_loop();
}

std::size_t BitWriter::open_flagged_loop() {
    if (bit_count_ != kLoopReservedBits) throw std::logic_error("loop length not behind 4 flag bits");
    put(kLoopLengthBits, 0);
    return out_.size();
}

void BitWriter::close_loop(std::size_t mark) {
    const std::size_t length = out_.size() - mark;
    if (length > kMaxLoopLength) throw std::length_error("loop longer than a 12-bit length");
    // The high nibble holds the flag bits and must survive: a length of 300 (0x12C) puts 1 in the
    // low nibble and 0x2C in the next byte.
    out_[mark - 2] = static_cast<std::uint8_t>((out_[mark - 2] & 0xF0) | (length >> 8));
    out_[mark - 1] = static_cast<std::uint8_t>(length & 0xFF);
}

std::size_t BitWriter::open_byte_loop() {
    put(8, 0);
    return out_.size();
}

void BitWriter::close_byte_loop(std::size_t mark) {
    const std::size_t length = out_.size() - mark;
    if (length > kMaxByteLoopLength) throw std::length_error("loop longer than an 8-bit length");
    out_[mark - 1] = static_cast<std::uint8_t>(length);
}

}  // namespace ts_kit
