// The format parameters and the ISMACryp headers. An input whose first byte is below 128 is an
// fmtp value, read by every payload plug-in's reader: a stream they take has lengths in
// bounds. Otherwise the next byte sets the header fields (as the MPEG-4 target's ISMACryp byte)
// and the rest is read as the headers of up to 16 access units, sizes taken from the headers'
// own bytes; a header read is never longer than what the reader holds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "h264.h"
#include "isma.h"
#include "latm.h"
#include "mpeg4.h"

namespace {

void fmtp(std::string_view text) {
    paltic::isma::Params p;
    if (paltic::isma::parse_fmtp(text, p) &&
        (p.iv_length > paltic::isma::kIvMax || p.key_indicator_length > paltic::isma::kIndicatorMax))
        std::abort();
    paltic::mpeg4::Params m;
    if (paltic::mpeg4::parse_fmtp(text, m) && (m.size_length > 32 || m.index_length > 32 || m.cts_delta_length > 32))
        std::abort();
    paltic::latm::config(text);
    for (const auto &set : paltic::h264::parameter_sets(text))
        if (set.empty() || set.size() > paltic::h264::kParameterSetMax)
            std::abort();
}

void headers(const uint8_t *data, size_t size) {
    paltic::isma::Params p;
    p.iv_length = data[0] & 7;
    p.key_indicator_length = (data[0] >> 3) & 3;
    p.indicator_per_au = data[0] & 0x20;
    p.selective = data[0] & 0x40;
    mibu_bitreader_t r;
    mibu_bitreader_init(&r, data + 1, size - 1);
    paltic::isma::Header previous;
    for (uint32_t i = 0; i < 16; ++i) {
        paltic::isma::Header h;
        size_t bits = 0;
        const size_t left = mibu_bitreader_bits_left(&r);
        const bool read = paltic::isma::parse_header(p, r, i, previous, previous.key_indicator[0], h, bits);
        if (read && bits > left)
            std::abort();
        if (!read)
            return;
        previous = h;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2)
        return 0;
    if (data[0] < 128)
        fmtp(std::string_view(reinterpret_cast<const char *>(data + 1), size - 1));
    else
        headers(data + 1, size - 1);
    return 0;
}
