#include "sdp_plan.h"

#include <algorithm>
#include <cctype>

#include "paltic/mediahandler.h"
#include "vemo/mibu_os.h"

namespace paltic::sdp {

namespace {

constexpr size_t kModeMax = 254;
constexpr int32_t kStaticClock = 90000;

bool same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

// The value of the parameter `name` in an fmtp value "<format> <name>=<value>;...": the end of
// the line ends the last value as a ";" does.
bool parameter(std::string_view fmtp, std::string_view name, std::string_view &out) {
    const size_t blank = fmtp.find_first_of(" \t");
    if (blank == std::string_view::npos)
        return false;
    std::string_view rest = fmtp.substr(blank);
    while (!rest.empty()) {
        const size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view item = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const size_t eq = item.find('=');
        if (eq != std::string_view::npos && same(trim(item.substr(0, eq)), name)) {
            out = trim(item.substr(eq + 1));
            return true;
        }
    }
    return false;
}

// Static payload types whose media need no "rtpmap" (RFC 3551): MPEG audio, MPEG video, MPEG-2
// transport stream.
int32_t static_type(int32_t payload_type) {
    switch (payload_type) {
    case 14:
        return MH_TYPE_MPA;
    case 32:
        return MH_TYPE_MPV;
    case 33:
        return MH_TYPE_MP2T;
    default:
        return 0;
    }
}

struct Found {
    bool rtpmap = false;
    mibu_sdp_rtpmap_t map{};
    std::string fmtp;
    std::string mode;
};

// The first "rtpmap", the first "fmtp" with a value and the first "mode" of medium `index`.
Found read_medium(mibu_sdp_t *doc, int32_t index) {
    Found f;
    bool have_fmtp = false, have_mode = false;
    mibu_sdp_rewind(doc);
    mibu_sdp_descriptor_t d;
    while (mibu_sdp_next(doc, &d) == MIBU_OK) {
        if (d.media_index != index)
            continue;
        if (!f.rtpmap && mibu_sdp_is_attribute(&d, "rtpmap"))
            f.rtpmap = mibu_sdp_rtpmap(&d, &f.map) == MIBU_OK;
        const char *value = nullptr;
        if (!mibu_sdp_is_attribute(&d, "fmtp") || mibu_sdp_attribute_value(&d, &value) != MIBU_OK || !*value)
            continue;
        if (!have_fmtp) {
            f.fmtp = value;
            have_fmtp = true;
        }
        std::string_view mode;
        if (!have_mode && parameter(value, "mode", mode) && mode.size() <= kModeMax) {
            f.mode = mode;
            have_mode = true;
        }
    }
    return f;
}

} // namespace

int32_t data_type(std::string_view encoding, std::string_view mode, bool video) {
    if (same(encoding, "H264"))
        return MH_TYPE_H264;
    if (same(encoding, "mpeg4-generic"))
        return video ? MH_TYPE_MPEG4_VIDEO : MH_TYPE_MPEG4_AUDIO;
    if (same(encoding, "MP4A-LATM"))
        return MH_TYPE_LATM;
    if (same(encoding, "MPA"))
        return MH_TYPE_MPA;
    if (same(encoding, "MPV"))
        return MH_TYPE_MPV;
    if (same(encoding, "MP2T"))
        return MH_TYPE_MP2T;
    if (same(encoding, "enc-mpeg4-generic")) {
        bool video_mode = video;
        for (const char *m : {"avc-video", "mpeg4-video"})
            video_mode = video_mode || same(mode, m);
        for (const char *m : {"celp-vbr", "celp-cbr", "AAC-lbr", "AAC-hbr"})
            video_mode = video_mode && !same(mode, m);
        return (video_mode ? MH_TYPE_MPEG4_VIDEO : MH_TYPE_MPEG4_AUDIO) | MH_TYPE_ENCRYPTED;
    }
    return MH_TYPE_UNKNOWN_ENCODING;
}

int plan(mibu_sdp_t *doc, Plan &out) {
    out = {};
    bool protected_session = false;
    mibu_sdp_rewind(doc);
    mibu_sdp_descriptor_t d;
    while (mibu_sdp_next(doc, &d) == MIBU_OK) {
        const char *value = nullptr;
        if (d.media_index == 0 && mibu_sdp_is_attribute(&d, "stkmstream") &&
            mibu_sdp_attribute_value(&d, &value) == MIBU_OK && *value)
            protected_session = true;
    }
    for (const int32_t kind : {MIBU_SDP_AUDIO, MIBU_SDP_VIDEO}) {
        mibu_sdp_connection_t c;
        if (mibu_sdp_media_connection(doc, kind, &c) != MIBU_OK)
            continue;
        const bool video = kind == MIBU_SDP_VIDEO;
        const Found f = read_medium(doc, c.media_index);
        (video ? out.video_fmtp : out.audio_fmtp) = f.fmtp;
        Medium m;
        m.kind = kind;
        m.address = c.address;
        m.port = c.port;
        if (f.rtpmap) {
            m.type = data_type(f.map.encoding, f.mode, video);
            m.clock_rate = f.map.clock_rate;
        } else if (const int32_t type = static_type(c.first_format)) {
            m.type = type;
            m.clock_rate = kStaticClock;
        } else {
            continue;
        }
        if (protected_session)
            m.type |= MH_TYPE_ENCRYPTED;
        out.media.push_back(m);
    }
    const bool audio =
        std::any_of(out.media.begin(), out.media.end(), [](auto &m) { return m.kind == MIBU_SDP_AUDIO; });
    const bool video =
        std::any_of(out.media.begin(), out.media.end(), [](auto &m) { return m.kind == MIBU_SDP_VIDEO; });
    out.audio_only = audio && !video;
    out.video_only = video && !audio;
    return out.media.empty() ? 1 : 0;
}

} // namespace paltic::sdp
