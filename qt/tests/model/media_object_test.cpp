#include "model/MediaObject.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine_test/fakes.h"
#include "log_capture.h"
#include "model_fixture.h"
#include "morvane/ContentEngine.h"
#include "morvane/Program.h"

namespace {

class MediaObjectTest : public ::testing::Test {
protected:
    void TearDown() override { ContentEngine::freeInstance(); }

    AvContent *content(AvContent::AvType type, AvContent::StreamType stream = AvContent::STREAM_TYPE_NONE) {
        contents.push_back(std::make_unique<AvContent>(1, &plugin, type));
        contents.back()->setStreamType(stream);
        return contents.back().get();
    }
    std::unique_ptr<MediaObject> over(AvContent *wrapped) {
        auto object = std::make_unique<MediaObject>();
        object->init(wrapped, 4);
        return object;
    }

    engine_test::FakeBroadcastPlugin plugin;
    std::vector<std::unique_ptr<AvContent>> contents;
};

TEST_F(MediaObjectTest, TypeCodesFromContentKindAndStreamType) {
    struct Case {
        AvContent::AvType kind;
        AvContent::StreamType stream;
        int type;
    };
    for (const Case &c : {
             Case{AvContent::AV_TYPE_SERVICE, AvContent::STREAM_TYPE_RADIO, 275},
             Case{AvContent::AV_TYPE_PROGRAM, AvContent::STREAM_TYPE_NONE, 17},
             Case{AvContent::AV_TYPE_PROGRAM, AvContent::STREAM_TYPE_TV, 17},
             Case{AvContent::AV_TYPE_PROGRAM, AvContent::STREAM_TYPE_RADIO, 18},
             Case{AvContent::AV_TYPE_PLAYLIST, AvContent::STREAM_TYPE_TV, 290},
             Case{AvContent::AV_TYPE_CLIP, AvContent::STREAM_TYPE_NONE, 33},
             Case{AvContent::AV_TYPE_RECORDING, AvContent::STREAM_TYPE_TV, 33},
             Case{AvContent::AV_TYPE_SCHEDULING, AvContent::STREAM_TYPE_TV, 276},
             Case{AvContent::AV_TYPE_NONE, AvContent::STREAM_TYPE_TV, 0},
         }) {
        EXPECT_EQ(over(content(c.kind, c.stream))->getType(), c.type) << c.kind << "/" << c.stream;
    }
    EXPECT_EQ(MediaObject().getType(), 0);
}

TEST_F(MediaObjectTest, DurationTexts) {
    struct Case {
        int seconds;
        const char *text;
    };
    for (const Case &c : {Case{59, "0:59"}, Case{61, "1:01"}, Case{3600, "1:00:00"}, Case{5025, "1:23:45"},
                          Case{90000, "25:00:00"}, Case{0, ""}, Case{-5, ""}}) {
        AvContent *clip = content(AvContent::AV_TYPE_CLIP);
        clip->setDuration(c.seconds);
        LogCapture log;
        EXPECT_EQ(over(clip)->getDurationTimeString(), QString::fromLatin1(c.text)) << c.seconds;
        EXPECT_TRUE(LogCapture::lines().isEmpty()) << c.seconds;
    }
}

TEST_F(MediaObjectTest, WithoutContentEveryAnswerIsNeutralAndLogged) {
    MediaObject object;
    LogCapture log;
    EXPECT_EQ(object.getId(), -1);
    EXPECT_EQ(object.getType(), 0);
    EXPECT_EQ(object.getTitle(), QString());
    EXPECT_EQ(object.getDuration(), 0);
    EXPECT_EQ(object.getDurationTimeString(), QString());
    EXPECT_EQ(object.getParentalRating(), -1);
    EXPECT_FALSE(object.isFavorite());
    EXPECT_FALSE(object.isPlayable());
    EXPECT_TRUE(object.getLogoUri().isNull());
    EXPECT_EQ(object.getAvContent(), nullptr);
    const QStringList expected = {"MediaObject::getId no AvContent set!",
                                  "getTitle no AvContent set!",
                                  "getDuration no AvContent set!",
                                  "getDurationTimeString no AvContent set!",
                                  "MediaObject::getParentalRating no AvContent set!",
                                  "MediaObject::isFavorite no AvContent set!",
                                  "MediaObject::isPlayable no AvContent set!",
                                  "MediaObject::getLogoUri no AvContent set!"};
    ASSERT_EQ(LogCapture::lines().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(LogCapture::lines()[i].contains(QStringLiteral(" ms - ERROR - src/MediaObject : ")));
        EXPECT_TRUE(LogCapture::lines()[i].endsWith(expected[i])) << LogCapture::lines()[i].toStdString();
    }
    // No content: no description, no recorder times, no marks, nothing logged.
    LogCapture quiet;
    EXPECT_EQ(object.getDescription(), QString());
    EXPECT_FALSE(object.getStartDateTime().isValid());
    EXPECT_FALSE(object.isRecommended());
    EXPECT_FALSE(object.isActiveRecording());
    EXPECT_TRUE(LogCapture::lines().isEmpty());
}

// Recorder times are UTC texts shown in local time; a date just before midnight UTC falls on
// the next local day.
TEST_F(MediaObjectTest, RecordingTimesInLocalTime) {
    engine_test::FakeRecording recording(&plugin, 1);
    recording.setStartTime("2026-12-31T23:30:00Z");
    recording.setEndTime("2027-01-01T01:15:00Z");
    auto object = over(&recording);
    EXPECT_EQ(object->getStartDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 30)));
    EXPECT_EQ(object->getStartTimeString(QStringLiteral("hh:mm")), QStringLiteral("00:30"));
    EXPECT_EQ(object->getEndTimeString(QStringLiteral("H:mm")), QStringLiteral("2:15"));
    EXPECT_EQ(object->getDateString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("01.01.2027"));

    engine_test::FakeScheduling summer(&plugin, 2);
    summer.setStartTime("2026-07-10T19:00:00Z");
    EXPECT_EQ(over(&summer)->getStartTimeString(QStringLiteral("hh:mm")), QStringLiteral("21:00"));

    // Not a recorder's content, or an unreadable time: invalid, empty texts.
    for (const char *text : {"", "yesterday evening", "2026-13-45T99:00:00Z"}) {
        recording.setStartTime(text);
        EXPECT_FALSE(object->getStartDateTime().isValid()) << text;
        EXPECT_EQ(object->getStartTimeString(QStringLiteral("hh:mm")), QString()) << text;
    }
    EXPECT_EQ(object->getDateString(QStringLiteral("dd.MM")), QString()) << "an unreadable date";
    EXPECT_FALSE(over(content(AvContent::AV_TYPE_CLIP))->getStartDateTime().isValid());
    recording.setStartTime("");
    LogCapture log;
    EXPECT_EQ(object->getDateString(QStringLiteral("dd.MM")), QString());
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("getDateString AvContent has Zero getDate!"));
}

