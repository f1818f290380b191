// The channel group over the services of broadcast plug-ins, with logos from a theme folder, and
// the recordings that show their channel's logo.
#include "model/ZRServices.h"

#include <memory>

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "vemo_test/qt_render.h"

#include "pictures/SvgTool.h"
#include "engine_test/fakes.h"
#include "late_answer.h"
#include "log_capture.h"
#include "model/PlaylistObject.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model_fixture.h"
#include "morvane/ContentEngine.h"
#include "morvane/Program.h"
#include "theme_fixture.h"

using model_test::seconds;
using model_test::settle;
using model_test::settleUntil;

namespace channel_group_test {
namespace {

const QDate kDay(2026, 3, 10);

class ChannelGroupTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("icons/icons.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<rect id="icon_default_video" width="64" height="32" fill="#ff0000"/>
<rect id="icon_default_audio" x="70" width="32" height="32" fill="#00ff00"/>
</svg>)");
        QImage logo(QSize(48, 24), QImage::Format_ARGB32);
        logo.fill(Qt::blue);
        std::filesystem::create_directories(dir.path() / "channelicons/8710");
        ASSERT_TRUE(logo.save(QString::fromStdString((dir.path() / "channelicons/8710/Kanal_Zwei.png").string())));
    }
    void TearDown() override {
        group.reset();
        settle();
        ThemeFolderTest::TearDown();
        ContentEngine::freeInstance();
    }

    // A service with two programmes this evening.
    engine_test::FakeService *service(engine_test::FakeBroadcastPlugin &plugin, const std::string &name,
                                      unsigned int number, AvContent::StreamType type = AvContent::STREAM_TYPE_TV) {
        engine_test::FakeService *made = plugin.addService(1, name, number, type);
        plugin.addProgram(made, ++lastId, name + " news", seconds(kDay, QTime(20, 0)), seconds(kDay, QTime(20, 15)));
        plugin.addProgram(made, ++lastId, name + " film", seconds(kDay, QTime(20, 15)), seconds(kDay, QTime(22, 0)));
        return made;
    }
    QStringList titles() {
        QStringList found;
        for (int i = 0; i < group->count(); ++i)
            found.append(group->getServiceName(i));
        return found;
    }

    engine_test::FakeBroadcastPlugin broadcast;
    engine_test::FakeBroadcastPlugin second{"fake.broadcast.2"};
    unsigned int lastId = 1000;
    std::unique_ptr<ZRServices> group = std::make_unique<ZRServices>();
};

