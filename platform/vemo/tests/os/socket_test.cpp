#include "vemo/mibu_os.h"
#include "vemo/mibu_socket.h"
#include "vemo_test/clock.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <future>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

namespace {

// Opens a server of `kind` on 127.0.0.1 on a port the system picks; returns its port text.
std::string open_server(mibu_socket_t &server, int kind) {
    std::memset(&server, 0, sizeof server);
    EXPECT_EQ(mibu_socket_init(&server, kind, MIBU_SOCKET_SERVER, 0, "127.0.0.1", "0"), MIBU_OK);
    EXPECT_EQ(mibu_socket_open(&server), MIBU_OK);
    // Port 0 asks the system for a free one; read back which.
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    getsockname(server.fd, reinterpret_cast<sockaddr *>(&ss), &len);
    mibu_socket_address_t bound{};
    std::memcpy(bound.storage, &ss, len);
    bound.length = len;
    char host[64];
    uint16_t port = 0;
    EXPECT_EQ(mibu_socket_address_text(&bound, host, sizeof host, &port), MIBU_OK);
    return std::to_string(port);
}

} // namespace

TEST(Socket, TcpEchoOverLoopback) {
    mibu_socket_t server, client, connection;
    const std::string port = open_server(server, MIBU_SOCKET_TCP);
    ASSERT_EQ(mibu_socket_set_nonblocking_mode(&server), MIBU_OK);
    EXPECT_EQ(mibu_socket_waitdata(&server, 10), MIBU_WAIT_TIMEOUT) << "nobody has connected yet";

    std::memset(&client, 0, sizeof client);
    ASSERT_EQ(mibu_socket_init(&client, MIBU_SOCKET_TCP, MIBU_SOCKET_CLIENT, 0, "127.0.0.1", port.c_str()), MIBU_OK);
    ASSERT_EQ(mibu_socket_open(&client), MIBU_OK);

    ASSERT_EQ(mibu_socket_waitdata(&server, 1000), MIBU_OK);
    std::memset(&connection, 0, sizeof connection);
    mibu_socket_address_t peer{};
    ASSERT_EQ(mibu_socket_accept(&server, &connection, &peer), MIBU_OK);
    char host[64];
    ASSERT_EQ(mibu_socket_address_text(&peer, host, sizeof host, nullptr), MIBU_OK);
    EXPECT_STREQ(host, "127.0.0.1");

    size_t n = 0;
    ASSERT_EQ(mibu_socket_write(&client, "ping", 4, &n), MIBU_OK);
    EXPECT_EQ(n, 4u);
    ASSERT_EQ(mibu_socket_waitdata(&connection, 1000), MIBU_OK);
    char buf[16];
    ASSERT_EQ(mibu_socket_read(&connection, buf, sizeof buf, &n), MIBU_OK);
    ASSERT_EQ(std::string(buf, n), "ping");
    ASSERT_EQ(mibu_socket_write(&connection, buf, n, nullptr), MIBU_OK);
    ASSERT_EQ(mibu_socket_waitdata(&client, 1000), MIBU_OK);
    ASSERT_EQ(mibu_socket_read(&client, buf, sizeof buf, &n), MIBU_OK);
    EXPECT_EQ(std::string(buf, n), "ping");

    mibu_socket_close(&client);
    ASSERT_EQ(mibu_socket_waitdata(&connection, 1000), MIBU_OK) << "the peer's close wakes a wait";
    EXPECT_EQ(mibu_socket_read(&connection, buf, sizeof buf, &n), MIBU_OK);
    EXPECT_EQ(n, 0u);
    mibu_socket_close(&connection);
    mibu_socket_close(&server);
}

// A wait for data runs on the core clock: a stopped clock holds it, moving the clock ends it.
TEST(Socket, WaitForDataRunsOnTheCoreClock) {
    using namespace std::chrono_literals;
    vemo_test::ManualClock clock;
    mibu_socket_t server;
    open_server(server, MIBU_SOCKET_UDP);
    auto waiting = std::async(std::launch::async, [&] { return mibu_socket_waitdata(&server, 3000); });
    EXPECT_EQ(waiting.wait_for(50ms), std::future_status::timeout) << "a stopped clock must not let the wait run out";
    EXPECT_TRUE(vemo_test::eventually([&] {
        clock.advance(3000ms);
        return waiting.wait_for(0ms) == std::future_status::ready;
    }));
    EXPECT_EQ(waiting.get(), MIBU_WAIT_TIMEOUT);
    EXPECT_EQ(mibu_socket_waitdata(&server, 0), MIBU_WAIT_TIMEOUT) << "0 only looks";
    mibu_socket_close(&server);
}

