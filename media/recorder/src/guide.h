// What the recorder reads of the core's guide: services, their sources, feeds and programme
// events, and the core's properties.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rows.h"
#include "vemo/vemo_types.h"

namespace sorvel {

// The text of a core property; empty when it is not set.
std::string property_text(int32_t property);
// The provider's character encoding, "N/A" when it has none.
std::string provider_encoding(int32_t provider_id);

// 0, or 1 when the provider has no such service.
int service_by_id(const vemo_provider &provider, int32_t id, vemo_esg_object &out);
// The first service whose name, cut as stored, equals `name`.
int service_by_name(const vemo_provider &provider, const std::string &name, vemo_esg_object &out);
int service_name_by_id(const vemo_provider &provider, int32_t id, std::string &out);
// The service's source (multiplex): 0, or 45 when it cannot be read.
int source_of(const vemo_esg_object &service, uint32_t &out);
// 0; 1 when the service is not found; 45 when its source cannot be read.
int source_by_name(const vemo_provider &provider, const std::string &name, uint32_t &out);

int feeds_of(const vemo_esg_object &service, std::vector<vemo_esg_object> &out);
// The feeds to record: every readable feed that is not audio, and the audio feeds that
// `record_all` ("true" or a prefix of it) or the preferred language choose.
std::vector<vemo_esg_object> choose_feeds(const std::vector<vemo_esg_object> &feeds, const std::string &record_all,
                                          const std::string &audio_language);
FeedRow feed_row(const vemo_esg_object &feed);
// True when no feed of `recorded` has the type and PID of `feed` (whose both must be readable).
bool is_new_feed(const vemo_esg_object &feed, const std::vector<vemo_esg_object> &recorded);

// The rows of the programme running at `at` (now when 0) on the named service.
ExtraInfoRow extra_info_at(const vemo_provider &provider, const std::string &service_name, int64_t at);
EventRow event_at(const vemo_provider &provider, const std::string &service_name, int64_t at,
                  const std::string &timer_name);

} // namespace sorvel
