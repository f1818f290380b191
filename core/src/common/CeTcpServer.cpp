#include "morvane/CeTcpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <mutex>

#include "vemo/mibu_os.h"

namespace {

constexpr uint32_t acceptWaitMs = 250;
constexpr int listenerAttempts = 10;
constexpr uint32_t listenerRetryMs = 100;
const char *const loopbackAddress = "127.0.0.1";

bool fromLoopback(const mibu_socket_address_t &peer) {
    sockaddr_storage address{};
    if (peer.length == 0 || peer.length > sizeof address)
        return false;
    std::memcpy(&address, peer.storage, peer.length);
    if (address.ss_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(&address);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address.ss_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(&address);
        if (IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr))
            return true;
        return IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr) && v6->sin6_addr.s6_addr[12] == 127;
    }
    return false;
}

} // namespace

CeTcpListener::~CeTcpListener() = default;

CeTcpServer::CeTcpServer() = default;

CeTcpServer::~CeTcpServer() {
    running_ = false;
    join();
    mibu_socket_close(&socket_);
}

bool CeTcpServer::InitServer(unsigned firstPort, unsigned lastPort, CeTcpListener *listener) {
    std::lock_guard guard(lock_);
    if (running_)
        return true;
    if (!listener || lastPort < firstPort)
        return false;
    listener_ = listener;
    for (unsigned port = firstPort; port <= lastPort && port <= 65535; ++port) {
        const std::string text = std::to_string(port);
        if (mibu_socket_init(&socket_, MIBU_SOCKET_TCP, MIBU_SOCKET_SERVER, 0, loopbackAddress, text.c_str()) != 0)
            continue;
        if (mibu_socket_open(&socket_) != 0 || mibu_socket_set_nonblocking_mode(&socket_) != 0) {
            mibu_socket_close(&socket_);
            continue;
        }
        portText_ = text;
        return startLoop();
    }
    return false;
}

std::string CeTcpServer::GetAssignedPort() {
    std::lock_guard guard(lock_);
    return portText_;
}

bool CeTcpServer::IsRunning() {
    std::lock_guard guard(lock_);
    return running_;
}

void CeTcpServer::CloseServer() {
    {
        std::lock_guard guard(lock_);
        running_ = false;
    }
    // The loop sees the flag after its current wait; waiting for it here keeps a following
    // OpenServer from running two loops at once.
    join();
}

void CeTcpServer::OpenServer() {
    std::lock_guard guard(lock_);
    if (!running_ && !portText_.empty() && socket_.is_open)
        startLoop();
}

bool CeTcpServer::startLoop() {
    running_ = true;
    if (!start())
        running_ = false;
    return running_;
}

void CeTcpServer::run(void *) {
    mibu_socket_t connection{};
    while (running_) {
        if (mibu_socket_waitdata(&socket_, acceptWaitMs) != 0)
            continue;
        mibu_socket_close(&connection); // the previous connection, if any
        mibu_socket_address_t peer{};
        if (mibu_socket_accept(&socket_, &connection, &peer) != 0)
            continue;
        if (!fromLoopback(peer)) {
            mibu_socket_close(&connection);
            continue;
        }
        std::lock_guard guard(lock_);
        for (int attempt = 0; attempt < listenerAttempts && running_ && listener_; ++attempt) {
            if (listener_->connectionAccepted(&connection) != 0)
                break;
            mibu_time_sleep(listenerRetryMs);
        }
    }
    mibu_socket_close(&connection);
}
