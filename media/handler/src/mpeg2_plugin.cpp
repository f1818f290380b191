// The MPEG-2 payload plug-in: transport-stream payloads handed on as transport-stream bytes,
// MPEG video and audio payloads as elementary-stream units without their payload headers. It
// has no thread: each packet goes on, in the block it came in, on the thread that pushed it.
#include "internal.h"
#include "mpeg2.h"
#include "paltic/mhplugins.h"

namespace {

int mpeg2_data_pushed(mediahandler_stage *stage, mediahandler_inputstream *stream) {
    mediahandler_buffer *in = nullptr;
    if (stage->ops->pop_data(stream, &in, 0) != MIBU_OK)
        return MIBU_OK;
    const auto output = paltic::mpeg2::classify(in->type, {in->payload, in->payload_length});
    mediahandler_buffer *out = output ? paltic::take_over(in) : nullptr;
    mediahandler_buffer_release(in);
    if (!out) {
        paltic::note_dropped(stage, 1);
        return MIBU_OK;
    }
    out->type = output->type;
    out->payload += output->offset;
    out->payload_length -= static_cast<uint32_t>(output->offset);
    paltic::hand_on_now(stage, out);
    return MIBU_OK;
}

const mediahandler_plugin_ops kOps = {
    .start = nullptr,
    .stop = nullptr,
    .close = nullptr,
    .data_pushed = mpeg2_data_pushed,
    .add_stream = nullptr,
};

int mpeg2_init(mediahandler_stage **out, const mediahandler_openparams *params, mediahandler_callbacks *callbacks) {
    if (!out)
        return MIBU_ERROR;
    return paltic::make_stage(mibu_mh_rtpp_mpeg2_get_capabilities, &kOps, nullptr, params, callbacks, out);
}

const int32_t kInputs[] = {MH_TYPE_MP2T, MH_TYPE_MPV, MH_TYPE_MPA};
const int32_t kOutputs[] = {MH_TYPE_TS, MH_TYPE_ES_MPEG_AUDIO, MH_TYPE_ES_MPEG2_VIDEO};

} // namespace

extern "C" int mibu_mh_rtpp_mpeg2_get_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = MH_CATEGORY_PAYLOAD,
            .inputs = kInputs,
            .input_count = 3,
            .outputs = kOutputs,
            .output_count = 3,
            .single_instance = 0,
            .init = mpeg2_init};
    return MIBU_OK;
}
