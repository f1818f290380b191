#include "vemo_test/rtp_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace vemo_test {

namespace {

sockaddr_in loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A UDP socket bound to `port` of 127.0.0.1 (0: any free one), or -1.
int bound_socket(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = loopback(port);
    if (fd >= 0 && bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

uint16_t port_of(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    return ntohs(a.sin_port);
}

// Binds a free pair (even port first); both sockets stay bound.
uint16_t bind_pair(int (&fds)[2]) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int probe = bound_socket(0);
        if (probe < 0)
            break;
        const uint16_t port = port_of(probe);
        close(probe);
        const uint16_t even = port & ~1u;
        if (even == 0)
            continue;
        fds[0] = bound_socket(even);
        fds[1] = fds[0] >= 0 ? bound_socket(even + 1) : -1;
        if (fds[0] >= 0 && fds[1] >= 0)
            return even;
        for (int &fd : fds)
            if (fd >= 0)
                close(fd);
        fds[0] = fds[1] = -1;
    }
    throw std::runtime_error("no free UDP port pair on 127.0.0.1");
}

} // namespace

uint16_t free_udp_port_pair() {
    int fds[2];
    const uint16_t port = bind_pair(fds);
    close(fds[0]);
    close(fds[1]);
    return port;
}

void send_udp(uint16_t port, const std::vector<uint8_t> &bytes) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = loopback(port);
    sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    close(fd);
}

RtpRelay::RtpRelay(uint16_t to_port, RelayFaults faults) : to_port_(to_port), faults_(faults), random_(faults.seed) {
    port_ = bind_pair(sockets_);
    out_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    thread_ = std::thread([this] { run(); });
}

RtpRelay::~RtpRelay() {
    stop_ = true;
    thread_.join();
    for (const int fd : {sockets_[0], sockets_[1], out_})
        close(fd);
}

void RtpRelay::set_rewrite(std::function<void(int, std::vector<uint8_t> &)> rewrite) {
    std::lock_guard lock(mutex_);
    rewrite_ = std::move(rewrite);
}

std::vector<RelayDatagram> RtpRelay::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<RelayDatagram> RtpRelay::sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

void RtpRelay::save(const std::filesystem::path &folder, const std::string &prefix) const {
    std::filesystem::create_directories(folder);
    const auto all = received();
    for (size_t i = 0; i < all.size(); ++i) {
        std::ostringstream name;
        name << prefix << (all[i].channel == kRtp ? "rtp-" : "rtcp-") << std::setw(5) << std::setfill('0') << i;
        std::ofstream(folder / name.str(), std::ios::binary)
            .write(reinterpret_cast<const char *>(all[i].bytes.data()),
                   static_cast<std::streamsize>(all[i].bytes.size()));
    }
}

void RtpRelay::forward(int channel, const std::vector<uint8_t> &bytes) {
    const sockaddr_in to = loopback(static_cast<uint16_t>(to_port_ + channel));
    sendto(out_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr *>(&to), sizeof to);
    std::lock_guard lock(mutex_);
    sent_.push_back({channel, bytes, std::chrono::steady_clock::now()});
}

void RtpRelay::run() {
    std::vector<uint8_t> buffer(65536);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    while (!stop_) {
        pollfd p[2] = {{sockets_[0], POLLIN, 0}, {sockets_[1], POLLIN, 0}};
        if (poll(p, 2, 20) <= 0)
            continue;
        for (int channel : {kRtp, kRtcp}) {
            if (!(p[channel].revents & POLLIN))
                continue;
            const ssize_t n = recv(sockets_[channel], buffer.data(), buffer.size(), 0);
            if (n < 0)
                continue;
            std::vector<uint8_t> bytes(buffer.begin(), buffer.begin() + n);
            std::function<void(int, std::vector<uint8_t> &)> rewrite;
            {
                std::lock_guard lock(mutex_);
                rewrite = rewrite_;
            }
            if (rewrite)
                rewrite(channel, bytes);
            {
                std::lock_guard lock(mutex_);
                received_.push_back({channel, bytes, std::chrono::steady_clock::now()});
            }
            if (channel == kRtcp) {
                forward(channel, bytes);
                continue;
            }
            // Every draw is made for every datagram, so that a seed gives the same faults
            // whichever of them are on.
            const bool lose = chance(random_) < faults_.loss;
            const bool hold = chance(random_) < faults_.reorder;
            const bool twice = chance(random_) < faults_.duplicate;
            if (lose)
                continue;
            if (hold && !held_) {
                held_ = bytes;
                continue;
            }
            forward(kRtp, bytes);
            if (twice)
                forward(kRtp, bytes);
            if (held_) {
                forward(kRtp, *held_);
                held_.reset();
            }
        }
    }
}

} // namespace vemo_test
