// The card hub over the shared card content and configuration objects with the bridge's
// notifiers: the menu buttons' router, subscriptions and availability, stacking and the order in
// which cards are offered actions, notifications from the engine's notifiers.
#include <memory>
#include <thread>

#include <QGraphicsWidget>
#include <QListWidget>
#include <QTextBrowser>
#include <QThread>

#include <gtest/gtest.h>

#include "bridge/NtfRecorder.h"
#include "bridge/NtfStreaming.h"
#include "bridge/StreamingPluginHandler.h"
#include "card_fixture.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "cards/CtxMenuInfoCardCtrl.h"
#include "cards/CtxNotificationCard.h"
#include "cards/CtxNotificationCardControl.h"
#include "cards/CtxRecommendationCardCtrl.h"
#include "cards/CtxRelatedContentCard.h"
#include "cards/CtxRelatedContentCardCtrl.h"
#include "cards/ViewBarButtonFactory.h"
#include "engine_test/fakes.h"
#include "log_capture.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/AvContent.h"
#include "morvane/ContentEngine.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

namespace card_hub_test {
namespace {

using Kind = CtxHubCardKind;

class TitledObject : public MediaObject {
public:
    explicit TitledObject(QString title) : title_(std::move(title)) {}
    QString getTitle() override { return title_; }

private:
    QString title_;
};

class CardHubTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        quickTransitions(); // the notification card fades
        content = std::make_unique<vemo_test::CardContent>();
        configuration = std::make_unique<vemo_test::CardConfiguration>();
        hub = std::make_unique<CtxMainCardControl>();
        hub->initialize(false);
        configure(configuration->all());
        QObject::connect(hub.get(), &CtxMainCardControl::signal_handleAction, [this](Action *action) {
            actions.append(QStringLiteral("%1:%2").arg(int(action->getAction())).arg(action->getMediaObject()->getTitle()));
            EXPECT_EQ(action->getSender(), hub.get());
        });
    }
    void TearDown() override {
        hub.reset();
        configuration.reset();
        content.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CardTest::TearDown();
    }
    void configure(QList<AbstractPluginCfgObject *> list) { hub->configurationUpdated(&list); }
    ButtonBase *button(ButtonBase::ButtonType type) { return ViewBarButtonFactory::getButton(type, &holder); }
    CtxNotificationCard *notification() const { return hub->getNotificationControl()->getNotificationCard(); }
    bool notificationShows() const { return hub->getNotificationControl()->getVisibilityState(); }
    QString notificationHeader() const { return notification()->getHeaderArea()->getText(); }

    vemo_test::ManualUiClock clock;
    std::unique_ptr<vemo_test::CardContent> content;
    std::unique_ptr<vemo_test::CardConfiguration> configuration;
    std::unique_ptr<CtxMainCardControl> hub;
    QGraphicsWidget holder;
    QStringList actions;
};

struct RouteCase {
    const char *name;
    ButtonBase::ButtonType type;
    int list;   // 0 channel 0, 1 favourites, 2 recordings, 3 schedulings, -1 none
    int object; // 0 programme 1 of channel 0, 1 clip, 2 recording, 3 active recording, 4 scheduling, -1 none
    const char *action; // "<code>:<title>" asked of the view, or ""
    bool hidesCards;
    const char *notificationHeader; // or ""
};

