// A fresh service-information database per test, with the section store over it.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "db/schema.h"
#include "db/sql.h"
#include "db/store.h"
#include "vemo_test/temp_dir.h"

namespace kiru_test {

class StoreTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        ASSERT_EQ(mibu_db_open(dir.file("si.db").c_str(), &db, 1), 0);
        kiru::db::mibu_dvb_create_db(db);
        tune(474000000);
    }
    void TearDown() override { mibu_db_close(db); }

    void tune(std::int32_t frequency) {
        ctx = kiru::mpeg2_tuning_context{};
        ctx.frequency = frequency;
        ctx.bandwidth = 8000000;
        ctx.provider = 7;
        ctx.owner_task = 0;
    }

    std::int64_t store(const std::vector<std::uint8_t> &section, std::uint16_t pid = 0) {
        kiru::SectionRequest request;
        request.filter.pid = pid;
        return sections.mibu_dvb_store_section(db, ctx, section.data(), section.size(), 0, &request);
    }

    std::int64_t count(const std::string &sql) {
        kiru::db::Rows rows = kiru::db::query(db, ("SELECT count(*) AS n FROM " + sql + ";").c_str());
        return rows.next() ? rows.integer("n") : -1;
    }
    std::int64_t number(const std::string &sql) {
        kiru::db::Rows rows = kiru::db::query(db, sql.c_str());
        return rows.next() ? rows.integer("v") : -1;
    }
    std::string text(const std::string &sql) {
        kiru::db::Rows rows = kiru::db::query(db, sql.c_str());
        return rows.next() ? rows.text("v") : "<none>";
    }
    // Rows of every table, to show that a section changed nothing.
    std::string snapshot() {
        std::string out;
        for (const char *table : {"multiplex", "program", "program_text", "component", "component_subtitling", "events",
                                  "events_text", "multiplex_text"}) {
            kiru::db::Rows rows = kiru::db::query(db, (std::string("SELECT * FROM ") + table + ";").c_str());
            out += std::string(table) + ":" + std::to_string(rows.count()) + ";";
        }
        out += std::to_string(number("SELECT group_concat(pmt_version || '/' || present || '/' || ifnull(service_type, 'n')) AS v FROM program;"));
        return out + text("SELECT group_concat(pmt_version || '/' || present) AS v FROM program;");
    }

    mibu_database *db = nullptr;
    kiru::SectionStore sections;
    kiru::mpeg2_tuning_context ctx;
};

} // namespace kiru_test
