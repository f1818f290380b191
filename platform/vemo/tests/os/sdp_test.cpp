#include "vemo/mibu_os.h"
#include "vemo/mibu_sdp.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vemo_test/temp_dir.h"

namespace {

// What a streaming program writes for an H.264 and an AAC stream, with CR LF line ends, a
// session-level address with a TTL, and a second video medium.
const char kTwoMedia[] = "v=0\r\n"
                         "o=- 0 0 IN IP4 127.0.0.1\r\n"
                         "s=No Name\r\n"
                         "c=IN IP4 224.2.1.1/127/2\r\n"
                         "t=0 0\r\n"
                         "a=tool:libavformat\r\n"
                         "not a descriptor\r\n"
                         "m=video 5004/2 RTP/AVP 96\r\n"
                         "c=IN IP4 127.0.0.1\r\n"
                         "a=rtpmap:96 H264/90000\r\n"
                         "a=fmtp:96 packetization-mode=1\r\n"
                         "m=audio 5006 RTP/AVP 97 14\r\n"
                         "a=rtpmap:97 MPEG4-GENERIC/48000/2\r\n"
                         "a=recvonly\r\n"
                         "m=video 6000 RTP/AVP 32\r\n";

struct Sdp {
    mibu_sdp_t *doc = nullptr;
    explicit Sdp(const std::string &text) { EXPECT_EQ(mibu_sdp_load_text(&doc, text.data(), text.size()), MIBU_OK); }
    ~Sdp() { mibu_sdp_release(doc); }
};

TEST(SdpReader, WalksTheDescriptorsWithTheirSectionsAndEndsWith45) {
    Sdp sdp(kTwoMedia);
    std::vector<std::string> seen;
    mibu_sdp_descriptor_t d;
    while (mibu_sdp_next(sdp.doc, &d) == MIBU_OK)
        seen.push_back(std::string(1, d.type) + std::to_string(d.media_index) + std::to_string(d.media_kind) + ":" +
                       d.value);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "v00:0", "o00:- 0 0 IN IP4 127.0.0.1", "s00:No Name", "c00:IN IP4 224.2.1.1/127/2", "t00:0 0",
                        "a00:tool:libavformat", "m11:video 5004/2 RTP/AVP 96", "c11:IN IP4 127.0.0.1",
                        "a11:rtpmap:96 H264/90000", "a11:fmtp:96 packetization-mode=1", "m22:audio 5006 RTP/AVP 97 14",
                        "a22:rtpmap:97 MPEG4-GENERIC/48000/2", "a22:recvonly", "m31:video 6000 RTP/AVP 32"}));
    EXPECT_EQ(mibu_sdp_next(sdp.doc, &d), MIBU_NOT_FOUND);
    EXPECT_EQ(mibu_sdp_next(sdp.doc, &d), MIBU_NOT_FOUND);
    ASSERT_EQ(mibu_sdp_rewind(sdp.doc), MIBU_OK);
    ASSERT_EQ(mibu_sdp_next(sdp.doc, &d), MIBU_OK);
    EXPECT_EQ(d.type, 'v');
}

TEST(SdpReader, AttributesAndTheirValues) {
    Sdp sdp(kTwoMedia);
    mibu_sdp_descriptor_t d;
    std::vector<std::string> rtpmaps;
    int recvonly = 0;
    while (mibu_sdp_next(sdp.doc, &d) == MIBU_OK) {
        const char *value = nullptr;
        if (mibu_sdp_is_attribute(&d, "recvonly")) {
            ++recvonly;
            EXPECT_EQ(mibu_sdp_attribute_value(&d, &value), MIBU_NOT_FOUND);
        }
        EXPECT_EQ(mibu_sdp_is_attribute(&d, "rtp"), 0) << "a prefix of a name is not the name";
        mibu_sdp_rtpmap_t map;
        if (mibu_sdp_is_attribute(&d, "rtpmap") && mibu_sdp_rtpmap(&d, &map) == MIBU_OK)
            rtpmaps.push_back(std::to_string(map.payload_type) + " " + map.encoding + " " +
                              std::to_string(map.clock_rate) + " " + std::to_string(map.channels));
        if (mibu_sdp_is_attribute(&d, "fmtp")) {
            ASSERT_EQ(mibu_sdp_attribute_value(&d, &value), MIBU_OK);
            EXPECT_STREQ(value, "96 packetization-mode=1");
        }
    }
    EXPECT_EQ(recvonly, 1);
    EXPECT_EQ(rtpmaps, (std::vector<std::string>{"96 H264 90000 0", "97 MPEG4-GENERIC 48000 2"}));
}

TEST(SdpReader, MalformedRtpmapsAreRefused) {
    for (const char *bad : {"a=rtpmap:96", "a=rtpmap:128 H264/90000", "a=rtpmap:96 H264", "a=rtpmap:96 /90000",
                            "a=rtpmap:96 H264/0", "a=rtpmap:x H264/90000", "a=rtpmap:96 H264/90000/x"}) {
        Sdp sdp(bad);
        mibu_sdp_descriptor_t d;
        ASSERT_EQ(mibu_sdp_next(sdp.doc, &d), MIBU_OK);
        mibu_sdp_rtpmap_t map;
        EXPECT_EQ(mibu_sdp_rtpmap(&d, &map), MIBU_ERROR) << bad;
    }
    Sdp sdp("a=rtpmap:96 " + std::string(300, 'X') + "/90000");
    mibu_sdp_descriptor_t d;
    mibu_sdp_next(sdp.doc, &d);
    mibu_sdp_rtpmap_t map;
    EXPECT_EQ(mibu_sdp_rtpmap(&d, &map), MIBU_ERROR) << "a name that does not fit is refused, not cut";
}

