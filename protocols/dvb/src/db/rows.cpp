#include "db/rows.h"

#include <atomic>
#include <string>

#include "db/sql.h"
#include "vemo/mibu_os.h"

namespace kiru::db {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kNoNitMatchVersion = 255;
constexpr const char *kUnnamedLanguage = "XXX";

std::atomic<std::uint64_t> g_generation{0};
std::atomic<std::uint64_t> g_removals{0};

void raise_removals() { g_removals.fetch_add(1, std::memory_order_acq_rel); }

std::int64_t value_of(mibu_database *db, const char *table, std::int64_t id, const char *column) {
    const std::string sql = std::string("SELECT ") + column + " FROM " + table + " WHERE id = ?;";
    Rows rows = query(db, sql.c_str(), {id});
    return rows.next() ? rows.integer(column) : kNone;
}

bool has_text_language(mibu_database *db, std::int64_t program_id, const std::string &language) {
    Rows rows = query(db, "SELECT id FROM program_text WHERE fk_program_id = ? AND substr(ifnull(language_code, ''), 1, 3) = ?;",
                      {program_id, language});
    return rows.next();
}

int insert_names(mibu_database *db, std::int64_t program_id, const std::vector<mpeg2_service_name> &names, bool all) {
    int rc = 0;
    for (const mpeg2_service_name &n : names) {
        if (n.name.empty() || has_text_language(db, program_id, n.language))
            continue;
        Statement s;
        s.column("fk_program_id", program_id);
        s.column("name", n.name);
        s.column("language_code", n.language);
        if (!n.provider.empty())
            s.column("provider_name", n.provider);
        rc |= s.insert(db, "program_text");
        if (!all)
            break;
    }
    return rc;
}

} // namespace

std::uint64_t generation() { return g_generation.load(std::memory_order_acquire); }

void raise_generation() { g_generation.fetch_add(1, std::memory_order_acq_rel); }

std::uint64_t removals() { return g_removals.load(std::memory_order_acquire); }

std::optional<std::int64_t> mibu_mpeg2_get_multiplex_id(mibu_database *db, std::int64_t ts_id, std::int64_t on_id,
                                                        std::int64_t frequency) {
    Rows rows = frequency != kNone ? query(db, "SELECT id, ts_id, on_id FROM multiplex WHERE frequency = ? ORDER BY id;", {frequency})
                : ts_id != kNone   ? query(db, "SELECT id, ts_id, on_id FROM multiplex WHERE ts_id = ? ORDER BY id;", {ts_id})
                                   : query(db, "SELECT id, ts_id, on_id FROM multiplex ORDER BY id;");
    while (rows.next()) {
        if (ts_id != kNone && rows.integer("ts_id") != ts_id)
            continue;
        if (on_id != kNone && rows.integer("on_id") != on_id)
            continue;
        return rows.integer("id");
    }
    return std::nullopt;
}

std::int64_t insert_multiplex(mibu_database *db, const MultiplexFields &f) {
    Statement s;
    for (auto [name, value] : {std::pair{"nw_id", f.nw_id}, {"cell_id", f.cell_id}, {"ts_id", f.ts_id},
                               {"on_id", f.on_id}, {"frequency", f.frequency}, {"bandwidth", f.bandwidth}})
        if (value != kNone)
            s.column(name, value);
    s.column("modulation", f.modulation);
    s.column("symbolrate", f.symbolrate);
    s.column("pat_version", f.pat_version);
    if (f.pat_version != kNone)
        s.column("psi_timestamp", mibu_time_get_system_time());
    s.column("sdt_version", kNone);
    s.column("nit_version", kNone);
    s.column("mgt_version", kNone);
    return s.insert(db, "multiplex") == 0 ? last_id(db, "multiplex") : kNone;
}

