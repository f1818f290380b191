// The SDP parser: the source of an SDP open. It reads the session description when it is made
// (a description that cannot be read or holds nothing to receive fails the open), and its start
// opens a stream of the control for the audio and for the video medium, each received by a UDP
// receiver. It produces nothing itself.
#include <new>
#include <string>

#include "internal.h"
#include "paltic/mhplugins.h"
#include "sdp_plan.h"

namespace {

using paltic::sdp::Plan;

int load(const mediahandler_openparams *params, mibu_sdp_t **doc) {
    if (params->subtype == MH_TYPE_RAW)
        return mibu_sdp_load_text(doc, params->sdp_text, params->sdp_length);
    return mibu_sdp_load_file(doc, params->path);
}

// Every medium's stream must open: a session that cannot be received whole fails, and the
// control then stops the streams it did open.
int sdp_start(void *instance, mediahandler_stage *stage) {
    const Plan &plan = *static_cast<Plan *>(instance);
    for (const paltic::sdp::Medium &m : plan.media) {
        const mediahandler_media media{plan.audio_fmtp.c_str(), plan.video_fmtp.c_str(), m.clock_rate};
        const std::string text = m.address + " " + m.port;
        if (mediahandler_request_new_stream(stage, MH_TYPE_UDP, text.c_str(), m.type, &media) != MIBU_OK)
            return MIBU_ERROR;
    }
    mediahandler_set_media_only(stage, plan.audio_only ? 1 : 0, plan.video_only ? 1 : 0);
    return MIBU_OK;
}

int sdp_close(void *instance, mediahandler_stage *) {
    delete static_cast<Plan *>(instance);
    return MIBU_OK;
}

const mediahandler_plugin_ops kOps = {
    .start = sdp_start,
    .stop = nullptr,
    .close = sdp_close,
    .data_pushed = nullptr,
    .add_stream = nullptr,
};

int sdp_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    mibu_sdp_t *doc = nullptr;
    if (!out || !params || load(params, &doc) != MIBU_OK)
        return MIBU_ERROR;
    auto *plan = new (std::nothrow) Plan;
    const bool planned = plan && paltic::sdp::plan(doc, *plan) == 0;
    mibu_sdp_release(doc);
    if (!planned ||
        paltic::make_stage(mibu_mh_sdpparser_get_capabilities, &kOps, plan, params, callbacks, out) != MIBU_OK) {
        delete plan;
        return MIBU_ERROR;
    }
    return MIBU_OK;
}

const int32_t kInputs[] = {MH_TYPE_RAW};

} // namespace

extern "C" int mibu_mh_sdpparser_get_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = MH_TYPE_RTP,
            .inputs = kInputs,
            .input_count = 1,
            .outputs = nullptr,
            .output_count = 0,
            .single_instance = 0,
            .init = sdp_init};
    return MIBU_OK;
}
