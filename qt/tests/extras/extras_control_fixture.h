// The extras control over the real streaming and social-media handlers and notifiers of the
// fake plug-ins: a portal with one search provider, a logged-in social-media plug-in, the three
// configuration objects, and the control with a graphics view to start on.
#pragma once

#include <QGraphicsView>

#include "bridge/BasePluginCfgObject.h"
#include "bridge/SocialMediaPluginHandler.h"
#include "bridge/StreamingPluginHandler.h"
#include "extras/ExtrasViewControl.h"
#include "extras/extras_fixture.h"
#include "model/PlaylistGroup.h"
#include "model/ZRProgram.h"
#include "morvane/ContentEngine.h"
#include "widgets/Action.h"

namespace extras_test {

using Configurations = QList<AbstractPluginCfgObject *>;

// Puts the control on top of running handlers: `SetUp` starts them over the fake plug-ins, hangs
// their notifiers on the configuration objects and builds the control last. A test then calls
// `configure`, `open`, and `act` or `deliver`, and reads the control's pages or `emitted`.
class ControlTest : public ExtrasTest {
protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        prepareTheme();
        // Queued signals can carry this list only once its type is registered.
        qRegisterMetaType<QList<SocialMediaRecommendation>>();
        write("mediaobjectbar.properties", "");
        portal.name = StreamingPluginHandler::kPortalName;
        portal.addProvider("clips");
        ContentEngine::getInstance()->addPlugin(&portal);
        streamingHandler = std::make_unique<StreamingPluginHandler>(&portal, "data", "lib");
        ASSERT_TRUE(streamingHandler->init(3));
        ASSERT_TRUE(streamingHandler->start());
        // The fetcher answers inside the call with an empty string, so nothing is loaded.
        socialHandler = std::make_unique<SocialMediaPluginHandler>(
            "data", "lib",
            [](const QUrl &, QObject *, std::function<void(const QString &)> answer) { answer(QString()); });
        ASSERT_EQ(socialHandler->init(&social), 0);
        ASSERT_TRUE(socialHandler->start(0));
        social.loggedIn = true;
        // Index 1 is the notifier the tests cast to `NtfStreaming`.
        streamingConfig.addNotifier(streamingHandler->getNotifiers()->at(1));
        socialConfig.addNotifier(socialHandler->getNotifiers()->first());
        control = std::make_unique<ExtrasViewControl>();
        control->initView();
        // The receiver owns the emitted action: code and object are noted first, then it is
        // deleted.
        QObject::connect(control.get(), &AbstractViewControl::signal_handleAction, control.get(), [this](Action *a) {
            emitted.push_back({a->getAction(), a->getMediaObject()});
            delete a;
        });
        view.resize(1280, 720);
    }
    void TearDown() override {
        // The control goes before the handlers whose notifiers it was given, and all three before
        // the base class tears down.
        control.reset();
        streamingHandler.reset();
        socialHandler.reset();
        settle();
        ExtrasTest::TearDown();
    }
    // Before anything reads the theme.
    virtual void prepareTheme() {}
    // The control gets the address of a parameter, so the list lives only for this call; the
    // configuration objects in it are members and stay.
    void configure(Configurations configurations) { control->configurationUpdated(&configurations); }
    Configurations all() { return {&broadcastConfig, &streamingConfig, &socialConfig}; }
    void open(MediaObject *object) {
        control->setMediaObject(object);
        control->start(&view, false);
        // Makes the scene active without waiting for a window system, so focus can be tested;
        // `sendEvent` delivers before it returns.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(control->scene(), &activate);
    }
    // Returns the code left after handling: `NONE` when the control used the action up, the code
    // passed in when it did not.
    int act(Action::Actions code) {
        Action action(nullptr, code);
        control->handleAction(&action);
        return action.getAction();
    }
    // The plug-in answers the last search with clips, from its thread.
    void deliver(std::vector<std::string> titles) {
        // Needs an earlier search. Clips add up in the same playlist: two titles, then one more,
        // leave three in the strip.
        Playlist *results = portal.lastSearchResult();
        for (const std::string &title : titles)
            results->addClip(portal.makeClip(title, title));
        portal.reportPlaylist(results);
        // Runs what the report queued for the GUI thread, so tests can check right after.
        QCoreApplication::processEvents();
    }
    PlaylistObject *relatedResults() {
        // Finds the handler's object for the engine playlist by id; null if there is none.
        return qobject_cast<PlaylistObject *>(
            streamingHandler->getPlaylistsPtr()->getObjectWithId(int(portal.lastSearchResult()->getObjectId())));
    }
    ZRProgram *programme() { return content->programme(0, 0); }

    engine_test::FakeStreamingPlugin portal;
    engine_test::FakeSocialMediaPlugin social;
    std::unique_ptr<StreamingPluginHandler> streamingHandler;
    std::unique_ptr<SocialMediaPluginHandler> socialHandler;
    BasePluginCfgObject broadcastConfig{QStringLiteral("Broadcast"), QStringLiteral("b"),
                                        AbstractPluginCfgObject::BROADCAST};
    BasePluginCfgObject streamingConfig{QStringLiteral("Streaming"), QStringLiteral("s"),
                                        AbstractPluginCfgObject::STREAMING};
    BasePluginCfgObject socialConfig{QStringLiteral("Social"), QStringLiteral("m"),
                                     AbstractPluginCfgObject::SOCIAL_MEDIA};
    std::unique_ptr<ExtrasViewControl> control;
    QGraphicsView view;
    std::vector<std::pair<int, MediaObject *>> emitted;
};

} // namespace extras_test
