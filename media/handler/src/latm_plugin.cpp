// The MP4A-LATM payload plug-in: its stream's RTP payloads handed on whole as LATM audio units,
// after one buffer with the StreamMuxConfig, on a thread of its own.
#include <cstring>
#include <new>

#include "latm.h"
#include "paltic/mhplugins.h"
#include "payload_plugin.h"

namespace {

// The time of the configuration buffer: before every payload.
constexpr double kConfigTime = -666.0;

struct Latm {
    mediahandler_stage *stage = nullptr;
    paltic::PacketThread thread;
    std::vector<uint8_t> config;
    bool is_protected = false;
    paltic::isma::Params protection;
    bool first = true;

    void handle(mediahandler_buffer *in) {
        // The configuration goes first; a stream without one has nothing to send.
        if (first) {
            first = false;
            mediahandler_buffer *b =
                config.empty() ? nullptr
                               : mediahandler_buffer_new(MH_TYPE_ES_LATM_CONFIG, static_cast<uint32_t>(config.size()));
            if (b) {
                std::memcpy(b->data, config.data(), config.size());
                b->pts = kConfigTime;
                paltic::hand_on(stage, b, thread.signal());
            }
        }
        mediahandler_buffer *packet = paltic::take_over(in);
        mediahandler_buffer_release(in);
        if (!packet)
            return;
        const auto payload = paltic::latm::payload(is_protected ? &protection : nullptr,
                                                   {packet->payload, packet->payload_length}, paltic::StoredKey{});
        if (!payload) {
            paltic::note_dropped(stage, 1);
            mediahandler_buffer_release(packet);
            return;
        }
        packet->type = MH_TYPE_ES_LATM;
        packet->payload = payload->data();
        packet->payload_length = static_cast<uint32_t>(payload->size());
        paltic::hand_on(stage, packet, thread.signal());
    }
};

int latm_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    if (!out || !params)
        return MIBU_ERROR;
    auto *p = new (std::nothrow) Latm;
    if (!p)
        return MIBU_ERROR;
    auto config = paltic::latm::config(params->audio_fmtp);
    p->is_protected = (params->subtype & MH_TYPE_ENCRYPTED) != 0;
    if (!config || (p->is_protected && !paltic::isma::parse_fmtp(params->audio_fmtp, p->protection)) ||
        paltic::make_stage(mibu_mh_rtpp_mp4latm_get_capabilities, &paltic::ThreadedPayload<Latm>::ops, p, params,
                           callbacks, &p->stage) != MIBU_OK) {
        delete p;
        return MIBU_ERROR;
    }
    p->config = std::move(*config);
    *out = p->stage;
    return MIBU_OK;
}

const int32_t kInputs[] = {MH_TYPE_LATM, MH_TYPE_LATM | MH_TYPE_ENCRYPTED};
const int32_t kOutputs[] = {MH_TYPE_ES_LATM};

} // namespace

extern "C" int mibu_mh_rtpp_mp4latm_get_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = MH_CATEGORY_PAYLOAD,
            .inputs = kInputs,
            .input_count = 2,
            .outputs = kOutputs,
            .output_count = 1,
            .single_instance = 0,
            .init = latm_init};
    return MIBU_OK;
}
