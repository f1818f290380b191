// The guide queries behind the class-2 table, and the look-ups the service-information task
// shares with them.
#pragma once

#include <cstdint>
#include <vector>

#include "db/store.h"
#include "vemo/modules/guide_table.h"

namespace kiru::guide {

// The guide operations table, its empty words zero.
void fill_table(vemo_guide_table &table);

// Service filter: properties 12 to 15 hide MPEG-2 video, H.264 video, scrambled and radio
// services when "true".
void mibu_mpeg2_metadata_update_service_filter(std::int32_t property, bool hide);
void reset_service_filter();
// Forgets the cached event (the preferred language changed).
void mibu_mpeg2_reset_event_cache();
// Forgets the cached service and event: the caches start empty.
void mibu_mpeg2_metadata_init_state();

bool mibu_mpeg2_service_is_radio(mibu_database *db, std::int64_t service);
bool mibu_mpeg2_service_is_tv(mibu_database *db, std::int64_t service);
bool mibu_mpeg2_service_is_tv_or_radio(mibu_database *db, std::int64_t service);

// What opening a feed needs: the component's PID and stream type, its service's PMT PID and
// radio flag, and the tuning data of its multiplex. False when a row is missing.
struct FeedInfo {
    std::int32_t pid = 0;
    std::int32_t stream_type = 0;
    std::int32_t pmt_pid = 0;
    bool radio = false;
    mpeg2_tuning_context multiplex;
};
bool mibu_mpeg2_get_feed_info(mibu_database *db, std::int64_t component, FeedInfo &out);

// The services of the multiplex on `frequency` with their PMT PIDs and stored versions.
struct PmtPid {
    std::int32_t program_number;
    std::int32_t pmt_pid;
    std::int32_t pmt_version;  // -1 when none is stored
};
std::vector<PmtPid> mibu_mpeg2_get_pmt_pids(mibu_database *db, std::int64_t frequency);

} // namespace kiru::guide
