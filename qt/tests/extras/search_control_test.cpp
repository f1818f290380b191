// The clip search screen's control over the real streaming handler and notifier, with the fake
// streaming plug-in behind them: typed text to the plug-in, results into the list, play and back
// to the shell, connections made once whatever the order, and answers inside the request.
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include "bridge/BasePluginCfgObject.h"
#include "bridge/NtfStreaming.h"
#include "bridge/StreamingPluginHandler.h"
#include "extras/SearchView.h"
#include "extras/SearchViewControl.h"
#include "extras/screen_fixture.h"
#include "log_capture.h"
#include "model/PlaylistGroup.h"
#include "morvane/ContentEngine.h"
#include "strip/PlaylistWidget.h"
#include "widgets/ButtonBase.h"
#include "widgets/ScrollAreaWidget.h"
#include "widgets/TextInputWidget.h"
#include "widgets/ZRListWidget.h"

namespace search_control_test {
namespace {

using Words = std::vector<std::vector<std::string>>;

// The streaming handler of one fake plug-in, published as the bridge publishes it.
struct Portal {
    // The provider is registered before the handler is built and started. The handler's notifiers
    // are collected only after the start, and the configuration then hands them on to the control.
    explicit Portal(const std::string &id, bool searches) : plugin(id) {
        if (searches)
            plugin.addProvider("clips");
        ContentEngine::getInstance()->addPlugin(&plugin);
        handler = std::make_unique<StreamingPluginHandler>(&plugin, "data", "lib");
        handler->init(3);
        handler->start();
        for (AbstractNotifier *notifier : *handler->getNotifiers())
            configuration.addNotifier(notifier);
    }
    // The handler is stopped while all members still exist. They are then destroyed in reverse
    // order, so the plug-in, declared first, outlives the handler that points to it.
    ~Portal() { handler->quit(); }
    NtfStreaming *notifier() {
        return qobject_cast<NtfStreaming *>(configuration.getNotifier(AbstractNotifier::STREAMING));
    }
    PlaylistGroup *group() { return handler->getPlaylistsPtr(); }
    // The last search's playlist gets clips, and the plug-in reports them from its thread.
    void deliver(const std::vector<std::string> &ids) {
        // Follows the latest search of whatever role, so a search must have reached the plug-in
        // before this is called.
        Playlist *results = plugin.lastSearchResult();
        for (const std::string &id : ids)
            results->addClip(plugin.makeClip(id, "Clip " + id));
        plugin.reportPlaylist(results);
        // The report comes from another thread, so its signals wait in this thread's event queue.
        // Without this call the results would not have arrived when the test looks.
        QCoreApplication::processEvents();
    }

    engine_test::FakeStreamingPlugin plugin;
    std::unique_ptr<StreamingPluginHandler> handler;
    BasePluginCfgObject configuration{QStringLiteral("Fake"), QStringLiteral("fake"),
                                      AbstractPluginCfgObject::STREAMING};
};

// Runs a whole search screen with its own scene and view. Tests offer it actions as the shell
// would and read what it sends back from emitted and media.
class SearchControlTest : public extras_screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        portal = std::make_unique<Portal>("fake.portal", true);
        control = makeControl();
        // The control is given the addresses of these lists, so they are members and not locals of
        // SetUp.
        configurations = {&portal->configuration};
        groups = {portal->group()};
        control->initView();
        control->configurationUpdated(&configurations);
        control->initContent(&groups);
        control->start(&graphicsView, false);
        // The control has a scene of its own, apart from the fixture's. An item gets the focus
        // only in an active scene, so the activation has to come before setInitialFocus.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(control->scene(), &activate);
        control->view()->setInitialFocus();
    }
    // The control goes first because it is connected to the notifier and the group that the portal
    // owns.
    void TearDown() override {
        control.reset();
        portal.reset();
        strip_test::settle();
        ScreenTest::TearDown();
    }
    // Every control made here reports into the same two vectors. The receiver owns an emitted
    // action, so its code and media object are noted before it is deleted.
    std::unique_ptr<SearchViewControl> makeControl() {
        auto made = std::make_unique<SearchViewControl>();
        QObject::connect(made.get(), &AbstractViewControl::signal_handleAction, [this](Action *sent) {
            emitted.push_back(int(sent->getAction()));
            media.push_back(sent->getMediaObject());
            delete sent;
        });
        return made;
    }
    // The action lives on the stack and ends with the call. Its sender must be somebody other than
    // the control, which lets its own actions pass unhandled.
    void offer(Action::Actions code, QObject *sender = nullptr) {
        Action sent(nullptr, code);
        sent.setSender(sender ? sender : &stranger);
        control->handleAction(&sent);
    }
    // Types the text into the input and presses enter.
    void search(const QString &text) {
        // After an earlier search the result list may hold the focus, and enter would then play a
        // row instead of searching.
        control->view()->setInitialFocus();
        control->view()->textInput()->lineEdit()->setText(text);
        offer(Action::ENTER);
    }
    // Null unless there is exactly one list, so an assertion that the result is not null also
    // rules out a list left over from a search before.
    PlaylistWidget *resultList() const {
        const QList<PlaylistWidget *> &lists = control->view()->playlistWidgets();
        return lists.size() == 1 ? lists.first() : nullptr;
    }

