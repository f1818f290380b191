// The extras control over the real streaming and social-media handlers and notifiers of the fake
// plug-ins, offscreen: which view an object opens, related clips reaching the strip and the page,
// keys and clicks, recommendations reaching only the page that shows their object, answers given
// inside the request, connections made once, and start before any object.
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "bridge/BasePluginCfgObject.h"
#include "bridge/NtfSocialMediaStatusImpl.h"
#include "bridge/NtfStreamingImpl.h"
#include "bridge/SocialMediaPluginHandler.h"
#include "bridge/StreamingPluginHandler.h"
#include "cards/ScmRecommenderListWidget.h"
#include "extras/ExtrMediaInfoPage.h"
#include "extras/ExtrRelatedVideosPage.h"
#include "extras/ExtrasView.h"
#include "extras/ExtrasViewControl.h"
#include "extras/PreviewImageWidget.h"
#include "extras/extras_control_fixture.h"
#include "log_capture.h"
#include "model/PlaylistGroup.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "morvane/ContentEngine.h"
#include "strip/MediaObjectBar.h"
#include "widgets/Action.h"
#include "widgets/ZRListWidget.h"

namespace extras_control_test {
namespace {

using Configurations = extras_test::Configurations;

using ExtrasControl = extras_test::ControlTest;

// Programmes and schedulings open the programme view, clips and playlists the clip view, anything
// else is reported and shown as a clip. Each object of a list is shown and asked about.
TEST_F(ExtrasControl, TheObjectsTypeChoosesTheView) {
    configure(all());
    auto *notifier = qobject_cast<NtfStreaming *>(streamingHandler->getNotifiers()->at(1));
    PlaylistObject *listed =
        notifier->searchClips(QStringList{QStringLiteral("Liste")}, PlaylistObject::ROLE_LAST_SEARCH);
    ASSERT_NE(listed, nullptr);
    // The channel and the search's playlist stand in no list of their own: they are shown, but
    // nobody is asked.
    const struct {
        MediaObject *object;
        bool programmeView, inList;
        const char *logged;
    } cases[] = {
        {programme(), true, true, nullptr},
        {content->scheduling(), true, true, nullptr},
        {content->clip(), false, true, nullptr},
        {listed, false, false, nullptr},
        {content->channel(1), false, false, "setMediaObject() - got unknown object: 275"},
    };
    size_t searches = portal.searches().size();
    int asked = 0;
    for (const auto &c : cases) {
        LogCapture log;
        control->setMediaObject(c.object);
        const std::string name = c.object->getTitle().toStdString();
        EXPECT_EQ(control->currentView(), c.programmeView ? control->programView() : control->clipView()) << name;
        EXPECT_EQ(control->currentInfoPage()->getCurrentObject(), c.inList ? c.object : nullptr) << name;
        searches += c.inList ? 1 : 0;
        asked += c.inList ? 1 : 0;
        EXPECT_EQ(portal.searches().size(), searches) << name;
        EXPECT_EQ(social.asked, asked) << name;
        if (c.inList && !name.empty()) {
            EXPECT_EQ(portal.searches().back(), std::vector<std::string>{name});
        }
        if (c.logged) {
            ASSERT_EQ(LogCapture::lines().size(), 1);
            EXPECT_TRUE(LogCapture::lines().front().endsWith(QString::fromLatin1(c.logged)));
        }
    }
    control->setMediaObject(content->clip());

    // Null: logged, the pages keep what they show.
    LogCapture log;
    control->setMediaObject(nullptr);
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines().front().endsWith(QStringLiteral("setMediaObject() - invalid media object")));
    EXPECT_EQ(control->currentInfoPage()->getCurrentObject(), content->clip());

