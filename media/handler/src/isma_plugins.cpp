// The two ISMACryp plug-ins that the registry can take but that are not built in: the key
// handler, which produces nothing, and the ISMACryp parser, which takes the ISMACryp header
// byte off protected packets and hands them on undecrypted, as the elementary-stream type of
// their payload type.
#include <new>

#include "paltic/mhplugins.h"
#include "payload_plugin.h"

namespace {

// ---- The key handler: its stage takes nothing and makes nothing.

const mediahandler_plugin_ops kKeyHandlerOps = {
    .start = nullptr,
    .stop = nullptr,
    .close = nullptr,
    .data_pushed = nullptr,
    .add_stream = nullptr,
};

int key_handler_init(mediahandler_stage **out, const mediahandler_openparams *params,
                     mediahandler_callbacks *callbacks) {
    if (!out)
        return MIBU_ERROR;
    return paltic::make_stage(mibu_mh_ismakeyhandler_get_capabilities, &kKeyHandlerOps, nullptr, params, callbacks,
                              out);
}

// Its category makes it a source of an open type that nothing opens.
constexpr int32_t kKeyHandlerCategory = 0x1030;
const int32_t kKeyHandlerInputs[] = {0};
const int32_t kKeyHandlerOutputs[] = {MH_TYPE_ISMA_KEYS};

// ---- The ISMACryp parser.

constexpr uint32_t kPacketMin = 9;

int32_t output_of(int32_t type) {
    switch (type) {
    case MH_TYPE_H264 | MH_TYPE_ENCRYPTED:
        return MH_TYPE_ES_H264;
    case MH_TYPE_MPEG4_AUDIO | MH_TYPE_ENCRYPTED:
        return MH_TYPE_ES_AAC;
    case MH_TYPE_MPEG4_VIDEO | MH_TYPE_ENCRYPTED:
        return MH_TYPE_ES_MPEG4_VIDEO;
    case MH_TYPE_LATM | MH_TYPE_ENCRYPTED:
        return MH_TYPE_ES_LATM;
    default:
        return 0;
    }
}

struct IsmaParser {
    mediahandler_stage *stage = nullptr;
    paltic::PacketThread thread;

    // The parser reads no format parameters: its IV and key indicator have no bytes, and the
    // header of a packet whose first byte has its top bit set is that byte alone. A packet
    // without it goes on whole.
    void handle(mediahandler_buffer *in) {
        const int32_t type = output_of(in->type);
        if (!type || in->payload_length < kPacketMin) {
            paltic::note_dropped(stage, 1);
            mediahandler_buffer_release(in);
            return;
        }
        mediahandler_buffer *out = paltic::take_over(in);
        mediahandler_buffer_release(in);
        if (!out)
            return;
        if (out->payload[0] & 0x80) {
            ++out->payload;
            --out->payload_length;
        }
        out->type = type;
        paltic::hand_on(stage, out, thread.signal());
    }
};

int isma_parser_init(mediahandler_stage **out, const mediahandler_openparams *params,
                     mediahandler_callbacks *callbacks) {
    if (!out)
        return MIBU_ERROR;
    auto *p = new (std::nothrow) IsmaParser;
    if (!p || paltic::make_stage(mibu_mh_ismaparser_get_capabilities, &paltic::ThreadedPayload<IsmaParser>::ops, p,
                                 params, callbacks, &p->stage) != MIBU_OK) {
        delete p;
        return MIBU_ERROR;
    }
    *out = p->stage;
    return MIBU_OK;
}

const int32_t kIsmaParserInputs[] = {MH_TYPE_ISMA_KEYS, MH_TYPE_H264 | MH_TYPE_ENCRYPTED,
                                     MH_TYPE_MPEG4_AUDIO | MH_TYPE_ENCRYPTED, MH_TYPE_MPEG4_VIDEO | MH_TYPE_ENCRYPTED,
                                     MH_TYPE_LATM | MH_TYPE_ENCRYPTED};
const int32_t kIsmaParserOutputs[] = {MH_TYPE_ES_H264, MH_TYPE_ES_AAC, MH_TYPE_ES_MPEG4_VIDEO, MH_TYPE_ES_LATM};

} // namespace

extern "C" {

int mibu_mh_ismakeyhandler_get_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = kKeyHandlerCategory,
            .inputs = kKeyHandlerInputs,
            .input_count = 1,
            .outputs = kKeyHandlerOutputs,
            .output_count = 1,
            .single_instance = 0,
            .init = key_handler_init};
    return MIBU_OK;
}

int mibu_mh_ismaparser_get_capabilities(mediahandler_capability *out) {
    if (!out)
        return MIBU_BAD_ARGUMENT;
    *out = {.category = MH_CATEGORY_ISMA_PARSER,
            .inputs = kIsmaParserInputs,
            .input_count = 5,
            .outputs = kIsmaParserOutputs,
            .output_count = 4,
            .single_instance = 0,
            .init = isma_parser_init};
    return MIBU_OK;
}

} // extern "C"