TEST_F(CardHubTest, MenuButtonsRouteByType) {
    const RouteCase cases[] = {
        {"record a programme: the cards stay", ButtonBase::BUTTON_RECORD_START, 0, 0, "45:Kanal Eins 1", false, ""},
        {"record without programme", ButtonBase::BUTTON_RECORD_START, 0, -1, "", false,
         "recording.timer.setting.failed.heading"},
        {"record stop", ButtonBase::BUTTON_RECORD_STOP, 2, 3, "46:Active recording", true, ""},
        {"scheduling remove", ButtonBase::BUTTON_SCHEDULING_REMOVE, 3, 4, "46:Scheduling", true, ""},
        {"remove a recording", ButtonBase::BUTTON_RECORD_REMOVE, 2, 2, "46:Recording", true, ""},
        {"remove a clip: no recording", ButtonBase::BUTTON_RECORD_REMOVE, 1, 1, "", false, ""},
        {"play a recording", ButtonBase::BUTTON_RECORD_PLAY, 2, 2, "10:Recording", true, ""},
        {"play a clip: no recording", ButtonBase::BUTTON_RECORD_PLAY, 1, 1, "", false, ""},
        {"favourite in the favourites", ButtonBase::BUTTON_FAVORITE_ADD, 1, 1, "", true, ""},
        {"favourite in a channel", ButtonBase::BUTTON_FAVORITE_ADD, 0, 0, "", false, ""},
        {"extras without object", ButtonBase::BUTTON_EXTRAS, 0, -1, "", false, ""},
        {"a button of the view bar", ButtonBase::BUTTON_SETTINGS, 0, 0, "", false, ""},
    };
    MediaList *lists[] = {content->channel(0), content->favourites(), content->recordings(), content->schedulings()};
    MediaObject *objects[] = {content->programme(0, 1), content->clip(), content->recording(),
                              content->activeRecording(), content->scheduling()};
    for (const RouteCase &c : cases) {
        SCOPED_TRACE(c.name);
        hub->hideCards();
        hub->showCard(Kind::InfoAndMenu, 0);
        hub->getMenuInfoControl()->stopTimer();
        actions.clear();
        hub->slot_buttonClicked(button(c.type), c.list < 0 ? nullptr : lists[c.list],
                                c.object < 0 ? nullptr : objects[c.object]);
        EXPECT_EQ(actions.join(' '), QString::fromLatin1(c.action));
        EXPECT_EQ(hub->getMenuInfoControl()->getVisibilityState(), !c.hidesCards);
        EXPECT_EQ(hub->getMenuInfoControl()->getAutoHideTimer()->isActive(), !c.hidesCards)
            << "every press restarts the card's time-out";
        EXPECT_EQ(notificationShows(), *c.notificationHeader != 0);
        if (*c.notificationHeader) {
            EXPECT_EQ(notificationHeader(), QString::fromLatin1(c.notificationHeader));
        }
    }

    // A programme scheduled for recording is removed, not recorded again.
    vemo_test::CardContent::setScheduled(content->programme(0, 1), true);
    actions.clear();
    hub->slot_buttonClicked(button(ButtonBase::BUTTON_RECORD_START), lists[0], objects[0]);
    EXPECT_EQ(actions, QStringList({"46:Kanal Eins 1"}));

    // Extras go to the view.
    QSignalSpy extras(hub.get(), &CtxMainCardControl::signal_extrasButtonPressed);
    hub->slot_buttonClicked(button(ButtonBase::BUTTON_EXTRAS), lists[1], objects[1]);
    ASSERT_EQ(extras.size(), 1);
    EXPECT_EQ(extras[0][1].value<MediaObject *>(), objects[1]);

    // The recording that plays is never removed.
    content->recording()->getAvContent()->setPlaying(true);
    actions.clear();
    hub->slot_buttonClicked(button(ButtonBase::BUTTON_RECORD_REMOVE), lists[2], objects[2]);
    EXPECT_TRUE(actions.isEmpty());

    // A null button only restarts the time-out.
    hub->getMenuInfoControl()->stopTimer();
    hub->slot_buttonClicked(nullptr, lists[0], objects[0]);
    EXPECT_TRUE(hub->getMenuInfoControl()->getAutoHideTimer()->isActive());
}

TEST_F(CardHubTest, RecommendAndRecordFollowWhatThePluginsOffer) {
    ButtonBase *recommend = button(ButtonBase::BUTTON_RECOMMEND);
    hub->slot_buttonClicked(recommend, content->channel(0), content->programme(0, 0));
    EXPECT_TRUE(hub->getRecommendationControl()->getVisibilityState());
    EXPECT_EQ(hub->getRecommendationControl()->getMediaObject(), content->programme(0, 0));
    EXPECT_FALSE(notificationShows());

    // Without the social-media plug-in: the feature card.
    hub->hideCards();
    configure({&configuration->broadcast, &configuration->system});
    EXPECT_FALSE(hub->socialMediaAvailable());
    hub->slot_buttonClicked(recommend, content->channel(0), content->programme(0, 0));
    EXPECT_FALSE(hub->getRecommendationControl()->getVisibilityState());
    EXPECT_EQ(notificationHeader(), "feature.info.title.notavailable");
    EXPECT_EQ(notification()->getSubheaderArea()->getText(), "feature.info.heading.notavailable");

    // Without broadcast the record button only writes its log line.
    hub->hideCards();
    configure({&configuration->socialMedia});
    LogCapture log;
    hub->slot_buttonClicked(button(ButtonBase::BUTTON_RECORD_START), content->channel(0), nullptr);
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_TRUE(LogCapture::lines().join('\n').contains("bcast not available!"))
        << LogCapture::lines().join('\n').toStdString();
    EXPECT_FALSE(notificationShows());

    // The recommenders indicator shows the recommendation card over the menu card.
    hub->slot_recommendersButtonClicked(content->channel(0), content->programme(0, 2));
    EXPECT_TRUE(hub->getRecommendationControl()->getVisibilityState());
    EXPECT_EQ(hub->getRecommendationControl()->getMediaObject(), content->programme(0, 2));
    EXPECT_FALSE(hub->getMenuInfoControl()->getAutoHideTimer()->isActive());
}

