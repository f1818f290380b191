// The pieces of the Linux DVB backend that map one form onto another: frontend readings onto
// the statistics record, sysfs ids onto USB ids, DVR reads onto whole packets.
#include <gtest/gtest.h>

#include "linuxdvb/dvb_backend.h"
#include "linuxdvb/packet_stream.h"
#include "ts_packets.h"

namespace {

using smsctrl::linuxdvb::FrontendReading;
using smsctrl::linuxdvb::Measure;
using smsctrl::linuxdvb::Node;
using smsctrl::linuxdvb::PacketStream;
using smsctrl::linuxdvb::PidSet;
using Scale = Measure::Scale;

TEST(DvbStatisticsTest, FrontendReadingsMapOntoTheRecord) {
    const struct {
        const char *name;
        bool locked;
        Measure strength;
        Measure cnr;
        uint32_t frequency;
        uint32_t bandwidth_code;
        // expected
        int32_t snr;
        int32_t signal_level;
        int32_t in_band_power;
        uint32_t status;
        uint32_t bandwidth;
    } cases[] = {
        {"dB carrier to noise", true, {}, {Scale::Decibel, 23456}, 474000000, 0, 23, 0, 0, 1, 8},
        {"dB rounds", true, {}, {Scale::Decibel, 16600}, 474000000, 1, 17, 0, 0, 1, 7},
        {"relative carrier to noise", true, {}, {Scale::Relative, 65535}, 474000000, 2, 30, 0, 0, 1, 6},
        {"half relative", true, {}, {Scale::Relative, 32768}, 474000000, 3, 15, 0, 0, 1, 5},
        {"dBm strength", true, {Scale::Decibel, -60000}, {}, 474000000, 0, 0, -40, -60, 1, 8},
        {"strong dBm clamps", true, {Scale::Decibel, -30000}, {}, 474000000, 0, 0, -50, -30, 1, 8},
        {"weak dBm clamps", false, {Scale::Decibel, -120000}, {}, 474000000, 0, 0, 0, -120, 1, 8},
        {"relative strength", true, {Scale::Relative, 65535}, {}, 474000000, 0, 0, -50, 0, 1, 8},
        {"nothing measured", false, {}, {}, 474000000, 0, 0, 0, 0, 1, 8},
        {"not tuned", false, {}, {}, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FrontendReading reading;
        reading.locked = c.locked;
        reading.strength = c.strength;
        reading.cnr = c.cnr;
        const SmsLiteStatistics r = smsctrl::linuxdvb::statistics_record(reading, c.frequency, c.bandwidth_code, 7);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.locked, c.locked ? 1u : 0u);
        EXPECT_EQ(r.snr, c.snr);
        EXPECT_EQ(r.signal_level, c.signal_level);
        EXPECT_EQ(r.in_band_power, c.in_band_power);
        EXPECT_EQ(r.errors, 7u);
        EXPECT_EQ(r.frequency, c.frequency);
        EXPECT_EQ(r.bandwidth, c.bandwidth);
    }
}

TEST(DvbStatisticsTest, UsbIdsComeOnlyFromAUsbParent) {
    const struct {
        const char *bus_addr;
        const char *bus_id;
        bool found;
        uint16_t vendor;
        uint16_t product;
    } cases[] = {
        {"usb:1-1.2", "0bda:2838", true, 0x0bda, 0x2838},
        {"usbdevice:3-1", "187F:0201", true, 0x187f, 0x0201},
        {"pci:0000:01:00.0", "0070:6a28", false, 0, 0}, // a PCI card's subsystem ids
        {"usb:1-1", "", false, 0, 0},
        {"usb:1-1", "0bda-2838", false, 0, 0},
        {"usb:1-1", "0bda:28", false, 0, 0},
        {"usb:1-1", "xyzw:2838", false, 0, 0},
        {"", "0bda:2838", false, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.bus_addr) + " " + c.bus_id);
        Node node;
        node.bus_addr = c.bus_addr;
        node.bus_id = c.bus_id;
        const auto ids = smsctrl::linuxdvb::usb_ids(node);
        ASSERT_EQ(ids.has_value(), c.found);
        if (ids) {
            EXPECT_EQ(ids->vendor, c.vendor);
            EXPECT_EQ(ids->product, c.product);
        }
    }
}

// PIDs of the whole packets `stream` gives when pushed in pieces of `piece` bytes.
std::vector<uint32_t> pushed(const std::vector<uint8_t> &stream, size_t piece, const PidSet &pass) {
    PacketStream packets;
    std::vector<uint32_t> pids;
    for (size_t at = 0; at < stream.size(); at += piece) {
        const size_t n = packets.push(&stream[at], std::min(piece, stream.size() - at), pass);
        EXPECT_EQ(n % 188, 0u);
        for (size_t p = 0; p < n; p += 188) {
            EXPECT_EQ(packets.data()[p], 0x47);
            pids.push_back((packets.data()[p + 1] & 0x1Fu) << 8 | packets.data()[p + 2]);
        }
    }
    return pids;
}

TEST(PacketStreamTest, PiecesOfAnyLengthGiveWholePacketsOfThePassingPids) {
    const auto stream = smsctrl_test::stream({0, 0x100, 0x1FFF}, 30);
    PidSet pass;
    pass.set(0x100).set(0x1FFF);
    std::vector<uint32_t> expected;
    for (int i = 0; i < 10; ++i)
        expected.insert(expected.end(), {0x100, 0x1FFF});
    for (size_t piece : {size_t{1}, size_t{100}, size_t{187}, size_t{188}, size_t{189}, size_t{376}, stream.size()}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(pushed(stream, piece, pass), expected);
    }
}

TEST(PacketStreamTest, BytesThatStartNoPacketAreSkippedAndResetDropsAPartialPacket) {
    PidSet pass;
    pass.set(0x100);
    auto stream = smsctrl_test::stream({0x100}, 3);
    stream.insert(stream.begin(), {0x00, 0x12, 0x34});
    EXPECT_EQ(pushed(stream, 50, pass).size(), 3u);

    PacketStream packets;
    const auto p = smsctrl_test::packet(0x100, 0);
    EXPECT_EQ(packets.push(p.data(), 100, pass), 0u);
    packets.reset();
    EXPECT_EQ(packets.push(p.data(), p.size(), pass), 188u);
    EXPECT_EQ(packets.data()[3], p[3]);
}

} // namespace
