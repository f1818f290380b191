// The debug listing of the services. The module writes no log: nothing is printed.
#pragma once

#include "vemo/mibu_db.h"

namespace kiru::guide {

// Does nothing.
void _debug_print_program_info();
// Reads the id, PMT and PCR PIDs, category, scrambling and presence of every service.
void _debug_print_programs(mibu_database *db);

} // namespace kiru::guide
