#include "morvane/CeTcpServer.h"
#include "vemo_test/clock.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using vemo_test::eventually;

namespace {

// Counts the connections handed over and answers `answer` to each call.
class CountingListener : public CeTcpListener {
public:
    int connectionAccepted(mibu_socket_t *connection) override {
        ++calls;
        lastWasOpen = connection && connection->is_open;
        return answer;
    }
    std::atomic<int> calls{0};
    std::atomic<bool> lastWasOpen{false};
    std::atomic<int> answer{1};
};

// A plain socket of the test: a listener that holds a port, or a client connection.
class Socket {
public:
    Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() { ::close(fd_); }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    bool bindTo(const std::string &address, unsigned port) {
        sockaddr_in where = at(address, port);
        return ::bind(fd_, reinterpret_cast<sockaddr *>(&where), sizeof where) == 0;
    }
    bool listenOn(unsigned port) { return bindTo("127.0.0.1", port) && ::listen(fd_, 4) == 0; }
    bool connectTo(const std::string &address, unsigned port) {
        sockaddr_in where = at(address, port);
        return ::connect(fd_, reinterpret_cast<sockaddr *>(&where), sizeof where) == 0;
    }
    unsigned port() const {
        sockaddr_in where{};
        socklen_t length = sizeof where;
        ::getsockname(fd_, reinterpret_cast<sockaddr *>(&where), &length);
        return ntohs(where.sin_port);
    }
    // True once the peer has closed the connection (within `limit`).
    bool closedByPeer(std::chrono::milliseconds limit = 3000ms) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(limit.count())) <= 0)
            return false;
        char byte;
        return ::recv(fd_, &byte, 1, 0) == 0;
    }

private:
    static sockaddr_in at(const std::string &address, unsigned port) {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, address.c_str(), &where.sin_addr);
        return where;
    }
    int fd_;
};

// A first port of a free pair, below the range the system hands out by itself: no connection of
// a test running beside this one can take either port between this check and the test's use.
unsigned freePortPair() {
    unsigned handedOutFrom = 32768;
    if (std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range"); !(range >> handedOutFrom))
        handedOutFrom = 32768;
    if (handedOutFrom < 10002)
        return 0;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<unsigned> pick(10000, handedOutFrom - 2);
    for (int attempt = 0; attempt < 50; ++attempt) {
        const unsigned port = pick(random);
        Socket first;
        if (!first.listenOn(port))
            continue;
        Socket second;
        if (second.listenOn(port + 1))
            return port;
    }
    return 0;
}

// An IPv4 address of this machine outside the loopback network, if it has one.
std::optional<std::string> outsideAddress() {
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return std::nullopt;
    std::optional<std::string> found;
    for (ifaddrs *entry = list; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(entry->ifa_addr);
        if ((ntohl(v4->sin_addr.s_addr) >> 24) == 127)
            continue;
        char text[INET_ADDRSTRLEN];
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        found = text;
    }
    ::freeifaddrs(list);
    return found;
}

class TcpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        first = freePortPair();
        ASSERT_NE(first, 0u);
    }

    unsigned first = 0;
    CountingListener listener;
    CeTcpServer server;
};

TEST_F(TcpServerTest, RefusesAnEmptyRangeOrNoListener) {
    EXPECT_FALSE(server.InitServer(8000, 7999, &listener));
    EXPECT_FALSE(server.InitServer(first, first + 1, nullptr));
    EXPECT_FALSE(server.IsRunning());
    EXPECT_EQ(server.GetAssignedPort(), "");
}

TEST_F(TcpServerTest, TakesTheNextPortWhenTheFirstIsTaken) {
    Socket other;
    ASSERT_TRUE(other.listenOn(first));

    ASSERT_TRUE(server.InitServer(first, first + 1, &listener));
    EXPECT_TRUE(server.IsRunning());
    EXPECT_EQ(server.GetAssignedPort(), std::to_string(first + 1));

    Socket client;
    ASSERT_TRUE(client.connectTo("127.0.0.1", first + 1));
    EXPECT_TRUE(eventually([&] { return listener.calls == 1; }));
    EXPECT_TRUE(listener.lastWasOpen);
}