TEST_F(CardHubTest, ConfigurationConnectsEachNotifierOnceAndFlagsFollowTheLastList) {
    EXPECT_TRUE(hub->broadcastAvailable());
    EXPECT_TRUE(hub->streamingAvailable());
    EXPECT_TRUE(hub->socialMediaAvailable());
    EXPECT_TRUE(hub->recorderAvailable());
    EXPECT_EQ(hub->getRecommendationControl()->getNotifier(), configuration->socialMediaStatus());
    configure(configuration->all());
    QSignalSpy indicators(hub.get(), &CtxMainCardControl::signal_updateIndicators);
    configuration->statistics.outputStatistics(506000, 8, false, 45, 100);
    ASSERT_EQ(indicators.size(), 1) << "connected once";
    EXPECT_EQ(indicators[0], QVariantList({45, 100, false}));

    // Unknown types, configuration objects without notifiers and null entries change nothing.
    BasePluginCfgObject input(QStringLiteral("Remote"), QStringLiteral("remote"), AbstractPluginCfgObject::INPUT);
    BasePluginCfgObject bareBroadcast(QStringLiteral("B"), QStringLiteral("b"), AbstractPluginCfgObject::BROADCAST);
    BasePluginCfgObject bareSystem(QStringLiteral("S"), QStringLiteral("s"), AbstractPluginCfgObject::SYSTEM);
    configure({&input, nullptr, &bareBroadcast, &bareSystem});
    EXPECT_TRUE(hub->broadcastAvailable());
    EXPECT_FALSE(hub->recorderAvailable()) << "this list has no recorder";
    EXPECT_FALSE(hub->streamingAvailable());
    EXPECT_FALSE(hub->socialMediaAvailable());
    hub->configurationUpdated(nullptr);
    EXPECT_FALSE(hub->broadcastAvailable());

    // The recorder notifier, once held, stays held: the record button still asks the view.
    configure({&bareBroadcast});
    hub->slot_buttonClicked(button(ButtonBase::BUTTON_RECORD_START), content->channel(0), content->programme(0, 0));
    EXPECT_EQ(actions, QStringList({"45:Kanal Eins 0"}));
}

// The streaming plug-in's notifier reaches the related-videos card: asked for a programme's
// related clips, the card fills with what the plug-in answers.
TEST_F(CardHubTest, TheRelatedVideosCardFillsFromTheStreamingPlugin) {
    engine_test::FakeStreamingPlugin portal;
    portal.name = StreamingPluginHandler::kPortalName;
    portal.addProvider("clips");
    ContentEngine::getInstance()->addPlugin(&portal);
    StreamingPluginHandler handler(&portal, "data", "lib");
    ASSERT_TRUE(handler.init(3));
    ASSERT_TRUE(handler.start());
    for (AbstractNotifier *notifier : *handler.getNotifiers())
        configuration->streaming.addNotifier(notifier);
    configure(configuration->all());

    CtxRelatedContentCardCtrl *related = hub->getRelatedContentControl();
    related->showRelatedCard(content->channel(0), content->programme(0, 1));
    ASSERT_EQ(portal.searches().size(), 1u);
    Playlist *results = portal.lastSearchResult();
    ASSERT_NE(results, nullptr);
    for (const char *title : {"First", "Second"})
        results->addClip(portal.makeClip(title, title));
    portal.reportPlaylist(results);
    QCoreApplication::processEvents();
    EXPECT_EQ(related->getRelatedCard()->getList()->count(), 2);
}

// A streaming notifier that finds nothing.
class SilentStreaming : public NtfStreaming {
public:
    void updatePlaylists() override {}
    void updateCePlaylists() override {}
    PlaylistObject *searchClips(const QStringList &, PlaylistObject::PlaylistRole) override { return nullptr; }
    PlaylistObject *searchClips(MediaList *, MediaObject *, PlaylistObject::PlaylistRole) override { return nullptr; }
    QList<PlaylistObject *> getPlaylistsWithRole(PlaylistObject::PlaylistRole) const override { return {}; }
};

// A notifier of the streaming type that is no streaming notifier.
class NotStreaming : public AbstractNotifier {
public:
    QString getName() override { return QStringLiteral("NotStreaming"); }
    NotifierType getType() override { return STREAMING; }
};

