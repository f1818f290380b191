// PAT and PMT sections and their packetising, for tools and tests that build streams.
#include "mpeg2/mibu_mpeg2.h"

#include <vemo/mibu_os.h>

#include <array>
#include <cstdarg>
#include <cstring>

namespace {

constexpr uint32_t kPacket = MIBU_MPEG2_TS_PACKET_SIZE;
constexpr uint32_t kPayload = kPacket - 4;
constexpr uint8_t kStreamTypeMpeg2Video = 0x02;
constexpr uint8_t kStreamTypeH264 = 0x1B;
// The longest data whose packets, pointer field included, still have a length that fits 32 bits.
constexpr uint32_t kMaxCapsulated = UINT32_MAX / kPacket * kPayload - 1;

std::array<uint8_t, MIBU_MPEG2_MAX_PID + 1> continuity{};

void put16(uint8_t *at, unsigned value) {
    at[0] = uint8_t(value >> 8);
    at[1] = uint8_t(value);
}

// Table id, the 12-bit section_length, then the id field, version 1 current, section 0 of 0.
void write_section_header(uint8_t *section, uint8_t table_id, uint32_t total, unsigned id) {
    const uint32_t section_length = total - 3;
    section[0] = table_id;
    section[1] = uint8_t(0xB0 | (section_length >> 8));
    section[2] = uint8_t(section_length);
    put16(section + 3, id);
    section[5] = 0xC3;
    section[6] = 0x00;
    section[7] = 0x00;
}

void _generate_crc(const uint8_t *data, uint32_t length, uint8_t *out) {
    const uint32_t crc = mibu_mpeg2_crc32(data, length);
    put16(out, crc >> 16);
    put16(out + 2, crc & 0xFFFF);
}

// Allocates a section of `total` bytes; 0, or the generator's error result.
int allocate(uint8_t **section, uint32_t *length, int count, int max_count, uint32_t total) {
    if (!section || !length)
        return MIBU_ERROR;
    if (count < 0 || count > max_count)
        return MIBU_BAD_ARGUMENT;
    *section = static_cast<uint8_t *>(mibu_mem_calloc(total));
    if (!*section)
        return MIBU_ERROR;
    *length = total;
    return MIBU_OK;
}

} // namespace

extern "C" int mibu_mpeg2_tsgen_pat(uint8_t **section, uint32_t *length, int count, ...) {
    const uint32_t total = 4u * uint32_t(count) + 12;
    if (int rc = allocate(section, length, count, MIBU_MPEG2_TSGEN_PAT_MAX_PROGRAMS, total))
        return rc;
    uint8_t *s = *section;
    write_section_header(s, 0x00, total, 1);
    va_list pairs;
    va_start(pairs, count);
    for (int i = 0; i < count; ++i) {
        const unsigned program = va_arg(pairs, unsigned);
        const unsigned pid = va_arg(pairs, unsigned);
        put16(s + 8 + 4 * i, program & 0xFFFF);
        put16(s + 10 + 4 * i, pid & 0x1FFF);
    }
    va_end(pairs);
    _generate_crc(s, total - 4, s + total - 4);
    return MIBU_OK;
}

extern "C" int mibu_mpeg2_tsgen_pmt(uint8_t **section, uint32_t *length, unsigned program_number,
                                    int count, ...) {
    const uint32_t total = 5u * uint32_t(count) + 16;
    if (int rc = allocate(section, length, count, MIBU_MPEG2_TSGEN_PMT_MAX_STREAMS, total))
        return rc;
    uint8_t *s = *section;
    write_section_header(s, 0x02, total, program_number & 0xFFFF);
    unsigned pcr_pid = 0;
    va_list pairs;
    va_start(pairs, count);
    for (int i = 0; i < count; ++i) {
        const unsigned pid = va_arg(pairs, unsigned) & 0x1FFF;
        const uint8_t type = uint8_t(va_arg(pairs, unsigned));
        uint8_t *entry = s + 12 + 5 * i;
        entry[0] = type;
        put16(entry + 1, 0xE000 | pid);
        put16(entry + 3, 0xF000);
        if (type == kStreamTypeMpeg2Video || type == kStreamTypeH264)
            pcr_pid = pid;
    }
    va_end(pairs);
    put16(s + 8, 0xE000 | pcr_pid);
    put16(s + 10, 0x0000);
    _generate_crc(s, total - 4, s + total - 4);
    return MIBU_OK;
}

extern "C" int mibu_mpeg2_tsgen_capsulate(const uint8_t *data, uint32_t length, uint16_t pid,
                                          uint8_t **out, uint32_t *out_length) {
    if (!out || !out_length || (!data && length) || length > kMaxCapsulated ||
        pid > MIBU_MPEG2_MAX_PID)
        return MIBU_BAD_ARGUMENT;
    *out = nullptr;
    *out_length = 0;
    if (length == 0)
        return MIBU_OK;
    // The pointer field takes one byte of the first packet's payload.
    const uint32_t packets = (length + 1 + kPayload - 1) / kPayload;
    uint8_t *buffer = static_cast<uint8_t *>(mibu_mem_calloc(size_t(packets) * kPacket));
    if (!buffer)
        return MIBU_ERROR;
    std::memset(buffer, 0xFF, size_t(packets) * kPacket);

    uint32_t taken = 0;
    for (uint32_t i = 0; i < packets; ++i) {
        uint8_t *packet = buffer + size_t(i) * kPacket;
        const bool first = i == 0;
        packet[0] = 0x47;
        packet[1] = uint8_t((first ? 0x40 : 0x00) | (pid >> 8));
        packet[2] = uint8_t(pid);
        packet[3] = uint8_t(0x10 | continuity[pid]);
        continuity[pid] = (continuity[pid] + 1) & 0x0F;
        uint8_t *payload = packet + 4;
        if (first)
            *payload++ = 0x00;
        const uint32_t room = kPacket - uint32_t(payload - packet);
        const uint32_t n = length - taken < room ? length - taken : room;
        std::memcpy(payload, data + taken, n);
        taken += n;
    }
    *out = buffer;
    *out_length = packets * kPacket;
    return MIBU_OK;
}
