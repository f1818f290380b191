/* The media handler's built-in plug-ins, in the order the registry holds them, and the two
 * ISMACryp plug-ins that are not built in (a caller may register them). Each capability
 * function fills a capability record (paltic/mediahandler.h) and returns 0. */
#ifndef PALTIC_MHPLUGINS_H
#define PALTIC_MHPLUGINS_H

#include "paltic/mediahandler.h"
#include "vemo/vemo_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Receives UDP datagrams on the open's address and port and hands them on as RTP packets;
 * raw bytes pushed into it go to the first sender heard. */
VEMO_EXPORT int mibu_mh_udpsockethandler_get_capabilities(mediahandler_capability *out);
/* Decodes RTP packets into payloads timed by the sender's reports, and asks for the RTCP port. */
VEMO_EXPORT int mibu_mh_rtpparser_get_capabilities(mediahandler_capability *out);
/* MPEG-2 transport-stream payloads as transport-stream bytes; MPEG video and audio payloads as
 * elementary-stream units. */
VEMO_EXPORT int mibu_mh_rtpp_mpeg2_get_capabilities(mediahandler_capability *out);
/* H.264 payloads as NAL units, each after the SDP's parameter sets. */
VEMO_EXPORT int mibu_mh_rtpp_h264_get_capabilities(mediahandler_capability *out);
/* Opens a stream for the audio and for the video medium of an SDP. */
VEMO_EXPORT int mibu_mh_sdpparser_get_capabilities(mediahandler_capability *out);
/* Reads a file in 188-byte pieces, in a loop. */
VEMO_EXPORT int mibu_mh_filereader_get_capabilities(mediahandler_capability *out);
/* MPEG-4 generic payloads as their access units, after the decoder configuration. */
VEMO_EXPORT int mibu_mh_rtpp_mpeg4_get_capabilities(mediahandler_capability *out);
/* MP4A-LATM payloads whole, after the StreamMuxConfig. */
VEMO_EXPORT int mibu_mh_rtpp_mp4latm_get_capabilities(mediahandler_capability *out);

/* Not built in: the ISMACryp key handler, whose stage does nothing, and the ISMACryp parser,
 * which takes the header byte off protected payloads and hands them on undecrypted. */
VEMO_EXPORT int mibu_mh_ismakeyhandler_get_capabilities(mediahandler_capability *out);
VEMO_EXPORT int mibu_mh_ismaparser_get_capabilities(mediahandler_capability *out);

#ifdef __cplusplus
}
#endif

#endif
