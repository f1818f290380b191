// A service's programme list on the test clock, over programmes whose times are set in place
// of the core's, so that no guide is needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ProgramImpl.h"
#include "ServiceImpl.h"
#include "morvane/ContentEngine.h"
#include "vemo_test/clock.h"

namespace {

using tessar::ProgramImpl;
using tessar::ServiceImpl;

constexpr long kSix = 1772474400; // 2026-03-02 18:00:00 UTC

class ProgramListTest : public ::testing::Test {
protected:
    void TearDown() override { ContentEngine::freeInstance(); }

    // A programme of the service from `start` to `end`, minutes after six.
    ProgramImpl *add(int id, int start, int end) {
        auto *program = new ProgramImpl({2, id, 1}, service.get(), nullptr);
        program->setStartTimeT(kSix + start * 60);
        program->setEndTimeT(kSix + end * 60);
        service->addProgram(program);
        return program;
    }

    std::vector<unsigned int> ids(const std::vector<Program *> &programs) {
        std::vector<unsigned int> out;
        for (Program *p : programs)
            out.push_back(p->getId());
        return out;
    }

    vemo_test::ManualClock clock{kSix};
    std::unique_ptr<ServiceImpl> service = std::make_unique<ServiceImpl>(vemo_esg_object{1, 7, 1}, nullptr);
};

TEST_F(ProgramListTest, ListsSortByStartAndCurrentOnesHaveNotEnded) {
    add(3, 60, 90);
    add(1, -30, 0);
    add(2, 0, 60);
    add(4, -90, -30);
    EXPECT_EQ(ids(service->getPrograms(true)), (std::vector<unsigned int>{4, 1, 2, 3}));
    // The one ending this very second has ended; the list order is kept.
    EXPECT_EQ(ids(service->getPrograms(false)), (std::vector<unsigned int>{2, 3}));
    clock.advance(std::chrono::hours(2));
    EXPECT_TRUE(service->getPrograms(false).empty());
    EXPECT_EQ(service->getProgramList().size(), 4u);
}

struct NowCase {
    const char *name;
    int minutes;        // the clock, minutes after the first start
    int current, next;  // programme ids, 0: none
};

void PrintTo(const NowCase &row, std::ostream *out) { *out << row.name; }

class CurrentProgramTest : public ProgramListTest, public ::testing::WithParamInterface<NowCase> {};

// Programmes 1 (19:00-19:30), 2 (19:30-20:00), a gap, 3 (20:30-21:00); the rows count from 19:00.
TEST_P(CurrentProgramTest, CurrentAndNextAtAMoment) {
    add(3, 150, 180);
    add(1, 60, 90);
    add(2, 90, 120);
    service->update();
    const NowCase &row = GetParam();
    clock.advance(std::chrono::minutes(row.minutes + 60));
    Program *current = service->getCurrentProgram();
    Program *next = service->getNextProgram();
    EXPECT_EQ(current ? current->getId() : 0u, static_cast<unsigned int>(row.current));
    EXPECT_EQ(next ? next->getId() : 0u, static_cast<unsigned int>(row.next));
}

INSTANTIATE_TEST_SUITE_P(Rows, CurrentProgramTest,
                         ::testing::Values(NowCase{"BeforeEverything", -10, 0, 1}, NowCase{"AtTheFirstStart", 0, 1, 2},
                                           NowCase{"Inside", 20, 1, 2},
                                           // 18:30 is both an end and a start: the search meets 2 first.
                                           NowCase{"AtAHandOver", 30, 2, 3}, NowCase{"InTheGap", 75, 0, 3},
                                           NowCase{"InTheLast", 100, 3, 0}, NowCase{"AfterEverything", 200, 0, 0}),
                         [](const ::testing::TestParamInfo<NowCase> &info) { return info.param.name; });

TEST_F(ProgramListTest, AnEmptyServiceHasNoCurrentOrNextProgramme) {
    EXPECT_EQ(service->getCurrentProgram(), nullptr);
    EXPECT_EQ(service->getNextProgram(), nullptr);
    EXPECT_TRUE(service->getPrograms(true).empty());
}

TEST_F(ProgramListTest, UpdateLinksEachProgrammeToTheOneAfterIt) {
    ProgramImpl *late = add(2, 30, 60);
    ProgramImpl *early = add(1, 0, 30);
    service->update();
    EXPECT_EQ(early->getNextProgram(), late);
    EXPECT_EQ(late->getNextProgram(), nullptr);
    EXPECT_EQ(late->getParent(), service.get());
    EXPECT_EQ(late->getService(), service.get());
    EXPECT_TRUE(ServiceImpl::containsProgram(service->getProgramList(), {2, 2, 1}));
    EXPECT_FALSE(ServiceImpl::containsProgram(service->getProgramList(), {2, 5, 1}));
}

struct RatingCase {
    const char *name;
    int service, programme;
    bool programmeDecides;
};

void PrintTo(const RatingCase &row, std::ostream *out) { *out << row.name; }

class RatingTest : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingTest, WhichRatingDecides) {
    const RatingCase &row = GetParam();
    EXPECT_EQ(tessar::programRatingApplies(row.service, row.programme), row.programmeDecides);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RatingTest,
    ::testing::Values(RatingCase{"UnratedProgrammeKeepsTheServiceBlocked", 18, -1, false},
                      RatingCase{"LowerProgrammeRatingWins", 18, 12, true},
                      RatingCase{"HigherProgrammeRatingLoses", 12, 16, false},
                      RatingCase{"UnratedServiceTakesTheProgrammes", -1, 16, true},
                      RatingCase{"BothUnrated", -1, -1, false}),
    [](const ::testing::TestParamInfo<RatingCase> &info) { return info.param.name; });

TEST(ProgramTimeTextTest, LocalTimeText) {
    const char *before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    setenv("TZ", "Europe/Helsinki", 1);
    tzset();
    EXPECT_EQ(ProgramImpl::time_t_to_time_str(kSix), "2026-03-02T20:00:00");
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
