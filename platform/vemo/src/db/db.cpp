// SQL layer over SQLite. Every statement runs to completion under the handle's lock and its
// rows are copied into the result, so handles can be shared between threads and no cursor
// stays open between calls.
#include "vemo/mibu_db.h"

#include <sqlite3.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/dialect.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

struct mibu_database {
    sqlite3 *handle = nullptr;
    // Empty for a database in memory.
    std::string path;
    // Held by a transaction's thread from begin to its end, so that other threads'
    // statements cannot land inside it.
    std::recursive_mutex lock;
    int depth = 0;
    bool rollback_only = false;
    // Statements with bound values, prepared once and kept by their text: callers run the
    // same few statements over and over. Looked up by view, so that a call builds no string.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, sqlite3_stmt *, TextHash, std::equal_to<>> prepared;

    void forget_prepared() {
        for (auto &[text, statement] : prepared)
            sqlite3_finalize(statement);
        prepared.clear();
    }
};

namespace {

struct Cell {
    int type = SQLITE_NULL;
    int64_t integer = 0;
    std::string bytes; // the text form, or the blob
};

} // namespace

struct mibu_db_result {
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;
    size_t position = 0; // 0 before the first row; row n is current at position n + 1
};

namespace {

constexpr const char *kSavepoint = "mibu_execute";

// Another handle on the same file may hold the write lock for a moment; wait for it on the
// core clock, up to about five seconds.
int on_busy(void *, int attempts) {
    if (attempts >= 500)
        return 0;
    mibu_time_sleep(10);
    return 1;
}

bool exec_plain(mibu_database *db, const std::string &sql) {
    return db->handle && sqlite3_exec(db->handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

int bind(sqlite3_stmt *statement, size_t count, const mibu_db_value *values) {
    if (static_cast<size_t>(sqlite3_bind_parameter_count(statement)) != count)
        return MIBU_BAD_ARGUMENT;
    for (size_t i = 0; i < count; ++i) {
        const mibu_db_value &v = values[i];
        const int at = static_cast<int>(i) + 1;
        int rc = SQLITE_MISUSE;
        switch (v.type) {
        case MIBU_DB_NULL:
            rc = sqlite3_bind_null(statement, at);
            break;
        case MIBU_DB_INT64:
            rc = sqlite3_bind_int64(statement, at, v.integer);
            break;
        case MIBU_DB_TEXT:
            if (!v.text)
                return MIBU_BAD_ARGUMENT;
            rc = sqlite3_bind_text(statement, at, v.text, -1, SQLITE_TRANSIENT);
            break;
        case MIBU_DB_BLOB:
            if (!v.blob && v.size > 0)
                return MIBU_BAD_ARGUMENT;
            rc = sqlite3_bind_blob64(statement, at, v.blob ? v.blob : "", v.size, SQLITE_TRANSIENT);
            break;
        }
        if (rc != SQLITE_OK)
            return rc == SQLITE_MISUSE ? MIBU_BAD_ARGUMENT : MIBU_ERROR;
    }
    return MIBU_OK;
}

// Steps one prepared statement to its end; its rows replace `rows` when it returns columns.
bool step_all(sqlite3_stmt *statement, mibu_db_result &rows) {
    const int columns = sqlite3_column_count(statement);
    mibu_db_result fresh;
    for (int c = 0; c < columns; ++c) {
        const char *name = sqlite3_column_name(statement, c);
        fresh.columns.emplace_back(name ? name : "");
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<Cell> row(columns);
        for (int c = 0; c < columns; ++c) {
            Cell &cell = row[c];
            cell.type = sqlite3_column_type(statement, c);
            if (cell.type == SQLITE_NULL)
                continue;
            if (cell.type == SQLITE_INTEGER)
                cell.integer = sqlite3_column_int64(statement, c);
            const void *data = cell.type == SQLITE_BLOB ? sqlite3_column_blob(statement, c)
                                                       : sqlite3_column_text(statement, c);
            const int size = sqlite3_column_bytes(statement, c);
            if (data)
                cell.bytes.assign(static_cast<const char *>(data), static_cast<size_t>(size));
        }
        fresh.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        return false;
    if (columns > 0)
        rows = std::move(fresh);
    return true;
}

std::vector<std::string> table_names(mibu_database *db);

// Runs the text, with `count` bound values when `values` is given (then it must be a single
// statement). Called with the handle's lock held.
// Runs a kept statement with new values; false when the text has none kept.
bool run_prepared(mibu_database *db, std::string_view text, mibu_db_result **result, size_t count,
                  const mibu_db_value *values, int &status) {
    const auto kept = db->prepared.find(text);
    if (kept == db->prepared.end())
        return false;
    sqlite3_stmt *statement = kept->second;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // Rows nobody reads are stepped through without a result of their own.
    mibu_db_result unread;
    auto rows = result ? std::make_unique<mibu_db_result>() : nullptr;
    status = bind(statement, count, values);
    if (status == MIBU_OK && !step_all(statement, rows ? *rows : unread))
        status = MIBU_ERROR;
    if (status == MIBU_ERROR)
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "SQL statement failed: %s", sqlite3_errmsg(db->handle));
    sqlite3_reset(statement);
    if (status == MIBU_OK && result)
        *result = rows.release();
    return true;
}

constexpr size_t kMaxPrepared = 128;

int run_locked(mibu_database *db, const std::string &text, mibu_db_result **result, size_t count,
               const mibu_db_value *values) {
    int prepared_status = MIBU_OK;
    if (values && run_prepared(db, text, result, count, values, prepared_status))
        return prepared_status;
    const vemo::db::Rewritten sql = vemo::db::rewrite_dialect(text, [db] { return table_names(db); });
    if (values && sql.several)
        return MIBU_BAD_ARGUMENT;
    if (sql.several && !exec_plain(db, std::string("SAVEPOINT ") + kSavepoint))
        return MIBU_ERROR;

    auto rows = std::make_unique<mibu_db_result>();
    int status = MIBU_OK;
    bool ran = false;
    for (const char *tail = sql.sql.c_str(); status == MIBU_OK && *tail;) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db->handle, tail, -1, &statement, &tail) != SQLITE_OK) {
            status = MIBU_ERROR;
            break;
        }
        if (!statement) // only blanks or comments were left
            continue;
        ran = true;
        if (values)
            status = bind(statement, count, values);
        if (status == MIBU_OK && !step_all(statement, *rows))
            status = MIBU_ERROR;
        if (values && !*tail) {
            if (db->prepared.size() >= kMaxPrepared)
                db->forget_prepared();
            sqlite3_reset(statement);
            db->prepared.emplace(text, statement);
        } else {
            sqlite3_finalize(statement);
        }
    }
    if (status == MIBU_OK && values && !ran)
        status = MIBU_BAD_ARGUMENT;
    if (status == MIBU_ERROR)
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "SQL statement failed: %s", sqlite3_errmsg(db->handle));

    if (sql.several) {
        const std::string name = kSavepoint;
        if (status != MIBU_OK)
            exec_plain(db, "ROLLBACK TO " + name);
        if (!exec_plain(db, "RELEASE " + name) && status == MIBU_OK)
            status = MIBU_ERROR;
    }
    if (status == MIBU_OK && result)
        *result = rows.release();
    return status;
}

