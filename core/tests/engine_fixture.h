// An engine over fresh data and library folders; each case ends with the engine closed and
// destroyed.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "morvane/ContentEngine.h"
#include "vemo/mibu_db.h"
#include "vemo_test/temp_dir.h"

class EngineTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dataDir());
        std::filesystem::create_directories(libDir());
    }
    // Closing also closes the plug-ins, which delete themselves.
    void TearDown() override {
        ContentEngine::getInstance()->close();
        ContentEngine::freeInstance();
    }

    std::string dataDir() const { return dir.file("data"); }
    std::string libDir() const { return dir.file("lib"); }

    ContentEngine *start() { return ContentEngine::getInstance(libDir().c_str(), dataDir().c_str()); }
    // close, destroy and start again on the same folders
    ContentEngine *restart() {
        ContentEngine::getInstance()->close();
        ContentEngine::freeInstance();
        return start();
    }

    // Rows that `sql` finds in the engine database, read through a connection of the test's own.
    uint32_t rowsInEngineDb(const char *sql) const {
        mibu_database *db = nullptr;
        if (mibu_db_open((dataDir() + "/ce_db.dat").c_str(), &db, 0) != 0)
            return UINT32_MAX;
        mibu_db_result *rows = nullptr;
        const uint32_t count = mibu_db_execute(db, sql, &rows) == 0 ? mibu_db_result_get_row_count(rows) : UINT32_MAX;
        mibu_db_result_free(rows);
        mibu_db_close(db);
        return count;
    }

    // Copies a library built for the tests into the library folder under `name`.
    void installPlugin(const std::string &built, const std::string &name) {
        std::filesystem::copy_file(std::string(TEST_PLUGIN_DIR) + "/" + built + ".so",
                                   std::filesystem::path(libDir()) / name);
    }
};
