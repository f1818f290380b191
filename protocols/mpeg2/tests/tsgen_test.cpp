/*
 * Checks the section and packet generator byte by byte, then end to end. Small wrappers call it,
 * expect its result code 0 and turn the allocated block into a byte vector, so the tests can
 * compare whole ranges. The middle tests pin the section layout, the refused arguments and the
 * packet headers, counters and padding; the last feeds generated packets to the demultiplexer and
 * compares the sections that come out. The continuity counters outlive each call, so a test has to
 * read a PID's counter before it can predict the next one.
 */
#include "demux_fixture.h"

#include <vemo/mibu_os.h>

#include <utility>

using namespace ts_bytes;

namespace {

// Takes a block the generator allocated.
Bytes take(uint8_t *block, uint32_t length) {
    // The bytes are copied before the block is freed, so the caller owns nothing but the vector.
    Bytes out(block, block + length);
    mibu_mem_free(block);
    return out;
}

// A PAT of the (program number, PMT PID) pairs given.
template <typename... Pairs>
Bytes pat_of(Pairs... pairs) {
    uint8_t *s = nullptr;
    uint32_t n = 0;
    // The program count is half the pack: pat_of(1, 0x0020) passes 1. The casts give every value
    // the same width, as largest_pat hands in size_t values and no parameter type converts them.
    EXPECT_EQ(mibu_mpeg2_tsgen_pat(&s, &n, int(sizeof...(Pairs) / 2), unsigned(pairs)...), 0);
    return take(s, n);
}

// A PMT of `program` with the first `count` of the (elementary PID, stream type) pairs given.
template <typename... Pairs>
Bytes pmt_of(unsigned program, int count, Pairs... pairs) {
    uint8_t *s = nullptr;
    uint32_t n = 0;
    EXPECT_EQ(mibu_mpeg2_tsgen_pmt(&s, &n, program, count, unsigned(pairs)...), 0);
    return take(s, n);
}

Bytes capsulate(const Bytes &data, uint16_t pid) {
    uint8_t *out = nullptr;
    uint32_t n = 0;
    EXPECT_EQ(mibu_mpeg2_tsgen_capsulate(data.data(), uint32_t(data.size()), pid, &out, &n), 0);
    return take(out, n);
}

} // namespace

TEST(TsGenerator, PatBytes) {
    const Bytes pat = pat_of(1, 0x0020);
    // 8 header bytes, 4 for the one program and 4 of CRC. The section_length below counts what
    // follows its own field: 16 - 3 = 0x0D.
    ASSERT_EQ(pat.size(), 16u);
    EXPECT_EQ(Bytes(pat.begin(), pat.begin() + 12),
              (Bytes{0x00, 0xB0, 0x0D, 0x00, 0x01, 0xC3, 0x00, 0x00, 0x00, 0x01, 0x00, 0x20}));
    // A CRC taken over a section with its own CRC at the end comes to 0. The literal bytes below
    // pin the value too, which a mistake shared by generator and checker could not pass.
    EXPECT_EQ(mibu_mpeg2_crc32(pat.data(), pat.size()), 0u);
    EXPECT_EQ(Bytes(pat.end() - 4, pat.end()), (Bytes{0xDF, 0x04, 0x7B, 0x91}));
}

