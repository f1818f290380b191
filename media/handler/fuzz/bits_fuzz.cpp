// The bit reader under reads of any widths: it never reads past its bytes, counts what it read,
// and stays failed once a read failed. The first bytes say the widths, the rest is read.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "vemo/mibu_bits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t script = std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t *widths = data + 1;
    const std::uint8_t *bytes = widths + script;
    const std::size_t length = size - 1 - script;
    mibu_bitreader_t r;
    mibu_bitreader_init(&r, bytes, length);
    bool failed = false;
    for (std::size_t i = 0; i < script; ++i) {
        const std::size_t before = mibu_bitreader_bits_read(&r);
        const unsigned width = widths[i] % 40; // some above 32, which must fail
        if (widths[i] >= 240)
            mibu_bitreader_align(&r);
        else if (widths[i] >= 200)
            mibu_bitreader_skip(&r, widths[i] - 200u + 32u * width);
        else {
            const std::uint32_t v = mibu_bitreader_get(&r, width);
            if ((failed || !mibu_bitreader_ok(&r)) && v != 0)
                std::abort();
            if (width < 32 && v >> width)
                std::abort();
        }
        if (failed && mibu_bitreader_ok(&r))
            std::abort();
        failed = !mibu_bitreader_ok(&r);
        if (mibu_bitreader_bits_read(&r) > length * 8 || mibu_bitreader_bits_read(&r) < before ||
            mibu_bitreader_bits_read(&r) + mibu_bitreader_bits_left(&r) !=
                (failed ? mibu_bitreader_bits_read(&r) : length * 8))
            std::abort();
    }
    return 0;
}
