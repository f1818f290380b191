// Feeds arbitrary bytes to the demultiplexer, cut into buffers of varying size, with section
// filters on the PSI/SI PIDs and a PES filter whose packets go through the stream delivery. The
// input's layout is in demux_fuzz_input.h.
#include "demux_fuzz_input.h"

#include <mpeg2/mibu_mpeg2.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace demux_fuzz;

// Only its address is used, as the client argument of the section filters.
int client;
// Volatile, so the compiler has to keep the store, and with it the reads in touch().
volatile uint32_t sink;

// Reads every byte it is given, so that a sanitizer can report a pointer or length that reaches
// outside valid memory.
void touch(const uint8_t *bytes, uint32_t length) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < length; ++i)
        sum += bytes[i];
    sink = sum;
}

// An overlong section aborts, which the fuzzer records as a crash.
void on_section(uint32_t, uint16_t, const uint8_t *section, uint32_t length, void *) {
    if (length > MIBU_MPEG2_SECTION_MAX)
        std::abort();
    touch(section, length);
}

void on_pes(uint32_t source, uint16_t pid, const uint8_t *packet, uint32_t length, void *) {
    mibu_mpeg2_stream_dispatch_packet(source, pid, packet, length);
}

// The length is tested first, so packet[0] is not read when the length is wrong.
void on_push(const uint8_t *packet, uint32_t length, void *) {
    if (length != MIBU_MPEG2_TS_PACKET_SIZE || packet[0] != 0x47)
        std::abort();
    touch(packet, length);
}

void add_filters(uint32_t source) {
    for (const SectionFilter &f : kSectionFilters) {
        uint8_t value[16] = {f.table_id};
        uint8_t mask[16] = {f.table_id_mask};
        uint8_t mode[16] = {};
        // Mask 0x3E selects bits 1 to 5, so the value 2 << 1 stands for version 2.
        if (f.pid == kVersionConditionPid) {
            value[3] = 2 << 1;
            mask[3] = 0x3E;
            mode[3] = 1;
        }
        mibu_mpeg2_ts_add_section_filter(source, f.pid, value, mask, mode, f.count, &client);
    }
    mibu_mpeg2_ts_add_pes_filter(source, kPesPid, nullptr);
}

void feed(uint32_t source, const uint8_t *bytes, size_t length) {
    // An exact copy, so that a read past the buffer is caught.
    std::vector<uint8_t> copy(bytes, bytes + length);
    // The copy is freed on return, so a later read through a pointer kept into it can be caught
    // too.
    mibu_mpeg2_ts_handle_buffer(source, copy.data(), uint32_t(copy.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < kOptionBytes)
        return 0;
    // Runs once per process, so the feeds and listeners stay in place for all inputs. Source 0
    // feeds id 1 and source 1 feeds id 2.
    static const bool delivery = [] {
        mibu_mpeg2_stream_init();
        for (uint32_t source : {0u, 1u}) {
            mibu_mpeg2_stream_feed_add(source, 1 + source, kPesPid);
            mibu_mpeg2_stream_listener_add(1 + source, on_push, nullptr);
        }
        return true;
    }();
    (void)delivery;

    const uint8_t options = data[0];
    const uint32_t sources = (options & two_sources) ? 2 : 1;
    mibu_mpeg2_ts_init(on_section, on_pes);
    for (uint32_t source = 0; source < sources; ++source)
        add_filters(source);
    if (options & bypass) {
        const uint8_t none[16] = {};
        mibu_mpeg2_ts_add_section_filter(0, MIBU_MPEG2_BYPASS_PID, none, none, none, -1, &client);
    }
    if (options & in_sync) {
        uint8_t null_packet[MIBU_MPEG2_TS_PACKET_SIZE];
        // Byte 2 keeps its 0xFF, which with 0x1F in byte 1 gives the null PID 0x1FFF.
        std::memset(null_packet, 0xFF, sizeof null_packet);
        null_packet[0] = 0x47;
        null_packet[1] = 0x1F;
        null_packet[3] = 0x10;
        for (uint32_t source = 0; source < sources; ++source)
            for (int i = 0; i < 5; ++i)
                feed(source, null_packet, sizeof null_packet);
    }
    uint32_t seed = data[1];
    data += kOptionBytes;
    size -= kOptionBytes;
    for (uint32_t buffer = 0; size > 0; ++buffer) {
        seed = seed * 1103515245u + 12345u;
        // Gives 1 to 600 bytes, never 0, so the loop always advances. The sizes depend only on
        // byte 1, so an input is cut the same way on each run.
        size_t chunk = 1 + (seed >> 16) % 600;
        if (chunk > size)
            chunk = size;
        feed(buffer % sources, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return 0;
}
