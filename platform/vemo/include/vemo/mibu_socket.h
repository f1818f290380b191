/* TCP and UDP sockets of the middleware core.
 *
 * The caller provides the socket record (mibu_socket_t, 360 bytes). A zero-filled record is a
 * closed socket, so closing it does nothing; mibu_socket_init prepares a record and
 * mibu_socket_open makes the socket: a server binds (and a TCP server listens), a TCP client
 * connects. Writes never raise SIGPIPE. Addresses are numeric (IPv4 or IPv6 text). A record
 * handed to mibu_socket_init or mibu_socket_accept must be zero-filled or one used before. */
#ifndef VEMO_MIBU_SOCKET_H
#define VEMO_MIBU_SOCKET_H

#include <stddef.h>
#include <stdint.h>

#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { MIBU_SOCKET_TCP = 0, MIBU_SOCKET_UDP = 1 };
enum { MIBU_SOCKET_SERVER = 0, MIBU_SOCKET_CLIENT = 1 };

/* A socket address as the system gives it. */
typedef struct mibu_socket_address {
    unsigned char storage[128];
    uint32_t length; /* 0: no address */
} mibu_socket_address_t;

typedef struct mibu_socket {
    int32_t fd;
    int32_t is_open; /* fd is valid only while this is 1 */
    int32_t kind;    /* MIBU_SOCKET_TCP or MIBU_SOCKET_UDP */
    int32_t role;    /* MIBU_SOCKET_SERVER or MIBU_SOCKET_CLIENT */
    mibu_socket_address_t address;     /* where a server binds, or a client connects and sends */
    mibu_socket_address_t last_sender; /* UDP: sender of the last datagram read */
    unsigned char reserved[80];
} mibu_socket_t;

/* Prepares `socket` for `kind` (0 TCP, 1 UDP) and `role` (0 server, 1 client) on the numeric
 * `address` (null for a server: every local address) and decimal `port`. `flags` must be 0.
 * Closes the socket first if the record was open. 1 when the address or port is not valid. */
VEMO_EXPORT int mibu_socket_init(mibu_socket_t *socket, int kind, int role, int flags, const char *address, const char *port);
/* Makes the socket: a server binds (failing when the port is taken) and a TCP server
 * listens; a TCP client connects; a UDP client only makes the socket. */
VEMO_EXPORT int mibu_socket_open(mibu_socket_t *socket);
VEMO_EXPORT int mibu_socket_set_nonblocking_mode(mibu_socket_t *socket);

/* 0 when data, a connection or the peer's close is waiting; MIBU_WAIT_TIMEOUT when `ms`
 * milliseconds passed first (0 only looks). */
VEMO_EXPORT int mibu_socket_waitdata(mibu_socket_t *socket, uint32_t ms);

/* poll(2) on `count` descriptors until one is ready or the core clock reaches `tick` (a tick of
 * mibu_time_get_tick()): what poll returns, 0 when the tick came first; an interrupted poll is
 * waited through. For any descriptor, so that a wait on one runs on the core clock. */
struct pollfd;
VEMO_EXPORT int mibu_poll_until_tick(struct pollfd *fds, size_t count, uint64_t tick);

/* Accepts a waiting connection of a listening TCP socket into `connection`, which is closed
 * first if it was open. `out_peer` (may be null) gets the peer's address. */
VEMO_EXPORT int mibu_socket_accept(mibu_socket_t *listening, mibu_socket_t *connection, mibu_socket_address_t *out_peer);

/* Reads at most `capacity` bytes. 0 with `*out_read` bytes; a TCP peer that closed gives 0
 * bytes. MIBU_WAIT_TIMEOUT when a non-blocking socket has nothing. A UDP read also notes the
 * sender in the record's last_sender. */
VEMO_EXPORT int mibu_socket_read(mibu_socket_t *socket, void *buffer, size_t capacity, size_t *out_read);
/* As mibu_socket_read, and gives the sender's address in `out_sender` (may be null). */
VEMO_EXPORT int mibu_socket_recvfrom(mibu_socket_t *socket, void *buffer, size_t capacity, size_t *out_read,
                         mibu_socket_address_t *out_sender);

/* Sends `size` bytes: TCP to the peer (the whole of them unless the socket is non-blocking and
 * full: then the part sent, or MIBU_WAIT_TIMEOUT when nothing went); UDP as one datagram to
 * the record's address (client) or to the last sender (server). `out_written` (may be null)
 * gets the count. 1 when the peer is gone or the send fails. */
VEMO_EXPORT int mibu_socket_write(mibu_socket_t *socket, const void *data, size_t size, size_t *out_written);
/* Sends one UDP datagram to `to`, or to the last sender when `to` is null. */
VEMO_EXPORT int mibu_socket_sendto(mibu_socket_t *socket, const void *data, size_t size, const mibu_socket_address_t *to);

/* Numeric host text and port of an address; 1 when `capacity` is too small. */
VEMO_EXPORT int mibu_socket_address_text(const mibu_socket_address_t *address, char *host, size_t capacity, uint16_t *out_port);

/* Closes the socket; closing a closed or zero-filled record does nothing. */
VEMO_EXPORT int mibu_socket_close(mibu_socket_t *socket);

#ifdef __cplusplus
}
#endif

#endif