int run(mibu_database *db, const std::string &text, mibu_db_result **result, size_t count = 0,
        const mibu_db_value *values = nullptr) {
    try {
        std::lock_guard guard(db->lock);
        // A handle whose file could not be opened again after setting it aside.
        if (!db->handle)
            return MIBU_ERROR;
        return run_locked(db, text, result, count, values);
    } catch (const std::bad_alloc &) {
        return MIBU_NO_MEMORY;
    }
}

std::vector<std::string> table_names(mibu_database *db) {
    std::vector<std::string> names;
    mibu_db_result *r = nullptr;
    if (run(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
            &r) == MIBU_OK) {
        for (const auto &row : r->rows)
            names.push_back(row[0].bytes);
    }
    mibu_db_result_free(r);
    return names;
}

const Cell *find_cell(const mibu_db_result *result, const char *column) {
    if (!result || !column || result->position == 0 || result->position > result->rows.size())
        return nullptr;
    for (size_t c = 0; c < result->columns.size(); ++c) {
        if (strcasecmp(result->columns[c].c_str(), column) == 0) {
            const Cell &cell = result->rows[result->position - 1][c];
            return cell.type == SQLITE_NULL ? nullptr : &cell;
        }
    }
    return nullptr;
}

template <class T> bool parse_whole(const std::string &text, T *out) {
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, *out);
    return error == std::errc() && stop == end && !text.empty();
}

