// Session descriptions of any bytes through the SDP reader and the SDP parser's plan: whatever
// comes, the reader walks to its end and a planned stream names an address, a port and a clock.
#include <cstdint>
#include <cstdlib>

#include "sdp_plan.h"
#include "vemo/mibu_os.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    mibu_sdp_t *doc = nullptr;
    if (mibu_sdp_load_text(&doc, reinterpret_cast<const char *>(data), size) != MIBU_OK)
        return 0;
    mibu_sdp_descriptor_t d;
    while (mibu_sdp_next(doc, &d) == MIBU_OK) {
        const char *value = nullptr;
        mibu_sdp_attribute_value(&d, &value);
        mibu_sdp_rtpmap_t map;
        if (mibu_sdp_is_attribute(&d, "rtpmap") && mibu_sdp_rtpmap(&d, &map) == MIBU_OK &&
            (map.payload_type < 0 || map.payload_type > 127 || map.clock_rate <= 0))
            std::abort();
    }
    paltic::sdp::Plan plan;
    paltic::sdp::plan(doc, plan);
    for (const paltic::sdp::Medium &m : plan.media)
        if (m.address.empty() || m.port.empty() || m.clock_rate <= 0 || m.type == 0)
            std::abort();
    mibu_sdp_release(doc);
    return 0;
}
