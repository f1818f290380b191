// Programmes and the channel that holds them.
#include "model/ZRProgram.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine_test/fakes.h"
#include "log_capture.h"
#include "model/ZRService.h"
#include "model_fixture.h"
#include "morvane/ContentEngine.h"
#include "morvane/Program.h"

using model_test::seconds;
using model_test::settle;

namespace {

const QDate kDay(2026, 3, 10); // winter time: UTC+1

class ProgrammeTest : public ::testing::Test {
protected:
    void TearDown() override {
        channel.reset();
        settle();
        ContentEngine::freeInstance();
    }

    Program *programme(QTime start, QTime end, QDate endDay = kDay) {
        return plugin.addProgram(service, ++lastId, "Programme", seconds(kDay, start), seconds(endDay, end));
    }
    std::unique_ptr<ZRProgram> item(Program *over) {
        auto made = std::make_unique<ZRProgram>();
        EXPECT_TRUE(made->init(over, 2));
        return made;
    }

    engine_test::FakeBroadcastPlugin plugin;
    engine_test::FakeService *service = plugin.addService(1, "Kanal Eins", 1);
    unsigned int lastId = 100;
    std::unique_ptr<ZRService> channel = std::make_unique<ZRService>();
};

// Start 20:15, end 21:45 local (19:15Z and 20:45Z in the engine's texts).
TEST_F(ProgrammeTest, TimeAndDateTextsInLocalTime) {
    Program *evening = programme(QTime(20, 15), QTime(21, 45));
    EXPECT_EQ(evening->getStartTime(), "2026-03-10T19:15:00Z");
    auto p = item(evening);
    EXPECT_EQ(p->getStartTime(), QTime(20, 15));
    EXPECT_EQ(p->getStartTimeString(true), QStringLiteral("20:15"));
    EXPECT_EQ(p->getStartTimeString(false), QStringLiteral("20:15:00"));
    EXPECT_EQ(p->getEndTimeString(false), QStringLiteral("21:45:00"));
    EXPECT_EQ(p->getStartDateString(true), QStringLiteral("10.03"));
    EXPECT_EQ(p->getStartDateString(false), QStringLiteral("10.03.2026"));
    EXPECT_EQ(p->getDurationTimeString(true), QStringLiteral("01:30"));
    EXPECT_EQ(p->getDurationTimeString(false), QStringLiteral("01:30:00"));
    // Through the media object a programme is no recording.
    MediaObject *asObject = p.get();
    EXPECT_FALSE(asObject->getStartDateTime().isValid());
    EXPECT_EQ(asObject->getStartTimeString(QStringLiteral("hh:mm")), QString());

    // Durations across midnight and beyond a day keep their hours.
    struct Case {
        QTime start, end;
        int days;
        const char *shortText, *longText;
    };
    for (const Case &c : {
             Case{QTime(23, 30), QTime(0, 30), 1, "01:00", "01:00:00"},
             Case{QTime(20, 0), QTime(21, 0), 1, "25:00", "25:00:00"},
             Case{QTime(20, 0), QTime(20, 0, 59), 0, "00:00", "00:00:59"},
         }) {
        auto q = item(programme(c.start, c.end, kDay.addDays(c.days)));
        EXPECT_EQ(q->getDurationTimeString(true), QString::fromLatin1(c.shortText));
        EXPECT_EQ(q->getDurationTimeString(false), QString::fromLatin1(c.longText));
    }

    // A summer date is two hours ahead.
    Program *summer = plugin.addProgram(service, ++lastId, "Summer", seconds(QDate(2026, 7, 1), QTime(6, 0)),
                                        seconds(QDate(2026, 7, 1), QTime(7, 0)));
    summer->setStartTime("2026-07-01T04:00:00Z");
    EXPECT_EQ(item(summer)->getStartTimeString(true), QStringLiteral("06:00"));
}

TEST_F(ProgrammeTest, MissingOrMalformedTimesGiveInvalidDateTimesAndEmptyTexts) {
    for (const char *text : {"", "tonight", "2026-02-30T25:00:00Z"}) {
        SCOPED_TRACE(text);
        Program *broken = programme(QTime(20, 0), QTime(21, 0));
        broken->setStartTime(text);
        auto p = item(broken);
        EXPECT_FALSE(p->getStartDateTime().isValid());
        EXPECT_TRUE(p->getEndDateTime().isValid());
        EXPECT_EQ(p->getStartTimeString(true), QString());
        EXPECT_EQ(p->getStartDateString(true), QString());
        EXPECT_EQ(p->getDurationTimeString(true), QString());
        EXPECT_FALSE(p->isPlaying());
    }
}

// On air from its start up to, not including, its end, on full date-times: a programme across
// midnight plays on both sides of it.
TEST_F(ProgrammeTest, PlayingOnFullDateTimes) {
    auto evening = item(programme(QTime(20, 15), QTime(21, 45)));
    auto night = item(programme(QTime(23, 30), QTime(0, 30), kDay.addDays(1)));
    struct Case {
        QDate day;
        QTime now;
        bool evening, night;
    };
    for (const Case &c : {
             Case{kDay, QTime(20, 14, 59), false, false},
             Case{kDay, QTime(20, 15), true, false},
             Case{kDay, QTime(21, 44, 59), true, false},
             Case{kDay, QTime(21, 45), false, false},
             Case{kDay, QTime(23, 45), false, true},
             Case{kDay.addDays(1), QTime(0, 15), false, true},
             Case{kDay.addDays(1), QTime(0, 30), false, false},
             Case{kDay.addDays(1), QTime(20, 30), false, false},
         }) {
        vemo_test::ManualClock clock(QDateTime(c.day, c.now).toSecsSinceEpoch());
        EXPECT_EQ(evening->isPlaying(), c.evening)
            << c.day.toString().toStdString() << " " << c.now.toString().toStdString();
        EXPECT_EQ(night->isPlaying(), c.night)
            << c.day.toString().toStdString() << " " << c.now.toString().toStdString();
    }
}

TEST_F(ProgrammeTest, IndicationBitsDataAndOrder) {
    Program *engine = programme(QTime(20, 0), QTime(21, 0));
    auto p = item(engine);
    EXPECT_EQ(p->getIndicationState(), 0);
    engine->setFavorite(true, 0);
    engine->setScheduledForRecording(true);
    EXPECT_EQ(p->getIndicationState(), ZRProgram::Favorite | ZRProgram::Recorded);
    p->setOftenWatched(true);
    EXPECT_EQ(p->getIndicationState(), 21);
    p->clearSets();
    EXPECT_EQ(p->getIndicationState(), ZRProgram::Recorded) << "the recording state is the engine's";

    p->setData(1, 7);
    p->setData(2, 8);
    p->setData(-1, 9);
    EXPECT_EQ(p->getData(1), QVariant(7));
    EXPECT_FALSE(p->getData(0).isValid());
    EXPECT_FALSE(p->getData(2).isValid());

    auto same = item(programme(QTime(20, 0), QTime(20, 30)));
    auto later = item(programme(QTime(21, 0), QTime(22, 0)));
    EXPECT_TRUE(ZRProgram::lessThan(p.get(), later.get()));
    EXPECT_FALSE(ZRProgram::lessThan(later.get(), p.get()));
    EXPECT_FALSE(ZRProgram::lessThan(p.get(), same.get()));
    EXPECT_FALSE(ZRProgram::lessThan(same.get(), p.get()));
    // A programme and a channel still have an order, one way only.
    channel->init(service, 0);
    EXPECT_NE(ZRProgram::lessThan(p.get(), channel.get()), ZRProgram::lessThan(channel.get(), p.get()));
}

TEST_F(ProgrammeTest, WrongContentIsRefusedWithItsLine) {
    LogCapture log;
    ZRProgram p;
    EXPECT_FALSE(p.init(service, 1));
    EXPECT_FALSE(p.init(nullptr, 1));
    EXPECT_EQ(p.getAvContent(), nullptr);
    EXPECT_EQ(p.getPluginId(), -1);
    p.initTime();
    ASSERT_EQ(LogCapture::lines().size(), 3);
    EXPECT_TRUE(LogCapture::lines()[0].contains("ERROR - src/ZRProgram : "));
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("init : wrong content Type Given! "));
    EXPECT_TRUE(LogCapture::lines()[2].endsWith("init : no program pointer given! "));