int end_transaction(mibu_database *db, bool commit) {
    if (!db)
        return MIBU_BAD_ARGUMENT;
    std::lock_guard guard(db->lock);
    // Holding the lock while the depth is above 0 means this thread owns the transaction.
    if (db->depth == 0)
        return MIBU_ERROR;
    if (!commit)
        db->rollback_only = true;
    int status = MIBU_OK;
    if (--db->depth == 0) {
        if (db->rollback_only) {
            exec_plain(db, "ROLLBACK");
            status = commit ? MIBU_ERROR : MIBU_OK;
        } else if (!exec_plain(db, "COMMIT")) {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "SQL commit failed: %s", sqlite3_errmsg(db->handle));
            exec_plain(db, "ROLLBACK");
            status = MIBU_ERROR;
        }
    }
    db->lock.unlock(); // the hold taken by mibu_db_begin
    return status;
}

bool damage_code(int rc) { return (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB; }

// Why a connection could not be made: SQLite's code (SQLITE_CANTOPEN for what is no regular
// file) and the text for the log.
struct Refusal {
    int rc = SQLITE_OK;
    std::string reason;
};

// Opens the connection of `db` to its path. On failure one log line, or, when `refusal` is
// given, its reason there and no line.
bool connect(mibu_database &db, bool create, Refusal *refusal = nullptr) {
    Refusal failed;
    // A pipe would block the first read for ever, and a folder is no database either.
    struct stat status;
    if (stat(db.path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        failed = {SQLITE_CANTOPEN, "not a regular file"};
    } else {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        int rc = sqlite3_open_v2(db.path.c_str(), &db.handle, flags, nullptr);
        // Opening reads nothing yet: reading the schema finds a file that is not a database.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db.handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const int system_error = db.handle ? sqlite3_system_errno(db.handle) : 0;
            failed = {rc, db.handle ? sqlite3_errmsg(db.handle) : sqlite3_errstr(rc)};
            if (system_error)
                failed.reason += std::string(" (") + strerror(system_error) + ")";
            sqlite3_close_v2(db.handle);
            db.handle = nullptr;
        }
    }
    if (failed.rc != SQLITE_OK) {
        if (refusal)
            *refusal = failed;
        else
            mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "database %s cannot be opened: %s", db.path.c_str(),
                           failed.reason.c_str());
        return false;
    }
    sqlite3_busy_handler(db.handle, on_busy, nullptr);
    // Write-ahead logging keeps readers on other handles from blocking the writer; FULL
    // synchronisation makes every commit durable when it returns.
    sqlite3_exec(db.handle, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return true;
}

// Why the quick check finds the handle's file damaged; empty when it is whole or the check
// could not tell (the file busy, no memory).
std::string damage_of(mibu_database *db) {
    std::lock_guard guard(db->lock);
    if (!db->handle)
        return {};
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(db->handle, "PRAGMA quick_check", -1, &statement, nullptr);
    bool whole = rc == SQLITE_OK;
    while (whole && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto *text = sqlite3_column_text(statement, 0);
        whole = text && std::strcmp(reinterpret_cast<const char *>(text), "ok") == 0;
    }
    sqlite3_finalize(statement);
    if (whole && (rc == SQLITE_DONE || !damage_code(rc)))
        return {};
    return whole || rc != SQLITE_ROW ? sqlite3_errmsg(db->handle) : "its pages fail the check";
}

// Renames the database file and its log beside it as "<path>.damaged" (".damaged.1" and on
// when that is taken); nothing is deleted. One log line, with the damage when it is known.
bool set_aside_files(const std::string &path, const std::string &damage = {}) {
    // A log left beside a new file would be read into it: the logs go with the file.
    static const char *const logs[] = {"-wal", "-shm", nullptr};
    std::string aside(path.size() + 32, '\0');
    if (mibu_file_set_aside(path.c_str(), logs, aside.data(), aside.size()) != MIBU_OK) {
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "damaged database %s cannot be set aside: %s", path.c_str(),
                       strerror(errno));
        return false;
    }
    aside.resize(std::strlen(aside.c_str()));
    mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE,
                   "database %s is damaged%s%s%s: set aside as %s, a new one takes its place", path.c_str(),
                   damage.empty() ? "" : " (", damage.c_str(), damage.empty() ? "" : ")", aside.c_str());
    return true;
}

} // namespace

