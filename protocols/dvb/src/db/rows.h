// Rows of the service-information database: look-ups, writers and maintenance. Every value
// reaches SQL bound; texts are UTF-8 already (see si/text.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vemo/mibu_db.h"

namespace kiru::db {

inline constexpr std::int64_t kNone = -1;

// Raised after every committed write of the service-information task; readers that cache rows
// (the guide queries) reload when it moved since they read.
std::uint64_t generation();
void raise_generation();
// Raised whenever rows are deleted (maintenance), so that what a writer remembers of the rows
// is read anew.
std::uint64_t removals();

// One name of a service, per language (empty language: the service descriptor's name).
struct mpeg2_service_name {
    std::string language;
    std::string provider;
    std::string name;
};

// First multiplex row whose given values match (kNone: any). With a frequency the look-up
// goes by frequency, otherwise by transport stream id.
std::optional<std::int64_t> mibu_mpeg2_get_multiplex_id(mibu_database *db, std::int64_t ts_id, std::int64_t on_id,
                                                        std::int64_t frequency);

struct MultiplexFields {
    std::int64_t nw_id = kNone, cell_id = kNone, ts_id = kNone, on_id = kNone;
    std::int64_t frequency = kNone, bandwidth = kNone;
    std::int64_t modulation = 0, symbolrate = 0;
    std::int64_t pat_version = kNone;
};
// The new row's id, or kNone when the insert failed.
std::int64_t insert_multiplex(mibu_database *db, const MultiplexFields &fields);
// Sets the given network ids and frequency; with a PAT version also pat_version (unless 255)
// and psi_timestamp.
int update_multiplex(mibu_database *db, std::int64_t id, const MultiplexFields &fields);
int set_network_name(mibu_database *db, std::int64_t multiplex_id, const std::string &name);
std::int64_t multiplex_value(mibu_database *db, std::int64_t id, const char *column);
int set_multiplex_value(mibu_database *db, std::int64_t id, const char *column, std::int64_t value);

// The service of a multiplex with that program number (kNone for the multiplex: no match).
std::optional<std::int64_t> mibu_mpeg2_search_program(mibu_database *db, std::int64_t multiplex_id,
                                                      std::int64_t program_number);
std::int64_t insert_program(mibu_database *db, std::int64_t multiplex_id, std::int64_t number, std::int64_t pmt_pid,
                            std::int64_t free_ca_mode, bool present, const std::vector<mpeg2_service_name> &names);
struct ProgramFields {
    std::int64_t pmt_pid = kNone, pcr_pid = kNone, service_type = kNone, free_ca_mode = kNone;
    std::int64_t pmt_version = kNone, logical_channel_number = kNone, parental_rating = kNone;
    bool present = false;
};
int mibu_mpeg2_update_program(mibu_database *db, std::int64_t id, const ProgramFields &fields,
                              const std::vector<mpeg2_service_name> &names);
std::int64_t program_value(mibu_database *db, std::int64_t id, const char *column);
// Marks every service of the multiplex not present, with its PMT to be read again.
int _reset_programs(mibu_database *db, std::int64_t multiplex_id);
// Whether some service is marked not present.
bool _programs_removed(mibu_database *db);

struct SubtitlingRow {
    std::string language;
    std::int64_t type = 0, composition_page_id = 0, ancillary_page_id = 0;
};
struct ComponentFields {
    std::int64_t stream_type = 0, pid = 0, component_tag = kNone, audio_type = 0;
    std::string language;
    std::vector<SubtitlingRow> subtitles;
};
// Marks every component of the service not present.
int _reset_components(mibu_database *db, std::int64_t program_id);
// Marks the row of the same stream type, PID and component tag present again, or inserts one.
int store_component(mibu_database *db, std::int64_t program_id, const ComponentFields &fields);

struct EventFields {
    std::int64_t event_id = 0, start = 0, end = 0, rating = 0, running_status = 0;
    std::int64_t version = 0, table_id = 0, section_number = 0;
};
struct EventText {
    std::string language;
    std::string name;
    std::string description;
};
// The last event of the service with that event id or start time.
std::optional<std::int64_t> mibu_mpeg2_search_event_by_id(mibu_database *db, std::int64_t program_id,
                                                          std::int64_t event_id, std::int64_t start);
// The event of the service that starts at `start`; none when no event or several do.
std::optional<std::int64_t> _search_event_by_start_time(mibu_database *db, std::int64_t program_id, std::int64_t start);
std::int64_t mibu_mpeg2_insert_event(mibu_database *db, std::int64_t program_id, const EventFields &fields);
// Events with the row ids chosen by the caller (above every id the table has given), and
// texts of events, written with few statements of many rows each; 0 done.
struct NewEvent {
    std::int64_t id;
    std::int64_t program_id;
    EventFields fields;
};
struct NewEventText {
    std::int64_t event_row;
    EventText text;
};
int insert_events(mibu_database *db, const std::vector<NewEvent> &events);
int insert_event_texts(mibu_database *db, const std::vector<NewEventText> &texts);
// The last id the events table has given (0 while none); kNone when it cannot be read.
std::int64_t last_event_id(mibu_database *db);
int mibu_mpeg2_update_event(mibu_database *db, std::int64_t id, const EventFields &fields);
// The first text row of the event in that language.
std::optional<std::int64_t> mibu_mpeg2_search_event_description(mibu_database *db, std::int64_t event_row,
                                                                const std::string &language);
// The text row of that language is updated (when `replace`) or a new one inserted.
int store_event_text(mibu_database *db, std::int64_t event_row, const EventText &text, bool replace);

// ---- Maintenance.
int mibu_mpeg2_remove_old_events(mibu_database *db);  // started more than a day ago
void mibu_mpeg2_cleanup_database(mibu_database *db);  // services and components not present
int mibu_mpeg2_remove_program(mibu_database *db, std::int64_t program_id);
// Removes every service of the multiplex as above, then the multiplex with its network name;
// 1 when a statement fails (what was removed by then stays removed).
int mibu_mpeg2_remove_multiplex(mibu_database *db, std::int64_t multiplex_id);
// Names the unnamed services of a multiplex without a complete SDT "<MHz>_<service id>" in
// language "XXX", and marks the multiplex valid.
int mibu_mpeg2_fix_database(mibu_database *db, std::int64_t multiplex_id);
// Every service's PMT is read again at the next monitor start.
void forget_pmt_versions(mibu_database *db);

} // namespace kiru::db