// The related-videos card takes the streaming notifier of the latest list: a list without one
// leaves it as it was, one whose notifier of that type is of another kind takes it away.
TEST_F(CardHubTest, TheRelatedVideosCardLetsGoOfANotifierThatIsNoStreamingOne) {
    CtxRelatedContentCardCtrl *related = hub->getRelatedContentControl();
    SilentStreaming streaming;
    NotStreaming impostor;
    BasePluginCfgObject portal(QStringLiteral("P"), QStringLiteral("p"), AbstractPluginCfgObject::STREAMING);
    BasePluginCfgObject bare(QStringLiteral("B"), QStringLiteral("b"), AbstractPluginCfgObject::STREAMING);
    BasePluginCfgObject other(QStringLiteral("O"), QStringLiteral("o"), AbstractPluginCfgObject::STREAMING);
    portal.addNotifier(&streaming);
    other.addNotifier(&impostor);

    configure({&portal});
    EXPECT_EQ(related->getNotifier(), &streaming);
    configure({&bare});
    EXPECT_EQ(related->getNotifier(), &streaming);
    configure({&other});
    EXPECT_EQ(related->getNotifier(), nullptr);
    EXPECT_TRUE(hub->streamingAvailable());
}

TEST_F(CardHubTest, RecordingWithoutRecorderOnlyRefreshesTheCard) {
    CtxMainCardControl fresh;
    fresh.initialize(false);
    BasePluginCfgObject bareBroadcast(QStringLiteral("B"), QStringLiteral("b"), AbstractPluginCfgObject::BROADCAST);
    QList<AbstractPluginCfgObject *> list{&bareBroadcast};
    fresh.configurationUpdated(&list);
    int requested = 0;
    QObject::connect(&fresh, &CtxMainCardControl::signal_handleAction, [&requested] { ++requested; });
    QStringList log;
    auto *area = new vemo_test::LoggingArea(&log, "menu");
    auto *card = new CtxMediaCard(fresh.getCardView(int(Kind::InfoAndMenu)));
    card->setTopWidget(area);
    fresh.setFrontCard(card, false);
    fresh.setCurrentMediaObject(content->channel(0), content->programme(0, 0));
    log.clear();
    LogCapture lines;
    fresh.slot_buttonClicked(button(ButtonBase::BUTTON_RECORD_START), content->channel(0), content->programme(0, 0));
    EXPECT_EQ(requested, 0);
    EXPECT_TRUE(LogCapture::lines().join('\n').contains("btfRecorder not available!"));
    EXPECT_FALSE(fresh.getNotificationControl()->getVisibilityState());
    EXPECT_TRUE(log.contains("menu.content:Kanal Eins 0")) << "the card's contents were refreshed: " << log.join(' ').toStdString();
}

TEST_F(CardHubTest, NotificationsLieOnTopAndAreOfferedActionsFirst) {
    const auto z = [this](Kind kind) { return hub->getCardView(int(kind))->zValue(); };
    EXPECT_GT(z(Kind::Notification), z(Kind::Recommendation));
    EXPECT_GT(z(Kind::Recommendation), z(Kind::RelatedContent));
    EXPECT_GT(z(Kind::RelatedContent), z(Kind::InfoAndMenu));

    hub->setCurrentMediaObject(content->channel(0), content->programme(0, 0));
    hub->showCard(Kind::InfoAndMenu, 0);
    hub->slot_notify("Head", "Sub", "Text");
    EXPECT_TRUE(hub->isAnyCardVisible());
    Action enter(nullptr, Action::ENTER);
    EXPECT_EQ(hub->handleAction(&enter), &enter);
    EXPECT_FALSE(notificationShows()) << "the notification took the key";
    EXPECT_EQ(enter.getAction(), Action::NONE);
    EXPECT_TRUE(hub->getMenuInfoControl()->isFrontSideUp()) << "the menu card below never saw it";

    // Once the notification is gone the key reaches the menu card, which turns over.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !hub->getCardView(int(Kind::Notification))->isVisible(); }, 5000));
    Action again(nullptr, Action::ENTER);
    hub->handleAction(&again);
    EXPECT_FALSE(hub->getMenuInfoControl()->isFrontSideUp());
}