extern "C" {

int mibu_db_open(const char *path, mibu_database **db, int create) {
    if (!path || !db)
        return MIBU_BAD_ARGUMENT;
    *db = nullptr;
    // Asking whether a database exists yet is an ordinary question, not a failure.
    if (!create && access(path, F_OK) != 0 && errno == ENOENT) {
        mibu_debug_log(MIBU_LOG_INFO, MIBU_HERE, "database %s does not exist yet", path);
        return MIBU_ERROR;
    }
    auto opened = std::make_unique<mibu_database>();
    opened->path = path;
    if (!connect(*opened, create != 0))
        return MIBU_ERROR;
    *db = opened.release();
    return MIBU_OK;
}

int mibu_db_open_checked(const char *path, mibu_database **db, int *recreated) {
    if (recreated)
        *recreated = 0;
    if (!path || !db)
        return MIBU_BAD_ARGUMENT;
    *db = nullptr;
    auto opened = std::make_unique<mibu_database>();
    opened->path = path;
    // Whatever made the file damaged is named once, in the line that sets it aside.
    Refusal refusal;
    std::string damage;
    if (connect(*opened, true, &refusal)) {
        damage = damage_of(opened.get());
        if (damage.empty()) {
            *db = opened.release();
            return MIBU_OK;
        }
        opened->forget_prepared();
        sqlite3_close_v2(opened->handle);
        opened->handle = nullptr;
    } else if (damage_code(refusal.rc) || refusal.reason == "not a regular file") {
        damage = refusal.reason;
    } else {
        // Not damage: a file that may not be read, a folder that is missing. Left alone.
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "database %s cannot be opened: %s", path, refusal.reason.c_str());
        return MIBU_ERROR;
    }
    std::replace(damage.begin(), damage.end(), '\n', ' ');
    if (!set_aside_files(path, damage) || !connect(*opened, true))
        return MIBU_ERROR;
    if (recreated)
        *recreated = 1;
    *db = opened.release();
    return MIBU_OK;
}

int mibu_db_open_memory(mibu_database **db) {
    if (!db)
        return MIBU_BAD_ARGUMENT;
    *db = nullptr;
    auto opened = std::make_unique<mibu_database>();
    const int rc = sqlite3_open_v2(":memory:", &opened->handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr);
    if (rc != SQLITE_OK) {
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "a database in memory cannot be made: %s", sqlite3_errstr(rc));
        sqlite3_close_v2(opened->handle);
        return MIBU_ERROR;
    }
    *db = opened.release();
    return MIBU_OK;
}

int mibu_db_is_damaged(mibu_database *db) {
    if (!db)
        return 0;
    const std::string damage = damage_of(db);
    if (damage.empty())
        return 0;
    mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "database %s is damaged: %s", db->path.c_str(), damage.c_str());
    return 1;
}