    // Outside a list: the view is chosen, the pages stay empty, nobody is asked.
    ClipObject loose;
    loose.init(portal.makeClip("lose", "Lose"), 3);
    control->setMediaObject(&loose);
    EXPECT_EQ(control->currentView(), control->clipView());
    EXPECT_EQ(control->clipInfoPage()->getCurrentObject(), nullptr);
    EXPECT_EQ(portal.searches().size(), searches + 1);
    EXPECT_EQ(social.asked, asked + 1);
}

// Related clips arriving on the information tab fill the hidden strip and give the empty page
// its first clip; more clips keep the page's clip.
TEST_F(ExtrasControl, RelatedClipsFillTheStripAndTheEmptyPage) {
    configure(all());
    open(programme());
    ASSERT_EQ(control->programView()->getCurrentPage(), control->programInfoPage());
    EXPECT_FALSE(control->relatedVideosPage()->hasMediaContent());

    deliver({"Erster", "Zweiter"});
    PlaylistObject *results = relatedResults();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(control->mediaBar()->getCurrentList(), results);
    EXPECT_EQ(control->mediaBar()->listWidget()->count(), 2);
    EXPECT_FALSE(control->mediaBar()->isVisible());
    EXPECT_EQ(control->relatedVideosPage()->getCurrentObject(), results->getObjectAt(0));

    deliver({"Dritter"});
    EXPECT_EQ(control->mediaBar()->listWidget()->count(), 3);
    EXPECT_EQ(control->relatedVideosPage()->getCurrentObject(), results->getObjectAt(0));

    // A portal's own related playlist does not take the search's place.
    Playlist *own = portal.addCustomPlaylist(99, "extras.tab.relatedvideos");
    streamingHandler->updatePlaylists();
    (void)own;
    deliver({"Vierter"});
    EXPECT_EQ(control->mediaBar()->getCurrentList(), results);
}

// Keys move the strip while it has the focus and the tabs while the page has it; enter on the
// strip and a click on the picture play, a strip click only shows.
TEST_F(ExtrasControl, KeysAndClicksOnTheRelatedTab) {
    configure(all());
    open(content->clip());
    deliver({"Erster", "Zweiter", "Dritter"});
    PlaylistObject *results = relatedResults();

    EXPECT_EQ(act(Action::RIGHT), Action::NONE);
    ASSERT_EQ(control->clipView()->getCurrentPage(), control->relatedVideosPage());
    ASSERT_TRUE(control->mediaBar()->isVisible());
    EXPECT_GT(control->mediaBar()->zValue(), control->clipView()->zValue());

    if (!control->mediaBar()->hasFocus())
        act(Action::FOCUS_NEXT);
    ASSERT_TRUE(control->mediaBar()->hasFocus());
    EXPECT_EQ(act(Action::RIGHT), Action::NONE);
    EXPECT_EQ(control->mediaBar()->selectedIndex(), 1);
    EXPECT_EQ(control->clipView()->getCurrentPage(), control->relatedVideosPage()) << "the tab stays";
    EXPECT_EQ(control->relatedVideosPage()->getCurrentObject(), results->getObjectAt(1)) << "selection shows";
    EXPECT_TRUE(emitted.empty()) << "showing is not playing";

    EXPECT_EQ(act(Action::ENTER), Action::NONE);
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_EQ(emitted[0], (std::pair<int, MediaObject *>{Action::PLAY, results->getObjectAt(1)}));

    control->relatedVideosPage()->previewImage()->signal_clicked();
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(emitted[1], (std::pair<int, MediaObject *>{Action::PLAY, results->getObjectAt(1)}));

    // The page takes the focus: left and right change the tab again.
    EXPECT_EQ(act(Action::FOCUS_NEXT), Action::NONE);
    EXPECT_FALSE(control->mediaBar()->hasFocus());
    EXPECT_EQ(act(Action::LEFT), Action::NONE);
    EXPECT_EQ(control->clipView()->getCurrentPage(), control->clipInfoPage());
    EXPECT_FALSE(control->mediaBar()->isVisible());

    // Only power off passes; back hides the strip and returns.
    EXPECT_EQ(act(Action::CLOSE_ZORBI), Action::CLOSE_ZORBI);
    for (Action::Actions other : {Action::PLAY, Action::SHOW_EXTRAS, Action::NEXT_CHANNEL, Action::FOCUS_PREVIOUS})
        EXPECT_EQ(act(other), Action::NONE) << other;
    EXPECT_EQ(act(Action::RIGHT), Action::NONE);
    ASSERT_TRUE(control->mediaBar()->isVisible());
    EXPECT_EQ(act(Action::BACK), Action::NONE);
    EXPECT_FALSE(control->mediaBar()->isVisible());
    ASSERT_EQ(emitted.size(), 3u);
    EXPECT_EQ(emitted[2].first, Action::PREVIOUS_VIEW);

    // Stopped, the next showing starts on the information tab with an empty strip.
    control->stop();
    EXPECT_EQ(control->clipView()->getCurrentPage(), control->clipInfoPage());
    EXPECT_EQ(control->mediaBar()->getCurrentList(), nullptr);
    EXPECT_EQ(act(Action::BACK), Action::BACK) << "stopped: not ours";
}

TEST_F(ExtrasControl, WithoutStreamingOneTabAndTheNotice) {
    configure({&broadcastConfig, &socialConfig});
    open(programme());
    EXPECT_NE(control->relatedVideosPage()->notice(), nullptr);
    EXPECT_EQ(portal.searches().size(), 0u);
    EXPECT_EQ(act(Action::RIGHT), Action::NONE);
    EXPECT_TRUE(control->programView()->closeButton()->hasFocus());
    EXPECT_EQ(act(Action::LEFT), Action::NONE);
    EXPECT_EQ(control->programView()->getCurrentPage(), control->programInfoPage());
    EXPECT_FALSE(control->programView()->closeButton()->hasFocus());
    EXPECT_EQ(act(Action::ENTER), Action::NONE);
    EXPECT_TRUE(emitted.empty());
}

// Recommendations reach the pages that show their object, and no other.
TEST_F(ExtrasControl, RecommendationsReachOnlyThePagesShowingTheirObject) {
    social.recommend("Kanal Eins 0", "anna", "Kanal Eins");
    social.recommend("Kanal Eins 0", "<b>bert</b>");
    social.recommend("Erster", "carla");
    configure(all());
    configure(all());
    open(programme());
    EXPECT_EQ(social.asked, 1) << "one request however often configured";
    ScmRecommenderListWidget *programmeList = control->programInfoPage()->recommenderList();
    ASSERT_EQ(programmeList->getList()->count(), 2);
    EXPECT_EQ(control->relatedVideosPage()->recommenderList()->getList()->count(), 0);

    // The related tab asks for its clip once per update, however often configured.
    deliver({"Erster"});
    act(Action::RIGHT);
    social.asked = 0;
    deliver({"Zweiter"});
    EXPECT_EQ(social.asked, 1);
    EXPECT_EQ(control->relatedVideosPage()->recommenderList()->getList()->count(), 1);

    // Late answers for an object no page shows are dropped.
    auto *notifier = qobject_cast<NtfSocialMediaStatus *>(socialHandler->getNotifiers()->first());
    emit notifier->signal_notifySocialMediaRecommendations(content->channel(2), content->programme(2, 1),
                                                           QList<SocialMediaRecommendation>());
    EXPECT_EQ(programmeList->getList()->count(), 2);
}

// Answers come inside the request: the recommendations while they are asked for, and related
// clips reported on the GUI thread from within that answer. Nothing waits on itself.
TEST_F(ExtrasControl, AnswersInsideTheRequestDoNotDeadlock) {
    configure(all());
    social.recommend("Kanal Eins 0", "anna");
    bool filledInside = false;
    social.whileAsked = [&](AvContent *) {
        Playlist *results = portal.lastSearchResult();
        if (!results || filledInside)
            return;
        results->addClip(portal.makeClip("Erster", "Erster"));
        std::vector<Clip *> clips = results->getClips();
        streamingHandler->notifyPlaylistUpdate(&portal, results, 0, 1, &clips);
        filledInside = control->mediaBar()->getCurrentList() != nullptr;
    };
    open(programme());
    control->stop();
    open(programme());
    EXPECT_TRUE(filledInside);
    EXPECT_EQ(control->programInfoPage()->recommenderList()->getList()->count(), 1);
}

// However often the same object is shown again, its list reaches the page once.
TEST_F(ExtrasControl, ShowingAgainConnectsOnce) {
    configure(all());
    extras_test::LogoPlaylist *list = playlist();
    ClipObject *clip = this->clip(list, "Clip");
    for (int i = 0; i < 10; ++i)
        control->setMediaObject(clip);
    EXPECT_EQ(list->logoReceivers(), 1);
    EXPECT_EQ(list->removalReceivers(), 1);
}

// The clip search's results survive the extras' searches for related clips.
TEST_F(ExtrasControl, TheClipSearchsResultsSurviveTheExtras) {
    configure(all());
    auto *notifier = qobject_cast<NtfStreaming *>(streamingHandler->getNotifiers()->at(1));
    QPointer<PlaylistObject> searched =
        notifier->searchClips(QStringList{QStringLiteral("Katzen")}, PlaylistObject::ROLE_LAST_SEARCH);
    ASSERT_FALSE(searched.isNull());
    deliver({"Katze"});
    open(programme());
    control->stop();
    open(content->clip());
    extras_test::settle();
    ASSERT_FALSE(searched.isNull());
    ASSERT_EQ(searched->getSize(), 1);
    EXPECT_EQ(searched->getObjectAt(0)->getTitle(), QStringLiteral("Katze"));
}

// Before any object: the programme view with a broadcast plug-in, else the clip view with a
// streaming one, else nothing.
TEST_F(ExtrasControl, StartBeforeAnyObject) {
    const struct {
        bool broadcast, streaming, started, programmeView;
    } cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {false, false, false, false},
    };
    for (const auto &c : cases) {
        control = std::make_unique<ExtrasViewControl>();
        Configurations configurations;
        if (c.broadcast)
            configurations << &broadcastConfig;
        if (c.streaming)
            configurations << &streamingConfig;
        configure(configurations);
        LogCapture log;
        control->start(&view, false);
        EXPECT_EQ(control->isStarted(), c.started);
        if (!c.started) {
            ASSERT_EQ(LogCapture::lines().size(), 1);
            EXPECT_TRUE(LogCapture::lines().front().endsWith(QStringLiteral("start() - nothing to display")));
            EXPECT_EQ(act(Action::LEFT), Action::LEFT);
            continue;
        }
        EXPECT_EQ(control->currentView(), c.programmeView ? control->programView() : control->clipView());
        EXPECT_EQ(control->currentView()->scene(), control->scene());
        EXPECT_EQ(view.scene(), control->scene());
    }
}

// The control goes while the shared page is on show in a view: the page is freed once.
TEST_F(ExtrasControl, GoesWithTheSharedPageOnShow) {
    configure(all());
    open(content->clip());
    deliver({"Erster"});
    act(Action::RIGHT);
    ASSERT_EQ(control->clipView()->getCurrentPage(), control->relatedVideosPage());
    QPointer<ExtrRelatedVideosPage> page = control->relatedVideosPage();
    control.reset();
    EXPECT_TRUE(page.isNull());
}

} // namespace
} // namespace extras_control_test
