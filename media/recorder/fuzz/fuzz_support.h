// What the recorder's fuzz target and its seed writer share: a recordings folder with an empty
// recorder database in a fresh temporary folder.
#pragma once

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "rows.h"
#include "vemo/mibu_db.h"

struct FuzzFolder {
    std::string folder;
    mibu_database *db = nullptr;

    FuzzFolder() {
        char name[] = "/tmp/sorvel_fuzz_XXXXXX";
        if (!mkdtemp(name))
            std::abort();
        folder = name;
        // In memory: the file layer is not what is fuzzed, and it would be a hundred times slower.
        if (mibu_db_open(":memory:", &db, 1) != 0 || sorvel::create_tables(db) != 0)
            std::abort();
    }
};
