// The shared card content holds what the card tests rely on.
#include <gtest/gtest.h>

#include "bridge/NtfRecorder.h"
#include "bridge/NtfSocialMediaStatus.h"
#include "card_fixture.h"
#include "model/ClipObject.h"
#include "model/PlaylistObject.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/ui_fakes.h"

namespace card_content_test {
namespace {

using CardContentTest = CardTest;

TEST_F(CardContentTest, ChannelsProgrammesAndClipsAreAsDescribed) {
    vemo_test::ManualUiClock clock;
    vemo_test::CardContent content;
    ASSERT_EQ(content.channels()->getSize(), 3);
    const bool playable[] = {true, false, true};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        ZRService *channel = content.channel(c);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(content.channels()->getObjectAt(c), channel);
        EXPECT_EQ(channel->isPlayable(), playable[c]);
        ASSERT_EQ(channel->getSize(), 3);
        EXPECT_EQ(channel->getCurrentObject(), content.programme(c, 0));
        EXPECT_EQ(content.programme(c, 1)->getTitle(), channel->getTitle() + " 1");
        EXPECT_LT(content.programme(c, 0)->getStartDateTime(), UiClock::now());
        EXPECT_GT(content.programme(c, 0)->getEndDateTime(), UiClock::now());
    }
    EXPECT_EQ(content.programme(3, 0), nullptr);
    EXPECT_FALSE(content.programme(0, 1)->isRecorded());
    vemo_test::CardContent::setScheduled(content.programme(0, 1), true);
    EXPECT_TRUE(content.programme(0, 1)->isRecorded());

    EXPECT_EQ(content.favourites()->getPlaylistRole(), PlaylistObject::ROLE_FAVORITES);
    ASSERT_NE(content.clip(), nullptr);
    EXPECT_EQ(content.clip()->getTitle(), "Clip");
    ASSERT_NE(content.recording(), nullptr);
    ASSERT_NE(content.activeRecording(), nullptr);
    EXPECT_TRUE(content.recording()->isRecording());
    EXPECT_FALSE(content.recording()->isActiveRecording());
    EXPECT_TRUE(content.activeRecording()->isActiveRecording());
    ASSERT_NE(content.scheduling(), nullptr);
    EXPECT_EQ(content.scheduling()->getType(), MediaObject::TYPE_SCHEDULING);
    EXPECT_FALSE(content.clip()->isRecording());
}

TEST_F(CardContentTest, ConfigurationObjectsCarryTheBridgesNotifiers) {
    vemo_test::CardConfiguration configuration;
    const QList<AbstractPluginCfgObject *> all = configuration.all();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0]->getNotifier(AbstractNotifier::BROADCAST_STATISTICS), &configuration.statistics);
    EXPECT_EQ(all[0]->getNotifier(AbstractNotifier::RECORDER), configuration.recorder());
    EXPECT_NE(configuration.recorder(), nullptr);
    EXPECT_EQ(all[1]->getNotifiers()->size(), 0);
    EXPECT_EQ(all[2]->getNotifier(AbstractNotifier::SOCIAL_MEDIA_STATUS), configuration.socialMediaStatus());
    EXPECT_NE(configuration.socialMediaStatus(), nullptr);
    EXPECT_EQ(all[3]->getNotifier(AbstractNotifier::REMINDER), &configuration.reminder);
}

} // namespace
} // namespace card_content_test