TEST(TsGenerator, PmtTakesThePcrFromTheLastVideoStream) {
    struct Row {
        const char *name;
        int count;
        unsigned pairs[6];
        Bytes pcr;
    };
    // In the second row the PCR PID is that of the last video, 0x1234, neither the first video's
    // nor the last stream's; with the three reserved bits set it reads 0xF2 0x34. Without video
    // the PID field is 0.
    const Row rows[] = {
        {"one H.264 stream", 1, {0x100, 0x1B}, {0xE1, 0x00}},
        {"two videos and audio", 3, {0x100, 0x02, 0x1234, 0x1B, 0x101, 0x03}, {0xF2, 0x34}},
        {"audio only", 1, {0x100, 0x03}, {0xE0, 0x00}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const unsigned *a = row.pairs;
        // All six values go in for every row; the count alone says how many pairs are read, so the
        // zeros behind them must not show up in the section.
        const Bytes pmt = pmt_of(0x0401, row.count, a[0], a[1], a[2], a[3], a[4], a[5]);
        // The fixed part is 8 header bytes, 2 of PCR PID, 2 of program info length and 4 of CRC;
        // each stream adds 5. Three streams make 31.
        ASSERT_EQ(pmt.size(), 16u + 5 * row.count);
        EXPECT_EQ(Bytes(pmt.begin(), pmt.begin() + 8),
                  (Bytes{0x02, 0xB0, uint8_t(pmt.size() - 3), 0x04, 0x01, 0xC3, 0x00, 0x00}));
        EXPECT_EQ(Bytes(pmt.begin() + 8, pmt.begin() + 10), row.pcr);
        // Every row starts with PID 0x100, so only the stream type differs here. Both descriptor
        // lengths are 0.
        EXPECT_EQ(Bytes(pmt.begin() + 10, pmt.begin() + 17),
                  (Bytes{0x00, 0x00, uint8_t(a[1]), 0xE1, 0x00, 0xF0, 0x00}));
        EXPECT_EQ(mibu_mpeg2_crc32(pmt.data(), pmt.size()), 0u);
    }
}

TEST(TsGenerator, CountsThatDoNotFitAreRefused) {
    uint8_t *s = nullptr;
    uint32_t n = 0;
    // Result 1 stands for a missing output pointer, 2 for a count out of range.
    EXPECT_EQ(mibu_mpeg2_tsgen_pat(nullptr, &n, 1, 1u, 2u), 1);
    EXPECT_EQ(mibu_mpeg2_tsgen_pmt(&s, nullptr, 1, 1, 1u, 2u), 1);
    EXPECT_EQ(mibu_mpeg2_tsgen_pat(&s, &n, -1), 2);
    // No pairs follow these counts, so the count must be refused before the first pair is read.
    EXPECT_EQ(mibu_mpeg2_tsgen_pat(&s, &n, MIBU_MPEG2_TSGEN_PAT_MAX_PROGRAMS + 1), 2);
    EXPECT_EQ(mibu_mpeg2_tsgen_pmt(&s, &n, 1, MIBU_MPEG2_TSGEN_PMT_MAX_STREAMS + 1), 2);

    ASSERT_EQ(mibu_mpeg2_tsgen_pat(&s, &n, 0), 0) << "no pair is read";
    const Bytes empty = take(s, n);
    EXPECT_EQ(empty.size(), 12u);
    EXPECT_EQ(empty[2], 9);
    EXPECT_EQ(mibu_mpeg2_crc32(empty.data(), empty.size()), 0u);
}

TEST(TsGenerator, PacketsHavePayloadOnlyHeadersAndCountPerPid) {
    struct Row {
        size_t length;
        size_t packets;
    };
    // One pointer byte goes in front of the data and a packet carries 184 bytes: 183 + 1 fills one
    // packet, 184 + 1 needs a second, 367 + 1 fills two and 368 + 1 needs a third.
    const Row rows[] = {{1, 1}, {183, 1}, {184, 2}, {367, 2}, {368, 3}, {1024, 6}};
    // The counters run on from the calls before in this process: each PID's is read first.
    auto counter_after = [](uint16_t pid) {
        // One byte makes one packet, whose byte 3 is 0x10 plus the counter. The mask drops the
        // 0x10 and wraps: 0x1F + 1 = 0x20 gives 0.
        return uint8_t((capsulate({0x00}, pid)[3] + 1) & 0x0F);
    };
    uint8_t next_cc = counter_after(0x1020);
    uint8_t other_cc = counter_after(0x0021);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.length);
        Bytes data(row.length);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i);
        // A packet on another PID goes between the rows, so a counter shared by the PIDs would
        // show up in both checks.
        const Bytes other = capsulate(Bytes(5, 1), 0x0021);
        EXPECT_EQ(other[3], 0x10 | other_cc) << "its own counter";
        other_cc = (other_cc + 1) & 0x0F;
        const Bytes out = capsulate(data, 0x1020);
        ASSERT_EQ(out.size(), row.packets * 188);
        Bytes payload;
        for (size_t i = 0; i < row.packets; ++i) {
            const uint8_t *p = out.data() + 188 * i;
            EXPECT_EQ(p[0], 0x47);
            EXPECT_EQ(p[1], (i == 0 ? 0x40 : 0x00) | 0x10);
            EXPECT_EQ(p[2], 0x20);
            EXPECT_EQ(p[3], 0x10 | next_cc);
            next_cc = (next_cc + 1) & 0x0F;
            payload.insert(payload.end(), p + 4, p + 188);
        }
        EXPECT_EQ(payload[0], 0x00) << "pointer field";
        EXPECT_EQ(Bytes(payload.begin() + 1, payload.begin() + 1 + row.length), data);
        // For 184 bytes of data the two packets carry 368, which leaves 368 - 1 - 184 = 183 bytes
        // of padding.
        EXPECT_EQ(Bytes(payload.begin() + 1 + row.length, payload.end()),
                  Bytes(payload.size() - 1 - row.length, 0xFF));
    }
    // Both outputs start with junk values, so the checks prove that an empty input succeeds and
    // still clears them.
    uint8_t *out = reinterpret_cast<uint8_t *>(1);
    uint32_t n = 5;
    EXPECT_EQ(mibu_mpeg2_tsgen_capsulate(nullptr, 0, 0x20, &out, &n), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(n, 0u);
}

