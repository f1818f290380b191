// A fresh service-information database per test, with the section store over it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/schema.h"
#include "db/sql.h"
#include "db/store.h"
#include "ts_kit/fixtures.h"
#include "ts_kit/sections.h"
#include "vemo_test/temp_dir.h"

namespace kiru_test {

// Stores the fixture multiplexes of 474 and 482 MHz as a scan finds them: PAT, PMTs, SDT, NIT,
// then the programme guide of their services.
inline void store_two_multiplexes(kiru::SectionStore &store, mibu_database *db) {
    for (const auto &plan : ts_kit::test_fixtures()) {
        // Other fixtures, such as 490 MHz, are left out, so tests can rely on exactly these two
        // multiplexes.
        if (plan.file_name != "474000000.ts" && plan.file_name != "482000000.ts")
            continue;
        const auto &epoch = plan.epochs.front();
        const auto &m = epoch.multiplex();
        // A PAT or PMT does not say which frequency it came from, so the context supplies it. A
        // new one for each multiplex keeps their sections apart.
        kiru::mpeg2_tuning_context ctx;
        ctx.frequency = static_cast<std::int32_t>(m.frequency_hz);
        ctx.bandwidth = 8000000;
        ctx.provider = 7;
        ctx.owner_task = 0;
        auto put = [&](const std::vector<std::uint8_t> &section, std::uint16_t pid) {
            kiru::SectionRequest request;
            request.filter.pid = pid;
            store.mibu_dvb_store_section(db, ctx, section.data(), section.size(), 0, &request);
        };
        // PIDs 0, 16, 17 and 18 are the fixed DVB ones for PAT, NIT, SDT and EIT, while a PMT's
        // PID differs by service.
        put(ts_kit::pat_section(m), 0);
        for (const auto &s : m.services)
            put(ts_kit::pmt_section(s), s.pmt_pid);
        put(ts_kit::sdt_section(epoch.network, m), 17);
        put(ts_kit::nit_section(epoch.network), 16);
        for (const auto &s : m.services)
            for (const auto &e : ts_kit::eit_schedule_sections(epoch.network, m, s))
                put(e, 18);
    }
}

class StoreTest : public vemo_test::TempDirTest {
protected:
    // The schema must exist before a test stores anything. Tests start out tuned to 474 MHz and
    // call tune() to move.
    void SetUp() override {
        ASSERT_EQ(mibu_db_open(dir.file("si.db").c_str(), &db, 1), 0);
        kiru::db::mibu_dvb_create_db(db);
        tune(474000000);
    }
    void TearDown() override { mibu_db_close(db); }

    // Replaces the whole context, so nothing carries over from the previous tuning. Stored rows
    // and the section store are untouched, which lets one test fill several multiplexes.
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

    // The argument is whatever follows FROM, so it may carry a condition: "program WHERE present =
    // 1". An empty result counts as 0, while -1 means the query gave no row.
    std::int64_t count(const std::string &sql) {
        kiru::db::Rows rows = kiru::db::query(db, ("SELECT count(*) AS n FROM " + sql + ";").c_str());
        return rows.next() ? rows.integer("n") : -1;
    }
    // The query must name its result column v. A missing row reads as -1, so a stored -1 looks the
    // same.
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
            // Adds a part such as "program:5;", which reveals added or removed rows but not a row
            // changed in place.
            out += std::string(table) + ":" + std::to_string(rows.count()) + ";";
        }
        out += std::to_string(number("SELECT group_concat(pmt_version || '/' || present || '/' || ifnull(service_type, 'n')) AS v FROM program;"));
        // The versions and presence flags reveal updates to programs that leave the row counts
        // alone. Changes to other columns can go unnoticed.
        return out + text("SELECT group_concat(pmt_version || '/' || present) AS v FROM program;");
    }

    mibu_database *db = nullptr;
    kiru::SectionStore sections;
    kiru::mpeg2_tuning_context ctx;
};

} // namespace kiru_test
