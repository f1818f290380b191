// The UDP receiver: a source that receives datagrams on an address and port and hands them on
// as RTP packets. Raw bytes pushed into it are sent to the first sender it heard, and to nobody
// else: a later datagram from elsewhere cannot redirect them.
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "internal.h"
#include "paltic/mhplugins.h"
#include "vemo/mibu_socket.h"

namespace {

constexpr uint32_t kLargest = 8192; // larger datagrams are dropped, not cut
constexpr uint32_t kWaitMs = 50;
constexpr uint32_t kBatch = 16; // datagrams read at once
constexpr uint32_t kGatherMs = 2; // the longest a stream's datagrams are gathered
constexpr int kRoom = 1 << 20;    // asked of the socket's receive buffer; the system may give less

struct UdpReceiver {
    mediahandler_stage *stage = nullptr;
    mibu_socket_t socket{};
    std::string address, port;
    mibu_thread_t thread = 0;
    paltic::StopSignal signal;
    // Written once by the receiving thread before `heard` is set.
    mibu_socket_address_t peer{};
    std::atomic<bool> heard{false};
    size_t room = 0; // the socket's receive buffer, as the system counts it
    // One read's datagrams with their senders.
    uint8_t datagrams[kBatch][kLargest + 1];
    sockaddr_storage senders[kBatch];
    iovec vectors[kBatch];
    mmsghdr messages[kBatch];
};

// Hands on one datagram read; `length` more than kLargest when it did not fit.
void hand_on_datagram(UdpReceiver *r, const uint8_t *datagram, size_t length, const sockaddr_storage &from,
                      socklen_t from_length) {
    if (length == 0 || length > kLargest)
        return;
    if (!r->heard) {
        std::memcpy(r->peer.storage, &from, std::min<size_t>(from_length, sizeof r->peer.storage));
        r->peer.length = from_length;
        r->heard.store(true, std::memory_order_release);
    }
    mediahandler_buffer *b = mediahandler_buffer_new(MH_TYPE_RTP, static_cast<uint32_t>(length));
    if (!b)
        return;
    std::memcpy(b->data, datagram, length);
    b->source_address = r->address.c_str();
    b->source_port = r->port.c_str();
    paltic::hand_on(r->stage, b, r->signal);
}

// Reads what datagrams are there, up to a batch, from the socket, which does not block, and
// hands them on; how many it read (0 when the read failed: the receiver waits again), their bytes
// added to `bytes`.
uint32_t receive(UdpReceiver *r, size_t &bytes) {
    for (uint32_t i = 0; i < kBatch; ++i) {
        r->vectors[i] = {r->datagrams[i], sizeof r->datagrams[i]};
        r->messages[i] = {};
        r->messages[i].msg_hdr.msg_name = &r->senders[i];
        r->messages[i].msg_hdr.msg_namelen = sizeof r->senders[i];
        r->messages[i].msg_hdr.msg_iov = &r->vectors[i];
        r->messages[i].msg_hdr.msg_iovlen = 1;
    }
    // One system call for the lot, straight on the socket's descriptor: the core reads one
    // datagram a call.
    int n;
    do
        n = recvmmsg(r->socket.fd, r->messages, kBatch, MSG_DONTWAIT, nullptr);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return 0;
    for (int i = 0; i < n && !r->signal.stop; ++i) {
        bytes += r->messages[i].msg_len;
        hand_on_datagram(r, r->datagrams[i], r->messages[i].msg_len, r->senders[i], r->messages[i].msg_hdr.msg_namelen);
    }
    return static_cast<uint32_t>(n);
}

void run(void *parameter) {
    auto *r = static_cast<UdpReceiver *>(parameter);
    uint32_t gather_ms = kGatherMs;
    while (!r->signal.stop) {
        if (mibu_socket_waitdata(&r->socket, kWaitMs) != MIBU_OK)
            continue;
        // Everything that came meanwhile, handed on as one batch before waiting again.
        uint32_t read = 0;
        size_t bytes = 0;
        {
            const paltic::HandOffBatch batch;
            for (uint32_t n = kBatch; n == kBatch && !r->signal.stop; read += n)
                n = receive(r, bytes);
        }
        // Datagrams that come in a stream are gathered a while: each wake-up, here and in the
        // stages after, then takes a batch of them rather than one. A datagram that came alone
        // is not held back. The system counts about twice a datagram's bytes against the
        // buffer: a stream that filled a quarter of it meanwhile is gathered for less time, so
        // that none is lost.
        if (bytes > r->room / 8)
            gather_ms /= 2;
        else if (bytes < r->room / 16 && gather_ms < kGatherMs)
            ++gather_ms;
        if (read > 1 && gather_ms > 0)
            mibu_cond_wait(&r->signal.wake, gather_ms);
    }
}

int udp_start(void *instance, mediahandler_stage *) {
    auto *r = static_cast<UdpReceiver *>(instance);
    if (r->thread)
        return MIBU_ERROR;
    r->thread = mibu_thread_create(run, r);
    return r->thread ? MIBU_OK : MIBU_ERROR;
}

// A datagram to the socket's own address ends a wait for data at once, whatever the clock does.
void wake(UdpReceiver *r) {
    mibu_socket_t poke{};
    char host[64];
    uint16_t port = 0;
    if (mibu_socket_address_text(&r->socket.address, host, sizeof host, &port) != MIBU_OK)
        return;
    const std::string to = std::string(host) == "0.0.0.0" ? "127.0.0.1" : std::string(host) == "::" ? "::1" : host;
    if (mibu_socket_init(&poke, MIBU_SOCKET_UDP, MIBU_SOCKET_CLIENT, 0, to.c_str(), std::to_string(port).c_str()) ==
            MIBU_OK &&
        mibu_socket_open(&poke) == MIBU_OK)
        mibu_socket_write(&poke, "", 0, nullptr);
    mibu_socket_close(&poke);
}

int udp_stop(void *instance, mediahandler_stage *) {
    auto *r = static_cast<UdpReceiver *>(instance);
    r->signal.request();
    if (r->thread) {
        wake(r);
        mibu_thread_join(r->thread, nullptr);
    }
    r->thread = 0;
    return MIBU_OK;
}

int udp_close(void *instance, mediahandler_stage *stage) {
    udp_stop(instance, stage);
    auto *r = static_cast<UdpReceiver *>(instance);
    mibu_socket_close(&r->socket);
    delete r;
    return MIBU_OK;
}

int udp_data_pushed(mediahandler_stage *stage, mediahandler_inputstream *stream) {
    auto *r = static_cast<UdpReceiver *>(stage->instance);
    mediahandler_buffer *b = nullptr;
    if (stage->ops->pop_data(stream, &b, 0) != MIBU_OK)
        return MIBU_OK;
    if (r->heard.load(std::memory_order_acquire))
        mibu_socket_sendto(&r->socket, b->payload, b->payload_length, &r->peer);
    mediahandler_buffer_release(b);
    return MIBU_OK;
}

const mediahandler_plugin_ops kOps = {
    .start = udp_start,
    .stop = udp_stop,
    .close = udp_close,
    .data_pushed = udp_data_pushed,
    .add_stream = nullptr,
};

// Asks for a receive buffer that holds what comes while the receiver gathers, and notes what it got.
bool make_room(UdpReceiver *r) {
    int room = kRoom;
    socklen_t length = sizeof room;
    setsockopt(r->socket.fd, SOL_SOCKET, SO_RCVBUF, &room, length);
    if (getsockopt(r->socket.fd, SOL_SOCKET, SO_RCVBUF, &room, &length) != 0 || room <= 0)
        return false;
    r->room = static_cast<size_t>(room);
    return true;
}

// Binds at once, so that an address that is not ours or a port in use fails the open.
int udp_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    if (!out || !params)
        return MIBU_ERROR;
    auto *r = new (std::nothrow) UdpReceiver;
    if (!r)
        return MIBU_ERROR;
    r->address = params->address;
    r->port = params->port;
    if (mibu_socket_init(&r->socket, MIBU_SOCKET_UDP, MIBU_SOCKET_SERVER, 0, r->address.c_str(), r->port.c_str()) !=
            MIBU_OK ||
        mibu_socket_open(&r->socket) != MIBU_OK || mibu_socket_set_nonblocking_mode(&r->socket) != MIBU_OK ||
        !make_room(r) ||
        paltic::make_stage(mibu_mh_udpsockethandler_get_capabilities, &kOps, r, params, callbacks, &r->stage) != 0) {
        mibu_socket_close(&r->socket);
        delete r;
        return MIBU_ERROR;
    }
    *out = r->stage;
    return MIBU_OK;
}

const int32_t kInputs[] = {MH_TYPE_RAW};
const int32_t kOutputs[] = {MH_TYPE_RTP};

} // namespace

extern "C" int mibu_mh_udpsockethandler_get_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = MH_TYPE_UDP,
            .inputs = kInputs,
            .input_count = 1,
            .outputs = kOutputs,
            .output_count = 1,
            .single_instance = 0,
            .init = udp_init};
    return MIBU_OK;
}
