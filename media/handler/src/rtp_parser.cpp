// The RTP parser: decodes the RTP packets of its stream, keeps to one sender (SSRC), times each
// packet by that sender's reports and hands the payloads on as the data type of their payload
// type. After the first packet it asks for the RTCP port (the RTP port + 1), whose reports come
// in through the same path. It has no thread: packets are handled on the receivers' threads.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "internal.h"
#include "paltic/mhplugins.h"
#include "rtp_packet.h"
#include "vemo/mibu_lock_rank.h"

namespace {

using paltic::Locked;
namespace rtp = paltic::rtp;

constexpr double kDefaultClock = 90000.0;

const int32_t kInputs[] = {MH_TYPE_RTP};
const int32_t kOutputs[] = {
    MH_TYPE_MP2T,
    MH_TYPE_MPV,
    MH_TYPE_MPA,
    MH_TYPE_H264,
    MH_TYPE_MPEG4_AUDIO,
    MH_TYPE_MPEG4_VIDEO,
    MH_TYPE_LATM,
    MH_TYPE_H264 | MH_TYPE_ENCRYPTED,
    MH_TYPE_MPEG4_AUDIO | MH_TYPE_ENCRYPTED,
    MH_TYPE_MPEG4_VIDEO | MH_TYPE_ENCRYPTED,
    MH_TYPE_LATM | MH_TYPE_ENCRYPTED,
    MH_TYPE_DYNAMIC,
};

struct RtpParser {
    mediahandler_stage *stage = nullptr;
    int32_t configured = 0; // the SDP's data type when it is one of ours
    double clock_rate = kDefaultClock;
    std::atomic<bool> rtcp_requested{false};
    mibu_mutex_t mutex{};
    rtp::Sender sender; // under the mutex
};

// The RTCP receiver, once: on the RTP receiver's address at the next port.
void request_rtcp(RtpParser *p) {
    if (p->rtcp_requested.exchange(true))
        return;
    const mediahandler_openparams *params = p->stage->params;
    char *end = nullptr;
    const long port = std::strtol(params->port, &end, 10);
    if (!params->port[0] || *end || port < 1 || port >= 65535)
        return;
    const std::string text = std::string(params->address) + " " + std::to_string(port + 1);
    mediahandler_request_inputstream(p->stage, MH_TYPE_UDP, text.c_str());
}

// A buffer for the payload of `in`, which it takes the data block of when nobody else holds it.
mediahandler_buffer *payload_buffer(mediahandler_buffer *in, const rtp::Packet &packet, int32_t type, double time) {
    const uint8_t *datagram = in->payload;
    mediahandler_buffer *out = paltic::take_over(in);
    if (!out)
        return nullptr;
    out->type = type;
    out->rtp = packet.header;
    if (packet.header.extension_data)
        out->rtp.extension_data = out->payload + (packet.header.extension_data - datagram);
    out->payload += packet.payload_offset;
    out->payload_length = packet.payload_length;
    out->pts = time;
    return out;
}

int rtp_data_pushed(mediahandler_stage *stage, mediahandler_inputstream *stream) {
    auto *p = static_cast<RtpParser *>(stage->instance);
    mediahandler_buffer *in = nullptr;
    if (stage->ops->pop_data(stream, &in, 0) != MIBU_OK)
        return MIBU_OK;
    const rtp::Packet packet = rtp::parse(in->payload, in->payload_length);
    if (packet.kind != rtp::Kind::rtp) {
        if (packet.kind == rtp::Kind::sender_report) {
            Locked lock(p->mutex);
            p->sender.report(packet.report);
        }
        mediahandler_buffer_release(in);
        return MIBU_OK;
    }
    std::optional<double> time;
    {
        Locked lock(p->mutex);
        if (p->sender.hear(packet.header.ssrc, mibu_time_get_tick()))
            time = p->sender.time_of(packet.header.timestamp, p->clock_rate);
    }
    request_rtcp(p);
    mediahandler_buffer *out =
        time ? payload_buffer(in, packet, rtp::data_type(packet.header.payload_type, p->configured), *time) : nullptr;
    mediahandler_buffer_release(in);
    if (out)
        paltic::hand_on_now(stage, out);
    return MIBU_OK;
}

int rtp_close(void *instance, mediahandler_stage *) {
    auto *p = static_cast<RtpParser *>(instance);
    mibu_mutex_destroy(&p->mutex);
    delete p;
    return MIBU_OK;
}

const mediahandler_plugin_ops kOps = {
    .start = nullptr,
    .stop = nullptr,
    .close = rtp_close,
    .data_pushed = rtp_data_pushed,
    .add_stream = nullptr,
};

int rtp_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    if (!out || !params)
        return MIBU_ERROR;
    auto *p = new (std::nothrow) RtpParser;
    if (!p)
        return MIBU_ERROR;
    if (mibu_mutex_init_ranked(&p->mutex, "paltic RTP parser", MIBU_LOCK_RANK_MH_RTP) != 0) {
        delete p;
        return MIBU_ERROR;
    }
    if (std::find(std::begin(kOutputs), std::end(kOutputs), params->subtype) != std::end(kOutputs))
        p->configured = params->subtype;
    if (params->clock_rate > 0)
        p->clock_rate = params->clock_rate;
    if (paltic::make_stage(mibu_mh_rtpparser_get_capabilities, &kOps, p, params, callbacks, &p->stage) != 0) {
        rtp_close(p, nullptr);
        return MIBU_ERROR;
    }
    *out = p->stage;
    return MIBU_OK;
}

} // namespace

extern "C" int mibu_mh_rtpparser_get_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = MH_CATEGORY_RTP_PARSER,
            .inputs = kInputs,
            .input_count = 1,
            .outputs = kOutputs,
            .output_count = sizeof kOutputs / sizeof kOutputs[0],
            .single_instance = 0,
            .init = rtp_init};
    return MIBU_OK;
}
