// The H.264 payload plug-in: NAL units of its stream's RTP packets, each framed with the SDP's
// parameter sets, handed on as H.264 elementary-stream units on a thread of its own.
#include <new>

#include "h264.h"
#include "paltic/mhplugins.h"
#include "payload_plugin.h"

namespace {

using paltic::h264::Depacketizer;
using paltic::h264::Framer;

struct H264 {
    mediahandler_stage *stage = nullptr;
    paltic::PacketThread thread;
    bool is_protected = false;
    paltic::isma::Params protection;
    std::vector<std::vector<uint8_t>> parameter_sets;
    Framer framer{{}};
    Depacketizer depacketizer;
    bool first = true;
    uint64_t dropped = 0; // of the depacketizer's, those told to the control

    void send(std::span<const uint8_t> unit, double pts) {
        mediahandler_buffer *b =
            mediahandler_buffer_new(MH_TYPE_ES_H264, static_cast<uint32_t>(framer.size(unit.size())));
        if (!b)
            return;
        framer.write(unit, b->data);
        b->pts = pts;
        paltic::hand_on(stage, b, thread.signal());
    }

    void handle(mediahandler_buffer *in) {
        if (first) {
            first = false;
            for (const auto &set : parameter_sets)
                send(set, in->pts);
        }
        // Decrypted in place: the packet's bytes must be this plug-in's alone.
        mediahandler_buffer *packet = in;
        if (is_protected) {
            packet = paltic::take_over(in);
            mediahandler_buffer_release(in);
        }
        if (packet) {
            const double pts = packet->pts;
            depacketizer.packet(packet->rtp.sequence, packet->payload, packet->payload_length, paltic::StoredKey{},
                                [&](std::span<const uint8_t> unit) { send(unit, pts); });
            mediahandler_buffer_release(packet);
        }
        paltic::note_dropped(stage, depacketizer.dropped() - dropped);
        dropped = depacketizer.dropped();
    }
};

int h264_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    if (!out || !params)
        return MIBU_ERROR;
    auto *p = new (std::nothrow) H264;
    if (!p)
        return MIBU_ERROR;
    p->is_protected = (params->subtype & MH_TYPE_ENCRYPTED) != 0;
    if (p->is_protected && !paltic::isma::parse_fmtp(params->video_fmtp, p->protection)) {
        delete p;
        return MIBU_ERROR;
    }
    p->parameter_sets = paltic::h264::parameter_sets(params->video_fmtp);
    p->framer = Framer(p->parameter_sets);
    p->depacketizer = Depacketizer(p->is_protected ? &p->protection : nullptr);
    if (paltic::make_stage(mibu_mh_rtpp_h264_get_capabilities, &paltic::ThreadedPayload<H264>::ops, p, params,
                           callbacks, &p->stage) != MIBU_OK) {
        delete p;
        return MIBU_ERROR;
    }
    *out = p->stage;
    return MIBU_OK;
}

const int32_t kInputs[] = {MH_TYPE_H264, MH_TYPE_H264 | MH_TYPE_ENCRYPTED};
const int32_t kOutputs[] = {MH_TYPE_ES_H264};

} // namespace

extern "C" int mibu_mh_rtpp_h264_get_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = MH_CATEGORY_PAYLOAD,
            .inputs = kInputs,
            .input_count = 2,
            .outputs = kOutputs,
            .output_count = 1,
            .single_instance = 0,
            .init = h264_init};
    return MIBU_OK;
}