// The first feed builds the channels in channel order, radio last, each with its logo or the
// default of its stream type, and its programmes in the same pass.
TEST_F(ChannelGroupTest, FirstFeedBuildsChannelsInOrderWithLogosAndProgrammes) {
    engine_test::FakeService *three = service(broadcast, "Kanal Drei", 3);
    engine_test::FakeService *one = service(broadcast, "Kanal Eins", 1);
    engine_test::FakeService *two = service(broadcast, "Kanal Zwei", 2);
    two->originalNetwork = 8710;
    engine_test::FakeService *radio = service(broadcast, "Radio Eins", 1, AvContent::STREAM_TYPE_RADIO);
    QSignalSpy listUpdated(group.get(), &MediaList::signal_listUpdated);
    QSignalSpy contained(group.get(), &MediaListGroup::signal_containedListUpdated);

    EXPECT_FALSE(group->updateContent({three, one, two, radio}, nullptr, 4));
    EXPECT_EQ(titles(), QStringList({"Kanal Eins", "Kanal Zwei", "Kanal Drei", "Radio Eins"}));
    EXPECT_EQ(listUpdated.size(), 1);
    EXPECT_EQ(contained.size(), 4) << "every new channel fetched its programmes in the first pass";
    EXPECT_EQ(group->getType(), MediaObject::TYPE_GROUP_CHANNELS);

    for (int i = 0; i < group->count(); ++i) {
        ZRService *channel = group->getService(i);
        SCOPED_TRACE(channel->getTitle().toStdString());
        EXPECT_EQ(channel->getSize(), 2);
        EXPECT_EQ(channel->getPluginId(), 4);
        EXPECT_EQ(channel->getParent(), nullptr) << "the group is not the channels' media parent";
        EXPECT_FALSE(channel->isContentUpdated());
    }
    // The logo may come after the interface stopped waiting for it.
    ASSERT_TRUE(vemo_test::picturesShown());
    settle();
    ZRService *withLogo = group->getService(two);
    ASSERT_NE(withLogo, nullptr);
    EXPECT_EQ(vemo_test::pixelAt(withLogo->getLogo(withLogo, 0, 0), 1, 1), qRgb(0, 0, 255));
    EXPECT_TRUE(withLogo->getDefaultLogo(withLogo, 0, 0).isNull());
    ZRService *tv = group->getService(one);
    EXPECT_TRUE(tv->getLogo(tv, 0, 0).isNull());
    EXPECT_EQ(vemo_test::pixelAt(tv->getDefaultLogo(tv, 0, 0), 1, 1), qRgb(255, 0, 0));
    ZRService *radioChannel = group->getService(radio);
    EXPECT_EQ(vemo_test::pixelAt(radioChannel->getDefaultLogo(radioChannel, 0, 0), 1, 1), qRgb(0, 255, 0));

    // The group's default logo for a view, scaled; none for what it does not hold.
    EXPECT_EQ(group->getDefaultLogo(tv, 40, 0).size(), QSize(40, 20));
    EXPECT_EQ(group->getDefaultLogo(radioChannel, 40, 30).size(), QSize(30, 30));
    EXPECT_TRUE(group->getDefaultLogo(tv->getProgram(0), 40, 0).isNull());

    // The same feed again: nothing made, nothing announced by the pass.
    group->updateContent({three, one, two, radio}, nullptr, 4);
    group->slot_updateTask();
    EXPECT_EQ(listUpdated.size(), 1);
    EXPECT_EQ(group->count(), 4);
    group->waitForUpdaterStop();
}

