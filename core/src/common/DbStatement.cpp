#include "DbStatement.h"

#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

namespace {

bool hasTable(mibu_database *db, const char *table) {
    DbResult rows;
    return dbRun(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE;",
                 {dbText(table)}, &rows) == MIBU_OK &&
           mibu_db_result_get_row_count(rows.get()) > 0;
}

} // namespace

bool openEngineDb(const std::string &path, std::span<const char *const> tables, mibu_database **db, bool &created) {
    const bool existed = mibu_file_exists(path.c_str()) == MIBU_OK;
    int recreated = 0;
    if (mibu_db_open_checked(path.c_str(), db, &recreated) != MIBU_OK)
        return false;
    created = !existed || recreated != 0;
    if (!created) {
        for (const char *table : tables) {
            if (!hasTable(*db, table)) {
                created = mibu_db_set_aside(*db) == MIBU_OK;
                break;
            }
        }
    }
    return true;
}
