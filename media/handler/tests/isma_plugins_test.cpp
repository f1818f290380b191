// The ISMACryp plug-ins that are not built in, on stages wired by hand: the parser passes over
// the header byte of protected payloads, and the key handler makes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fakes.h"
#include "paltic/mhplugins.h"
#include "vemo_test/clock.h"

namespace isma_plugins_test {
namespace {

using namespace paltic_test;
using Bytes = std::vector<uint8_t>;

class IsmaParser : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        params.path = params.address = params.port = params.sdp_text = params.audio_fmtp = params.video_fmtp = "";
        mediahandler_capability c{};
        mibu_mh_ismaparser_get_capabilities(&c);
        ASSERT_EQ(c.init(&parser, &params, nullptr), 0);
        es_sink_capabilities(&c);
        ASSERT_EQ(c.init(&sink, &params, nullptr), 0);
        for (const int32_t type : {MH_TYPE_ES_H264, MH_TYPE_ES_AAC, MH_TYPE_ES_LATM}) {
            mediahandler_inputstream *out = nullptr;
            sink->ops->create_inputstream(sink, &out, type);
            parser->ops->add_outputstream(parser, out);
        }
    }
    void TearDown() override {
        parser->ops->stop(parser);
        mediahandler_delete(parser);
        mediahandler_delete(sink);
        reset();
    }
    void push(mediahandler_inputstream *in, int32_t type, const Bytes &payload) {
        mediahandler_buffer *b = mediahandler_buffer_new(type, static_cast<uint32_t>(payload.size()));
        std::memcpy(b->data, payload.data(), payload.size());
        ASSERT_EQ(parser->ops->push_data(in, b), 0);
    }

    mediahandler_openparams params{};
    mediahandler_stage *parser = nullptr, *sink = nullptr;
};

TEST_F(IsmaParser, PassesOverTheHeaderByteAndDecryptsNothing) {
    mediahandler_inputstream *video = nullptr;
    parser->ops->create_inputstream(parser, &video, MH_TYPE_H264 | MH_TYPE_ENCRYPTED);
    ASSERT_EQ(parser->ops->start(parser), 0);
    const Bytes marked{0x80, 1, 2, 3, 4, 5, 6, 7, 8, 9}, unmarked{0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    push(video, MH_TYPE_H264 | MH_TYPE_ENCRYPTED, Bytes{0x80, 1, 2, 3, 4, 5, 6, 7});
    push(video, MH_TYPE_H264 | MH_TYPE_ENCRYPTED, marked);
    push(video, MH_TYPE_H264 | MH_TYPE_ENCRYPTED, unmarked);
    ASSERT_TRUE(vemo_test::eventually([] { return log().count('U') == 2; }));
    const std::vector<Got> got = log().of('U');
    EXPECT_EQ(got[0].type, MH_TYPE_ES_H264);
    EXPECT_EQ(got[0].payload, Bytes(marked.begin() + 1, marked.end()));
    EXPECT_EQ(got[1].payload, unmarked) << "a payload without the mark goes on whole";
}

TEST(IsmaKeyHandler, MakesAStageThatProducesNothing) {
    mediahandler_capability c{};
    ASSERT_EQ(mibu_mh_ismakeyhandler_get_capabilities(&c), 0);
    EXPECT_EQ(c.output_count, 1u);
    EXPECT_EQ(c.outputs[0], MH_TYPE_ISMA_KEYS);
    mediahandler_openparams params{};
    params.path = params.address = params.port = params.sdp_text = params.audio_fmtp = params.video_fmtp = "";
    mediahandler_stage *stage = nullptr;
    ASSERT_EQ(c.init(&stage, &params, nullptr), 0);
    EXPECT_NE(stage->ops->start(stage), 0) << "nothing to start";
    EXPECT_EQ(mediahandler_delete(stage), 0);
}

} // namespace
} // namespace isma_plugins_test
