// The built-in sources: the file reader through a control, the UDP receiver on its own.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "fakes.h"
#include "paltic/mhcontrol.h"
#include "paltic/mhplugins.h"
#include "vemo_test/clock.h"
#include "vemo_test/rtp_relay.h"
#include "vemo_test/temp_dir.h"

namespace sources_test {
namespace {

using namespace paltic_test;
using namespace std::chrono_literals;
using vemo_test::eventually;

std::vector<uint8_t> bytes_of(size_t size, uint8_t first) {
    std::vector<uint8_t> b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = static_cast<uint8_t>(first + i);
    return b;
}

class FileReaderTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        reset();
        use({sink_capabilities});
    }
    void TearDown() override { reset(); }
};

TEST_F(FileReaderTest, ReadsPacketSizedPiecesAndStartsAgainAtTheEnd) {
    std::vector<uint8_t> file = bytes_of(376, 0);
    vemo_test::write_file(dir.path() / "two.ts", file);
    Control c = make_control();
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(c.get(), dir.file("two.ts").c_str()), 0);
    ASSERT_TRUE(eventually([] { return log().count('S') >= 5; }));
    ASSERT_EQ(mibu_mhcontrol_stop(c.get()), 0);
    const auto got = log().of('S');
    for (size_t i = 0; i < got.size(); ++i) {
        const auto piece = file.begin() + (i % 2) * 188;
        EXPECT_EQ(got[i].payload, std::vector<uint8_t>(piece, piece + 188)) << "buffer " << i;
    }
}

TEST_F(FileReaderTest, TheLastPieceOfAFileIsWhatIsLeft) {
    vemo_test::write_file(dir.path() / "short.ts", bytes_of(200, 0));
    Control c = make_control();
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(c.get(), dir.file("short.ts").c_str()), 0);
    ASSERT_TRUE(eventually([] { return log().count('S') >= 3; }));
    ASSERT_EQ(mibu_mhcontrol_stop(c.get()), 0);
    const auto got = log().of('S');
    EXPECT_EQ(got[0].payload.size(), 188u);
    EXPECT_EQ(got[1].payload, bytes_of(12, 188));
    EXPECT_EQ(got[2].payload.size(), 188u);
}

TEST_F(FileReaderTest, AnEmptyFileGivesNothingAndStopsAtOnce) {
    vemo_test::write_file(dir.path() / "empty.ts", std::vector<uint8_t>{});
    Control c = make_control();
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(c.get(), dir.file("empty.ts").c_str()), 0);
    std::this_thread::sleep_for(100ms); // for a reader that wrongly went round
    const auto stopping = std::chrono::steady_clock::now();
    c.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 1s);
    EXPECT_EQ(log().count('S'), 0u);
    EXPECT_EQ(log().sink_inits, 0);
}

// A UDP socket of the test on 127.0.0.1.
class Peer {
public:
    Peer() : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    }
    ~Peer() { close(fd_); }
    void send(uint16_t port, const std::vector<uint8_t> &bytes) const {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    }
    // What arrives within `limit`; empty when nothing does.
    std::vector<uint8_t> receive(std::chrono::milliseconds limit) const {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(limit.count())) <= 0)
            return {};
        std::vector<uint8_t> b(65536);
        const ssize_t n = recv(fd_, b.data(), b.size(), 0);
        b.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return b;
    }

private:
    int fd_;
};

class UdpReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        port = vemo_test::free_udp_port_pair();
        port_text = std::to_string(port);
        params = {"", "127.0.0.1", port_text.c_str(), "", 0, "", "", MH_TYPE_RAW, 0};
        mediahandler_capability udp{};
        mibu_mh_udpsockethandler_get_capabilities(&udp);
        ASSERT_EQ(udp.init(&receiver, &params, nullptr), 0);
        // The payload stand-in records what reaches its input stream.
        mediahandler_capability payload{};
        payload_capabilities(&payload);
        ASSERT_EQ(payload.init(&recorder, &params, nullptr), 0);
        mediahandler_inputstream *in = nullptr;
        ASSERT_EQ(recorder->ops->create_inputstream(recorder, &in, MH_TYPE_RTP), 0);
        ASSERT_EQ(receiver->ops->add_outputstream(receiver, in), 0);
        ASSERT_EQ(receiver->ops->start(receiver), 0);
    }
    void TearDown() override {
        if (receiver) {
            receiver->ops->stop(receiver);
            mediahandler_delete(receiver);
        }
        if (recorder)
            mediahandler_delete(recorder);
        reset();
    }
    // Raw bytes pushed into the receiver's own input, as a stage after it would.
    void push(const std::vector<uint8_t> &bytes) {
        if (!out) {
            ASSERT_EQ(receiver->ops->create_inputstream(receiver, &out, MH_TYPE_RAW), 0);
        }
        mediahandler_buffer *b = mediahandler_buffer_new(MH_TYPE_RAW, static_cast<uint32_t>(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), b->data);
        __atomic_add_fetch(&b->references, 1, __ATOMIC_ACQ_REL);
        ASSERT_EQ(receiver->ops->push_data(out, b), 0);
    }

    uint16_t port = 0;
    std::string port_text;
    mediahandler_openparams params{};
    mediahandler_stage *receiver = nullptr;
    mediahandler_stage *recorder = nullptr;
    mediahandler_inputstream *out = nullptr;
};

TEST_F(UdpReceiverTest, DatagramsBecomeRtpBuffersNamingTheReceiver) {
    Peer peer;
    peer.send(port, {});
    peer.send(port, bytes_of(8193, 0));
    peer.send(port, bytes_of(5, 1));
    peer.send(port, bytes_of(8192, 2));
    ASSERT_TRUE(eventually([] { return log().count('P') == 2; }));
    const auto got = log().of('P');
    EXPECT_EQ(got[0].type, MH_TYPE_RTP);
    EXPECT_EQ(got[0].source, "127.0.0.1 " + port_text);
    EXPECT_EQ(got[0].payload, bytes_of(5, 1)) << "the empty and the oversized datagram were dropped";
    EXPECT_EQ(got[1].payload, bytes_of(8192, 2));
}

TEST_F(UdpReceiverTest, DatagramsSentInBurstsArriveAllAndInOrder) {
    // Bursts small enough for the socket's buffer, each sent at once: the receiver reads them
    // in batches.
    constexpr uint8_t kBursts = 4, kPerBurst = 40;
    Peer peer;
    for (uint8_t burst = 0; burst < kBursts; ++burst) {
        for (uint8_t i = 0; i < kPerBurst; ++i)
            peer.send(port, {burst, i});
        ASSERT_TRUE(eventually([&] { return log().count('P') == size_t(burst + 1) * kPerBurst; }));
    }
    const auto got = log().of('P');
    for (size_t n = 0; n < got.size(); ++n)
        ASSERT_EQ(got[n].payload, (std::vector<uint8_t>{uint8_t(n / kPerBurst), uint8_t(n % kPerBurst)})) << n;
}

TEST_F(UdpReceiverTest, PushedBytesGoOnlyToTheFirstSenderHeard) {
    Peer first, other;
    push({1, 2, 3});
    EXPECT_TRUE(first.receive(100ms).empty()) << "nobody heard yet: sent nowhere";
    first.send(port, {9});
    ASSERT_TRUE(eventually([] { return log().count('P') == 1; }));
    other.send(port, {8});
    ASSERT_TRUE(eventually([] { return log().count('P') == 2; }));
    push({4, 5});
    EXPECT_EQ(first.receive(1000ms), (std::vector<uint8_t>{4, 5}));
    EXPECT_TRUE(other.receive(100ms).empty()) << "a later sender cannot redirect what goes back";
}

TEST_F(UdpReceiverTest, APortInUseFailsTheInit) {
    mediahandler_capability udp{};
    mibu_mh_udpsockethandler_get_capabilities(&udp);
    mediahandler_stage *second = nullptr;
    EXPECT_EQ(udp.init(&second, &params, nullptr), 1);
    EXPECT_EQ(second, nullptr);
}

TEST_F(UdpReceiverTest, StopEndsTheThreadUnderAStoppedClock) {
    vemo_test::ManualClock clock;
    const auto stopping = std::chrono::steady_clock::now();
    receiver->ops->stop(receiver);
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 1s);
}

} // namespace
} // namespace sources_test
