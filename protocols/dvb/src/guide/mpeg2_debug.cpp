/*
 * Walks the program table, reading six columns per row and discarding the values.
 */
#include "guide/mpeg2_debug.h"

#include "db/sql.h"

namespace kiru::guide {

void _debug_print_program_info() {}

void _debug_print_programs(mibu_database *db) {
    db::Rows rows = db::query(db, "SELECT * FROM program;");
    // Columns are fetched by name, so their order is free.
    while (rows.next())
        for (const char *column : {"id", "pmt_pid", "pcr_pid", "service_type", "free_ca_mode", "present"})
            rows.integer(column);
}

} // namespace kiru::guide