TEST_F(CardHubTest, ShowAndHideSignalByKindAlsoWithoutController) {
    QSignalSpy states(hub.get(), &CtxMainCardControl::signal_cardVisibilityStateChanged);
    hub->showCard(Kind(7), 0);
    EXPECT_EQ(states.size(), 1);
    EXPECT_EQ(hub->getCardView(7), nullptr);
    hub->hideCard(Kind(7));
    hub->showCard(Kind::InfoAndMenu, 0);
    hub->hideAllExcept(Kind::InfoAndMenu);
    EXPECT_TRUE(hub->getVisibilityState());
    hub->hideCard(Kind::InfoAndMenu);
    EXPECT_FALSE(hub->getVisibilityState());
}

TEST_F(CardHubTest, RemindersShowAMinuteWithTheirTitleAsPlainText) {
    TitledObject programme(QStringLiteral("<b>Late</b> show"));
    configuration->reminder.outputReminderEvent(&programme);
    ASSERT_TRUE(notificationShows()) << "shown although no card was";
    EXPECT_EQ(hub->getNotificationControl()->getHideTime(), 60000);
    EXPECT_EQ(notificationHeader(), "reminder.title");
    EXPECT_EQ(notification()->getSubheaderArea()->getText(), "<b>Late</b> show");
    EXPECT_EQ(notification()->getMessageArea()->toPlainText(), "reminder.starts<b>Late</b> show");
    configuration->reminder.outputReminderEvent(nullptr);
}

TEST_F(CardHubTest, RecorderErrorsShowWithoutAnyCardAndWithTheirTextAsPlainText) {
    ASSERT_FALSE(hub->isAnyCardVisible());
    configuration->recorder()->output_error("Recording failed", "Disk", "<i>full</i>");
    ASSERT_TRUE(notificationShows());
    EXPECT_EQ(notificationHeader(), "Recording failed");
    EXPECT_EQ(notification()->getMessageArea()->toPlainText(), "<i>full</i>");
    EXPECT_TRUE(notification()->getIconWidget()->isVisible());
}

TEST_F(CardHubTest, NotifierSignalsFromAnEngineThreadArriveOnTheGuiThread) {
    QThread *arrivedOn = nullptr;
    QList<int> values;
    QObject::connect(hub.get(), &CtxMainCardControl::signal_updateIndicators,
                     [&](int quality, int battery, bool locked) {
                         arrivedOn = QThread::currentThread();
                         values = {quality, battery, int(locked)};
                     });
    std::thread engine([this] { configuration->statistics.outputStatistics(1, 2, true, 77, 100); });
    engine.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrivedOn != nullptr; }, 5000));
    EXPECT_EQ(arrivedOn, QThread::currentThread());
    EXPECT_EQ(values, QList<int>({77, 100, 1}));
}

TEST_F(CardHubTest, ContentAndEveryCallBeforeInitialize) {
    PlaylistGroup playlists;
    playlists.setType(MediaObject::TYPE_GROUP_PLAYLISTS);
    QList<MediaListGroup *> groups{nullptr, content->channels(), &playlists};
    hub->initContent(&groups);
    hub->initContent(nullptr);
    EXPECT_EQ(hub->getChannelGroup(), content->channels());
    EXPECT_EQ(hub->getPlaylistGroup(), &playlists);
    hub->setCurrentMediaObject(content->channel(0), content->programme(0, 0));
    hub->setCurrentMediaListGroup(content->channels());
    EXPECT_EQ(hub->getMenuInfoControl()->getCurrentMediaObject(), content->programme(0, 0));
    hub->clearContent();
    EXPECT_EQ(hub->getChannelGroup(), nullptr);
    EXPECT_EQ(hub->getMenuInfoControl()->getCurrentMediaObject(), nullptr);

    CtxMainCardControl bare;
    QSignalSpy states(&bare, &CtxMainCardControl::signal_cardVisibilityStateChanged);
    bare.showCard(Kind::InfoAndMenu, 0);
    EXPECT_EQ(states.size(), 1);
    EXPECT_EQ(bare.getCardView(int(Kind::InfoAndMenu)), nullptr);
    EXPECT_FALSE(bare.isAnyCardVisible());
    bare.setFrontCard(nullptr, true);
    bare.setCurrentMediaObject(content->channel(0), content->programme(0, 0));
    bare.setCurrentMediaListGroup(content->channels());
    EXPECT_EQ(bare.getMenuInfoControl()->getCurrentMediaObject(), nullptr);
    Action info(nullptr, Action::INFO);
    EXPECT_EQ(bare.handleAction(&info), &info);
    EXPECT_EQ(bare.handleAction(nullptr), nullptr);
    bare.hideCards();
    bare.updatePositions();
    bare.setCardPosition(10, 10);
    bare.slot_buttonClicked(nullptr, nullptr, nullptr);
}

} // namespace
} // namespace card_hub_test
