// A loopback relay between an RTP sender and a receiver under test: it receives on a UDP port
// pair of 127.0.0.1 (RTP on the even port, RTCP on the next) and sends every datagram on to
// another pair, with seeded loss, reordering and duplication on the RTP port, an optional
// rewrite of each datagram, and a recording of what it got and sent for replay and fuzz seeds.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace vemo_test {

// An even port of 127.0.0.1 that was free for UDP, together with the port after it.
uint16_t free_udp_port_pair();

// Sends one datagram to a port of 127.0.0.1.
void send_udp(uint16_t port, const std::vector<uint8_t> &bytes);

enum RelayChannel {
    kRtp = 0,
    kRtcp = 1
};

struct RelayFaults {
    double loss = 0;      // chance that an RTP datagram is dropped
    double reorder = 0;   // chance that one is held back and sent after the next
    double duplicate = 0; // chance that one is sent twice
    uint32_t seed = 1;
};

struct RelayDatagram {
    int channel = kRtp;
    std::vector<uint8_t> bytes;                 // as sent on (after the rewrite)
    std::chrono::steady_clock::time_point when; // received by the relay
};

class RtpRelay {
public:
    // Forwards to `to_port` and `to_port` + 1 of 127.0.0.1.
    explicit RtpRelay(uint16_t to_port, RelayFaults faults = {});
    ~RtpRelay();
    RtpRelay(const RtpRelay &) = delete;
    RtpRelay &operator=(const RtpRelay &) = delete;

    // The RTP port it receives on; RTCP on the next one.
    uint16_t port() const { return port_; }
    // Sees and may change every datagram before it goes on; runs on the relay's thread.
    void set_rewrite(std::function<void(int channel, std::vector<uint8_t> &bytes)> rewrite);

    // Every datagram received, and every one sent on (a duplicate twice; in the order sent).
    std::vector<RelayDatagram> received() const;
    std::vector<RelayDatagram> sent() const;
    // Writes each datagram received into `folder`, one file per datagram, their names beginning
    // with `prefix`.
    void save(const std::filesystem::path &folder, const std::string &prefix = "") const;

private:
    void run();
    void forward(int channel, const std::vector<uint8_t> &bytes);

    uint16_t to_port_;
    uint16_t port_ = 0;
    int sockets_[2] = {-1, -1};
    int out_ = -1;
    RelayFaults faults_;
    std::mt19937 random_;
    std::optional<std::vector<uint8_t>> held_; // an RTP datagram held back to be sent late
    std::function<void(int, std::vector<uint8_t> &)> rewrite_;
    mutable std::mutex mutex_;
    std::vector<RelayDatagram> received_, sent_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace vemo_test