int update_multiplex(mibu_database *db, std::int64_t id, const MultiplexFields &f) {
    Statement s;
    for (auto [name, value] : {std::pair{"nw_id", f.nw_id}, {"cell_id", f.cell_id}, {"ts_id", f.ts_id},
                               {"on_id", f.on_id}, {"frequency", f.frequency}})
        if (value != kNone)
            s.column(name, value);
    if (f.pat_version != kNone) {
        if (f.pat_version != kNoNitMatchVersion)
            s.column("pat_version", f.pat_version);
        s.column("psi_timestamp", mibu_time_get_system_time());
    }
    return s.update(db, "multiplex", id);
}

int set_network_name(mibu_database *db, std::int64_t multiplex_id, const std::string &name) {
    Rows rows = query(db, "SELECT id FROM multiplex_text WHERE fk_multiplex_id = ?;", {multiplex_id});
    if (rows.next())
        return exec(db, "UPDATE multiplex_text SET network_name = ? WHERE id = ?;", {name, rows.integer("id")});
    return exec(db, "INSERT INTO multiplex_text ( fk_multiplex_id, network_name ) VALUES ( ?, ? );", {multiplex_id, name});
}

std::int64_t multiplex_value(mibu_database *db, std::int64_t id, const char *column) {
    return value_of(db, "multiplex", id, column);
}

int set_multiplex_value(mibu_database *db, std::int64_t id, const char *column, std::int64_t value) {
    const std::string sql = std::string("UPDATE multiplex SET ") + column + " = ? WHERE id = ?;";
    return exec(db, sql.c_str(), {value, id});
}

std::optional<std::int64_t> mibu_mpeg2_search_program(mibu_database *db, std::int64_t multiplex_id,
                                                      std::int64_t program_number) {
    if (multiplex_id == kNone)
        return std::nullopt;
    Rows rows = query(db, "SELECT id FROM program WHERE fk_multiplex_id = ? AND program_number = ? ORDER BY id LIMIT 1;",
                      {multiplex_id, program_number});
    if (!rows.next())
        return std::nullopt;
    return rows.integer("id");
}

std::int64_t insert_program(mibu_database *db, std::int64_t multiplex_id, std::int64_t number, std::int64_t pmt_pid,
                            std::int64_t free_ca_mode, bool present, const std::vector<mpeg2_service_name> &names) {
    Statement s;
    s.column("fk_multiplex_id", multiplex_id);
    s.column("program_number", number);
    s.column("pmt_pid", pmt_pid);
    s.column("free_ca_mode", free_ca_mode);
    s.column("present", present ? 1 : 0);
    s.column("pmt_version", kNone);
    if (s.insert(db, "program") != 0)
        return kNone;
    const std::int64_t id = last_id(db, "program");
    if (id != kNone && !names.empty())
        insert_names(db, id, names, true);
    return id;
}

int mibu_mpeg2_update_program(mibu_database *db, std::int64_t id, const ProgramFields &f,
                              const std::vector<mpeg2_service_name> &names) {
    if (id == kNone)
        return 1;
    Statement s;
    for (auto [name, value] : {std::pair{"pmt_pid", f.pmt_pid}, {"pcr_pid", f.pcr_pid},
                               {"service_type", f.service_type}, {"logical_channel_number", f.logical_channel_number},
                               {"free_ca_mode", f.free_ca_mode}, {"pmt_version", f.pmt_version},
                               {"parental_rating", f.parental_rating}})
        if (value != kNone)
            s.column(name, value);
    if (f.present)
        s.column("present", 1);
    int rc = s.update(db, "program", id);
    if (rc == 0)
        rc = insert_names(db, id, names, true);
    return rc == 0 ? 0 : 1;
}

std::int64_t program_value(mibu_database *db, std::int64_t id, const char *column) {
    return value_of(db, "program", id, column);
}

int _reset_programs(mibu_database *db, std::int64_t multiplex_id) {
    return exec(db, "UPDATE program SET present = '0', pmt_version = '-1' WHERE program.fk_multiplex_id = ?;",
                {multiplex_id});
}

bool _programs_removed(mibu_database *db) {
    return query(db, "SELECT id FROM program WHERE present = 0 LIMIT 1;").next();
}

