#include "db/schema.h"

#include <cstring>
#include <string>

namespace kiru::db {

namespace {

constexpr const char *kState =
    "CREATE TABLE state (fk_component_id UNSIGNED INTEGER,frequency UNSIGNED INTEGER,handle UNSIGNED INTEGER,psisi_timestamp INTEGER,time_offset INTEGER,file_location TEXT);";
constexpr const char *kProgramText =
    "CREATE TABLE program_text (id UNSIGNED INTEGER AUTOINCREMENT,fk_program_id UNSIGNED INTEGER,language_code TEXT,name TEXT,provider_name TEXT);";
constexpr const char *kComponentSubtitling =
    "CREATE TABLE component_subtitling (id UNSIGNED INTEGER AUTOINCREMENT,fk_component_id UNSIGNED INTEGER,language_code TEXT,subtitling_type UNSIGNED INTEGER,composition_page_id UNSIGNED INTEGER,ancillary_page_id UNSIGNED INTEGER);";
constexpr const char *kComponent =
    "CREATE TABLE component (id UNSIGNED INTEGER AUTOINCREMENT,fk_program_id UNSIGNED INTEGER,component_tag UNSIGNED INTEGER,pid UNSIGNED INTEGER,stream_type UNSIGNED INTEGER,component_type UNSIGNED INTEGER,audio_type UNSIGNED INTEGER,present UNSIGNED INTEGER,language_code TEXT,description TEXT);";
constexpr const char *kMultiplexText =
    "CREATE TABLE multiplex_text (id UNSIGNED INTEGER AUTOINCREMENT,fk_multiplex_id UNSIGNED INTEGER,language_code TEXT,network_name TEXT);";
constexpr const char *kEvents =
    "CREATE TABLE events (id UNSIGNED INTEGER AUTOINCREMENT,fk_program_id UNSIGNED INTEGER,event_id UNSIGNED INTEGER,start_time INTEGER,end_time INTEGER,parental_rating UNSIGNED INTEGER,running_status UNSIGNED INTEGER,eit_version UNSIGNED INTEGER,section_number UNSIGNED INTEGER,table_id UNSIGNED INTEGER);";

// Look-ups of the parsers by service, not part of the exported lists.
constexpr const char *kLookupIndexes =
    "CREATE INDEX IF NOT EXISTS events_program_event_index ON events (fk_program_id, event_id);"
    "CREATE INDEX IF NOT EXISTS events_program_start_index ON events (fk_program_id, start_time);"
    "CREATE INDEX IF NOT EXISTS program_fk_multiplex_id_index ON program (fk_multiplex_id);"
    "CREATE INDEX IF NOT EXISTS component_fk_program_id_index ON component (fk_program_id);"
    "CREATE INDEX IF NOT EXISTS program_text_fk_program_id_index ON program_text (fk_program_id);";

bool exists(mibu_database *db, const char *table) {
    const mibu_db_value name{MIBU_DB_TEXT, 0, table, nullptr, 0};
    mibu_db_result *result = nullptr;
    const bool found = mibu_db_executep(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?;", &result,
                                        1, &name) == 0 &&
                       mibu_db_result_get_row_count(result) > 0;
    mibu_db_result_free(result);
    return found;
}

// Statements whose table exists already are skipped (they would fail and be ignored).
int create(mibu_database *db, const char *const *statements, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string statement = statements[i];
        const auto start = std::strlen("CREATE TABLE ");
        const std::string table = statement.substr(start, statement.find(' ', start) - start);
        if (!exists(db, table.c_str()))
            mibu_db_execute(db, statements[i], nullptr);
    }
    mibu_db_execute(db, kLookupIndexes, nullptr);
    return 0;
}

} // namespace

