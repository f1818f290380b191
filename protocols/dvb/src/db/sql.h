// Thin C++ helpers over the core's SQL layer: statements with bound values and results read by
// column name. Values from a broadcast only ever reach SQL as bound values.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "vemo/mibu_db.h"

namespace kiru::db {

struct Value {
    mibu_db_value v{};
    Value(std::int64_t i) { v.type = MIBU_DB_INT64, v.integer = i; }
    Value(int i) : Value(static_cast<std::int64_t>(i)) {}
    Value(std::uint32_t i) : Value(static_cast<std::int64_t>(i)) {}
    Value(const std::string &text) { v.type = MIBU_DB_TEXT, v.text = text.c_str(); }
    Value(const char *text) { v.type = MIBU_DB_TEXT, v.text = text; }
    // NULL for an empty text.
    static Value text_or_null(const std::string &text) {
        Value out(text);
        if (text.empty())
            out.v = mibu_db_value{};
        return out;
    }
};

class Rows {
public:
    Rows() = default;
    explicit Rows(mibu_db_result *result) : result_(result) {}
    Rows(Rows &&other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    Rows &operator=(Rows &&other) noexcept {
        std::swap(result_, other.result_);
        return *this;
    }
    Rows(const Rows &) = delete;
    ~Rows() { mibu_db_result_free(result_); }

    bool valid() const { return result_ != nullptr; }
    std::uint32_t count() const { return result_ ? mibu_db_result_get_row_count(result_) : 0; }
    bool next() { return result_ && mibu_db_result_next_row(result_) == 0; }
    std::int64_t integer(const char *column, std::int64_t fallback = -1) const {
        std::int64_t v = fallback;
        return mibu_db_result_get_int(result_, column, &v) == 0 ? v : fallback;
    }
    std::optional<std::int64_t> maybe(const char *column) const {
        std::int64_t v = 0;
        if (mibu_db_result_get_int(result_, column, &v) != 0)
            return std::nullopt;
        return v;
    }
    std::string text(const char *column) const {
        const char *t = nullptr;
        return mibu_db_result_get_text(result_, column, &t) == 0 && t ? t : std::string();
    }

private:
    mibu_db_result *result_ = nullptr;
};

// Runs one statement with its values bound in order; 0 on success.
inline int exec(mibu_database *db, const char *sql, std::initializer_list<Value> values = {}, Rows *rows = nullptr) {
    static_assert(sizeof(Value) == sizeof(mibu_db_value));
    mibu_db_result *result = nullptr;
    const int rc = mibu_db_executep(db, sql, rows ? &result : nullptr, values.size(),
                                    values.size() ? &values.begin()->v : nullptr);
    if (rows)
        *rows = Rows(result);
    return rc;
}

inline Rows query(mibu_database *db, const char *sql, std::initializer_list<Value> values = {}) {
    Rows rows;
    exec(db, sql, values, &rows);
    return rows;
}

// The id of the row an insert into `table` just made; -1 when unknown.
inline std::int64_t last_id(mibu_database *db, const char *table) {
    std::int64_t id = -1;
    return mibu_db_get_autoincrement_value(db, table, &id) == 0 ? id : -1;
}

// Statement texts put together from column lists, with a placeholder per value.
class Statement {
public:
    void column(const char *name, Value value) {
        if (count_ == kMax)
            return;
        names_[count_] = name;
        values_[count_++] = value.v;
    }
    int insert(mibu_database *db, const char *table) const {
        std::string sql = std::string("INSERT INTO ") + table + " ( ";
        std::string marks;
        for (int i = 0; i < count_; ++i) {
            sql += (i ? ", " : "") + std::string(names_[i]);
            marks += i ? ", ?" : "?";
        }
        sql += " ) VALUES ( " + marks + " );";
        return mibu_db_executep(db, sql.c_str(), nullptr, count_, values_);
    }
    // "UPDATE table SET a = ?, b = ? WHERE table.id = ?"; 0 without effect when no column is set.
    int update(mibu_database *db, const char *table, std::int64_t id) {
        if (count_ == 0)
            return 0;
        std::string sql = std::string("UPDATE ") + table + " SET ";
        for (int i = 0; i < count_; ++i)
            sql += (i ? ", " : "") + std::string(names_[i]) + " = ?";
        sql += std::string(" WHERE ") + table + ".id = ?;";
        column("id", Value(id));
        return mibu_db_executep(db, sql.c_str(), nullptr, count_, values_);
    }
    bool empty() const { return count_ == 0; }

private:
    static constexpr int kMax = 24;
    const char *names_[kMax]{};
    mibu_db_value values_[kMax]{};
    int count_ = 0;
};

} // namespace kiru::db