int _reset_components(mibu_database *db, std::int64_t program_id) {
    return exec(db, "UPDATE component SET present = '0' WHERE component.fk_program_id = ?;", {program_id});
}

int store_component(mibu_database *db, std::int64_t program_id, const ComponentFields &f) {
    std::optional<std::int64_t> found;
    if (f.component_tag != kNone) {
        Rows rows = query(db, "SELECT id FROM component WHERE fk_program_id = ? AND stream_type = ? AND pid = ? AND component_tag = ? ORDER BY id LIMIT 1;",
                          {program_id, f.stream_type, f.pid, f.component_tag});
        if (rows.next())
            found = rows.integer("id");
    }
    Statement s;
    s.column("stream_type", f.stream_type);
    s.column("pid", f.pid);
    if (!f.language.empty())
        s.column("language_code", f.language);
    s.column("audio_type", f.audio_type);
    s.column("present", 1);
    std::int64_t id = kNone;
    if (found) {
        id = *found;
        if (s.update(db, "component", id) != 0)
            return 1;
    } else {
        s.column("fk_program_id", program_id);
        if (f.component_tag != kNone)
            s.column("component_tag", f.component_tag);
        if (s.insert(db, "component") != 0 || (id = last_id(db, "component")) == kNone)
            return 1;
    }
    for (const SubtitlingRow &sub : f.subtitles) {
        std::optional<std::int64_t> row;
        if (found) {
            Rows rows = query(db, "SELECT id FROM component_subtitling WHERE fk_component_id = ? AND language_code = ? ORDER BY id LIMIT 1;",
                              {id, sub.language});
            if (rows.next())
                row = rows.integer("id");
        }
        Statement t;
        t.column("language_code", sub.language);
        t.column("subtitling_type", sub.type);
        t.column("composition_page_id", sub.composition_page_id);
        t.column("ancillary_page_id", sub.ancillary_page_id);
        if (row) {
            if (t.update(db, "component_subtitling", *row) != 0)
                return 1;
        } else {
            t.column("fk_component_id", id);
            if (t.insert(db, "component_subtitling") != 0)
                return 1;
        }
    }
    return 0;
}

std::optional<std::int64_t> mibu_mpeg2_search_event_by_id(mibu_database *db, std::int64_t program_id,
                                                          std::int64_t event_id, std::int64_t start) {
    // Two look-ups the indexes answer, rather than one that would walk every event of the service.
    Rows rows = query(db, "SELECT max(id) AS id FROM (SELECT id FROM events WHERE fk_program_id = ?1 AND event_id = ?2 "
                          "UNION ALL SELECT id FROM events WHERE fk_program_id = ?1 AND start_time = ?3);",
                      {program_id, event_id, start});
    return rows.next() ? rows.maybe("id") : std::nullopt;
}

std::optional<std::int64_t> _search_event_by_start_time(mibu_database *db, std::int64_t program_id,
                                                        std::int64_t start) {
    Rows rows =
        query(db, "SELECT id FROM events WHERE fk_program_id = ? AND start_time = ? LIMIT 2;", {program_id, start});
    if (!rows.next())
        return std::nullopt;
    const std::int64_t id = rows.integer("id");
    if (rows.next())
        return std::nullopt;
    return id;
}

std::int64_t mibu_mpeg2_insert_event(mibu_database *db, std::int64_t program_id, const EventFields &f) {
    Rows rows;
    const int rc = exec(db,
                        "INSERT INTO events ( fk_program_id, event_id, start_time, end_time, parental_rating, running_status, "
                        "eit_version, table_id, section_number ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ? ) RETURNING id;",
                        {program_id, f.event_id, f.start, f.end, f.rating, f.running_status, f.version, f.table_id,
                         f.section_number},
                        &rows);
    return rc == 0 && rows.next() ? rows.integer("id") : kNone;
}

