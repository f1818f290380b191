// The channel scan: the plans a scan configuration gives, and scans on a simulated stick: the
// three fixture multiplexes, the same again, and a multiplex with many services.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "module_fixture.h"
#include "task/si_task.h"
#include "ts_kit/fixtures.h"

namespace {

using namespace kiru_test;

// Each row fills one configuration, and only the plan's size and its two ends are compared, so a
// wrong entry in the middle of a plan would pass. A frequency of 0 asks for a band scan only when
// it is the sole entry: in the row with two entries it stays in the plan as frequency 0.
TEST(ScanPlan, ConfigurationsGiveTheirPlans) {
    struct Row {
        const char *name;
        std::vector<kiru::dvb_scan_entry> entries;
        std::size_t size;
        std::int32_t first_frequency, first_bandwidth, last_frequency, last_bandwidth;
    };
    const Row rows[] = {
        {"count 0: every band", {}, 183, 474000000, 8000000, 218750000, 8000000},
        {"single entry at 0, 8 MHz", {{0, 8000000, 0, 0}}, 63, 177500000, 7000000, 858000000, 8000000},
        {"single entry at 0, 7 MHz", {{0, 7000000, 0, 0}}, 63, 177500000, 7000000, 851500000, 7000000},
        {"single entry at 0, 6 MHz", {{0, 6000000, 0, 0}}, 74, 177000000, 6000000, 857000000, 6000000},
        {"single entry at 0, 5 MHz is refused", {{0, 5000000, 0, 0}}, 0, 0, 0, 0, 0},
        {"two entries, the first at 0", {{0, 8000000, 1, 2}, {482000000, 8000000, 0, 0}}, 2, 0, 8000000, 482000000, 8000000},
        {"explicit list", {{474000000, 8000000, 5, 6}}, 1, 474000000, 8000000, 474000000, 8000000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        vemo_scan_configuration configuration{};
        configuration.count = static_cast<std::int32_t>(row.entries.size());
        // The copy has no bound of its own, so a row may hold no more entries than the
        // configuration's array. The first row copies nothing and leaves a zeroed configuration
        // with count 0.
        std::copy(row.entries.begin(), row.entries.end(), configuration.entries);
        const auto plan = kiru::build_scan_plan(configuration);
        // A wrong size has to end the test here, since front() and back() are undefined on an
        // empty vector. The row expecting size 0 passes this check and then skips the comparisons
        // below.
        ASSERT_EQ(plan.size(), row.size);
        if (plan.empty())
            continue;
        EXPECT_EQ(plan.front().frequency, row.first_frequency);
        EXPECT_EQ(plan.front().bandwidth, row.first_bandwidth);
        EXPECT_EQ(plan.back().frequency, row.last_frequency);
        EXPECT_EQ(plan.back().bandwidth, row.last_bandwidth);
    }
    vemo_scan_configuration overlong{};
    overlong.count = 1000;
    // A count past the end of the array is cut to the array's size. The entries are all zero, yet
    // each still counts, because a list of more than one entry is taken as it stands.
    EXPECT_EQ(kiru::build_scan_plan(overlong).size(), static_cast<std::size_t>(VEMO_SCAN_MAX_ENTRIES));
}

class ScanTest : public ModuleTest {};

// The receiver waits for lock on the core clock: the scan runs on the real clock, which stops
// only to run the last frequency's section time-out.
TEST_F(ScanTest, ThreeFixtureMultiplexes) {
    attach();
    const vemo_scan_configuration plan = scan_plan({474000000, 482000000, 490000000});
    const Msg answer = request(VEMO_SI_MSG_SCAN, VEMO_SI_MSG_SCAN_ANSWER, plan);
    ASSERT_TRUE(answer);
    // The word equals the number of frequencies in the plan, here 3. Status 0 means the scan was
    // accepted, where the refusal test below expects 1.
    EXPECT_EQ(payload<vemo_si_msg_scan_answer>(answer).word, 3);
    EXPECT_EQ(payload<vemo_si_msg_scan_answer>(answer).status, 0);

    const Msg first = core->take(VEMO_SI_MSG_SCAN_PROGRESS);
    ASSERT_TRUE(first);
    const auto &p474 = payload<vemo_si_msg_scan_progress>(first);
    // Progress is the share of frequencies finished, in whole percent: 1 of 3 gives 33, and the
    // last of 3 gives 100.
    EXPECT_EQ(p474.progress, 33);
    EXPECT_EQ(p474.frequency, 474000000);
    EXPECT_EQ(p474.count, 3);
    EXPECT_STREQ(p474.names[0], "Vemo One");
    EXPECT_STREQ(p474.names[2], "Vemo Radio");
    const Msg second = core->take(VEMO_SI_MSG_SCAN_PROGRESS);
    ASSERT_TRUE(second);
    EXPECT_EQ(payload<vemo_si_msg_scan_progress>(second).frequency, 482000000);
    EXPECT_EQ(payload<vemo_si_msg_scan_progress>(second).count, 2);

    // 490 MHz has no SDT: its frequency ends at the section time-out, once its PMTs are in.
    mibu_database *db = provider_database();
    ASSERT_TRUE(db);
    // Both PMTs of 490 MHz must be stored before the clock jumps. Otherwise the time-out could end
    // the frequency while a service still lacks its PMT, and the result would depend on timing.
    ASSERT_TRUE(vemo_test::eventually([&] {
        return text(db, "SELECT count(*) AS v FROM program p JOIN multiplex m ON p.fk_multiplex_id = m.id "
                        "WHERE m.frequency = 490000000 AND p.pmt_version = 1;") == "2";
    }, std::chrono::seconds(20)));
    // The manual clock starts from the current system time, so the 31 seconds are added to the
    // time the running scan has already seen. The jump has to reach past the section time-out, or
    // the last progress message would not come from it.
    vemo_test::ManualClock clock(mibu_time_get_system_time());
    clock.advance(std::chrono::seconds(31));
    const Msg last = core->take(VEMO_SI_MSG_SCAN_PROGRESS);
    ASSERT_TRUE(last);
    const auto &p490 = payload<vemo_si_msg_scan_progress>(last);
    EXPECT_EQ(p490.progress, 100);
    EXPECT_EQ(p490.count, 2);
    // Without an SDT there is no broadcast name, so one is made from the frequency in megahertz
    // and the program number: 490000000 and 3073 give "490_3073".
    EXPECT_STREQ(p490.names[0], "490_3073");
    ASSERT_TRUE(core->take(VEMO_SI_MSG_SCAN_FINISHED));

    EXPECT_EQ(text(db, "SELECT group_concat(frequency || ':' || ts_id || ':' || is_valid, ' ') AS v FROM multiplex;"),
              "474000000:1:1 482000000:2:1 490000000:3:1");
    // In SQL, joining text with NULL gives NULL, and group_concat leaves NULLs out. Without
    // ifnull, a service with no language code would vanish from the list instead of showing an
    // empty code. Names from an SDT have no code here, while the made-up ones carry XXX.
    EXPECT_EQ(text(db, "SELECT group_concat(p.program_number || '=' || t.name || '/' || ifnull(t.language_code, ''), ' ') AS v "
                       "FROM program p JOIN program_text t ON t.fk_program_id = p.id;"),
              "1025=Vemo One/ 1026=Vemo Two/ 1027=Vemo Radio/ 2049=Vemo HD/ 2050=Vemo Pay/ 3073=490_3073/XXX 3074=490_3074/XXX");
    char *encoding = nullptr;
    ASSERT_EQ(mibu_manager_get_provider_attribute(1, VEMO_PROVIDER_ATTRIBUTE_CHAR_ENCODING, &encoding), 0);
    EXPECT_STREQ(encoding, "UTF-8");
    // The attribute comes back as a string the caller owns, so it is released with the core's own
    // allocator.
    mibu_mem_free(encoding);
}

// Nothing broadcasts on 498 MHz: the stick reports no lock and the scan moves on at once.
TEST_F(ScanTest, FrequencyWithoutSignalEndsWithoutAMultiplex) {
    attach();
    // The silent frequency comes first, so the test also proves that the scan goes on to 474 MHz
    // after a failure. It still counts as finished: 1 of 2 gives a progress of 50.
    const vemo_scan_configuration plan = scan_plan({498000000, 474000000});
    ASSERT_TRUE(request(VEMO_SI_MSG_SCAN, VEMO_SI_MSG_SCAN_ANSWER, plan));
    const Msg empty = core->take(VEMO_SI_MSG_SCAN_PROGRESS);
    ASSERT_TRUE(empty);
    EXPECT_EQ(payload<vemo_si_msg_scan_progress>(empty).frequency, 498000000);
    EXPECT_EQ(payload<vemo_si_msg_scan_progress>(empty).progress, 50);
    EXPECT_EQ(payload<vemo_si_msg_scan_progress>(empty).count, 0);
    const Msg found = core->take(VEMO_SI_MSG_SCAN_PROGRESS);
    ASSERT_TRUE(found);
    EXPECT_EQ(payload<vemo_si_msg_scan_progress>(found).count, 3);
    ASSERT_TRUE(core->take(VEMO_SI_MSG_SCAN_FINISHED));
    EXPECT_EQ(text(provider_database(), "SELECT group_concat(frequency) AS v FROM multiplex;"), "474000000");
}

// A scan of multiplexes stored before: their tables' versions are known, and still each
// frequency ends once its tables are in, not at its section time-out.
TEST_F(ScanTest, ScanningAgainEndsWithoutWaitingForTimeOuts) {
    attach();
    const vemo_scan_configuration plan = scan_plan({474000000, 482000000});
    // Round 0 stores the tables and round 1 meets the same versions again. The database is kept
    // between the rounds.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(request(VEMO_SI_MSG_SCAN, VEMO_SI_MSG_SCAN_ANSWER, plan));
        ASSERT_TRUE(core->take(VEMO_SI_MSG_SCAN_FINISHED, std::chrono::seconds(15)));
    }
    // The total is 3 services on 474 MHz plus 2 on 482 MHz. A second round that added rows instead
    // of reusing them would raise it above 5.
    EXPECT_EQ(text(provider_database(), "SELECT count(*) AS v FROM program WHERE pmt_version >= 0;"), "5");
}

// More services than the stick passes PIDs (15): the PMT filters it refused at first go in as
// others finish, every service gets its PMT, and the frequency ends without its time-out.
TEST_F(ScanTest, MoreServicesThanTheStickHasPidFilters) {
    ts_kit::FixturePlan crowded = ts_kit::broadcast_like_multiplex();
    crowded.duration = std::chrono::seconds(3);
    auto &m = crowded.epochs.front().network.multiplexes.front();
    for (std::uint16_t i = 0; i < 6; ++i) {
        // The service is copied by value, because push_back below may move the vector's elements.
        // Copies go to the end, so indexes 0 to 5 keep naming the original services, of which
        // there must be at least six.
        ts_kit::ServicePlan extra = m.services.at(i);
        extra.service_id = static_cast<std::uint16_t>(0x0501 + i);
        extra.pmt_pid = static_cast<std::uint16_t>(0x0C00 + 0x10 * i);
        extra.logical_channel = static_cast<std::uint16_t>(20 + i);
        for (auto &c : extra.components)
            c.pid = static_cast<std::uint16_t>(c.pid - m.services.at(i).pmt_pid + extra.pmt_pid);
        m.services.push_back(extra);
    }
    const fs::path stick = dir.path() / "stick";
    fs::create_directories(stick);
    const ts_kit::Bytes stream = ts_kit::mux(ts_kit::plan_tables(crowded));
    // The stream is named after its frequency in hertz, like the fixture files, and the scan plan
    // below asks for that same frequency.
    vemo_test::write_file(stick / (std::to_string(m.frequency_hz) + ".ts"), std::span<const std::uint8_t>(stream));
    SmsLiteSim_SetFolder(stick.c_str());
    SmsLiteSim_SetPaced(0);
    attach();
    const vemo_scan_configuration plan = scan_plan({static_cast<std::int32_t>(m.frequency_hz)});
    ASSERT_TRUE(request(VEMO_SI_MSG_SCAN, VEMO_SI_MSG_SCAN_ANSWER, plan));
    ASSERT_TRUE(core->take(VEMO_SI_MSG_SCAN_FINISHED, std::chrono::seconds(15)));
    // The expected total counts the original services and the six copies. One service left without
    // its PMT makes the count fall short.
    EXPECT_EQ(
        text(provider_database(), "SELECT count(*) AS v FROM program WHERE pmt_version = 1 AND service_type = 2;"),
        std::to_string(m.services.size()));
}

// Each refusal has a single cause: first a valid plan with no front end attached, then an attached
// front end with a plan that comes out empty. Both are answered with status 1 rather than with
// silence.
TEST_F(ScanTest, RefusedWithoutAFrontEndOrWithAnEmptyPlan) {
    vemo_scan_configuration plan = scan_plan({474000000});
    const Msg without = request(VEMO_SI_MSG_SCAN, VEMO_SI_MSG_SCAN_ANSWER, plan);
    ASSERT_TRUE(without);
    EXPECT_EQ(payload<vemo_si_msg_scan_answer>(without).status, 1);
    attach();
    // The count stays 1, so this is a sole entry at 0 with 5 MHz, which gives a plan of size 0.
    plan.entries[0] = {0, 5000000, 0, 0};
    const Msg empty = request(VEMO_SI_MSG_SCAN, VEMO_SI_MSG_SCAN_ANSWER, plan);
    ASSERT_TRUE(empty);
    EXPECT_EQ(payload<vemo_si_msg_scan_answer>(empty).status, 1);
}

} // namespace