TEST_F(MediaObjectTest, EngineStatesAndMarks) {
    AvContent *clip = content(AvContent::AV_TYPE_CLIP);
    auto object = over(clip);

    // Recorded is sticky until cleared.
    clip->addTag(Tag("Recorded", "Recorded"));
    EXPECT_TRUE(object->isRecorded());
    clip->removeTag(Tag("Recorded", "Recorded"));
    EXPECT_TRUE(object->isRecorded());
    object->setRecorded(false);
    EXPECT_FALSE(object->isRecorded());

    // Recommended is the engine's count, whatever the mark says.
    object->setRecommended(true);
    EXPECT_FALSE(object->isRecommended());
    clip->setRecommendationsCount(1);
    EXPECT_TRUE(object->isRecommended());

    // The last rating read is kept once the content is gone.
    clip->getParentalRating()->setValue(12);
    EXPECT_EQ(object->getParentalRating(), 12);
    object->init(nullptr, -1);
    LogCapture log;
    EXPECT_EQ(object->getParentalRating(), 12);

    // Reminders belong to programmes.
    MediaObject channel;
    channel.init(content(AvContent::AV_TYPE_SERVICE), 0);
    channel.setReminded(true);
    EXPECT_FALSE(channel.isReminded());
    EXPECT_TRUE(LogCapture::lines().last().endsWith("MediaObject::isReminded no AvContent set!"));
    EXPECT_TRUE(LogCapture::lines().at(LogCapture::lines().size() - 2).endsWith("setReminded no AvContent set!"));
}

TEST_F(MediaObjectTest, IdentityByContentAndOrderById) {
    AvContent *first = content(AvContent::AV_TYPE_CLIP);
    AvContent *second = content(AvContent::AV_TYPE_CLIP);
    auto a = over(first), b = over(first), c = over(second);
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a == *c);
    EXPECT_EQ(a->getId(), first->getObjectId());
    EXPECT_EQ(a->getPluginId(), 4);
    EXPECT_TRUE(*a < *c);
    EXPECT_FALSE(*c < *a);
    EXPECT_FALSE(*a < *b);
}

} // namespace