namespace {

// Rows in statements of up to 64 rows, each size a power of two, so that a handful of
// statement texts is ever prepared.
constexpr std::size_t kRowsPerStatement = 64;

template <class Row, class Bind>
int insert_rows(mibu_database *db, const char *head, std::size_t columns, const std::vector<Row> &rows, Bind bind) {
    std::vector<mibu_db_value> values;
    std::string tuple = "(";
    for (std::size_t c = 0; c < columns; ++c)
        tuple += c ? ", ?" : "?";
    tuple += ")";
    for (std::size_t at = 0; at < rows.size();) {
        std::size_t n = kRowsPerStatement;
        while (n > rows.size() - at)
            n /= 2;
        std::string sql = head;
        values.clear();
        for (std::size_t i = 0; i < n; ++i) {
            sql += i ? ", " + tuple : tuple;
            bind(rows[at + i], values);
        }
        sql += ";";
        if (mibu_db_executep(db, sql.c_str(), nullptr, values.size(), values.data()) != 0)
            return 1;
        at += n;
    }
    return 0;
}

} // namespace

int insert_events(mibu_database *db, const std::vector<NewEvent> &events) {
    return insert_rows(db,
                       "INSERT INTO events ( id, fk_program_id, event_id, start_time, end_time, parental_rating, "
                       "running_status, eit_version, table_id, section_number ) VALUES ",
                       10, events, [](const NewEvent &e, std::vector<mibu_db_value> &values) {
                           const EventFields &f = e.fields;
                           for (const Value &v : {Value(e.id), Value(e.program_id), Value(f.event_id), Value(f.start),
                                                  Value(f.end), Value(f.rating), Value(f.running_status),
                                                  Value(f.version), Value(f.table_id), Value(f.section_number)})
                               values.push_back(v.v);
                       });
}

int insert_event_texts(mibu_database *db, const std::vector<NewEventText> &texts) {
    return insert_rows(db, "INSERT INTO events_text ( fk_events_id, language_code, name, description ) VALUES ", 4,
                       texts, [](const NewEventText &t, std::vector<mibu_db_value> &values) {
                           for (const Value &v :
                                {Value(t.event_row), Value(t.text.language), Value::text_or_null(t.text.name),
                                 Value::text_or_null(t.text.description)})
                               values.push_back(v.v);
                       });
}

std::int64_t last_event_id(mibu_database *db) { return last_id(db, "events"); }

int mibu_mpeg2_update_event(mibu_database *db, std::int64_t id, const EventFields &f) {
    return exec(db,
                "UPDATE events SET running_status = ?, parental_rating = ?, start_time = ?, end_time = ?, eit_version = ?, "
                "table_id = ?, section_number = ?, event_id = ? WHERE id = ?;",
                {f.running_status, f.rating, f.start, f.end, f.version, f.table_id, f.section_number, f.event_id, id});
}

std::optional<std::int64_t> mibu_mpeg2_search_event_description(mibu_database *db, std::int64_t event_row,
                                                                const std::string &language) {
    Rows rows =
        query(db, "SELECT id FROM events_text WHERE fk_events_id = ? AND language_code = ? ORDER BY id LIMIT 1;",
              {event_row, language});
    if (!rows.next())
        return std::nullopt;
    return rows.integer("id");
}

int store_event_text(mibu_database *db, std::int64_t event_row, const EventText &text, bool replace) {
    if (const auto row = mibu_mpeg2_search_event_description(db, event_row, text.language)) {
        if (!replace)
            return 0;
        Statement s;
        if (!text.name.empty())
            s.column("name", text.name);
        if (!text.description.empty())
            s.column("description", text.description);
        return s.update(db, "events_text", *row);
    }
    if (text.language.empty() || (text.name.empty() && text.description.empty()))
        return 0;
    return exec(db, "INSERT INTO events_text ( fk_events_id, language_code, name, description ) VALUES ( ?, ?, ?, ? );",
                {event_row, text.language, Value::text_or_null(text.name), Value::text_or_null(text.description)});
}