// A logo that comes after the interface stopped waiting for it reaches its channel: the channel
// shows its stream type's default meanwhile, and the group announces the logo once it came.
TEST_F(ChannelGroupTest, ALogoThatComesLateReachesItsChannel) {
    // Drawn first, so that the decoder's first request is the logo.
    SvgTool::getInstance()->getDefaultChannelIcon(AvContent::STREAM_TYPE_TV, 0, 0);
    SvgTool::getInstance()->getDefaultChannelIcon(AvContent::STREAM_TYPE_RADIO, 0, 0);
    engine_test::FakeService *two = service(broadcast, "Kanal Zwei", 2);
    two->originalNetwork = 8710;
    vemo_test::ManualClock clock;
    QSignalSpy logos(group.get(), &MediaList::signal_logoUpdated);
    LateAnswer late(clock);

    group->updateContent({two}, nullptr, 4);
    ZRService *channel = group->getService(two);
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(late.held());
    EXPECT_FALSE(late.timedOut()) << "the interface waited for the logo";
    EXPECT_TRUE(channel->getLogo(channel, 0, 0).isNull());
    EXPECT_EQ(vemo_test::pixelAt(channel->getDefaultLogo(channel, 0, 0), 1, 1), qRgb(255, 0, 0));
    EXPECT_TRUE(logos.isEmpty());

    late.release();
    ASSERT_TRUE(settleUntil([&] { return !logos.isEmpty(); }));
    EXPECT_EQ(logos.size(), 1);
    EXPECT_EQ(logos.first().at(1).value<MediaObject *>(), channel);
    EXPECT_EQ(vemo_test::pixelAt(channel->getLogo(channel, 0, 0), 1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(vemo_test::pixelAt(channel->loadLogo(channel, 0, 0), 1, 1), qRgb(0, 0, 255));
    EXPECT_TRUE(channel->getDefaultLogo(channel, 0, 0).isNull()) << "the default it showed meanwhile stays";
    group->waitForUpdaterStop();
}

// A recording's channel logo that comes after the interface stopped waiting for it reaches the
// recording, as it reaches the channel.
TEST_F(ChannelGroupTest, ALogoThatComesLateReachesTheRecordingsOfItsChannel) {
    engine_test::FakeStreamingPlugin streaming;
    engine_test::FakeRecording elsewhere(&streaming, 500), onTwo(&streaming, 501);
    elsewhere.setTargetServiceName("Nirgendwo");
    onTwo.setTargetServiceName("Kanal Zwei");
    engine_test::FakePlaylist engine(1, &streaming);
    auto list = std::make_unique<PlaylistObject>();
    ASSERT_TRUE(list->init(&engine, 6));
    list->setPlaylistRole(PlaylistObject::ROLE_RECORDINGS);
    // A first recording, of a channel with no logo, makes the list ask for what it shows besides.
    engine.changeOnThread([&](engine_test::FakePlaylist &p) { p.addClip(&elsewhere); });
    ASSERT_TRUE(settleUntil([&] { return list->getSize() == 1; }));
    ASSERT_TRUE(vemo_test::picturesShown());
    vemo_test::ManualClock clock;
    QSignalSpy logos(list.get(), &MediaList::signal_logoUpdated);
    LateAnswer late(clock);

    engine.changeOnThread([&](engine_test::FakePlaylist &p) { p.addClip(&onTwo); });
    // The list asks for the logo in a pass of the event loop after the recording came.
    ASSERT_TRUE(settleUntil([&] { return late.held(std::chrono::milliseconds(0)); }));
    MediaObject *recording =
        list->getObjectAt(0)->getAvContent() == &onTwo ? list->getObjectAt(0) : list->getObjectAt(1);
    ASSERT_EQ(recording->getAvContent(), &onTwo);
    EXPECT_TRUE(list->getLogo(recording, 0, 0).isNull());
    const qsizetype before = logos.size();

    late.release();
    ASSERT_TRUE(settleUntil([&] { return logos.size() > before; }));
    EXPECT_FALSE(late.timedOut()) << "the interface waited for the logo";
    EXPECT_EQ(logos.last().at(1).value<MediaObject *>(), recording);
    EXPECT_EQ(vemo_test::pixelAt(list->getLogo(recording, 0, 0), 1, 1), qRgb(0, 0, 255));
    list.reset();
    settle();
}

// A service that left its plug-in's list loses its channel at once (the plug-in may delete the
// service); each plug-in's channels are reconciled with its own list, whatever the others hold.
TEST_F(ChannelGroupTest, ChannelsFollowEachPluginsOwnList) {
    engine_test::FakeService *one = service(broadcast, "Kanal Eins", 1);
    engine_test::FakeService *two = service(broadcast, "Kanal Zwei", 2);
    engine_test::FakeService *three = service(broadcast, "Kanal Drei", 3);
    engine_test::FakeService *other = service(second, "Anderswo", 7);
    group->updateContent({one, two, three}, nullptr, 0);
    group->updateContent({other}, nullptr, 1);
    group->slot_updateTask();
    ASSERT_EQ(titles(), QStringList({"Kanal Eins", "Kanal Zwei", "Kanal Drei", "Anderswo"}));
    QPointer<ZRService> gone = group->getService(two);
    model_test::ListLog log(group.get());

    // As many services as the group has channels, yet one went and two came.
    engine_test::FakeService *four = service(broadcast, "Kanal Vier", 4);
    engine_test::FakeService *five = service(broadcast, "Kanal Fuenf", 5);
    group->updateContent({one, three, four, five}, nullptr, 0);
    EXPECT_EQ(log.take(), QStringList({"toRemove:" + QString::number(two->getObjectId()), "list"}));
    EXPECT_FALSE(group->serviceExists(two));
    group->slot_updateTask();
    EXPECT_EQ(titles(), QStringList({"Kanal Eins", "Kanal Drei", "Kanal Vier", "Kanal Fuenf", "Anderswo"}));
    settle();
    EXPECT_TRUE(gone.isNull()) << "deleted later on the GUI thread";

    // An empty list of one plug-in leaves the other's channels.
    group->updateContent({}, nullptr, 0);
    EXPECT_EQ(titles(), QStringList({"Anderswo"}));
    group->waitForUpdaterStop();
}

TEST_F(ChannelGroupTest, LookupsOfChannelsAndProgrammes) {
    engine_test::FakeService *one = service(broadcast, "Kanal Eins", 1);
    engine_test::FakeService *two = service(broadcast, "Kanal Zwei", 2);
    engine_test::FakeService *notFed = service(second, "Anderswo", 7);
    // A programme listed by two services is found in both channels.
    Program *shared = broadcast.getPrograms().front();
    two->addProgram(shared);
    group->updateContent({one, two}, nullptr, 0);
    ZRService *first = group->getService(0);
    ZRService *secondChannel = group->getService(1);

    EXPECT_EQ(group->findOwningMediaObject(one), QList<MediaObject *>{first});
    const QList<MediaObject *> owners = group->findOwningMediaObject(shared);
    ASSERT_EQ(owners.size(), 2);
    EXPECT_EQ(owners[0]->getParent(), first);
    EXPECT_EQ(owners[1]->getParent(), secondChannel);
    EXPECT_TRUE(group->findOwningMediaObject(notFed).isEmpty());

    // Programmes the group cannot map are skipped.
    Program *film = broadcast.getPrograms().at(1);
    const QList<ZRProgram *> mapped = group->getZRPrograms({notFed->getPrograms(true).front(), film, nullptr, shared});
    ASSERT_EQ(mapped.size(), 2);
    EXPECT_EQ(mapped[0]->getAvContent(), film);
    EXPECT_EQ(mapped[1]->getAvContent(), shared);

    EXPECT_EQ(group->getIndexOfService(two), 1);
    EXPECT_EQ(group->getIndexOfService(secondChannel), 1);
    EXPECT_EQ(group->getIndexOfService(notFed), -1);
    EXPECT_EQ(group->getService(-1), nullptr);
    EXPECT_EQ(group->getService(group->count()), nullptr);
    EXPECT_EQ(group->getServiceName(group->count()), QString());

    // Only a service content makes its channel current.
    group->setCurrentService(shared);
    EXPECT_EQ(group->getCurrentService(), nullptr);
    group->setCurrentService(two);
    EXPECT_EQ(group->getCurrentService(), secondChannel);

    // A channel's state changes come out as one signal with the channel.
    QSignalSpy states(group.get(), &ZRServices::signal_programStateChanged);
    secondChannel->setSelected(secondChannel, true);
    EXPECT_EQ(group->getSelectedCount(), 1);
    group->clearSelected();
    EXPECT_EQ(group->getSelectedCount(), 0);
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states.last().at(0).value<ZRService *>(), secondChannel);
    EXPECT_EQ(states.last().at(1).value<ZRProgram *>(), nullptr);
    group->waitForUpdaterStop();
}

TEST_F(ChannelGroupTest, NullsAreRefusedWithTheirLines) {
    LogCapture log;
    group->insertObject(nullptr);
    group->slot_setLogo(nullptr);
    group->createService(nullptr, 0);
    EXPECT_EQ(group->count(), 0);
    ASSERT_EQ(LogCapture::lines().size(), 2);
    EXPECT_TRUE(LogCapture::lines()[0].contains("ERROR - src/ZRServices : "));
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("insertObject trying to insert NULL object"));
    EXPECT_TRUE(LogCapture::lines()[1].endsWith("slot_setLogo() - invalid service"));
}

} // namespace
} // namespace channel_group_test
