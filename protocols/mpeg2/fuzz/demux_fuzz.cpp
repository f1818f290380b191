// Feeds arbitrary bytes to the demultiplexer, cut into buffers of varying size, with section
// filters on the PSI/SI PIDs and a PES filter whose packets go through the stream delivery.
//
// Input: byte 0 bit 0 puts five null packets first (a stream in sync), bit 1 switches bypass
// mode on; byte 1 seeds the buffer sizes; the rest is the stream.
#include <mpeg2/mibu_mpeg2.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr uint16_t kPesPid = 0x100;
int client;
volatile uint32_t sink;

void touch(const uint8_t *bytes, uint32_t length) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < length; ++i)
        sum += bytes[i];
    sink = sum;
}

void on_section(uint32_t, uint16_t, const uint8_t *section, uint32_t length, void *) {
    if (length > MIBU_MPEG2_SECTION_MAX)
        std::abort();
    touch(section, length);
}

void on_pes(uint32_t source, uint16_t pid, const uint8_t *packet, uint32_t length, void *) {
    mibu_mpeg2_stream_dispatch_packet(source, pid, packet, length);
}

void on_push(const uint8_t *packet, uint32_t length, void *) {
    if (length != MIBU_MPEG2_TS_PACKET_SIZE || packet[0] != 0x47)
        std::abort();
    touch(packet, length);
}

void add(uint16_t pid, uint8_t table, uint8_t mask, int32_t count) {
    uint8_t value[16] = {table};
    uint8_t filter_mask[16] = {mask};
    uint8_t mode[16] = {};
    if (pid == 0x11) { // also a version condition on byte 3
        value[3] = 2 << 1;
        filter_mask[3] = 0x3E;
        mode[3] = 1;
    }
    mibu_mpeg2_ts_add_section_filter(0, pid, value, filter_mask, mode, count, &client);
}

void feed(const uint8_t *bytes, size_t length) {
    // An exact copy, so that a read past the buffer is caught.
    std::vector<uint8_t> copy(bytes, bytes + length);
    mibu_mpeg2_ts_handle_buffer(0, copy.data(), uint32_t(copy.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2)
        return 0;
    static const bool delivery = [] {
        mibu_mpeg2_stream_init();
        mibu_mpeg2_stream_feed_add(0, 1, kPesPid);
        mibu_mpeg2_stream_listener_add(1, on_push, nullptr);
        return true;
    }();
    (void)delivery;

    mibu_mpeg2_ts_init(on_section, on_pes);
    add(0x00, 0x00, 0xFF, -1);
    add(0x10, 0x40, 0xFE, -1);
    add(0x11, 0x42, 0xFB, -1);
    add(0x12, 0x4E, 0xC0, 3);
    add(0x14, 0x70, 0xFC, -1);
    mibu_mpeg2_ts_add_pes_filter(0, kPesPid, nullptr);
    if (data[0] & 2) {
        const uint8_t none[16] = {};
        mibu_mpeg2_ts_add_section_filter(0, MIBU_MPEG2_BYPASS_PID, none, none, none, -1, &client);
    }
    if (data[0] & 1) {
        uint8_t null_packet[MIBU_MPEG2_TS_PACKET_SIZE];
        std::memset(null_packet, 0xFF, sizeof null_packet);
        null_packet[0] = 0x47;
        null_packet[1] = 0x1F;
        null_packet[3] = 0x10;
        for (int i = 0; i < 5; ++i)
            feed(null_packet, sizeof null_packet);
    }
    uint32_t seed = data[1];
    data += 2;
    size -= 2;
    while (size > 0) {
        seed = seed * 1103515245u + 12345u;
        size_t chunk = 1 + (seed >> 16) % 600;
        if (chunk > size)
            chunk = size;
        feed(data, chunk);
        data += chunk;
        size -= chunk;
    }
    return 0;
}