    QGraphicsView graphicsView;
    std::unique_ptr<Portal> portal;
    std::unique_ptr<SearchViewControl> control;
    QList<AbstractPluginCfgObject *> configurations;
    QList<MediaListGroup *> groups;
    // Vectors: Qt 6.4 compares an emptied QList with an empty one through a null pointer.
    std::vector<int> emitted;
    // Runs parallel to emitted: the entry at an index is the media object of the action there, and
    // null if it had none.
    std::vector<MediaObject *> media;
};

TEST_F(SearchControlTest, TheTypedTextIsOneKeywordAndItsLateResultsFillTheListThatPlays) {
    // Holds an ampersand, quotation marks and a double space, the places where splitting, trimming
    // or escaping would change it.
    const QString text = QStringLiteral("Katzen & Hunde  im \"Garten\"");
    search(text);
    // The outer list holds the searches and the inner one the keywords of each, so this expects
    // one search with a single, unaltered keyword.
    EXPECT_EQ(portal->plugin.searches(), (Words{{text.toStdString()}}));
    EXPECT_EQ(control->searchKeywords(), QStringList{text});
    PlaylistWidget *list = resultList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getPlaylist(), nullptr);
    EXPECT_EQ(list->getPlaylist()->getPlaylistRole(), PlaylistObject::ROLE_LAST_SEARCH);

    // The list is already on screen and empty when the clips arrive, so this covers the refresh
    // and not the first filling.
    portal->deliver({"a", "b", "c"});
    ASSERT_EQ(list->getPlaylist()->count(), 3);
    // A lower bound, because a column may have a further row after its clips.
    EXPECT_GE(list->listWidget()->count(), 3);
    // The new list has the focus on its first row.
    offer(Action::DOWN);
    // From row 0 the two steps lead to row 2, which holds "Clip c".
    offer(Action::DOWN);
    offer(Action::ENTER);
    ASSERT_EQ(emitted, std::vector<int>{Action::PLAY});
    ASSERT_NE(media.front(), nullptr);
    EXPECT_EQ(media.front()->getTitle(), QStringLiteral("Clip c"));
}

TEST_F(SearchControlTest, ResultsAnsweredAtTheRequestFillTheList) {
    // Set before the search, so the clips are already in the playlist when the request returns.
    portal->plugin.answerSearchesWith({portal->plugin.makeClip("x", "Clip x"), portal->plugin.makeClip("y", "Clip y")});
    search(QStringLiteral("now"));
    QCoreApplication::processEvents();
    PlaylistWidget *list = resultList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getPlaylist()->count(), 2);
    EXPECT_GE(list->listWidget()->count(), 2);
}