int mibu_db_set_aside(mibu_database *db) {
    if (!db)
        return MIBU_BAD_ARGUMENT;
    std::lock_guard guard(db->lock);
    if (db->depth > 0 || db->path.empty())
        return MIBU_ERROR;
    db->forget_prepared();
    sqlite3_close_v2(db->handle);
    db->handle = nullptr;
    const bool moved = set_aside_files(db->path);
    // Moved or not, the handle keeps a file open: a new one, or else the old one again.
    if (!connect(*db, true)) {
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "database %s cannot be made again", db->path.c_str());
        return MIBU_ERROR;
    }
    return moved ? MIBU_OK : MIBU_ERROR;
}

int mibu_db_close(mibu_database *db) {
    if (!db)
        return MIBU_OK;
    {
        std::lock_guard guard(db->lock);
        // A transaction still open on this thread is rolled back by the close.
        for (; db->depth > 0; --db->depth)
            db->lock.unlock();
        db->forget_prepared();
        sqlite3_close_v2(db->handle);
    }
    delete db;
    return MIBU_OK;
}

int mibu_db_save(mibu_database *db) {
    if (!db)
        return MIBU_BAD_ARGUMENT;
    std::lock_guard guard(db->lock);
    if (!db->handle)
        return MIBU_ERROR;
    // Commits are already durable; moving the log into the file keeps the log short. A
    // checkpoint that readers elsewhere hold back is finished by a later one.
    const int rc = sqlite3_wal_checkpoint_v2(db->handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
        mibu_debug_log(MIBU_LOG_ERROR, MIBU_HERE, "database cannot be saved: %s", sqlite3_errmsg(db->handle));
        return MIBU_ERROR;
    }
    return MIBU_OK;
}

int mibu_db_execute(mibu_database *db, const char *sql, mibu_db_result **result) {
    if (result)
        *result = nullptr;
    if (!db || !sql)
        return MIBU_BAD_ARGUMENT;
    return run(db, sql, result);
}

int mibu_db_executef(mibu_database *db, mibu_db_result **result, const char *format, ...) {
    if (result)
        *result = nullptr;
    if (!db || !format)
        return MIBU_BAD_ARGUMENT;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int size = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string sql;
    if (size >= 0) {
        sql.resize(static_cast<size_t>(size) + 1);
        vsnprintf(sql.data(), sql.size(), format, again);
        sql.pop_back();
    }
    va_end(again);
    if (size < 0)
        return MIBU_BAD_ARGUMENT;
    return run(db, sql, result);
}

int mibu_db_executep(mibu_database *db, const char *sql, mibu_db_result **result, size_t count,
                     const mibu_db_value *values) {
    if (result)
        *result = nullptr;
    if (!db || !sql || (count > 0 && !values))
        return MIBU_BAD_ARGUMENT;
    // Values given, even none, hold the text to a single statement.
    static const mibu_db_value none{};
    values = values ? values : &none;
    try {
        std::lock_guard guard(db->lock);
        int status = MIBU_OK;
        if (run_prepared(db, sql, result, count, values, status))
            return status;
    } catch (const std::bad_alloc &) {
        return MIBU_NO_MEMORY;
    }
    return run(db, sql, result, count, values);
}

int mibu_db_begin(mibu_database *db) {
    if (!db)
        return MIBU_BAD_ARGUMENT;
    db->lock.lock();
    if (db->depth == 0) {
        if (!exec_plain(db, "BEGIN")) {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "SQL transaction cannot begin: %s", sqlite3_errmsg(db->handle));
            db->lock.unlock();
            return MIBU_ERROR;
        }
        db->rollback_only = false;
    }
    ++db->depth;
    return MIBU_OK;
}

int mibu_db_commit(mibu_database *db) { return end_transaction(db, true); }

int mibu_db_rollback(mibu_database *db) { return end_transaction(db, false); }