    ZRService notAChannel;
    EXPECT_FALSE(notAChannel.init(programme(QTime(20, 0), QTime(21, 0)), 1));
    EXPECT_TRUE(LogCapture::lines().last().endsWith("ERROR in ZRService::init : wrong content Type Given! "));
    EXPECT_EQ(notAChannel.getServiceId(), -1);
    EXPECT_TRUE(LogCapture::lines().last().endsWith("getServiceId() - No Service is set!"));
}

// Television channels by number, then the two numbered 0, then radio by number.
TEST_F(ProgrammeTest, ChannelSortKeys) {
    struct Case {
        unsigned int number;
        AvContent::StreamType stream;
        int key;
    };
    const Case cases[] = {
        {1, AvContent::STREAM_TYPE_TV, 1},
        {5, AvContent::STREAM_TYPE_TV, 5},
        {0, AvContent::STREAM_TYPE_TV, 0x40000000},
        {0, AvContent::STREAM_TYPE_RADIO, 0x40000000},
        {3, AvContent::STREAM_TYPE_RADIO, 0x40000003},
        {0x7fffffffu, AvContent::STREAM_TYPE_TV, 0x3fffffff},
    };
    std::vector<std::unique_ptr<ZRService>> channels;
    for (const Case &c : cases) {
        channels.push_back(std::make_unique<ZRService>());
        ASSERT_TRUE(channels.back()->init(plugin.addService(1, "Channel", c.number, c.stream), 0));
        EXPECT_EQ(channels.back()->getOrderNumber(), c.key) << c.number << "/" << c.stream;
    }
    EXPECT_TRUE(ZRService::lessThan(channels[1].get(), channels[2].get()));
    EXPECT_FALSE(ZRService::lessThan(channels[2].get(), channels[3].get()));
    EXPECT_TRUE(ZRService::lessThan(channels[3].get(), channels[4].get()));
}

