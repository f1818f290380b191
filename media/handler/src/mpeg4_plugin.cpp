// The MPEG-4 generic payload plug-in: the access units of its stream's RTP packets, after one
// buffer with the decoder configuration, handed on as AAC (audio) or video elementary-stream
// units on a thread of its own.
#include <cstring>
#include <new>

#include "mpeg4.h"
#include "paltic/mhplugins.h"
#include "payload_plugin.h"

namespace {

struct Mpeg4 {
    mediahandler_stage *stage = nullptr;
    paltic::PacketThread thread;
    int32_t output = MH_TYPE_ES_AAC;
    paltic::mpeg4::Params params;
    bool is_protected = false;
    paltic::isma::Params protection;
    bool first = true;
    std::vector<paltic::mpeg4::Au> aus;

    // False when it was not taken.
    bool send(const uint8_t *data, size_t size, double pts) {
        mediahandler_buffer *b = mediahandler_buffer_new(output, static_cast<uint32_t>(size));
        if (!b)
            return false;
        if (size)
            std::memcpy(b->data, data, size);
        b->pts = pts;
        return paltic::hand_on(stage, b, thread.signal()) == paltic::Handed::taken;
    }

    void handle(mediahandler_buffer *in) {
        // The configuration goes first, with the first packet's time; a stream without one has
        // nothing to send.
        if (first) {
            first = false;
            if (!params.config.empty())
                send(params.config.data(), params.config.size(), in->pts);
        }
        mediahandler_buffer *packet = in;
        if (is_protected) {
            packet = paltic::take_over(in);
            mediahandler_buffer_release(in);
            if (!packet)
                return;
        }
        const paltic::mpeg4::Split split =
            paltic::mpeg4::split(params, is_protected ? &protection : nullptr, packet->payload, packet->payload_length,
                                 paltic::StoredKey{}, aus);
        if (!split.taken)
            paltic::note_dropped(stage, 1);
        // A refused AU ends the packet: the ones after it would come out of order.
        for (const paltic::mpeg4::Au &au : aus)
            if (!send(packet->payload + au.offset, au.size, packet->pts))
                break;
        mediahandler_buffer_release(packet);
    }
};

int mpeg4_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    if (!out || !params)
        return MIBU_ERROR;
    auto *p = new (std::nothrow) Mpeg4;
    if (!p)
        return MIBU_ERROR;
    const int32_t type = params->subtype & ~MH_TYPE_ENCRYPTED;
    const bool video = type == MH_TYPE_MPEG4_VIDEO;
    const char *fmtp = video ? params->video_fmtp : params->audio_fmtp;
    p->output = video ? MH_TYPE_ES_H264 : MH_TYPE_ES_AAC;
    p->is_protected = (params->subtype & MH_TYPE_ENCRYPTED) != 0;
    if (!paltic::mpeg4::parse_fmtp(fmtp, p->params) ||
        (p->is_protected && !paltic::isma::parse_fmtp(fmtp, p->protection)) ||
        paltic::make_stage(mibu_mh_rtpp_mpeg4_get_capabilities, &paltic::ThreadedPayload<Mpeg4>::ops, p, params,
                           callbacks, &p->stage) != MIBU_OK) {
        delete p;
        return MIBU_ERROR;
    }
    *out = p->stage;
    return MIBU_OK;
}

const int32_t kInputs[] = {MH_TYPE_MPEG4_AUDIO, MH_TYPE_MPEG4_VIDEO, MH_TYPE_MPEG4_AUDIO | MH_TYPE_ENCRYPTED,
                           MH_TYPE_MPEG4_VIDEO | MH_TYPE_ENCRYPTED};
const int32_t kOutputs[] = {MH_TYPE_ES_AAC, MH_TYPE_ES_H264};

} // namespace

extern "C" int mibu_mh_rtpp_mpeg4_get_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = MH_CATEGORY_PAYLOAD,
            .inputs = kInputs,
            .input_count = 4,
            .outputs = kOutputs,
            .output_count = 2,
            .single_instance = 0,
            .init = mpeg4_init};
    return MIBU_OK;
}
