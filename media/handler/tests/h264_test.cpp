// The H.264 payload format: hand-made packets through the depacketizer, the parameter sets of
// the SDP, and the plug-in between the RTP parser and the elementary-stream input.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "h264.h"
#include "payload_stream.h"
#include "vemo/mibu_string.h"

namespace h264_test {
namespace {

namespace h264 = paltic::h264;
using namespace paltic_test;
using Bytes = std::vector<uint8_t>;

// A NAL unit of `type` whose bytes after the header count from `first`.
Bytes nal(uint8_t type, size_t length, uint8_t first = 1) {
    Bytes b{static_cast<uint8_t>(0x60 | type)};
    for (size_t i = 1; i < length; ++i)
        b.push_back(static_cast<uint8_t>(first + i));
    return b;
}

Bytes stap_a(const std::vector<Bytes> &units, int extra_size = 0) {
    Bytes b{0x78};
    for (size_t i = 0; i < units.size(); ++i) {
        const size_t size = units[i].size() + (i + 1 == units.size() ? static_cast<size_t>(extra_size) : 0);
        b.push_back(static_cast<uint8_t>(size >> 8));
        b.push_back(static_cast<uint8_t>(size));
        b.insert(b.end(), units[i].begin(), units[i].end());
    }
    return b;
}

// Fragment `part` of `unit` (its header taken off) as an FU-A payload.
Bytes fu_a(const Bytes &unit, size_t from, size_t to, bool start, bool end) {
    Bytes b{static_cast<uint8_t>((unit[0] & 0xE0) | 28),
            static_cast<uint8_t>((start ? 0x80 : 0) | (end ? 0x40 : 0) | (unit[0] & 0x1F))};
    b.insert(b.end(), unit.begin() + 1 + static_cast<long>(from), unit.begin() + 1 + static_cast<long>(to));
    return b;
}

const Bytes kIdr = nal(5, 40), kSlice = nal(1, 30, 100), kSei = nal(6, 12, 50);

struct Packet {
    uint16_t sequence;
    Bytes payload;
};

struct DepacketCase {
    const char *name;
    std::vector<Packet> packets;
    std::vector<Bytes> units;
    uint64_t dropped;
};

void PrintTo(const DepacketCase &c, std::ostream *os) { *os << c.name; }

const DepacketCase kDepackets[] = {
    {"SingleNalUnits", {{1, kIdr}, {2, kSlice}}, {kIdr, kSlice}, 0},
    {"ASingleNalUnitOfEightBytesIsDropped", {{1, nal(1, 8)}, {2, nal(1, 9)}}, {nal(1, 9)}, 1},
    {"StapA", {{1, stap_a({kSei, kIdr})}}, {kSei, kIdr}, 0},
    {"StapAWhoseSecondSizeRunsPastTheEnd", {{1, stap_a({kSei, kIdr}, 1)}}, {kSei}, 1},
    {"StapAWithASizeOfZero", {{1, stap_a({kSei, Bytes{}, kIdr})}}, {kSei}, 1},
    {"FuA",
     {{1, fu_a(kIdr, 0, 10, true, false)}, {2, fu_a(kIdr, 10, 30, false, false)}, {3, fu_a(kIdr, 30, 39, false, true)}},
     {kIdr},
     0},
    {"FuAWithStartAndEndIsDropped", {{1, fu_a(kIdr, 0, 39, true, true)}}, {}, 1},
    {"FuALostInTheMiddleDropsTheUnit",
     {{1, fu_a(kIdr, 0, 10, true, false)}, {3, fu_a(kIdr, 30, 39, false, true)}, {4, kSlice}},
     {kSlice},
     2},
    {"FuAReorderedDropsTheUnit",
     {{1, fu_a(kIdr, 0, 10, true, false)},
      {3, fu_a(kIdr, 30, 39, false, true)},
      {2, fu_a(kIdr, 10, 30, false, false)},
      {4, kSlice}},
     {kSlice},
     3},
    {"FuAWithoutItsStart", {{2, fu_a(kIdr, 10, 30, false, false)}, {3, fu_a(kIdr, 30, 39, false, true)}}, {}, 2},
    {"ANewStartDropsTheUnitInProgress",
     {{1, fu_a(kIdr, 0, 10, true, false)},
      {2, fu_a(kSlice, 0, 10, true, false)},
      {3, fu_a(kSlice, 10, 29, false, true)}},
     {kSlice},
     1},
    {"AnotherPacketBetweenFragmentsDropsTheUnit",
     {{1, fu_a(kIdr, 0, 10, true, false)}, {2, kSlice}, {3, fu_a(kIdr, 10, 39, false, true)}},
     {kSlice},
     2},
    {"FragmentsAcrossTheSequenceWrap",
     {{65535, fu_a(kIdr, 0, 20, true, false)}, {0, fu_a(kIdr, 20, 39, false, true)}},
     {kIdr},
     0},
    {"ACopyOfAPacketIsHandledOnce", {{1, kSlice}, {1, kSlice}, {2, kIdr}}, {kSlice, kIdr}, 1},
    {"TypesOfNoPacketization",
     {{1, nal(0, 20)},
      {2, nal(25, 20)},
      {3, nal(26, 20)},
      {4, nal(27, 20)},
      {5, nal(29, 20)},
      {6, nal(30, 20)},
      {7, nal(31, 20)}},
     {},
     7},
};

class H264Depacketizer : public ::testing::TestWithParam<DepacketCase> {};

auto no_keys = [](const uint8_t *, uint32_t, uint8_t (&)[16]) { return false; };

TEST_P(H264Depacketizer, MakesNalUnits) {
    const DepacketCase &c = GetParam();
    h264::Depacketizer d;
    std::vector<Bytes> units;
    for (Packet p : c.packets)
        d.packet(p.sequence, p.payload.data(), p.payload.size(), no_keys,
                 [&](std::span<const uint8_t> u) { units.emplace_back(u.begin(), u.end()); });
    EXPECT_EQ(units, c.units);
    EXPECT_EQ(d.dropped(), c.dropped);
}

INSTANTIATE_TEST_SUITE_P(Packets, H264Depacketizer, ::testing::ValuesIn(kDepackets),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(H264Depacketizer, AUnitWithoutEndStaysBounded) {
    h264::Depacketizer d;
    size_t units = 0;
    const Bytes piece = fu_a(nal(5, 8001), 0, 8000, false, false);
    Bytes first = piece;
    first[1] |= 0x80;
    d.packet(0, first.data(), first.size(), no_keys, [&](auto) { ++units; });
    uint16_t sequence = 1;
    for (size_t joined = 8000; joined <= h264::kUnitMax + 8000; joined += 8000) {
        Bytes p = piece;
        d.packet(sequence++, p.data(), p.size(), no_keys, [&](auto) { ++units; });
    }
    EXPECT_EQ(units, 0u);
    EXPECT_EQ(d.dropped(), 1u + 1u) << "the unit when it grew past the bound, then the fragment after it";
}

TEST(H264ParameterSets, DecodedFromTheSdpAndBounded) {
    EXPECT_EQ(h264::parameter_sets("96 packetization-mode=1; sprop-parameter-sets=Z0IAHpWoKA9puAgICBA=,aM48gA==; "
                                   "profile-level-id=42001E"),
              (std::vector<Bytes>{{0x67, 0x42, 0x00, 0x1E, 0x95, 0xA8, 0x28, 0x0F, 0x69, 0xB8, 0x08, 0x08, 0x08, 0x10},
                                  {0x68, 0xCE, 0x3C, 0x80}}));
    const std::vector<Bytes> pps{{0x68, 0xCE, 0x3C, 0x80}};
    EXPECT_EQ(h264::parameter_sets("96 sprop-parameter-sets=aM48gA==,not*base64,,Z0I"), pps)
        << "pieces that are no Base64 are left out";
    const auto base64 = [](const Bytes &set) {
        std::string text(MIBU_BASE64_ENCODED_SIZE(set.size()), '\0');
        size_t length = 0;
        mibu_base64_encode(set.data(), set.size(), text.data(), text.size(), &length);
        text.resize(length);
        return text;
    };
    const Bytes large(1400, 0x42);
    EXPECT_EQ(h264::parameter_sets("96 sprop-parameter-sets=" + base64(large) + ",aM48gA=="),
              (std::vector<Bytes>{large, pps[0]}));
    EXPECT_EQ(h264::parameter_sets("96 sprop-parameter-sets=" + base64(Bytes(3000, 0x42)) + ",aM48gA=="),
              std::vector<Bytes>{})
        << "what lies past the fmtp text's limit is not read";
    EXPECT_EQ(h264::parameter_sets("96 packetization-mode=1"), std::vector<Bytes>{});
}

TEST(H264Framer, EveryUnitAfterTheParameterSets) {
    const h264::Framer framer({{0x67, 1, 2}, {0x68, 3}});
    const Bytes unit{0x65, 9, 9};
    Bytes out(framer.size(unit.size()), 0xEE);
    ASSERT_EQ(out.size(), unit.size() + 5 + 2 * 4 + 4);
    framer.write(unit, out.data());
    EXPECT_EQ(out, (Bytes{0, 0, 1, 0x67, 1, 2, 0, 0, 0, 1, 0x68, 3, 0, 0, 0, 1, 0x65, 9, 9, 0}));
    const h264::Framer bare({});
    Bytes alone(bare.size(1));
    bare.write(Bytes{0x09}, alone.data());
    EXPECT_EQ(alone, (Bytes{0, 0, 1, 0x09, 0}));
}

TEST(H264Protected, PacketsAreDecryptedOrDroppedWithoutTheirKey) {
    paltic::isma::Params protection;
    protection.iv_length = 2;
    protection.key_indicator_length = 1;
    const uint8_t key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    Bytes encrypted = kIdr;
    paltic::isma::decrypt(encrypted.data(), encrypted.size(), key, protection.salt, 0x0102);
    Bytes packet{0x01, 0x02, 0x07};
    packet.insert(packet.end(), encrypted.begin(), encrypted.end());
    const auto key7 = [&](const uint8_t *indicator, uint32_t length, uint8_t(&out)[16]) {
        if (length != 1 || indicator[0] != 7)
            return false;
        std::copy(std::begin(key), std::end(key), out);
        return true;
    };
    h264::Depacketizer d(&protection);
    std::vector<Bytes> units;
    Bytes copy = packet;
    d.packet(1, copy.data(), copy.size(), key7, [&](auto u) { units.emplace_back(u.begin(), u.end()); });
    EXPECT_EQ(units, std::vector<Bytes>{kIdr});
    copy = packet;
    d.packet(2, copy.data(), copy.size(), no_keys, [&](auto u) { units.emplace_back(u.begin(), u.end()); });
    EXPECT_EQ(units.size(), 1u);
    EXPECT_EQ(d.dropped(), 1u);
}

// The plug-in between the RTP parser and the elementary-stream input.
class H264Stream : public PayloadStream {};

TEST_F(H264Stream, TheParameterSetsGoFirstAndBeforeEveryUnit) {
    ASSERT_TRUE(
        open("video", 96,
             "a=rtpmap:96 H264/90000\r\na=fmtp:96 packetization-mode=1;sprop-parameter-sets=Z0IAHg==,aM48gA==\r\n"));
    ASSERT_TRUE(start(Rtp().carrying({0x09, 0x10})));
    send(Rtp().at(9000).carrying(kIdr));
    const Bytes sps{0x67, 0x42, 0x00, 0x1E}, pps{0x68, 0xCE, 0x3C, 0x80};
    const auto framed = [&](const Bytes &unit) {
        Bytes b{0, 0, 1};
        b.insert(b.end(), sps.begin(), sps.end());
        b.insert(b.end(), {0, 0, 0, 1});
        b.insert(b.end(), pps.begin(), pps.end());
        b.insert(b.end(), {0, 0, 0, 1});
        b.insert(b.end(), unit.begin(), unit.end());
        b.push_back(0);
        return b;
    };
    const std::vector<Got> units = got(3);
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].payload, framed(sps));
    EXPECT_EQ(units[1].payload, framed(pps));
    EXPECT_EQ(units[2].payload, framed(kIdr));
    for (const Got &u : units)
        EXPECT_EQ(u.type, MH_TYPE_ES_H264);
    EXPECT_DOUBLE_EQ(units[0].pts, kNtpSeconds) << "the sets have the first packet's time";
    EXPECT_DOUBLE_EQ(units[2].pts, kNtpSeconds + 0.1);
    EXPECT_GE(stats(control.get()).dropped, 1u) << "the probes are too short";
}

} // namespace
} // namespace h264_test