// The channel fetches the programmes that have not ended, keeps them in start order (a
// programme of an equal start goes first) and finds them by id, moment and day.
TEST_F(ProgrammeTest, ChannelProgrammesInStartOrder) {
    ASSERT_TRUE(channel->init(service, 3));
    Program *late = programme(QTime(11, 0), QTime(12, 0));
    Program *early = programme(QTime(9, 0), QTime(10, 59));
    Program *middle = programme(QTime(10, 0), QTime(11, 0));
    Program *tomorrow = plugin.addProgram(service, ++lastId, "Tomorrow", seconds(kDay.addDays(1), QTime(9, 0)),
                                          seconds(kDay.addDays(1), QTime(10, 0)));
    model_test::ListLog log(channel.get());

    channel->setContentUpdated(false);
    EXPECT_TRUE(channel->updateList());
    ASSERT_EQ(channel->getSize(), 4);
    EXPECT_EQ(log.entries.last(), QStringLiteral("list"));
    EXPECT_EQ(log.entries.size(), 5) << "four insertions and one list update";
    const QList<int> order = {int(early->getObjectId()), int(middle->getObjectId()), int(late->getObjectId()),
                              int(tomorrow->getObjectId())};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(channel->getProgram(i)->getId(), order[i]);
    EXPECT_EQ(channel->getProgram(0)->getParent(), channel.get());
    EXPECT_EQ(channel->getProgram(0)->getPluginId(), 3);
    EXPECT_EQ(channel->getProgram(-1), nullptr);
    EXPECT_EQ(channel->getProgram(4), nullptr);

    // Nothing new: no change, no signal; marked, an existing programme counts as new.
    log.take();
    EXPECT_FALSE(channel->updateList());
    EXPECT_TRUE(log.take().isEmpty());
    channel->setContentUpdated(true);
    EXPECT_TRUE(channel->createProgram(early));
    EXPECT_EQ(channel->getSize(), 4);

    auto *equalStart = programme(QTime(10, 0), QTime(10, 30));
    channel->setContentUpdated(false);
    EXPECT_TRUE(channel->createProgram(equalStart));
    EXPECT_EQ(channel->getProgram(1)->getAvContent(), equalStart);

    EXPECT_EQ(channel->getProgramWithId(late->getObjectId())->getAvContent(), late);
    EXPECT_EQ(channel->getProgramWithId(service->getObjectId()), nullptr);
    // Where one ends and the next begins, the earlier is found.
    EXPECT_EQ(channel->getProgramAtDateTime(QDateTime(kDay, QTime(11, 0)))->getAvContent(), middle);
    EXPECT_EQ(channel->getProgramAtDateTime(QDateTime(kDay, QTime(13, 0))), nullptr);
    EXPECT_EQ(channel->getCountOfProgramsAtDate(kDay), 4);

    QList<ZRProgram *> found;
    QList<ZRProgram *> *into = &found;
    channel->getProgramsStartingAtDate(into, kDay, QTime(11, 0));
    ASSERT_EQ(found.size(), 2) << "10:00-11:00 runs at 11:00, 11:00 starts then, 09:00-10:59 has ended";
    EXPECT_EQ(found[0]->getAvContent(), middle);
    EXPECT_EQ(found[1]->getAvContent(), late);
    found.clear();
    channel->getProgramsStartingAtDate(into, kDay.addDays(1));
    ASSERT_EQ(found.size(), 1);
    QList<ZRProgram *> *none = nullptr;
    channel->getProgramsStartingAtDate(none, kDay);
}

