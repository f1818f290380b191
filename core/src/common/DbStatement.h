// Bound-value statements on a core database, for the engine's own tables.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "vemo/mibu_db.h"

inline mibu_db_value dbText(const std::string &text) {
    return {MIBU_DB_TEXT, 0, text.c_str(), nullptr, 0};
}

inline mibu_db_value dbInteger(int64_t value) {
    return {MIBU_DB_INT64, value, nullptr, nullptr, 0};
}

// Owns a result until it goes out of scope.
class DbResult {
public:
    DbResult() = default;
    ~DbResult() { mibu_db_result_free(result_); }
    DbResult(const DbResult &) = delete;
    DbResult &operator=(const DbResult &) = delete;

    mibu_db_result **out() { return &result_; }
    mibu_db_result *get() const { return result_; }

private:
    mibu_db_result *result_ = nullptr;
};

// One statement with its values bound in order; the core's result code.
inline int dbRun(mibu_database *db, const char *sql, std::initializer_list<mibu_db_value> values,
                 DbResult *result = nullptr) {
    return mibu_db_executep(db, sql, result ? result->out() : nullptr, values.size(), values.begin());
}

// Opens one of the engine's databases, which hold `tables`. A missing file is created; a
// damaged one is set aside and made anew by the core, and so is a file that lacks one of the
// tables (an empty file lacks them all), so that no start runs on a database whose writes all
// fail. `created` tells the caller to make the tables and write its default rows. False when
// no database could be opened.
bool openEngineDb(const std::string &path, std::span<const char *const> tables, mibu_database **db, bool &created);