const char *const dvb_schema[] = {
    kState,
    "CREATE TABLE program (id UNSIGNED INTEGER AUTOINCREMENT,fk_multiplex_id UNSIGNED INTEGER,program_number UNSIGNED INTEGER,pmt_pid UNSIGNED INTEGER,pcr_pid UNSIGNED INTEGER,service_type UNSIGNED INTEGER,logical_channel_number UNSIGNED INTEGER,channel_id TEXT,pmt_version UNSIGNED INTEGER,present UNSIGNED INTEGER,free_ca_mode UNSIGNED INTEGER,parental_rating UNSIGNED INTEGER);",
    kProgramText,
    kComponentSubtitling,
    kComponent,
    "CREATE TABLE multiplex (id UNSIGNED INTEGER AUTOINCREMENT,frequency UNSIGNED INTEGER,bandwidth UNSIGNED INTEGER,modulation INTEGER,symbolrate INTEGER,nw_id UNSIGNED INTEGER,cell_id UNSIGNED INTEGER,ts_id UNSIGNED INTEGER,on_id UNSIGNED INTEGER,eit_timestamp INTEGER,psi_timestamp INTEGER,pat_version UNSIGNED INTEGER,sdt_version UNSIGNED INTEGER,nit_version UNSIGNED INTEGER,quality UNSIGNED INTEGER,is_valid UNSIGNED INTEGER,mgt_version UNSIGNED INTEGER,vct_pid UNSIGNED INTEGER);",
    kMultiplexText,
    kEvents,
    "CREATE TABLE events_text (id UNSIGNED INTEGER AUTOINCREMENT,fk_events_id UNSIGNED INTEGER,language_code TEXT,name TEXT,description TEXT);CREATE INDEX events_id_index ON events (id);CREATE INDEX events_text_id_index ON events_text (id);CREATE INDEX events_text_fk_events_id_index ON events_text (fk_events_id);",
};
const std::int32_t dvb_schema_num_tables = 9;

const char *const mpeg2_schema[] = {
    kState,
    "CREATE TABLE program (id UNSIGNED INTEGER AUTOINCREMENT,fk_multiplex_id UNSIGNED INTEGER,program_number UNSIGNED INTEGER,pmt_pid UNSIGNED INTEGER,pcr_pid UNSIGNED INTEGER,service_type UNSIGNED INTEGER,logical_channel_number UNSIGNED INTEGER,channel_id TEXT,pmt_version UNSIGNED INTEGER,present UNSIGNED INTEGER,free_ca_mode UNSIGNED INTEGER,parental_rating UNSIGNED INTEGER,source_id UNSIGNED INTEGER);",
    kProgramText,
    kComponentSubtitling,
    kComponent,
    "CREATE TABLE multiplex (id UNSIGNED INTEGER AUTOINCREMENT,frequency UNSIGNED INTEGER,bandwidth UNSIGNED INTEGER,nw_id UNSIGNED INTEGER,cell_id UNSIGNED INTEGER,ts_id UNSIGNED INTEGER,on_id UNSIGNED INTEGER,eit_timestamp INTEGER,psi_timestamp INTEGER,pat_version UNSIGNED INTEGER,sdt_version UNSIGNED INTEGER,nit_version UNSIGNED INTEGER,quality UNSIGNED INTEGER,is_valid UNSIGNED INTEGER,mgt_version UNSIGNED INTEGER,vct_pid UNSIGNED INTEGER);",
    kMultiplexText,
    kEvents,
    "CREATE TABLE events_text (id UNSIGNED INTEGER AUTOINCREMENT,fk_events_id UNSIGNED INTEGER,language_code TEXT,name TEXT,description TEXT);",
    "CREATE TABLE atsc_mgt (id UNSIGNED INTEGER AUTOINCREMENT,fk_multiplex_id UNSIGNED INTEGER,eit_pid UNSIGNED INTEGER,ett_pid  UNSIGNED INTEGER,rtt_pid UNSIGNED INTEGER);",
};
const std::int32_t mpeg2_schema_num_tables = 10;

int mibu_dvb_create_db(mibu_database *db) { return create(db, dvb_schema, dvb_schema_num_tables); }

int mibu_mpeg2_create_db(mibu_database *db) { return create(db, mpeg2_schema, mpeg2_schema_num_tables); }

} // namespace kiru::db