TEST_F(ProgrammeTest, ChannelCurrentProgrammeAndRecordedState) {
    ASSERT_TRUE(channel->init(service, 0));
    EXPECT_EQ(channel->getCurrentObject(), nullptr);
    Program *first = programme(QTime(19, 0), QTime(20, 0));
    Program *second = programme(QTime(20, 0), QTime(21, 0));
    Program *third = programme(QTime(21, 0), QTime(22, 0));
    channel->updateList();
    EXPECT_EQ(channel->getCurrentObject()->getAvContent(), first) << "the earliest, without a current one";

    model_test::ListLog log(channel.get());
    service->onAir = second;
    channel->updateCurrentProgram();
    ZRProgram *current = channel->getProgram(1);
    EXPECT_EQ(channel->getCurrentObject(), current);
    EXPECT_EQ(log.take(), QStringList({"current:" + QString::number(current->getId()), "list"}));
    channel->updateCurrentProgram();
    EXPECT_TRUE(log.take().isEmpty()) << "no change, no signal";

    // Recorded while the current or the next programme is to be recorded.
    EXPECT_FALSE(channel->isRecorded());
    third->setScheduledForRecording(true);
    EXPECT_TRUE(channel->isRecorded());
    third->setScheduledForRecording(false);
    first->setScheduledForRecording(true);
    EXPECT_FALSE(channel->isRecorded());

    // A programme's recording state is reported, not stored; the channel's own is stored.
    channel->setRecorded(current, true);
    EXPECT_EQ(log.take(), QStringList({"state:" + QString::number(current->getId())}));
    EXPECT_FALSE(current->isRecorded());
    channel->setRecorded(channel.get(), true);
    EXPECT_TRUE(log.take().isEmpty());
}

TEST_F(ProgrammeTest, NextDayAcrossMonthAndYearEnds) {
    struct Case {
        QDate day, next;
    };
    for (const Case &c : {
             Case{QDate(2011, 1, 31), QDate(2011, 2, 1)},
             Case{QDate(2011, 4, 30), QDate(2011, 5, 1)},
             Case{QDate(2011, 2, 28), QDate(2011, 3, 1)},
             Case{QDate(2012, 2, 28), QDate(2012, 2, 29)},
             Case{QDate(2011, 12, 31), QDate(2012, 1, 1)},
         }) {
        QDate day = c.day;
        channel->setNextDay(&day);
        EXPECT_EQ(day, c.next) << c.day.toString().toStdString();
    }
}

} // namespace