// A wait on any descriptors runs on the core clock too, and is one that settling sees asleep:
// the clock's move ends it, a descriptor that becomes ready ends it at once.
TEST(Socket, APollOfAnyDescriptorsRunsOnTheCoreClock) {
    using namespace std::chrono_literals;
    vemo_test::ManualClock clock;
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    pollfd watched[2] = {{pipe[0], POLLIN, 0}, {pipe[0], POLLPRI, 0}};
    auto waiting = std::async(std::launch::async, [&] { return mibu_poll_until_tick(watched, 2, mibu_time_get_tick() + 1000); });
    EXPECT_TRUE(clock.settle(1)) << "the poll is not seen asleep";
    EXPECT_EQ(waiting.wait_for(0ms), std::future_status::timeout);
    clock.advance(1000ms);
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(waiting.get(), 0);

    auto reading = std::async(std::launch::async, [&] { return mibu_poll_until_tick(watched, 2, UINT64_MAX); });
    ASSERT_EQ(::write(pipe[1], "x", 1), 1);
    ASSERT_EQ(reading.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(reading.get(), 1);
    EXPECT_TRUE(watched[0].revents & POLLIN);
    ::close(pipe[0]);
    ::close(pipe[1]);
}

TEST(Socket, ServerPortTakenIsRefused) {
    mibu_socket_t first, second;
    const std::string port = open_server(first, MIBU_SOCKET_TCP);
    std::memset(&second, 0, sizeof second);
    ASSERT_EQ(mibu_socket_init(&second, MIBU_SOCKET_TCP, MIBU_SOCKET_SERVER, 0, "127.0.0.1", port.c_str()), MIBU_OK);
    EXPECT_EQ(mibu_socket_open(&second), MIBU_ERROR);
    EXPECT_EQ(second.is_open, 0);
    mibu_socket_close(&second);
    mibu_socket_close(&first);
}

TEST(Socket, UdpDatagramCarriesItsSenderAndTheAnswerGoesBack) {
    mibu_socket_t receiver, sender;
    const std::string port = open_server(receiver, MIBU_SOCKET_UDP);
    std::memset(&sender, 0, sizeof sender);
    ASSERT_EQ(mibu_socket_init(&sender, MIBU_SOCKET_UDP, MIBU_SOCKET_CLIENT, 0, "127.0.0.1", port.c_str()), MIBU_OK);
    ASSERT_EQ(mibu_socket_open(&sender), MIBU_OK);
    ASSERT_EQ(mibu_socket_write(&sender, "rtp", 3, nullptr), MIBU_OK);

    ASSERT_EQ(mibu_socket_waitdata(&receiver, 1000), MIBU_OK);
    char buf[8192];
    size_t n = 0;
    mibu_socket_address_t from{};
    ASSERT_EQ(mibu_socket_recvfrom(&receiver, buf, sizeof buf, &n, &from), MIBU_OK);
    EXPECT_EQ(std::string(buf, n), "rtp");

    // The sender's own port, as the system bound it.
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    getsockname(sender.fd, reinterpret_cast<sockaddr *>(&ss), &len);
    const uint16_t sender_port = ntohs(reinterpret_cast<sockaddr_in *>(&ss)->sin_port);
    char host[64];
    uint16_t from_port = 0;
    ASSERT_EQ(mibu_socket_address_text(&from, host, sizeof host, &from_port), MIBU_OK);
    EXPECT_STREQ(host, "127.0.0.1");
    EXPECT_EQ(from_port, sender_port);

    ASSERT_EQ(mibu_socket_sendto(&receiver, "ack", 3, nullptr), MIBU_OK) << "to the last sender";
    ASSERT_EQ(mibu_socket_waitdata(&sender, 1000), MIBU_OK);
    ASSERT_EQ(mibu_socket_read(&sender, buf, sizeof buf, &n), MIBU_OK);
    EXPECT_EQ(std::string(buf, n), "ack");
    mibu_socket_close(&sender);
    mibu_socket_close(&receiver);
}

TEST(Socket, WritingToAClosedPeerFailsWithoutSigpipe) {
    // Default SIGPIPE handling would end this process; the write must fail instead.
    std::signal(SIGPIPE, SIG_DFL);
    mibu_socket_t server, client, connection;
    const std::string port = open_server(server, MIBU_SOCKET_TCP);
    std::memset(&client, 0, sizeof client);
    std::memset(&connection, 0, sizeof connection);
    ASSERT_EQ(mibu_socket_init(&client, MIBU_SOCKET_TCP, MIBU_SOCKET_CLIENT, 0, "127.0.0.1", port.c_str()), MIBU_OK);
    ASSERT_EQ(mibu_socket_open(&client), MIBU_OK);
    ASSERT_EQ(mibu_socket_accept(&server, &connection, nullptr), MIBU_OK);
    mibu_socket_close(&connection);

    const std::string chunk(65536, 'x');
    int rc = MIBU_OK;
    for (int i = 0; i < 50 && rc == MIBU_OK; ++i)
        rc = mibu_socket_write(&client, chunk.data(), chunk.size(), nullptr);
    EXPECT_EQ(rc, MIBU_ERROR);
    mibu_socket_close(&client);
    mibu_socket_close(&server);
}

TEST(Socket, ClosedRecordsAndBadArguments) {
    mibu_socket_t zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(mibu_socket_close(&zero), MIBU_OK) << "a zero-filled record is closed, not fd 0";
    EXPECT_EQ(mibu_socket_close(&zero), MIBU_OK);
    EXPECT_EQ(mibu_socket_waitdata(&zero, 0), MIBU_BAD_ARGUMENT);
    char buf[4];
    EXPECT_EQ(mibu_socket_read(&zero, buf, sizeof buf, nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_socket_write(&zero, "a", 1, nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_socket_accept(&zero, &zero, nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_socket_open(&zero), MIBU_BAD_ARGUMENT) << "never initialised";

    EXPECT_EQ(mibu_socket_init(nullptr, 0, 0, 0, "127.0.0.1", "1"), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_socket_init(&zero, 2, 0, 0, "127.0.0.1", "1"), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_socket_init(&zero, 0, 2, 0, "127.0.0.1", "1"), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_socket_init(&zero, 0, 0, 1, "127.0.0.1", "1"), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_socket_init(&zero, 0, 0, 0, "127.0.0.1", nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_socket_init(&zero, 0, MIBU_SOCKET_CLIENT, 0, nullptr, "1"), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_socket_init(&zero, 0, 0, 0, "not an address", "1"), MIBU_ERROR);
    EXPECT_EQ(mibu_socket_init(&zero, 0, 0, 0, "127.0.0.1", "http"), MIBU_ERROR) << "ports are numbers";
    EXPECT_EQ(mibu_socket_close(nullptr), MIBU_BAD_ARGUMENT);
}
