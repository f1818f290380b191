#include "vemo/mibu_socket.h"

#include "internal/clock.h"
#include "vemo/mibu_os.h"

#include <algorithm>
#include <condition_variable>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

static_assert(sizeof(mibu_socket_t) == 360, "the socket record keeps its published size");
static_assert(sizeof(sockaddr_storage) <= sizeof(mibu_socket_address_t::storage));

namespace {

bool usable(const mibu_socket_t *s) {
    return s && s->is_open == 1 && s->fd >= 0;
}

void store_address(mibu_socket_address_t &to, const sockaddr_storage &from, socklen_t length) {
    std::memset(&to, 0, sizeof to);
    std::memcpy(to.storage, &from, length);
    to.length = length;
}

// A copy with the alignment the system calls want.
sockaddr_storage system_address(const mibu_socket_address_t &a) {
    sockaddr_storage ss{};
    std::memcpy(&ss, a.storage, std::min<size_t>(a.length, sizeof ss));
    return ss;
}

void adopt(mibu_socket_t *s, int fd, int kind, int role) {
    s->fd = fd;
    s->is_open = 1;
    s->kind = kind;
    s->role = role;
}

int send_to(mibu_socket_t *s, const void *data, size_t size, const mibu_socket_address_t &to, size_t *out_written) {
    if (to.length == 0)
        return MIBU_ERROR;
    const sockaddr_storage ss = system_address(to);
    ssize_t n;
    do
        n = ::sendto(s->fd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr *>(&ss), to.length);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? MIBU_WAIT_TIMEOUT : MIBU_ERROR;
    if (out_written)
        *out_written = size_t(n);
    return MIBU_OK;
}

} // namespace