// The extras search related clips on the same notifier while the search screen is away: its
// results stay, and still play (under ASan: nothing freed is touched).
TEST_F(SearchControlTest, ARelatedClipsSearchLeavesTheResultsShownAndPlayable) {
    search(QStringLiteral("kept"));
    portal->deliver({"a", "b"});
    // Takes the screen away as the shell does, without destroying the control or its results.
    control->stop();
    PlaylistObject *related = portal->notifier()->searchClips(QStringList{QStringLiteral("Extras")},
                                                              PlaylistObject::ROLE_RELATED);
    ASSERT_NE(related, nullptr);
    // The related search is now the plug-in's latest, so this clip goes into that playlist and not
    // into the one shown.
    portal->deliver({"r"});
    strip_test::settle();
    control->start(&graphicsView, false);
    PlaylistWidget *list = resultList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getPlaylist(), nullptr);
    // Still the two clips of the first search; taking in the related clip would give 3, and
    // showing its list instead would give 1.
    EXPECT_EQ(list->getPlaylist()->count(), 2);
    offer(Action::DOWN);
    offer(Action::ENTER);
    ASSERT_EQ(emitted, std::vector<int>{Action::PLAY});
    EXPECT_EQ(media.front()->getTitle(), QStringLiteral("Clip a"));
}

TEST_F(SearchControlTest, ASecondSearchDeletesTheFirstListBeforeAddingItsOwn) {
    search(QStringLiteral("first"));
    QPointer<PlaylistWidget> first = resultList();
    ASSERT_FALSE(first.isNull());
    search(QStringLiteral("second"));
    // A QPointer turns null when its object is destroyed. The test processes no events between the
    // two searches, so the old list has to be deleted directly rather than left for the event
    // loop.
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(resultList(), nullptr);
    EXPECT_EQ(control->searchKeywords(), QStringList{QStringLiteral("second")});
    EXPECT_EQ(portal->plugin.searches(), (Words{{"first"}, {"second"}}));
}

TEST_F(SearchControlTest, NothingIsAskedForAnEmptyTextAndARefusedSearchKeepsTheResults) {
    // Enter on an empty input must not reach the plug-in at all.
    search(QString());
    EXPECT_TRUE(portal->plugin.searches().empty());
    search(QStringLiteral("kept"));
    QPointer<PlaylistWidget> kept = resultList();
    ASSERT_FALSE(kept.isNull());

    // A second portal without search providers takes over: its refusal keeps the list, which
    // the first portal's results, never answered, leave empty.
    Portal refusing("fake.refusing", false);
    // With two streaming configurations the later one in the list supplies the notifier, which the
    // next check confirms.
    QList<AbstractPluginCfgObject *> both = {&portal->configuration, &refusing.configuration};
    control->configurationUpdated(&both);
    EXPECT_EQ(control->streamingNotifier(), refusing.notifier());
    search(QStringLiteral("refused"));
    EXPECT_FALSE(kept.isNull());
    // The very same widget has to remain, not a new one that happens to look alike.
    EXPECT_EQ(resultList(), kept.data());
    EXPECT_TRUE(refusing.plugin.searches().empty());
}

