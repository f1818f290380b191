// What the SDP parser asks for: a stream per medium of a session description, with the data
// type its encoding maps to. Kept apart from the plug-in so that tests and fuzzing reach it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vemo/mibu_sdp.h"

namespace paltic::sdp {

struct Medium {
    int32_t kind = 0;    // MIBU_SDP_AUDIO or MIBU_SDP_VIDEO
    std::string address; // where it is received
    std::string port;
    int32_t type = 0;       // the data type its RTP payloads carry
    int32_t clock_rate = 0; // of its RTP timestamps
};

struct Plan {
    std::vector<Medium> media; // audio first, then video
    std::string audio_fmtp, video_fmtp;
    bool audio_only = false, video_only = false;
};

// The data type of an encoding name (compared without regard to case), with the medium's
// "mode" parameter; MH_TYPE_UNKNOWN_ENCODING for a name nobody knows.
int32_t data_type(std::string_view encoding, std::string_view mode, bool video);

// The plan of a loaded document: 0 when it has an audio or a video medium to receive, 1 when not.
int plan(mibu_sdp_t *doc, Plan &out);

} // namespace paltic::sdp