TEST(TsGenerator, CapsulateRefusesWhatItCannotPacketise) {
    const uint8_t data[4] = {}; // never read: every call is refused first
    struct Row {
        const char *name;
        const uint8_t *data;
        uint32_t length;
        uint16_t pid;
    };
    // The null PID row has empty data, which another PID would accept, so the PID has to be
    // checked first. 4203584880 bytes and the pointer byte need 22845571 packets, or 4294967348
    // bytes, past the 32-bit limit; one byte less would still fit. At UINT32_MAX, adding the
    // pointer byte in 32 bits would wrap to 0.
    const Row rows[] = {
        {"null data with a length", nullptr, 4, 0x20},
        {"null PID", nullptr, 0, 0x1FFF},
        {"packets one byte past a 32-bit length", data, 4203584880u, 0x20},
        {"largest length", data, UINT32_MAX, 0x20},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        uint8_t *out = nullptr;
        uint32_t n = 0;
        EXPECT_EQ(mibu_mpeg2_tsgen_capsulate(row.data, row.length, row.pid, &out, &n), 2);
        EXPECT_EQ(out, nullptr);
    }
}

namespace {

// Sections with as many pairs as fit: the program or stream number i gets PID 0x20 + i.
template <size_t... I>
Bytes largest_pat(std::index_sequence<I...>) {
    // Even indices give the program number, odd ones its PID: indices 0 and 1 give program 1 on
    // 0x20.
    return pat_of((I % 2 ? 0x20 + I / 2 : I / 2 + 1)...);
}

template <size_t... I>
Bytes largest_pmt(std::index_sequence<I...>) {
    // The order is the reverse of the PAT's: the PID comes first, then the stream type.
    return pmt_of(7, int(sizeof...(I) / 2), (I % 2 ? 0x06 : 0x20 + I / 2)...);
}

} // namespace

// What the generator writes, the demultiplexer reads back, section by section.
TEST_F(DemuxTest, GeneratedStreamsReadBack) {
    const Bytes pat = largest_pat(std::make_index_sequence<2 * MIBU_MPEG2_TSGEN_PAT_MAX_PROGRAMS>());
    const Bytes pmt = largest_pmt(std::make_index_sequence<2 * MIBU_MPEG2_TSGEN_PMT_MAX_STREAMS>());
    // 12 + 4 * 253 fills the 1024 bytes exactly; the PMT stops at 16 + 5 * 201 = 1021, as one more
    // stream would pass 1024.
    ASSERT_EQ(pat.size(), 1024u);
    ASSERT_EQ(pmt.size(), 1021u);
    EXPECT_EQ(pat[1], 0xB3) << "section_length 1021 in 12 bits";
    EXPECT_EQ(pat[2], 0xFD);
    // The last pair, just before the CRC: program 253 on PID 0x20 + 252 = 0x11C.
    EXPECT_EQ(Bytes(pat.begin() + 1016, pat.begin() + 1020), (Bytes{0x00, 0xFD, 0x01, 0x1C}));
    const Bytes small_pmt = pmt_of(1, 2, 0x200, 0x1B, 0x201, 0x0F);

    ASSERT_EQ(add(0x0000, Filter{}), 1);
    ASSERT_EQ(add(0x0100, Filter{}), 1);
    Bytes stream;
    std::vector<Bytes> expected;
    // A round puts 6 packets on PID 0 and 7 on 0x100, so over 20 rounds both counters wrap several
    // times. Repeated sections are expected each time they are sent.
    for (int round = 0; round < 20; ++round) {
        stream = stream + capsulate(pat, 0x0000) + capsulate(pmt, 0x0100) +
                 capsulate(small_pmt, 0x0100);
        expected.insert(expected.end(), {pat, pmt, small_pmt});
    }
    feed(stream);
    EXPECT_EQ(delivered(), expected);
}
