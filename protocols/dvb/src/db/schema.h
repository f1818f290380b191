// The tables of the service-information database, as exported statement lists.
#pragma once

#include <cstdint>

#include "vemo/mibu_db.h"

namespace kiru::db {

extern const char *const dvb_schema[];
extern const std::int32_t dvb_schema_num_tables;
// The variant with the source id of a service and a table of master guide data, without the
// multiplex's tuning words and the text indexes.
extern const char *const mpeg2_schema[];
extern const std::int32_t mpeg2_schema_num_tables;

// Runs every statement of the schema in order; a failing one (a table that exists) is skipped.
// Always 0.
int mibu_dvb_create_db(mibu_database *db);
int mibu_mpeg2_create_db(mibu_database *db);

} // namespace kiru::db