TEST_F(TcpServerTest, FailsWhenEveryPortOfTheRangeIsTaken) {
    Socket one;
    Socket two;
    ASSERT_TRUE(one.listenOn(first));
    ASSERT_TRUE(two.listenOn(first + 1));
    EXPECT_FALSE(server.InitServer(first, first + 1, &listener));
    EXPECT_FALSE(server.IsRunning());
    EXPECT_EQ(server.GetAssignedPort(), "");
}

TEST_F(TcpServerTest, ASecondInitWhileRunningKeepsThePort) {
    ASSERT_TRUE(server.InitServer(first, first, &listener));
    EXPECT_TRUE(server.InitServer(first + 1, first + 1, &listener));
    EXPECT_EQ(server.GetAssignedPort(), std::to_string(first));
}

TEST_F(TcpServerTest, IsReachableOnlyFromTheLoopbackNetwork) {
    const std::optional<std::string> outside = outsideAddress();
    if (!outside)
        GTEST_SKIP() << "this machine has no address outside the loopback network";
    ASSERT_TRUE(server.InitServer(first, first, &listener));

    Socket viaOutsideAddress;
    EXPECT_FALSE(viaOutsideAddress.connectTo(*outside, first)) << "the port must not listen on " << *outside;

    // A peer whose address is not a loopback one reaches the port only through the loopback
    // interface; the server closes such a connection without handing it over.
    Socket fromOutside;
    ASSERT_TRUE(fromOutside.bindTo(*outside, 0));
    if (fromOutside.connectTo("127.0.0.1", first)) {
        EXPECT_TRUE(fromOutside.closedByPeer());
    }
    EXPECT_EQ(listener.calls, 0);

    Socket local;
    ASSERT_TRUE(local.connectTo("127.0.0.1", first));
    EXPECT_TRUE(eventually([&] { return listener.calls == 1; }));
}

TEST_F(TcpServerTest, CloseStopsAcceptingAndOpenResumesOnTheSamePort) {
    ASSERT_TRUE(server.InitServer(first, first, &listener));
    server.CloseServer();
    EXPECT_FALSE(server.IsRunning());

    Socket waiting;
    ASSERT_TRUE(waiting.connectTo("127.0.0.1", first)); // the port stays taken: the backlog holds it
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(listener.calls, 0);

    server.OpenServer();
    EXPECT_TRUE(server.IsRunning());
    EXPECT_EQ(server.GetAssignedPort(), std::to_string(first));
    EXPECT_TRUE(eventually([&] { return listener.calls == 1; }));
}

TEST_F(TcpServerTest, AConnectionIsClosedWhenTheNextIsAccepted) {
    ASSERT_TRUE(server.InitServer(first, first, &listener));
    Socket one;
    ASSERT_TRUE(one.connectTo("127.0.0.1", first));
    ASSERT_TRUE(eventually([&] { return listener.calls == 1; }));
    EXPECT_FALSE(one.closedByPeer(100ms));

    Socket two;
    ASSERT_TRUE(two.connectTo("127.0.0.1", first));
    ASSERT_TRUE(eventually([&] { return listener.calls == 2; }));
    EXPECT_TRUE(one.closedByPeer());
}

TEST_F(TcpServerTest, AListenerThatNeverTakesAConnectionIsAskedTenTimes) {
    listener.answer = 0;
    ASSERT_TRUE(server.InitServer(first, first, &listener));
    Socket client;
    ASSERT_TRUE(client.connectTo("127.0.0.1", first));
    EXPECT_TRUE(eventually([&] { return listener.calls == 10; }));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(listener.calls, 10);
}

} // namespace
