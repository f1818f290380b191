// Cost of 1000 inserts with bound values, each committed alone and all in one transaction.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "vemo/mibu_db.h"

namespace {

constexpr int kRows = 1000;

class ScratchDatabase {
public:
    ScratchDatabase() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vemo-db-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        if (folder_.empty() || mibu_db_open((folder_ + "/bench.dat").c_str(), &db_, 1) != 0)
            db_ = nullptr;
    }
    ~ScratchDatabase() {
        mibu_db_close(db_);
        if (!folder_.empty())
            std::filesystem::remove_all(folder_);
    }
    mibu_database *db() const { return db_; }

private:
    std::string folder_;
    mibu_database *db_ = nullptr;
};

void run(benchmark::State &state, mibu_database *db, bool transaction) {
    for (auto _ : state) {
        state.PauseTiming();
        mibu_db_execute(db, "DELETE FROM events_text;", nullptr);
        state.ResumeTiming();
        if (transaction)
            mibu_db_begin(db);
        for (int i = 0; i < kRows; ++i) {
            const std::string name = "Programme " + std::to_string(i);
            const mibu_db_value values[] = {
                {MIBU_DB_INT64, i, nullptr, nullptr, 0},
                {MIBU_DB_TEXT, 0, "fin", nullptr, 0},
                {MIBU_DB_TEXT, 0, name.c_str(), nullptr, 0},
                {MIBU_DB_TEXT, 0, "News, weather and the day's sport.", nullptr, 0},
            };
            if (mibu_db_executep(db,
                                 "INSERT INTO events_text (fk_events_id, language_code, name, description) "
                                 "VALUES (?, ?, ?, ?);",
                                 nullptr, 4, values) != 0) {
                state.SkipWithError("insert failed");
                break;
            }
        }
        if (transaction && mibu_db_commit(db) != 0)
            state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Insert1000Bound(benchmark::State &state) {
    ScratchDatabase scratch;
    if (!scratch.db() ||
        mibu_db_execute(scratch.db(),
                        "CREATE TABLE events_text (id UNSIGNED INTEGER AUTOINCREMENT,fk_events_id UNSIGNED INTEGER,"
                        "language_code TEXT,name TEXT,description TEXT);",
                        nullptr) != 0) {
        state.SkipWithError("database cannot be made");
        return;
    }
    run(state, scratch.db(), state.range(0) != 0);
}

BENCHMARK(BM_Insert1000Bound)->ArgName("transaction")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
