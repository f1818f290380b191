// Real senders, decoded: the ffmpeg program streams 20-second files it made, in real time and
// copied as they are, through loopback relays into a control opened on the session description
// it writes. The built-in payload plug-ins and the decoder-session inputs decode them into a
// test surface and the null sound output. Each case is a test of its own, so that ctest runs
// them side by side.
//
// The relays make the sender's reports exact (each one's NTP time follows from its RTP
// timestamp as the first one's does), so that every decoded picture's time names the RTP
// timestamp it was sent with; and the control gets the first report as soon as it listens for
// reports, rather than the next one five seconds later.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fakes.h"
#include "garvo/umc_session.h"
#include "h264.h"
#include "paltic/mhcontrol.h"
#include "paltic/mhisma.h"
#include "rtp_packet.h"
#include "ts_kit/process.h"
#include "vemo/mibu_keystream.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_string.h"
#include "vemo_test/clock.h"
#include "vemo_test/rtp_relay.h"
#include "vemo_test/temp_dir.h"
#include "voska_fixture.h"

namespace {

using namespace paltic_test;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using vemo_test::eventually;
using vemo_test::RelayDatagram;
namespace rtp = paltic::rtp;

constexpr int kSeconds = 20;
constexpr uint32_t kVideoClock = 90000;
constexpr uint32_t kAudioClock = 48000;
constexpr int64_t kFrameMs = 40;
constexpr size_t kSamplesPerAu = 1024;

uint32_t word(const Bytes &b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void put_word(Bytes &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

std::string read_text(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sizes of the AUs of an MPEG-4 generic payload with 13-bit sizes and 3-bit indexes, after
// `before` bits of the first AU header (its ISMACryp fields).
std::vector<size_t> au_sizes(const uint8_t *payload, size_t length, size_t before = 0) {
    std::vector<size_t> sizes;
    if (length < 2)
        return sizes;
    const size_t bits = size_t(payload[0]) << 8 | payload[1];
    mibu_bitreader_t r;
    mibu_bitreader_init(&r, payload + 2, std::min(length - 2, (bits + 7) / 8));
    mibu_bitreader_skip(&r, before);
    while (mibu_bitreader_bits_read(&r) + 16 <= bits)
        sizes.push_back(mibu_bitreader_get(&r, 16) >> 3);
    return sizes;
}

// One medium of the session: its relay, and what the relay's rewrite keeps of the reports.
struct Medium {
    uint32_t clock = kVideoClock;
    std::unique_ptr<vemo_test::RtpRelay> relay;
    std::mutex mutex;
    std::optional<std::pair<double, uint32_t>> first_report; // NTP seconds, RTP timestamp
    Bytes first_report_bytes;

    // The sender's reports made exact, after the first one.
    void exact_report(Bytes &b) {
        if (b.size() < 28 || b[1] != 200)
            return;
        std::lock_guard lock(mutex);
        const uint32_t rtp_timestamp = word(b, 16);
        if (!first_report) {
            first_report = {word(b, 8) + word(b, 12) / 4294967296.0, rtp_timestamp};
            first_report_bytes = b;
            return;
        }
        const double ntp =
            first_report->first + static_cast<int32_t>(rtp_timestamp - first_report->second) / double(clock);
        const double seconds = std::floor(ntp);
        put_word(b, 8, static_cast<uint32_t>(seconds));
        put_word(b, 12, static_cast<uint32_t>((ntp - seconds) * 4294967296.0));
    }
    // The milliseconds the decoder gives a picture of `rtp_timestamp`.
    int64_t ms_of(uint32_t rtp_timestamp) {
        std::lock_guard lock(mutex);
        const double pts =
            first_report->first + static_cast<int32_t>(rtp_timestamp - first_report->second) / double(clock);
        return std::llround(pts * 1000);
    }
    std::vector<RelayDatagram> sent_rtp() const {
        std::vector<RelayDatagram> out;
        for (auto &d : relay->sent())
            if (d.channel == vemo_test::kRtp)
                out.push_back(d);
        return out;
    }
};

// The ISMACryp form of an AAC stream, made by the relay: each packet's AUs encrypted with
// libcrypto's AES-128-CTR at their offset in the stream's bytes, which the first AU's IV (4
// bytes) gives, with a key indicator of one byte.
struct Encrypter {
    static constexpr uint8_t kKey[16] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,
                                         0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    static constexpr uint8_t kSalt[8] = {0xa5, 0x5a, 0x0f, 0xf0, 0x3c, 0xc3, 0x99, 0x66};
    static constexpr uint8_t kIndicator = 0x2a;
    uint64_t offset = 0;

    static std::string fmtp() {
        char salt[MIBU_BASE64_ENCODED_SIZE(8)];
        mibu_base64_encode(kSalt, sizeof kSalt, salt, sizeof salt, nullptr);
        return std::string("; ISMACrypIVLength=4; ISMACrypKeyIndicatorLength=1; ISMACrypSalt=") + salt;
    }
    void encrypt(uint8_t *data, size_t length) {
        uint8_t counter[16];
        std::copy(std::begin(kSalt), std::end(kSalt), counter);
        for (int i = 0; i < 8; ++i)
            counter[8 + i] = static_cast<uint8_t>((offset / 16) >> (56 - 8 * i));
        EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, kKey, counter);
        uint8_t skip[16];
        int n = 0;
        EVP_EncryptUpdate(ctx, skip, &n, skip, static_cast<int>(offset % 16));
        EVP_EncryptUpdate(ctx, data, &n, data, static_cast<int>(length));
        EVP_CIPHER_CTX_free(ctx);
        offset += length;
    }
    void rewrite(Bytes &packet) {
        constexpr size_t kHeader = 12;
        if (packet.size() <= kHeader + 2)
            return;
        const std::vector<size_t> sizes = au_sizes(packet.data() + kHeader, packet.size() - kHeader);
        const size_t old_bits = size_t(packet[kHeader]) << 8 | packet[kHeader + 1];
        const size_t data_at = kHeader + 2 + (old_bits + 7) / 8;
        Bytes data(packet.begin() + static_cast<long>(data_at), packet.end());
        const uint64_t iv = offset;
        size_t at = 0;
        for (const size_t size : sizes) {
            if (at + size > data.size())
                return;
            encrypt(data.data() + at, size);
            at += size;
        }
        Bytes out(packet.begin(), packet.begin() + kHeader);
        const size_t bits = 32 + 8 + 16 * sizes.size();
        out.push_back(static_cast<uint8_t>(bits >> 8));
        out.push_back(static_cast<uint8_t>(bits));
        out.insert(out.end(), {static_cast<uint8_t>(iv >> 24), static_cast<uint8_t>(iv >> 16),
                               static_cast<uint8_t>(iv >> 8), static_cast<uint8_t>(iv), kIndicator});
        for (const size_t size : sizes) {
            out.push_back(static_cast<uint8_t>(size >> 5));
            out.push_back(static_cast<uint8_t>(size << 3));
        }
        out.insert(out.end(), data.begin(), data.end());
        packet = std::move(out);
    }
};

class PeerTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        voska_test::load_module();
        reset();
        umc_audio_set_output("null");
        ASSERT_EQ(mibu_manager_init(), 0);
        // The key store registers before any key is sent (controls register it too).
        mibu_isma_init();
        vemo_callback_add(this, VEMO_EVENT_CONTENT_KEY_MISSING, on_key_missing, this);
    }
    void TearDown() override {
        if (sender.joinable())
            sender.join();
        control.reset();
        mibu_manager_deinit();
        reset();
    }

    // Makes a fixture of `kSeconds` with the ffmpeg program.
    std::string make(const std::string &name, const std::vector<std::string> &codecs) {
        const std::string file = dir.file(name);
        std::vector<std::string> args = {PALTIC_FFMPEG, "-hide_banner",
                                         "-loglevel",   "error",
                                         "-f",          "lavfi",
                                         "-i",          "testsrc=size=320x240:rate=25",
                                         "-f",          "lavfi",
                                         "-i",          "sine=frequency=1000:sample_rate=48000",
                                         "-t",          std::to_string(kSeconds)};
        args.insert(args.end(), codecs.begin(), codecs.end());
        args.push_back(file);
        ts_kit::run_program(args);
        return file;
    }

    // Streams `file` in real time, one RTP output per entry of `outputs` (its options), each
    // through a relay of its own with `faults`; then opens the control on the session
    // description, changed by `edit`, showing on the surface.
    void stream(
        const std::string &file, const std::vector<std::vector<std::string>> &outputs,
        vemo_test::RelayFaults faults = {}, const std::function<void(std::string &)> &edit = [](std::string &) {}) {
        std::vector<std::string> args = {PALTIC_FFMPEG, "-hide_banner", "-loglevel", "error", "-re", "-i", file};
        std::vector<uint16_t> ports;
        for (const auto &output : outputs) {
            auto &m = media.emplace_back(std::make_unique<Medium>());
            ports.push_back(vemo_test::free_udp_port_pair());
            m->relay = std::make_unique<vemo_test::RtpRelay>(ports.back(), faults);
            Medium *medium = m.get();
            m->relay->set_rewrite([this, medium](int channel, Bytes &bytes) {
                if (channel == vemo_test::kRtcp)
                    medium->exact_report(bytes);
                else if (encrypter && medium->clock == kAudioClock)
                    encrypter->rewrite(bytes);
            });
            args.insert(args.end(), output.begin(), output.end());
            args.insert(args.end(), {"-c", "copy", "-f", "rtp", "rtp://127.0.0.1:" + std::to_string(m->relay->port())});
            if (std::find(output.begin(), output.end(), "0:a") != output.end())
                m->clock = kAudioClock;
        }
        const std::string sdp_file = dir.file("stream.sdp");
        args.insert(args.end(), {"-sdp_file", sdp_file});
        sender = std::thread([args] { ts_kit::run_program(args); });
        // The program writes the description whole before it sends.
        ASSERT_TRUE(eventually([&] {
            return std::all_of(media.begin(), media.end(), [](auto &m) { return !m->relay->received().empty(); });
        }));
        std::string sdp = read_text(sdp_file);
        // The program names the relays' ports; the control listens where they send on.
        for (size_t i = 0; i < media.size(); ++i) {
            const std::string from = " " + std::to_string(media[i]->relay->port()) + " ";
            ASSERT_NE(sdp.find(from), std::string::npos) << sdp;
            sdp.replace(sdp.find(from), from.size(), " " + std::to_string(ports[i]) + " ");
        }
        edit(sdp);
        control = make_control();
        const mibu_mh_output output{surface.handle(), 0, 0, 0, 0, nullptr, nullptr};
        ASSERT_EQ(mibu_mhcontrol_set_output(control.get(), &output), 0);
        samples_before = umc_audio_null_samples();
        ASSERT_EQ(mibu_mhcontrol_open_sdpstring(control.get(), sdp.c_str()), 0) << sdp;
        // Once each medium listens for reports, it gets the first one again.
        ASSERT_TRUE(eventually([&] {
            bool reported = true;
            for (auto &m : media) {
                std::lock_guard lock(m->mutex);
                reported = reported && m->first_report;
            }
            return reported && stats(control.get()).stages >= 1 + 3 * media.size();
        }));
        for (size_t i = 0; i < media.size(); ++i) {
            std::lock_guard lock(media[i]->mutex);
            vemo_test::send_udp(static_cast<uint16_t>(ports[i] + 1), media[i]->first_report_bytes);
        }
        // The payload plug-ins are made for the first packets after the report (the decoder-
        // session input with the first of them): every packet the relays get from now on is
        // delivered.
        ASSERT_TRUE(eventually([&] { return stats(control.get()).stages >= 2 + 4 * media.size(); }));
        reported_at = std::chrono::steady_clock::now();
    }

    // Waits for the sender's end, then until the decoding has caught up.
    void finish() {
        sender.join();
        size_t frames = 0, samples = 0;
        auto still = std::chrono::steady_clock::now();
        ASSERT_TRUE(eventually(
            [&] {
                const size_t f = surface.frames(), s = umc_audio_null_samples();
                if (f != frames || s != samples) {
                    frames = f;
                    samples = s;
                    still = std::chrono::steady_clock::now();
                }
                return std::chrono::steady_clock::now() - still > 3s;
            },
            60s));
    }

    // Every picture of `m` sent after the first one decoded was decoded, with its time, and
    // their times leave no gap when `whole`. With `key_pictures` (of an H.264 stream), the first
    // one decoded is a key picture, by its time.
    void expect_every_picture(Medium &m, bool whole, bool key_pictures = false) {
        EXPECT_EQ(surface.size(), std::make_pair(320, 240));
        std::vector<int64_t> decoded = surface.positions();
        ASSERT_FALSE(decoded.empty());
        std::set<int64_t> sent, keys;
        for (const RelayDatagram &d : m.sent_rtp()) {
            sent.insert(m.ms_of(word(d.bytes, 4)));
            const uint8_t type = d.bytes[12] & 0x1F;
            const bool idr = type == 5 || (type == 28 && (d.bytes[13] & 0x1F) == 5) ||
                             (type == 24 && d.bytes.size() > 15 && (d.bytes[15] & 0x1F) == 5);
            if (idr)
                keys.insert(m.ms_of(word(d.bytes, 4)));
        }
        if (key_pictures) {
            EXPECT_TRUE(keys.count(decoded.front())) << "the first picture decoded is not a key picture";
        }
        std::vector<int64_t> expected(sent.lower_bound(decoded.front()), sent.end());
        // At the stream's end the last pictures wait for a next one that does not come: the
        // decoder's parser holds one until the next begins, the MPEG-2 decoder one more.
        if (decoded.size() < expected.size() && decoded.size() + 2 >= expected.size())
            expected.resize(decoded.size());
        EXPECT_EQ(decoded, expected) << decoded.size() << " pictures decoded, " << expected.size()
                                     << " sent after the first decoded one";
        for (size_t i = 1; whole && i < decoded.size(); ++i)
            ASSERT_EQ(decoded[i] - decoded[i - 1], kFrameMs) << "picture " << i;
        RecordProperty("pictures", static_cast<int>(decoded.size()));
    }

    // AUs of `m` in the packets the relay got once the control delivered them.
    size_t aus_after_report(Medium &m, bool latm, size_t before_bits = 0) {
        size_t aus = 0;
        for (const RelayDatagram &d : m.relay->received())
            if (d.channel == vemo_test::kRtp && d.when > reported_at)
                aus += latm ? 1 : au_sizes(d.bytes.data() + 12, d.bytes.size() - 12, before_bits).size();
        return aus;
    }
    size_t sound_frames() const { return (umc_audio_null_samples() - samples_before) / kSamplesPerAu; }

    static void on_key_missing(vemo_event_data *, void *user) { ++static_cast<PeerTest *>(user)->key_missing; }

    voska_test::Surface surface;
    std::vector<std::unique_ptr<Medium>> media;
    std::optional<Encrypter> encrypter;
    std::thread sender;
    Control control;
    uint64_t samples_before = 0;
    std::chrono::steady_clock::time_point reported_at;
    std::atomic<int> key_missing{0};
};

const std::vector<std::string> kVideo = {"-map", "0:v"};
const std::vector<std::string> kAudio = {"-map", "0:a"};
const std::vector<std::string> kH264Aac = {"-c:v", "libx264", "-preset",  "ultrafast", "-g",   "25",
                                           "-bf",  "0",       "-pix_fmt", "yuv420p",   "-c:a", "aac"};

TEST_F(PeerTest, H264AndAacOfOneSessionDecodeWhole) {
    const std::string file = make("av.mp4", kH264Aac);
    stream(file, {kVideo, kAudio});
    finish();
    expect_every_picture(*media[0], true, true);
    const size_t aus = aus_after_report(*media[1], false);
    EXPECT_GE(sound_frames(), aus) << "AAC units sent after the first report";
    EXPECT_EQ(stats(control.get()).dropped, 0u);
}

TEST_F(PeerTest, H264AndAacResumeAfterEachLossWithNoUnitSpliced) {
    const std::string file = make("av.mp4", kH264Aac);
    stream(file, {kVideo, kAudio}, {0.02, 0.02, 0.0, 48});
    finish();
    Medium &video = *media[0];
    const std::vector<int64_t> decoded = surface.positions();
    ASSERT_FALSE(decoded.empty());
    // After every lost packet the pictures go on: within two seconds (two random-access points).
    std::set<uint16_t> forwarded;
    for (const RelayDatagram &d : video.sent_rtp())
        forwarded.insert(static_cast<uint16_t>(d.bytes[2] << 8 | d.bytes[3]));
    const auto received = video.relay->received();
    const int64_t last = video.ms_of(word(received.back().bytes, 4));
    int losses = 0;
    for (const RelayDatagram &d : received) {
        if (d.channel != vemo_test::kRtp || forwarded.count(static_cast<uint16_t>(d.bytes[2] << 8 | d.bytes[3])))
            continue;
        const int64_t lost = video.ms_of(word(d.bytes, 4));
        if (lost < decoded.front() || lost > last - 2000)
            continue;
        ++losses;
        EXPECT_TRUE(
            std::any_of(decoded.begin(), decoded.end(), [&](int64_t p) { return p > lost && p <= lost + 2000; }))
            << "nothing decoded after the loss at " << lost - decoded.front() << " ms";
    }
    EXPECT_GT(losses, 0);
    // What the H.264 plug-in made of the packets as forwarded (its own code, fed the same
    // sequence): every unit is one the sender sent whole.
    const auto units = [](const std::vector<RelayDatagram> &datagrams, uint64_t *dropped) {
        paltic::h264::Depacketizer d;
        std::set<Bytes> out;
        for (RelayDatagram datagram : datagrams) {
            const rtp::Packet p = rtp::parse(datagram.bytes.data(), datagram.bytes.size());
            if (p.kind == rtp::Kind::rtp)
                d.packet(
                    p.header.sequence, datagram.bytes.data() + p.payload_offset, p.payload_length,
                    [](const uint8_t *, uint32_t, uint8_t(&)[16]) { return false; },
                    [&](std::span<const uint8_t> u) { out.emplace(u.begin(), u.end()); });
        }
        if (dropped)
            *dropped = d.dropped();
        return out;
    };
    std::vector<RelayDatagram> all;
    for (const RelayDatagram &d : received)
        if (d.channel == vemo_test::kRtp)
            all.push_back(d);
    const std::set<Bytes> whole = units(all, nullptr);
    uint64_t dropped = 0;
    const std::set<Bytes> after_loss = units(video.sent_rtp(), &dropped);
    EXPECT_GT(dropped, 0u);
    for (const Bytes &u : after_loss)
        EXPECT_TRUE(whole.count(u)) << "a unit of " << u.size() << " bytes that the sender never sent";
    EXPECT_GT(stats(control.get()).dropped, 0u);
    EXPECT_GT(sound_frames(), aus_after_report(*media[1], false) * 9 / 10);
}

TEST_F(PeerTest, AacInLatmDecodesWhole) {
    const std::string file = make("a.mp4", {"-vn", "-c:a", "aac"});
    stream(file, {{"-map", "0:a", "-rtpflags", "latm"}});
    finish();
    EXPECT_GE(sound_frames(), aus_after_report(*media[0], true));
    EXPECT_EQ(surface.frames(), 0u);
}

TEST_F(PeerTest, Mpeg2VideoDecodesWhole) {
    const std::string file = make("v.ts", {"-an", "-c:v", "mpeg2video", "-g", "12", "-bf", "0"});
    stream(file, {kVideo});
    finish();
    expect_every_picture(*media[0], true);
}

void encrypted_session(std::string &sdp) {
    const size_t map = sdp.find("MPEG4-GENERIC/");
    ASSERT_NE(map, std::string::npos) << sdp;
    sdp.replace(map, 13, "enc-mpeg4-generic");
    const size_t config = sdp.find("config=", map);
    ASSERT_NE(config, std::string::npos) << sdp;
    sdp.insert(sdp.find_first_of("\r\n", config), Encrypter::fmtp());
}

TEST_F(PeerTest, EncryptedAacDecodesWithItsKey) {
    int32_t stream_id = 0;
    ASSERT_EQ(mibu_keystream_inject_open("programme", &stream_id), 0);
    mibu_key_message key{};
    key.key_length = 16;
    std::copy(std::begin(Encrypter::kKey), std::end(Encrypter::kKey), key.key);
    key.indicator_length = 1;
    key.indicator[0] = Encrypter::kIndicator;
    ASSERT_EQ(mibu_keystream_inject_key(stream_id, &key), 0);
    const std::string file = make("a.mp4", {"-vn", "-c:a", "aac"});
    encrypter.emplace();
    stream(file, {kAudio}, {}, encrypted_session);
    finish();
    EXPECT_GE(sound_frames(), aus_after_report(*media[0], false, 40)) << "every AU forwarded after the first report";
    EXPECT_EQ(key_missing, 0);
}

TEST_F(PeerTest, EncryptedAacWithoutItsKeyIsReportedMissing) {
    const std::string file = make("a.mp4", {"-vn", "-c:a", "aac"});
    encrypter.emplace();
    stream(file, {kAudio}, {}, encrypted_session);
    finish();
    EXPECT_GT(key_missing, 0) << "client event 33";
    EXPECT_EQ(stats(control.get()).stages, 6u) << "the stream plays on";
}

} // namespace
