/*
 * Answers the guide's questions about DVB services, events and feeds from the provider's database,
 * and hands the functions over as one table through fill_table. Look-ups of a service or an event
 * pass through two one-row caches, each with its own mutex, which reload when the database, the id
 * or the store's generation differs. Lists and texts go out in memory from mibu_mem_calloc, to
 * which no pointer is kept here. An atomic mask of shown kinds decides which services the service
 * list contains. Feed queries read the tables directly, and the opening of a feed follows
 * component, service and multiplex in turn.
 */
#include "guide/queries.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "db/rows.h"
#include "db/schema.h"
#include "db/sql.h"
#include "module_ids.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"

namespace kiru::guide {

namespace {

using db::query;
using db::Rows;

// The first three bits have the same values as the service categories (kRadio is 1,
// kVideoCategories is 2 | 4), so a category can be masked with the filter directly. Renumbering
// one side alone breaks mibu_mpeg2_service_is_playable. The fourth bit is tested against
// free_ca_mode instead.
enum FilterBit : std::uint32_t { kRadioShown = 1, kMpeg2Shown = 2, kH264Shown = 4, kScrambledShown = 8 };
constexpr std::uint32_t kAllShown = kRadioShown | kMpeg2Shown | kH264Shown | kScrambledShown;
constexpr std::int64_t kRadio = 1;
constexpr std::int64_t kVideoCategories = 2 | 4;
// Language codes are compared and packed as three bytes without a terminator.
constexpr std::size_t kLanguageLength = 3;

// Atomic because the filter can change on one thread while another lists services.
std::atomic<std::uint32_t> _service_filter{kAllShown};

// An empty result means that there is no preference, either because the property could not be read
// or because it is empty. Callers then settle for a row in id order.
std::string preferred_language() {
    char *value = nullptr;
    if (mibu_manager_get_property(VEMO_PROPERTY_LANGUAGE, &value) != 0 || !value)
        return {};
    // At most three bytes are taken, so a value "engl" gives "eng" and a shorter one stays as it
    // is. The copy has to be made before the value is freed.
    std::string language(value, strnlen(value, kLanguageLength));
    mibu_mem_free(value);
    return language;
}

// Only the text itself is copied: the terminator is the extra byte, which relies on the allocation
// being zeroed. An empty text would give an allocated empty string, so callers test for that first
// where they want null.
char *copy_out(const std::string &text) {
    auto *out = static_cast<char *>(mibu_mem_calloc(text.size() + 1));
    if (out)
        std::memcpy(out, text.data(), text.size());
    return out;
}

// Common end of the list queries. Both outputs are cleared before anything can fail, so out of
// memory leaves null and 0 behind, never a count without an array.
int hand_out_ids(const std::vector<std::int32_t> &ids, std::int32_t **out, std::uint32_t *count) {
    if (!out || !count)
        return 2;
    *out = nullptr;
    *count = 0;
    // No ids is a success, told from a failure by the result and not by the null array.
    if (ids.empty())
        return 0;
    auto *array = static_cast<std::int32_t *>(mibu_mem_calloc(ids.size() * sizeof(std::int32_t)));
    if (!array)
        return MIBU_NO_MEMORY;
    std::copy(ids.begin(), ids.end(), array);
    *out = array;
    *count = static_cast<std::uint32_t>(ids.size());
    return 0;
}

// The cached service: one row of `program` per database, reloaded when another id is asked or
// the task stored something since it was read.
struct ProgramRow {
    // With generation and id this is the key of the cached row: a difference in one of them forces
    // a reload.
    mibu_database *db = nullptr;
    std::uint64_t generation = 0;
    std::int64_t id = 0;
    // category holds the service_type column, and multiplex is the id of a row in `multiplex`,
    // with -1 as its fallback. free_ca_mode 0 is what the queries below report as free.
    std::int64_t free_ca_mode = 0, category = 0, channel_number = 0, multiplex = 0, rating = 0;
};
// Held over the query as well, so a second thread asking meanwhile waits and then finds the
// finished row.
std::mutex _program_cache_lock;
ProgramRow _program_cache;

// Hands out a copy, so the caller can go on using it after the lock is dropped and another id has
// replaced the cached row.
std::optional<ProgramRow> program(mibu_database *db, std::int64_t id) {
    std::lock_guard lock(_program_cache_lock);
    // Read before the row: a write committed meanwhile leaves the cache behind its count.
    const std::uint64_t generation = db::generation();
    // Id 0 goes to the database each time, because 0 is also the id of an empty cache and must not
    // count as a hit.
    if (_program_cache.db != db || _program_cache.generation != generation || _program_cache.id != id || id == 0) {
        Rows rows = query(db, "SELECT * FROM program WHERE program.id = ?;", {id});
        // The earlier row stays cached when this id is missing. That does no harm, since its key
        // still describes its own contents.
        if (!rows.next())
            return std::nullopt;
        // The values follow the field order of ProgramRow. Most of them have the same type, so the
        // compiler would not notice two that changed places.
        _program_cache = {db,
                          generation,
                          id,
                          rows.integer("free_ca_mode", 0),
                          rows.integer("service_type", 0),
                          rows.integer("logical_channel_number", 0),
                          rows.integer("fk_multiplex_id", -1),
                          rows.integer("parental_rating", 0)};
    }
    return _program_cache;
}

// The cached programme event with its texts in the preferred language.
struct EventRow {
    mibu_database *db = nullptr;
    std::uint64_t generation = 0;
    // -1 marks the empty cache, where ProgramRow uses 0.
    std::int64_t id = -1;
    std::int64_t start = 0, end = 0, rating = 0;
    // The two time texts are formatted once, when the row is loaded. An empty string stands for a
    // missing name or description.
    std::string start_text, end_text, name, description;
};
std::mutex _event_cache_lock;
EventRow _event_cache;

// The buffer starts zeroed, so it reads as an empty string if the formatter writes nothing.
std::string time_text(std::int64_t seconds) {
    char buffer[MIBU_DATE_TIME_STR_SIZE]{};
    mibu_time_to_date_time_str(seconds, buffer);
    return buffer;
}

// Only a text that is exactly "(null)" is dropped; one that merely contains it is kept. The empty
// string then makes event_text leave its output null.
std::string drop_null(std::string text) { return text == "(null)" ? std::string() : text; }

// Works like program(), with the texts chosen while the row is loaded. The lock covers all the
// queries and the reading of the language property, so the cached texts and times belong to one
// load.
std::optional<EventRow> event(mibu_database *db, std::int64_t id) {
    std::lock_guard lock(_event_cache_lock);
    const std::uint64_t generation = db::generation();
    if (_event_cache.db != db || _event_cache.generation != generation || _event_cache.id != id) {
        // Emptied before the query, so that after a missing id the cache holds nothing, unlike the
        // service cache.
        _event_cache = EventRow{};
        Rows rows = query(db, "SELECT * FROM events WHERE events.id = ?;", {id});
        if (!rows.next())
            return std::nullopt;
        EventRow e;
        e.db = db;
        e.generation = generation;
        e.id = id;
        e.start = rows.integer("start_time", 0);
        e.end = rows.integer("end_time", 0);
        e.rating = rows.integer("parental_rating", 0);
        e.start_text = time_text(e.start);
        e.end_text = time_text(e.end);
        const std::string language = preferred_language();
        // The first row is the fallback and a row in the preferred language replaces it. With
        // "fra" preferred and rows eng, deu, fra, the eng texts are taken, deu is passed over, and
        // fra overwrites them and ends the loop. Without a preference the loop ends after the
        // first row.
        Rows texts = query(db, "SELECT * FROM events_text WHERE events_text.fk_events_id = ? ORDER BY id;", {id});
        bool first = true;
        while (texts.next()) {
            // Three bytes of the code are compared with the whole preference, so a two-letter "en"
            // does not match "eng". An empty preference is excluded first, since it would
            // otherwise equal an empty code.
            const bool match = !language.empty() && texts.text("language_code").compare(0, kLanguageLength, language) == 0;
            if (first || match) {
                e.name = drop_null(texts.text("name"));
                e.description = drop_null(texts.text("description"));
            }
            first = false;
            if (match || language.empty())
                break;
        }
        // An event without text rows is cached too, with empty name and description, so it is not
        // searched for again at each call.
        _event_cache = std::move(e);
    }
    return _event_cache;
}

// Collects the distinct codes in the order they first appear. Rows eng, fra, eng, de give the six
// bytes "engfra" and a count of 2: the second eng is known already and "de" is too short. The
// result has no terminator, so the caller has to go by the count, three bytes to a code.
int32_t languages(mibu_database *db, const char *sql, char **codes, uint32_t *count) {
    if (!codes || !count)
        return 2;
    std::string seen;
    Rows rows = query(db, sql);
    while (rows.next()) {
        std::string code = rows.text("language_code").substr(0, kLanguageLength);
        if (code.size() != kLanguageLength)
            continue;
        bool known = false;
        // Steps by whole codes, so that a code cannot match across the border of two others, as
        // "ngf" would inside "engfra".
        for (std::size_t i = 0; i < seen.size() && !known; i += kLanguageLength)
            known = seen.compare(i, kLanguageLength, code) == 0;
        if (!known)
            seen += code;
    }
    *codes = nullptr;
    *count = static_cast<uint32_t>(seen.size() / kLanguageLength);
    if (!seen.empty()) {
        *codes = static_cast<char *>(mibu_mem_calloc(seen.size()));
        if (!*codes)
            return MIBU_NO_MEMORY;
        std::memcpy(*codes, seen.data(), seen.size());
    }
    return 0;
}

// Every bit of the category must be shown, and a scrambled service needs its own bit besides. With
// MPEG-2 hidden the filter is 15 - 2 = 13: category 2 gives 2 & 13 = 0 and is refused, category 4
// gives 4 and passes, category 6 gives 4 and is refused. Category 0 is refused whatever the
// filter, which the mask test alone would let through.
bool mibu_mpeg2_service_is_playable(const ProgramRow &p) {
    // Loaded once, so both tests below see the same filter even if it changes in between.
    const std::uint32_t filter = _service_filter.load();
    const auto category = static_cast<std::uint32_t>(p.category);
    return category != 0 && (category & filter) == category && (p.free_ca_mode == 0 || (filter & kScrambledShown));
}

// A column name cannot be bound as a parameter, so it is pasted into the statement: pass only
// names fixed in the code, as the callers here do. -1 means that the row or the value is missing,
// and a stored -1 cannot be told from that.
std::int64_t multiplex_column(mibu_database *db, std::int64_t multiplex, const char *column) {
    const std::string sql = std::string("SELECT ") + column + " FROM multiplex WHERE id = ?;";
    Rows rows = query(db, sql.c_str(), {multiplex});
    return rows.next() ? rows.integer(column, -1) : -1;
}

// ---- The operations of the table.

int32_t mibu_mpeg2_available_esg_languages_get(mibu_database *db, char **codes, uint32_t *count) {
    return languages(db, "SELECT language_code FROM events_text ORDER BY id;", codes, count);
}
int32_t mibu_mpeg2_available_audio_languages_get(mibu_database *db, char **codes, uint32_t *count) {
    return languages(db, "SELECT language_code FROM component WHERE stream_type IN (3, 4, 17, 129) ORDER BY id;", codes, count);
}
int32_t mibu_mpeg2_available_subtitle_languages_get(mibu_database *db, char **codes, uint32_t *count) {
    return languages(db, "SELECT language_code FROM component_subtitling ORDER BY id;", codes, count);
}

// Lists the present services that pass the filter, in id order. Because the filter is applied at
// each call, a changed filter shows up in the next list without a reset.
int32_t mibu_mpeg2_services_get(mibu_database *db, int32_t **ids, uint32_t *count) {
    std::vector<std::int32_t> out;
    Rows rows = query(db, "SELECT id FROM program WHERE program.present = 1 ORDER BY id;");
    while (rows.next()) {
        const auto id = rows.integer("id");
        // Each id replaces the cached service. A service removed since the list query began comes
        // back empty here and is left out.
        if (auto p = program(db, id); p && mibu_mpeg2_service_is_playable(*p))
            out.push_back(static_cast<std::int32_t>(id));
    }
    return hand_out_ids(out, ids, count);
}

// The service itself is not looked up, so an id without events gives an empty list and 0 whether
// or not the service exists.
int32_t mibu_mpeg2_program_events_get(mibu_database *db, int32_t service, int32_t **ids, uint32_t *count) {
    std::vector<std::int32_t> out;
    Rows rows = query(db, "SELECT id FROM events WHERE events.fk_program_id = ? ORDER BY id;", {service});
    while (rows.next())
        out.push_back(static_cast<std::int32_t>(rows.integer("id")));
    return hand_out_ids(out, ids, count);
}

// Reads the table itself because EventRow does not keep the service's id. An unknown event and a
// null output both give 1.
int32_t event_service(mibu_database *db, int32_t event, int32_t *service) {
    Rows rows = query(db, "SELECT fk_program_id FROM events WHERE events.id = ?;", {event});
    if (!rows.next() || !service)
        return 1;
    *service = static_cast<std::int32_t>(rows.integer("fk_program_id"));
    return 0;
}

// Only components marked present are listed. The unnamed argument is not used.
int32_t mibu_mpeg2_feeds_get(mibu_database *db, intptr_t, int32_t service, int32_t **ids, uint32_t *count) {
    std::vector<std::int32_t> out;
    Rows rows = query(db, "SELECT id FROM component WHERE component.fk_program_id = ? AND present = 1 ORDER BY id;", {service});
    while (rows.next())
        out.push_back(static_cast<std::int32_t>(rows.integer("id")));
    return hand_out_ids(out, ids, count);
}

// Compares frequencies and not multiplex ids, so two multiplex rows on one frequency do not
// conflict.
int32_t mibu_mpeg2_check_services_for_conflicts(mibu_database *db, int32_t a, int32_t b, int32_t *conflict) {
    // Two copies: the second look-up may replace the cached row, but the first result is already
    // independent of it.
    const auto pa = program(db, a), pb = program(db, b);
    if (!pa || !pb || !conflict)
        return 1;
    const auto fa = multiplex_column(db, pa->multiplex, "frequency"), fb = multiplex_column(db, pb->multiplex, "frequency");
    // A frequency that cannot be found is an error rather than a conflict, and *conflict is left
    // as it was. Without this test two missing ones would compare equal.
    if (fa == -1 || fb == -1)
        return 1;
    *conflict = fa != fb ? 1 : 0;
    return 0;
}

// There are no logo file names to give: the result is 1 for each service and the output is not
// touched.
int32_t mibu_mpeg2_service_logo_filename_get(mibu_database *, int32_t, char **) { return 1; }

int32_t mibu_mpeg2_service_is_free(mibu_database *db, int32_t id, int32_t *flag) {
    const auto p = program(db, id);
    if (!p || !flag)
        return 1;
    *flag = p->free_ca_mode == 0 ? 1 : 0;
    return 0;
}

// The opposite flag of mibu_mpeg2_service_is_free. An unknown service is neither: both return 1
// and leave the flag alone.
int32_t mibu_mpeg2_service_is_protected(mibu_database *db, int32_t id, int32_t *flag) {
    const auto p = program(db, id);
    if (!p || !flag)
        return 1;
    *flag = p->free_ca_mode != 0 ? 1 : 0;
    return 0;
}

// A service without a name is a success with a null text, and so is an unknown service, since only
// program_text is read.
int32_t mibu_mpeg2_service_name_get(mibu_database *db, int32_t id, char **out) {
    if (!out)
        return 2;
    *out = nullptr;
    const std::string language = preferred_language();
    std::string name;
    Rows rows = query(db, "SELECT * FROM program_text WHERE program_text.fk_program_id = ? ORDER BY id;", {id});
    while (rows.next()) {
        const std::string code = rows.text("language_code");
        const std::string row_name = rows.text("name");
        // The first row in the preferred language wins at once; without a preference that is
        // simply the first row.
        if (language.empty() || code.compare(0, kLanguageLength, language) == 0) {
            name = row_name;
            break;
        }
        // Choice of the fallback: the first name found, which a row without a language code
        // replaces. With "fra" preferred and rows eng "A", no code "B", deu "C", A is taken, B
        // replaces it and C is passed over, so the result is "B".
        if (name.empty() || code.empty())
            name = row_name;
    }
    if (!name.empty())
        *out = copy_out(name);
    return 0;
}

// Hands out a list of one number: 1 for a service with a video category, 2 for radio, 0 for the
// rest. An unknown service also gives 0 with success, where the neighbouring queries return 1.
int32_t mibu_mpeg2_service_type_get(mibu_database *db, int32_t id, vemo_guide_list *out) {
    if (!out)
        return 2;
    const auto p = program(db, id);
    auto *item = static_cast<std::int32_t *>(mibu_mem_calloc(sizeof(std::int32_t)));
    if (!item)
        return MIBU_NO_MEMORY;
    *item = !p ? 0 : (p->category & kVideoCategories) ? 1 : p->category == kRadio ? 2 : 0;
    out->items = item;
    out->count = 1;
    return 0;
}

// The source of a service is the id of its multiplex row, not a number from the broadcast.
int32_t mibu_mpeg2_service_source_get(mibu_database *db, int32_t id, int32_t *out) {
    const auto p = program(db, id);
    if (!p || !out)
        return 1;
    *out = static_cast<std::int32_t>(p->multiplex);
    return 0;
}

int32_t mibu_mpeg2_logical_channel_number_get(mibu_database *db, int32_t id, int32_t *out) {
    const auto p = program(db, id);
    if (!p || !out)
        return 1;
    *out = static_cast<std::int32_t>(p->channel_number);
    return 0;
}

// Quality is stored with the multiplex, so services that share one report the same value. An
// unknown service and a missing value both end as -1 and give 1.
int32_t mibu_mpeg2_service_signal_quality_get(mibu_database *db, int32_t id, int32_t *out) {
    const auto p = program(db, id);
    const auto q = p ? multiplex_column(db, p->multiplex, "quality") : -1;
    if (q == -1 || !out)
        return 1;
    *out = static_cast<std::int32_t>(q);
    return 0;
}

// The number comes from the on_id column (original network), not from nw_id.
int32_t mibu_mpeg2_service_network_get(mibu_database *db, int32_t id, int32_t *out) {
    const auto p = program(db, id);
    const auto n = p ? multiplex_column(db, p->multiplex, "on_id") : -1;
    if (n == -1 || !out)
        return 1;
    *out = static_cast<std::int32_t>(n);
    return 0;
}

// The times and texts of an event come from the same cached row, so asking for them one after
// another loads it once as long as nothing is stored in between.
int32_t mibu_mpeg2_program_event_end_time_get(mibu_database *db, int32_t id, int64_t *out) {
    const auto e = event(db, id);
    if (!e || !out)
        return 1;
    *out = e->end;
    return 0;
}
int32_t mibu_mpeg2_program_event_start_time_get(mibu_database *db, int32_t id, int64_t *out) {
    const auto e = event(db, id);
    if (!e || !out)
        return 1;
    *out = e->start;
    return 0;
}

// The member pointer picks the string of EventRow, which makes one plain function for each text
// with the same handling of errors. An empty text is a success with a null output, an unknown
// event gives 1.
template <std::string EventRow::*field>
int32_t event_text(mibu_database *db, int32_t id, char **out) {
    if (!out)
        return 2;
    *out = nullptr;
    const auto e = event(db, id);
    if (!e)
        return 1;
    if (!((*e).*field).empty())
        *out = copy_out((*e).*field);
    return 0;
}

// Named pointers to the instantiations, so that fill_table can treat them like the other
// functions.
constexpr vemo_guide_text_fn mibu_mpeg2_program_event_end_time_string_get = event_text<&EventRow::end_text>;
constexpr vemo_guide_text_fn mibu_mpeg2_program_event_start_time_string_get = event_text<&EventRow::start_text>;
constexpr vemo_guide_text_fn mibu_mpeg2_program_event_description_get = event_text<&EventRow::description>;
constexpr vemo_guide_text_fn mibu_mpeg2_program_event_name_get = event_text<&EventRow::name>;

// A stored rating byte as the minimum age; an unrated service or event (0) has no text, so that
// it is not taken for one suitable from age 0.
void rating_out(std::int64_t rating, char **out) {
    *out = rating > 0 ? copy_out(std::to_string(rating + 3)) : nullptr;
}

// A stored 9 goes out as "12". An event rated 0 returns 0 with a null text, while an unknown event
// returns 1.
int32_t mibu_mpeg2_program_event_parental_rating_get(mibu_database *db, int32_t id, char **out) {
    if (!out)
        return 2;
    *out = nullptr;
    const auto e = event(db, id);
    if (!e)
        return 1;
    rating_out(e->rating, out);
    return 0;
}

int32_t mibu_mpeg2_service_parental_rating_get(mibu_database *db, int32_t id, char **out) {
    if (!out)
        return 2;
    *out = nullptr;
    const auto p = program(db, id);
    if (!p)
        return 1;
    rating_out(p->rating, out);
    return 0;
}

// Here a missing code is an error (1), not a success with null as for the names. The stored code
// goes out whole, without being cut to three letters.
int32_t mibu_mpeg2_feed_language_get(mibu_database *db, int32_t id, char **out) {
    if (!out)
        return 2;
    *out = nullptr;
    Rows rows = query(db, "SELECT language_code FROM component WHERE id = ?;", {id});
    const std::string code = rows.next() ? rows.text("language_code") : std::string();
    if (code.empty())
        return 1;
    *out = copy_out(code);
    return 0;
}

// Sorts the MPEG stream types into 1 for audio, 2 for video, 3 for private data in PES packets
// (6), whose number alone does not tell what it carries, and 0 for the rest.
int32_t mibu_mpeg2_feed_type_get(mibu_database *db, int32_t id, int32_t *out) {
    Rows rows = query(db, "SELECT stream_type FROM component WHERE id = ?;", {id});
    if (!rows.next() || !out)
        return 1;
    switch (rows.integer("stream_type", 0)) {
    case 2:
    case 27:
        *out = 2;
        break;
    case 3:
    case 4:
    case 15:
    case 17:
    case 129:
        *out = 1;
        break;
    case 6:
        *out = 3;
        break;
    // A type that is not listed, or not stored, is still a success.
    default:
        *out = 0;
    }
    return 0;
}

int32_t mibu_mpeg2_feed_pid_get(mibu_database *db, int32_t id, int32_t *out) {
    Rows rows = query(db, "SELECT pid FROM component WHERE id = ?;", {id});
    if (!rows.next() || !out)
        return 1;
    *out = static_cast<std::int32_t>(rows.integer("pid", 0));
    return 0;
}

// Takes the whole path of mibu_mpeg2_get_feed_info, so it fails, with -1 as the id, when the
// component, its service or the multiplex row is missing.
int32_t mibu_mpeg2_feed_multiplex_id_get(mibu_database *db, int32_t id, int32_t *out) {
    FeedInfo info;
    if (!out)
        return 1;
    if (!mibu_mpeg2_get_feed_info(db, id, info)) {
        *out = -1;
        return 1;
    }
    *out = static_cast<std::int32_t>(info.multiplex.multiplex_id);
    return 0;
}

int32_t create_db(mibu_database *db) { return db::mibu_dvb_create_db(db); }

} // namespace

// The slots are assigned by name, so their order here does not matter. The functions have internal
// linkage and are reached from outside through this table.
void fill_table(vemo_guide_table &table) {
    table = vemo_guide_table{};
    table.name = KIRU_PROVIDER_NAME;
    table.task_id = MIBU_TASK_ID_SI;
    table.provider_type = KIRU_PROVIDER_TYPE_DVB;
    table.create_db = create_db;
    table.esg_languages = mibu_mpeg2_available_esg_languages_get;
    table.audio_languages = mibu_mpeg2_available_audio_languages_get;
    table.subtitle_languages = mibu_mpeg2_available_subtitle_languages_get;
    table.services = mibu_mpeg2_services_get;
    table.program_events = mibu_mpeg2_program_events_get;
    table.event_service = event_service;
    table.feeds = mibu_mpeg2_feeds_get;
    table.conflicts = mibu_mpeg2_check_services_for_conflicts;
    table.service_logo = mibu_mpeg2_service_logo_filename_get;
    table.service_free = mibu_mpeg2_service_is_free;
    table.service_protected = mibu_mpeg2_service_is_protected;
    table.service_name = mibu_mpeg2_service_name_get;
    table.service_rating = mibu_mpeg2_service_parental_rating_get;
    table.service_type = mibu_mpeg2_service_type_get;
    table.service_source = mibu_mpeg2_service_source_get;
    table.service_channel_number = mibu_mpeg2_logical_channel_number_get;
    table.service_quality = mibu_mpeg2_service_signal_quality_get;
    table.service_network = mibu_mpeg2_service_network_get;
    table.event_end = mibu_mpeg2_program_event_end_time_get;
    table.event_start = mibu_mpeg2_program_event_start_time_get;
    table.event_end_text = mibu_mpeg2_program_event_end_time_string_get;
    table.event_start_text = mibu_mpeg2_program_event_start_time_string_get;
    table.event_description = mibu_mpeg2_program_event_description_get;
    table.event_name = mibu_mpeg2_program_event_name_get;
    table.event_rating = mibu_mpeg2_program_event_parental_rating_get;
    // The description fills two slots of the table, so both give the same text.
    table.event_description_again = mibu_mpeg2_program_event_description_get;
    table.feed_language = mibu_mpeg2_feed_language_get;
    table.feed_type = mibu_mpeg2_feed_type_get;
    table.feed_pid = mibu_mpeg2_feed_pid_get;
    table.feed_multiplex = mibu_mpeg2_feed_multiplex_id_get;
}

// Other properties are ignored, so the caller need not sort them out. Hiding radio turns 15 into
// 15 & ~1 = 14; showing it again sets the bit back. Repeating a call changes nothing.
void mibu_mpeg2_metadata_update_service_filter(std::int32_t property, bool hide) {
    std::uint32_t bit = 0;
    switch (property) {
    case VEMO_PROPERTY_HIDE_RADIO:
        bit = kRadioShown;
        break;
    case VEMO_PROPERTY_HIDE_MPEG2_VIDEO:
        bit = kMpeg2Shown;
        break;
    case VEMO_PROPERTY_HIDE_H264_VIDEO:
        bit = kH264Shown;
        break;
    case VEMO_PROPERTY_HIDE_SCRAMBLED:
        bit = kScrambledShown;
        break;
    default:
        return;
    }
    // Both branches are single atomic operations, so two properties changed at the same time do
    // not undo each other.
    if (hide)
        _service_filter &= ~bit;
    else
        _service_filter |= bit;
}

void reset_service_filter() { _service_filter = kAllShown; }

// The language is not part of the key in event(), so without this the texts chosen for the old
// language would be handed out until another event is asked or something is stored.
void mibu_mpeg2_reset_event_cache() {
    std::lock_guard lock(_event_cache_lock);
    _event_cache = EventRow{};
}

// The inner block drops the service lock before the event lock is taken. The two are never held
// together, so no order between them has to be kept.
void mibu_mpeg2_metadata_init_state() {
    {
        std::lock_guard lock(_program_cache_lock);
        _program_cache = ProgramRow{};
    }
    mibu_mpeg2_reset_event_cache();
}

// Radio has to equal 1 exactly, while the TV test looks for either video bit: category 3 would be
// TV and not radio.
bool mibu_mpeg2_service_is_radio(mibu_database *db, std::int64_t service) {
    const auto p = program(db, service);
    return p && p->category == kRadio;
}

bool mibu_mpeg2_service_is_tv(mibu_database *db, std::int64_t service) {
    const auto p = program(db, service);
    return p && (p->category & kVideoCategories);
}

// The second look-up normally finds the row that the first one cached. An unknown service is
// neither, so the result is false.
bool mibu_mpeg2_service_is_tv_or_radio(mibu_database *db, std::int64_t service) {
    return mibu_mpeg2_service_is_tv(db, service) || mibu_mpeg2_service_is_radio(db, service);
}

// Follows the foreign keys from component to service to multiplex. `out` is filled on the way, so
// after false it may hold the PID and stream type already and must not be used.
bool mibu_mpeg2_get_feed_info(mibu_database *db, std::int64_t component, FeedInfo &out) {
    Rows c = query(db, "SELECT pid, stream_type, fk_program_id FROM component WHERE id = ?;", {component});
    if (!c.next())
        return false;
    out.pid = static_cast<std::int32_t>(c.integer("pid", 0));
    out.stream_type = static_cast<std::int32_t>(c.integer("stream_type", 0));
    Rows p = query(db, "SELECT fk_multiplex_id, pmt_pid, service_type FROM program WHERE id = ?;", {c.integer("fk_program_id")});
    if (!p.next())
        return false;
    out.pmt_pid = static_cast<std::int32_t>(p.integer("pmt_pid", 0));
    out.radio = p.integer("service_type", 0) == kRadio;
    Rows m = query(db, "SELECT * FROM multiplex WHERE id = ?;", {p.integer("fk_multiplex_id")});
    if (!m.next())
        return false;
    mpeg2_tuning_context &t = out.multiplex;
    t.frequency = static_cast<std::int32_t>(m.integer("frequency"));
    // No column is read for the offset; it is reset in case the caller's struct was used before.
    t.offset = 0;
    t.bandwidth = static_cast<std::int32_t>(m.integer("bandwidth", 0));
    t.modulation = static_cast<std::int32_t>(m.integer("modulation", 0));
    t.symbol_rate = static_cast<std::int32_t>(m.integer("symbolrate", 0));
    // This is the id of the database row. The ids carried in the broadcast are the three that
    // follow.
    t.multiplex_id = m.integer("id");
    t.network_id = static_cast<std::int32_t>(m.integer("nw_id"));
    t.transport_stream_id = static_cast<std::int32_t>(m.integer("ts_id"));
    t.original_network_id = static_cast<std::int32_t>(m.integer("on_id"));
    t.cell_id = static_cast<std::int32_t>(m.integer("cell_id"));
    return true;
}

// Joins by frequency, so services of all the multiplex rows on that frequency are returned.
// Services not marked present are included, unlike in mibu_mpeg2_services_get.
std::vector<PmtPid> mibu_mpeg2_get_pmt_pids(mibu_database *db, std::int64_t frequency) {
    std::vector<PmtPid> out;
    Rows rows = query(db,
                      "SELECT p.program_number AS n, p.pmt_pid AS pid, p.pmt_version AS v FROM program p JOIN multiplex m "
                      "ON p.fk_multiplex_id = m.id WHERE m.frequency = ? ORDER BY p.id;",
                      {frequency});
    while (rows.next())
        out.push_back({static_cast<std::int32_t>(rows.integer("n", 0)), static_cast<std::int32_t>(rows.integer("pid", 0)),
                       static_cast<std::int32_t>(rows.integer("v", -1))});
    return out;
}

} // namespace kiru::guide