int mibu_mpeg2_remove_old_events(mibu_database *db) {
    const std::int64_t cut = mibu_time_get_system_time() - kSecondsPerDay;
    raise_removals();
    mibu_db_begin(db);
    exec(db, "DELETE FROM events_text WHERE fk_events_id IN (SELECT id FROM events WHERE start_time < ?);", {cut});
    exec(db, "DELETE FROM events WHERE start_time < ?;", {cut});
    mibu_db_commit(db);
    raise_generation();
    return 0;
}

void mibu_mpeg2_cleanup_database(mibu_database *db) {
    raise_removals();
    mibu_db_begin(db);
    Rows gone = query(db, "SELECT id FROM program WHERE present = 0;");
    while (gone.next())
        mibu_mpeg2_remove_program(db, gone.integer("id"));
    exec(db, "DELETE FROM component_subtitling WHERE fk_component_id IN (SELECT id FROM component WHERE present = 0);");
    exec(db, "DELETE FROM component WHERE present = 0;");
    mibu_db_commit(db);
    raise_generation();
}

int mibu_mpeg2_remove_program(mibu_database *db, std::int64_t id) {
    raise_removals();
    const char *const statements[] = {
        "DELETE FROM program_text WHERE fk_program_id = ?;",
        "DELETE FROM component_subtitling WHERE fk_component_id IN (SELECT id FROM component WHERE fk_program_id = ?);",
        "DELETE FROM component WHERE fk_program_id = ?;",
        "DELETE FROM events_text WHERE fk_events_id IN (SELECT id FROM events WHERE fk_program_id = ?);",
        "DELETE FROM events WHERE fk_program_id = ?;",
        "DELETE FROM program WHERE id = ?;",
    };
    for (const char *sql : statements)
        if (exec(db, sql, {id}) != 0)
            return 1;
    return 0;
}

int mibu_mpeg2_remove_multiplex(mibu_database *db, std::int64_t multiplex_id) {
    raise_removals();
    mibu_db_begin(db);
    int rc = 0;
    {
        Rows services = query(db, "SELECT id FROM program WHERE fk_multiplex_id = ?;", {multiplex_id});
        if (!services.valid())
            rc = 1;
        while (rc == 0 && services.next())
            rc = mibu_mpeg2_remove_program(db, services.integer("id"));
    }
    for (const char *sql :
         {"DELETE FROM multiplex_text WHERE fk_multiplex_id = ?;", "DELETE FROM multiplex WHERE id = ?;"})
        if (rc == 0)
            rc = exec(db, sql, {multiplex_id});
    mibu_db_commit(db);
    raise_generation();
    return rc == 0 ? 0 : 1;
}

int mibu_mpeg2_fix_database(mibu_database *db, std::int64_t multiplex_id) {
    if (multiplex_id == kNone)
        return 1;
    const std::int64_t frequency = multiplex_value(db, multiplex_id, "frequency");
    if (multiplex_value(db, multiplex_id, "sdt_version") == kNone) {
        Rows rows = query(db, "SELECT id, program_number FROM program WHERE fk_multiplex_id = ?;", {multiplex_id});
        while (rows.next()) {
            const std::int64_t id = rows.integer("id");
            const std::string name = std::to_string(frequency / 1000000) + "_" + std::to_string(rows.integer("program_number"));
            Rows texts = query(db, "SELECT id, name FROM program_text WHERE fk_program_id = ? ORDER BY id LIMIT 1;", {id});
            if (!texts.next())
                exec(db, "INSERT INTO program_text (fk_program_id, name, language_code) VALUES (?, ?, ?);",
                     {id, name, kUnnamedLanguage});
            else if (texts.text("name").empty())
                exec(db, "UPDATE program_text SET name = ?, language_code = ? WHERE id = ?;",
                     {name, kUnnamedLanguage, texts.integer("id")});
        }
    }
    exec(db, "UPDATE multiplex SET is_valid = '1' WHERE multiplex.frequency = ?;", {frequency});
    raise_generation();
    return 0;
}

void forget_pmt_versions(mibu_database *db) {
    exec(db, "UPDATE program SET pmt_version = ?;", {kNone});
    raise_generation();
}

} // namespace kiru::db