TEST_F(SearchControlTest, OnlyANonEmptyLastSearchListRefreshesTheResults) {
    strip_test::CountingPlaylist *shown = playlistWith(PlaylistObject::ROLE_LAST_SEARCH, 1);
    // The list is put in place without a search, so the test holds the playlist behind it and can
    // add to it later.
    control->view()->reset();
    control->view()->addPlaylist(shown);
    PlaylistWidget *list = resultList();
    ASSERT_NE(list, nullptr);
    const int rowsOfOne = list->listWidget()->count();
    // The playlist grows, but the rows stay as they are until something refreshes them. A row
    // count above rowsOfOne is therefore the sign of a refresh.
    clip(shown, "arrived later");

    strip_test::ChannelList *channels = channelList();
    struct Case {
        const char *name;
        MediaList *list;
        bool refreshes;
    };
    // The case that refreshes has to stand last: once the second clip has its row, the count stays
    // above rowsOfOne for any case after it. The reported lists are not the one shown; role and
    // content decide.
    const Case cases[] = {
        {"related clips", playlistWith(PlaylistObject::ROLE_RELATED, 2), false},
        {"an empty last search", playlistWith(PlaylistObject::ROLE_LAST_SEARCH, 0), false},
        {"not a playlist", channels, false},
        {"no list", nullptr, false},
        {"a last search with clips", playlistWith(PlaylistObject::ROLE_LAST_SEARCH, 1), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        emit portal->group()->signal_containedListUpdated(portal->group(), c.list);
        EXPECT_EQ(list->listWidget()->count() > rowsOfOne, c.refreshes);
    }
}

// Counts the connections by taking them apart.
template <class Sender, class Signal, class Slot>
int connections(Sender *sender, Signal signal, SearchViewControl *receiver, Slot slot) {
    int count = 0;
    while (QObject::disconnect(sender, signal, receiver, slot))
        ++count;
    return count;
}

TEST_F(SearchControlTest, ConfigurationAndContentInEitherOrderLeaveEachConnectionSingle) {
    enum Step {
        Configure,
        Content,
        Clear
    };
    // Content may come before the configuration, either may be repeated, and a clear may fall in
    // between. After the clear only the content is given again, so the notifier from the earlier
    // configuration has to be connected anew without a second configuration.
    const std::vector<std::vector<Step>> orders = {
        {Configure, Content},
        {Content, Configure},
        {Configure, Content, Configure, Content},
        {Content, Configure, Clear, Content},
        {Configure, Configure, Content, Content},
    };
    for (const std::vector<Step> &order : orders) {
        // Checking takes the connections apart, so each order gets its own control and the
        // fixture's one stays connected.
        auto fresh = makeControl();
        for (Step step : order) {
            if (step == Configure)
                fresh->configurationUpdated(&configurations);
            else if (step == Content)
                fresh->initContent(&groups);
            else
                fresh->clearContent();
        }
        NtfStreaming *notifier = portal->notifier();
        EXPECT_EQ(connections(notifier, &NtfStreaming::signal_searchResultsUpdated, fresh.get(),
                              &SearchViewControl::slot_searchResultsUpdated),
                  1);
        EXPECT_EQ(connections(notifier, &NtfStreaming::signal_previewImageLoaded, fresh.get(),
                              &SearchViewControl::slot_previewImageLoaded),
                  1);
        EXPECT_EQ(connections(portal->group(), &MediaListGroup::signal_containedListUpdated, fresh.get(),
                              &SearchViewControl::slot_containedListUpdated),
                  1);
        EXPECT_EQ(connections(portal->group(), &MediaList::signal_listUpdated, fresh.get(),
                              &SearchViewControl::slot_streamingPlaylistUpdated),
                  1);
    }
}

TEST_F(SearchControlTest, AfterClearContentResultsNoLongerRefreshButSearchesStillWork) {
    // Cuts the connections to the results but keeps the notifier, so the search below still
    // reaches the plug-in.
    control->clearContent();
    search(QStringLiteral("after clear"));
    EXPECT_EQ(portal->plugin.searches(), (Words{{"after clear"}}));
    PlaylistWidget *list = resultList();
    ASSERT_NE(list, nullptr);
    // Counted before the clips arrive, since the rows must stay at this number although the
    // playlist behind them grows.
    const int rows = list->listWidget()->count();
    portal->deliver({"a", "b"});
    EXPECT_EQ(list->listWidget()->count(), rows);
    EXPECT_EQ(connections(portal->notifier(), &NtfStreaming::signal_previewImageLoaded, control.get(),
                          &SearchViewControl::slot_previewImageLoaded),
              0);
}

// A notifier that answers inside the request, on the caller's thread: a preview and the group's
// report arrive before searchClips returns.
class AnsweringNotifier : public NtfStreaming {
public:
    // Owns neither pointer; both have to outlive the notifier. The answer needs at least one clip,
    // because searchClips reports a preview for the first.
    AnsweringNotifier(PlaylistGroup *group, PlaylistObject *answer) : group_(group), answer_(answer) {}
    void updatePlaylists() override {}
    PlaylistObject *searchClips(const QStringList &, PlaylistObject::PlaylistRole) override {
        // On the same thread a directly connected slot runs before emit returns. The control is
        // thus entered again while its own call to searchClips is still under way and it does not
        // yet know the playlist.
        emit signal_searchResultsUpdated();
        emit signal_previewImageLoaded(answer_, qobject_cast<ClipObject *>(answer_->getObjectAt(0)));
        emit group_->signal_containedListUpdated(group_, answer_);
        return answer_;
    }
    PlaylistObject *searchClips(MediaList *, MediaObject *, PlaylistObject::PlaylistRole) override { return nullptr; }
    QList<PlaylistObject *> getPlaylistsWithRole(PlaylistObject::PlaylistRole) const override { return {}; }
    void updateCePlaylists() override {}

private:
    PlaylistGroup *group_;
    PlaylistObject *answer_;
};

// If the control held a plain lock across the request, its slots would wait for it on the thread
// that holds it. The test would then hang rather than fail.
TEST_F(SearchControlTest, AnswersInsideTheRequestDoNotBlock) {
    PlaylistGroup group;
    strip_test::CountingPlaylist *answer = playlistWith(PlaylistObject::ROLE_LAST_SEARCH, 2);
    AnsweringNotifier notifier(&group, answer);
    BasePluginCfgObject configuration(QStringLiteral("Sync"), QStringLiteral("sync"),
                                      AbstractPluginCfgObject::STREAMING);
    configuration.addNotifier(&notifier);
    QList<AbstractPluginCfgObject *> synchronous = {&configuration};
    QList<MediaListGroup *> content = {&group};
    // Lets go of the portal's group before the control moves to this notifier and its group.
    control->clearContent();
    control->configurationUpdated(&synchronous);
    control->initContent(&content);
    search(QStringLiteral("at once"));
    // The second search gets the same playlist back although the list showing it is replaced, so
    // the answer must survive the removal of its widget.
    search(QStringLiteral("again"));
    ASSERT_NE(resultList(), nullptr);
    EXPECT_EQ(resultList()->getPlaylist(), answer);
    // The same preview signal once more, now outside a request, for the other clip.
    emit notifier.signal_previewImageLoaded(answer, qobject_cast<ClipObject *>(answer->getObjectAt(1)));
}

TEST_F(SearchControlTest, PlayAndBackBecomeActionsOfTheControl) {
    strip_test::CountingPlaylist *full = playlistWith(PlaylistObject::ROLE_LAST_SEARCH, 2);
    strip_test::CountingPlaylist *empty = playlistWith(PlaylistObject::ROLE_LAST_SEARCH, 0);
    auto *firstClip = qobject_cast<ClipObject *>(full->getObjectAt(0));
    auto *secondClip = qobject_cast<ClipObject *>(full->getObjectAt(1));
    SearchView *view = control->view();
    struct Case {
        const char *name;
        std::function<void()> request;
        std::vector<int> codes;
        MediaObject *object;
        int errors;
    };
    // The casts choose the overload of signal_play. An empty list is an ordinary case and stays
    // silent, while a null clip or list is logged once; none of the three emits an action.
    const Case cases[] = {
        {"a clip", [&] { emit view->signal_play(secondClip); }, {Action::PLAY}, secondClip, 0},
        {"a list plays its first clip",
         [&] { emit view->signal_play(static_cast<PlaylistObject *>(full)); },
         {Action::PLAY},
         firstClip,
         0},
        {"an empty list", [&] { emit view->signal_play(static_cast<PlaylistObject *>(empty)); }, {}, nullptr, 0},
        {"no clip", [&] { emit view->signal_play(static_cast<ClipObject *>(nullptr)); }, {}, nullptr, 1},
        {"no list", [&] { emit view->signal_play(static_cast<PlaylistObject *>(nullptr)); }, {}, nullptr, 1},
        {"the back button", [&] { view->backButton()->click(); }, {Action::PREVIOUS_VIEW}, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that front() below is the action of this case and not of an
        // earlier one.
        emitted.clear();
        media.clear();
        LogCapture log;
        c.request();
        EXPECT_EQ(emitted, c.codes);
        // Cases without an action leave media empty, and front() on an empty vector is undefined.
        if (!c.codes.empty()) {
            EXPECT_EQ(media.front(), c.object);
        }
        EXPECT_EQ(log.lines().size(), c.errors);
    }
}

TEST_F(SearchControlTest, OwnActionsPassAndBackReachesTheHiddenView) {
    // An action whose sender is the control must come back with its code untouched, or the control
    // would answer its own requests.
    Action own(control.get(), Action::PLAY);
    control->handleAction(&own);
    EXPECT_EQ(own.getAction(), Action::PLAY);

    control->stop();
    control->view()->hide();
    Action back(&stranger, Action::BACK);
    control->handleAction(&back);
    // NONE marks the action as consumed, so nobody after the control acts on it again. The single
    // PREVIOUS_VIEW below also shows that the PLAY above was not sent on.
    EXPECT_EQ(back.getAction(), Action::NONE);
    EXPECT_EQ(emitted, std::vector<int>{Action::PREVIOUS_VIEW});
}

} // namespace
} // namespace search_control_test