extern "C" {

int mibu_socket_init(mibu_socket_t *socket, int kind, int role, int flags, const char *address, const char *port) {
    if (!socket || (kind != MIBU_SOCKET_TCP && kind != MIBU_SOCKET_UDP) ||
        (role != MIBU_SOCKET_SERVER && role != MIBU_SOCKET_CLIENT) || flags != 0 || !port ||
        (!address && role == MIBU_SOCKET_CLIENT))
        return MIBU_BAD_ARGUMENT;
    mibu_socket_close(socket);
    std::memset(socket, 0, sizeof *socket);
    socket->fd = -1;
    socket->kind = kind;
    socket->role = role;

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = kind == MIBU_SOCKET_UDP ? SOCK_DGRAM : SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | (role == MIBU_SOCKET_SERVER ? AI_PASSIVE : 0);
    addrinfo *found = nullptr;
    if (getaddrinfo(address, port, &hints, &found) != 0 || !found)
        return MIBU_ERROR;
    sockaddr_storage ss{};
    std::memcpy(&ss, found->ai_addr, found->ai_addrlen);
    store_address(socket->address, ss, found->ai_addrlen);
    freeaddrinfo(found);
    return MIBU_OK;
}

int mibu_socket_open(mibu_socket_t *socket) {
    if (!socket || socket->is_open || socket->address.length == 0)
        return MIBU_BAD_ARGUMENT;
    const sockaddr_storage ss = system_address(socket->address);
    const auto *sa = reinterpret_cast<const sockaddr *>(&ss);
    const bool udp = socket->kind == MIBU_SOCKET_UDP;
    const int fd = ::socket(ss.ss_family, (udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return MIBU_ERROR;
    bool ok;
    if (socket->role == MIBU_SOCKET_SERVER) {
        // Lets a restarted TCP server take its port back from connections still closing; a
        // port another socket is bound to stays refused.
        const int one = 1;
        if (!udp)
            setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        ok = bind(fd, sa, socket->address.length) == 0 && (udp || listen(fd, SOMAXCONN) == 0);
    } else {
        ok = udp || connect(fd, sa, socket->address.length) == 0;
    }
    if (!ok) {
        mibu_debug_log(MIBU_LOG_DEBUG, MIBU_HERE, "socket open failed: %s", std::strerror(errno));
        close(fd);
        return MIBU_ERROR;
    }
    adopt(socket, fd, socket->kind, socket->role);
    return MIBU_OK;
}

int mibu_socket_set_nonblocking_mode(mibu_socket_t *socket) {
    if (!usable(socket))
        return MIBU_BAD_ARGUMENT;
    const int fl = fcntl(socket->fd, F_GETFL);
    return (fl >= 0 && fcntl(socket->fd, F_SETFL, fl | O_NONBLOCK) == 0) ? MIBU_OK : MIBU_ERROR;
}

int mibu_socket_waitdata(mibu_socket_t *socket, uint32_t ms) {
    if (!usable(socket))
        return MIBU_BAD_ARGUMENT;
    pollfd p{socket->fd, POLLIN, 0};
    const int rc = mibu_poll_until_tick(&p, 1, mibu_time_get_tick() + ms);
    return rc > 0 ? MIBU_OK : rc == 0 ? MIBU_WAIT_TIMEOUT : MIBU_ERROR;
}

int mibu_poll_until_tick(pollfd *fds, size_t count, uint64_t tick) {
    const int64_t deadline = tick > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(tick);
    // Polled in slices, so that the time-out runs on the core clock, and the wait is one that a
    // test's settling sees.
    std::condition_variable woken; // what settling would wake: the slices look again soon anyway
    vemo::clock::Waiting waiting(woken);
    for (;;) {
        const int64_t round = vemo::clock::Waiting::round();
        const int64_t remaining = deadline - vemo::clock::tick_ms();
        const int rc = poll(fds, nfds_t(count), 0);
        if (rc > 0 || (rc < 0 && errno != EINTR))
            return rc;
        if (remaining <= 0)
            return 0;
        waiting.sleeps(round);
        poll(fds, nfds_t(count), int(vemo::clock::slice(remaining).count()));
    }
}

int mibu_socket_accept(mibu_socket_t *listening, mibu_socket_t *connection, mibu_socket_address_t *out_peer) {
    if (!usable(listening) || listening->kind != MIBU_SOCKET_TCP || !connection || connection == listening)
        return MIBU_BAD_ARGUMENT;
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    int fd;
    do
        fd = accept4(listening->fd, reinterpret_cast<sockaddr *>(&ss), &len, SOCK_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? MIBU_WAIT_TIMEOUT : MIBU_ERROR;
    mibu_socket_close(connection);
    std::memset(connection, 0, sizeof *connection);
    adopt(connection, fd, MIBU_SOCKET_TCP, MIBU_SOCKET_CLIENT);
    store_address(connection->address, ss, len);
    if (out_peer)
        *out_peer = connection->address;
    return MIBU_OK;
}

int mibu_socket_recvfrom(mibu_socket_t *socket, void *buffer, size_t capacity, size_t *out_read,
                         mibu_socket_address_t *out_sender) {
    if (out_read)
        *out_read = 0;
    if (!usable(socket) || !buffer || capacity == 0)
        return MIBU_BAD_ARGUMENT;
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    ssize_t n;
    do
        n = ::recvfrom(socket->fd, buffer, capacity, 0, reinterpret_cast<sockaddr *>(&ss), &len);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? MIBU_WAIT_TIMEOUT : MIBU_ERROR;
    if (socket->kind == MIBU_SOCKET_UDP) {
        store_address(socket->last_sender, ss, len);
        if (out_sender)
            *out_sender = socket->last_sender;
    } else if (out_sender) {
        *out_sender = socket->address;
    }
    if (out_read)
        *out_read = size_t(n);
    return MIBU_OK;
}

int mibu_socket_read(mibu_socket_t *socket, void *buffer, size_t capacity, size_t *out_read) {
    return mibu_socket_recvfrom(socket, buffer, capacity, out_read, nullptr);
}

int mibu_socket_write(mibu_socket_t *socket, const void *data, size_t size, size_t *out_written) {
    if (out_written)
        *out_written = 0;
    if (!usable(socket) || (!data && size))
        return MIBU_BAD_ARGUMENT;
    if (socket->kind == MIBU_SOCKET_UDP)
        return send_to(socket, data, size,
                       socket->role == MIBU_SOCKET_CLIENT ? socket->address : socket->last_sender, out_written);
    const auto *p = static_cast<const unsigned char *>(data);
    size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(socket->fd, p + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n < 0)
            return MIBU_ERROR;
        sent += size_t(n);
        if (out_written)
            *out_written = sent;
    }
    return (sent > 0 || size == 0) ? MIBU_OK : MIBU_WAIT_TIMEOUT;
}

int mibu_socket_sendto(mibu_socket_t *socket, const void *data, size_t size, const mibu_socket_address_t *to) {
    if (!usable(socket) || socket->kind != MIBU_SOCKET_UDP || (!data && size))
        return MIBU_BAD_ARGUMENT;
    return send_to(socket, data, size, to ? *to : socket->last_sender, nullptr);
}

int mibu_socket_address_text(const mibu_socket_address_t *address, char *host, size_t capacity, uint16_t *out_port) {
    if (!address || !host || capacity == 0 || address->length == 0 || address->length > sizeof(sockaddr_storage))
        return MIBU_BAD_ARGUMENT;
    const sockaddr_storage ss = system_address(*address);
    char service[8];
    if (getnameinfo(reinterpret_cast<const sockaddr *>(&ss), address->length, host, static_cast<socklen_t>(capacity),
                    service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return MIBU_ERROR;
    if (out_port)
        *out_port = static_cast<uint16_t>(std::strtoul(service, nullptr, 10));
    return MIBU_OK;
}

int mibu_socket_close(mibu_socket_t *socket) {
    if (!socket)
        return MIBU_BAD_ARGUMENT;
    if (socket->is_open == 1 && socket->fd >= 0)
        close(socket->fd);
    socket->is_open = 0;
    socket->fd = -1;
    return MIBU_OK;
}

} // extern "C"