int mibu_db_get_autoincrement_value(mibu_database *db, const char *table, int64_t *value) {
    if (!db || !table || !value)
        return MIBU_BAD_ARGUMENT;
    std::lock_guard guard(db->lock);
    const mibu_db_value name{MIBU_DB_TEXT, 0, table, nullptr, 0};
    mibu_db_result *r = nullptr;
    int status = run(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", &r, 1, &name);
    const char *schema = nullptr;
    if (status == MIBU_OK && (mibu_db_result_next_row(r) != 0 || mibu_db_result_get_text(r, "sql", &schema) != 0 ||
                              !strcasestr(schema, "AUTOINCREMENT")))
        status = MIBU_ERROR;
    mibu_db_result_free(r);
    if (status != MIBU_OK)
        return status;

    status = run(db, "SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE", &r, 1, &name);
    if (status == MIBU_OK) {
        int64_t seq = 0;
        if (mibu_db_result_next_row(r) == 0 && mibu_db_result_get_int(r, "seq", &seq) != 0)
            status = MIBU_ERROR;
        else
            *value = seq;
    }
    mibu_db_result_free(r);
    return status;
}

uint32_t mibu_db_result_get_row_count(const mibu_db_result *result) {
    if (!result)
        return 0;
    return result->rows.size() > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(result->rows.size());
}

int mibu_db_result_next_row(mibu_db_result *result) {
    if (!result)
        return MIBU_BAD_ARGUMENT;
    if (result->position > result->rows.size())
        return MIBU_ERROR;
    ++result->position;
    return result->position <= result->rows.size() ? MIBU_OK : MIBU_ERROR;
}

int mibu_db_result_get_text(const mibu_db_result *result, const char *column, const char **out) {
    if (!result || !column || !out)
        return MIBU_BAD_ARGUMENT;
    const Cell *cell = find_cell(result, column);
    if (!cell)
        return MIBU_ERROR;
    *out = cell->bytes.c_str();
    return MIBU_OK;
}

int mibu_db_result_get_int(const mibu_db_result *result, const char *column, int64_t *out) {
    if (!result || !column || !out)
        return MIBU_BAD_ARGUMENT;
    const Cell *cell = find_cell(result, column);
    if (!cell || cell->type == SQLITE_BLOB)
        return MIBU_ERROR;
    int64_t v = cell->integer;
    if (cell->type != SQLITE_INTEGER && !parse_whole(cell->bytes, &v))
        return MIBU_ERROR;
    *out = v;
    return MIBU_OK;
}

int mibu_db_result_get_uint(const mibu_db_result *result, const char *column, uint64_t *out) {
    if (!result || !column || !out)
        return MIBU_BAD_ARGUMENT;
    int64_t v = 0;
    if (mibu_db_result_get_int(result, column, &v) == MIBU_OK) {
        *out = static_cast<uint64_t>(v);
        return MIBU_OK;
    }
    // Text above the signed range.
    const Cell *cell = find_cell(result, column);
    uint64_t u = 0;
    if (!cell || cell->type != SQLITE_TEXT || !parse_whole(cell->bytes, &u))
        return MIBU_ERROR;
    *out = u;
    return MIBU_OK;
}

int mibu_db_result_get_blob(const mibu_db_result *result, const char *column, const void **data,
                            size_t *size) {
    if (!result || !column || !data || !size)
        return MIBU_BAD_ARGUMENT;
    const Cell *cell = find_cell(result, column);
    if (!cell)
        return MIBU_ERROR;
    *data = cell->bytes.data();
    *size = cell->bytes.size();
    return MIBU_OK;
}

void mibu_db_result_free(mibu_db_result *result) { delete result; }

int mibu_db_escape_string(char *buffer, size_t capacity) {
    if (!buffer || capacity == 0)
        return MIBU_BAD_ARGUMENT;
    const size_t length = strnlen(buffer, capacity);
    if (length == capacity) // no terminator inside the buffer
        return MIBU_BAD_ARGUMENT;
    size_t quotes = 0;
    for (size_t i = 0; i < length; ++i)
        quotes += buffer[i] == '\'';
    if (length + quotes + 1 > capacity)
        return MIBU_ERROR;
    // From the end backwards, so that every byte moves before it is overwritten.
    size_t to = length + quotes;
    buffer[to] = '\0';
    for (size_t from = length; from-- > 0;) {
        const char c = buffer[from];
        buffer[--to] = c;
        if (c == '\'')
            buffer[--to] = '\'';
    }
    return MIBU_OK;
}

} // extern "C"