TEST(SdpReader, MediaConnectionsUseTheMediumsOwnAddressElseTheSessionsWithoutTtl) {
    Sdp sdp(kTwoMedia);
    mibu_sdp_connection_t c;
    ASSERT_EQ(mibu_sdp_media_connection(sdp.doc, MIBU_SDP_VIDEO, &c), MIBU_OK);
    EXPECT_STREQ(c.address, "127.0.0.1");
    EXPECT_STREQ(c.port, "5004");
    EXPECT_EQ(c.first_format, 96);
    EXPECT_EQ(c.media_index, 1) << "the first video medium";
    ASSERT_EQ(mibu_sdp_media_connection(sdp.doc, MIBU_SDP_AUDIO, &c), MIBU_OK);
    EXPECT_STREQ(c.address, "224.2.1.1");
    EXPECT_STREQ(c.port, "5006");
    EXPECT_EQ(c.first_format, 97);
    EXPECT_EQ(c.media_index, 2);
}

TEST(SdpReader, MediaWithoutAConnectionAreNotFound) {
    mibu_sdp_connection_t c;
    {
        Sdp sdp("v=0\nm=audio 5000 RTP/AVP 0\n");
        EXPECT_EQ(mibu_sdp_media_connection(sdp.doc, MIBU_SDP_AUDIO, &c), MIBU_NOT_FOUND) << "no address anywhere";
        EXPECT_EQ(mibu_sdp_media_connection(sdp.doc, MIBU_SDP_VIDEO, &c), MIBU_NOT_FOUND) << "no video medium";
    }
    {
        Sdp sdp("c=IN IP4 10.0.0.1\nm=audio 0 RTP/AVP 0\n");
        EXPECT_EQ(mibu_sdp_media_connection(sdp.doc, MIBU_SDP_AUDIO, &c), MIBU_NOT_FOUND) << "port 0: disabled";
    }
    {
        Sdp sdp("c=IN IP4 10.0.0.1\nm=audio 70000 RTP/AVP 0\n");
        EXPECT_EQ(mibu_sdp_media_connection(sdp.doc, MIBU_SDP_AUDIO, &c), MIBU_NOT_FOUND);
    }
    {
        Sdp sdp("c=IN IP4 10.0.0.1\nm=audio 5000 RTP/AVP\n");
        ASSERT_EQ(mibu_sdp_media_connection(sdp.doc, MIBU_SDP_AUDIO, &c), MIBU_OK);
        EXPECT_EQ(c.first_format, -1) << "no format";
    }
    {
        Sdp sdp("c=IN IP6 " + std::string(80, 'f') + "\nm=audio 5000 RTP/AVP 0\n");
        EXPECT_EQ(mibu_sdp_media_connection(sdp.doc, MIBU_SDP_AUDIO, &c), MIBU_ERROR) << "refused, not cut";
    }
}

TEST(SdpReader, OverlongTextsAndZeroBytesAreRefused) {
    mibu_sdp_t *doc = nullptr;
    const std::string longest(MIBU_SDP_MAX_TEXT, 'x');
    ASSERT_EQ(mibu_sdp_load_text(&doc, longest.data(), longest.size()), MIBU_OK);
    mibu_sdp_release(doc);
    const std::string overlong(MIBU_SDP_MAX_TEXT + 1, 'x');
    EXPECT_EQ(mibu_sdp_load_text(&doc, overlong.data(), overlong.size()), MIBU_ERROR);
    EXPECT_EQ(doc, nullptr);
    const char zero[] = "v=0\n\0m=audio 1 RTP/AVP 0\n";
    EXPECT_EQ(mibu_sdp_load_text(&doc, zero, sizeof zero - 1), MIBU_ERROR);
    ASSERT_EQ(mibu_sdp_load_text(&doc, "", 0), MIBU_OK) << "an empty text is an empty document";
    mibu_sdp_descriptor_t d;
    EXPECT_EQ(mibu_sdp_next(doc, &d), MIBU_NOT_FOUND);
    mibu_sdp_release(doc);
}

TEST(SdpReader, FilesLoadLikeTexts) {
    vemo_test::TempDir dir;
    vemo_test::write_file(dir.path() / "a.sdp", std::string(kTwoMedia));
    vemo_test::write_file(dir.path() / "long.sdp", std::string(MIBU_SDP_MAX_TEXT + 10, 'x'));
    mibu_sdp_t *doc = nullptr;
    ASSERT_EQ(mibu_sdp_load_file(&doc, dir.file("a.sdp").c_str()), MIBU_OK);
    mibu_sdp_connection_t c;
    EXPECT_EQ(mibu_sdp_media_connection(doc, MIBU_SDP_VIDEO, &c), MIBU_OK);
    mibu_sdp_release(doc);
    EXPECT_EQ(mibu_sdp_load_file(&doc, dir.file("long.sdp").c_str()), MIBU_ERROR);
    EXPECT_EQ(mibu_sdp_load_file(&doc, dir.file("missing.sdp").c_str()), MIBU_NOT_FOUND);
    EXPECT_EQ(mibu_sdp_load_file(&doc, dir.path().c_str()), MIBU_ERROR) << "a folder";
}

} // namespace
