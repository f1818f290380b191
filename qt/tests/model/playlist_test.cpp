// Playlist objects over engine playlists that change on threads of their own, playlist groups
// and their collection.
#include "model/PlaylistObject.h"

#include <future>
#include <memory>
#include <thread>

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "engine_test/fakes.h"
#include "log_capture.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistGroupCollection.h"
#include "model_fixture.h"
#include "morvane/ContentEngine.h"

using model_test::ListLog;
using model_test::settle;
using model_test::settleUntil;

namespace playlist_test {
namespace {

const QDate kDay(2026, 3, 10);

class PlaylistTest : public ::testing::Test {
protected:
    void TearDown() override {
        objects.clear();
        settle();
        playlists.clear();
        ContentEngine::freeInstance();
    }

    // A recording of this evening starting at the hour given (local time).
    Clip *recording(int hour) {
        auto made = std::make_unique<engine_test::FakeRecording>(&streaming, 500 + unsigned(recordings.size()));
        made->setName("Recording " + std::to_string(hour));
        made->setStartTime(model_test::utc(kDay, QTime(hour, 0)));
        recordings.push_back(std::move(made));
        return recordings.back().get();
    }
    Clip *clip(const std::string &name) { return streaming.makeClip(name, name); }
    engine_test::FakePlaylist *playlist(unsigned int order = 0) {
        playlists.push_back(std::make_unique<engine_test::FakePlaylist>(order, &streaming));
        playlists.back()->setChannelNumber(order);
        return playlists.back().get();
    }
    PlaylistObject *object(engine_test::FakePlaylist *over, PlaylistObject::PlaylistRole role) {
        objects.push_back(std::make_unique<PlaylistObject>());
        PlaylistObject *made = objects.back().get();
        EXPECT_TRUE(made->init(over, 6));
        made->setPlaylistRole(role);
        return made;
    }
    static QStringList titles(MediaList *list) {
        QStringList found;
        for (int i = 0; i < list->getSize(); ++i)
            found.append(list->getObjectAt(i)->getTitle());
        return found;
    }

    engine_test::FakeStreamingPlugin streaming;
    std::vector<std::unique_ptr<engine_test::FakeRecording>> recordings;
    // Playlists go before the clips they refer to, the objects before the playlists.
    std::vector<std::unique_ptr<engine_test::FakePlaylist>> playlists;
    std::vector<std::unique_ptr<PlaylistObject>> objects;
};

// Notifications from a thread of the playlist's own make clip objects on the GUI thread, in the
// order of the role, also when clips arrive out of order.
TEST_F(PlaylistTest, ClipObjectsOnTheGuiThreadInRoleOrder) {
    struct Case {
        PlaylistObject::PlaylistRole role;
        QStringList order;
    };
    for (const Case &c : {
             Case{PlaylistObject::ROLE_RECORDINGS, {"Recording 22", "Recording 21", "Recording 20", "Recording 19"}},
             Case{PlaylistObject::ROLE_SCHEDULED, {"Recording 19", "Recording 20", "Recording 21", "Recording 22"}},
             Case{PlaylistObject::ROLE_RECOMMENDED, {"Recording 22", "Recording 20", "Recording 21", "Recording 19"}},
             Case{PlaylistObject::ROLE_LAST_SEARCH, {"Recording 20", "Recording 21", "Recording 22", "Recording 19"}},
         }) {
        SCOPED_TRACE(c.role);
        engine_test::FakePlaylist *engine = playlist();
        PlaylistObject *list = object(engine, c.role);
        ListLog log(list);
        Clip *r20 = recording(20), *r21 = recording(21), *r19 = recording(19), *r22 = recording(22);
        engine->changeOnThread([&](engine_test::FakePlaylist &p) { p.addClips({r20, r21}); });
        ASSERT_TRUE(settleUntil([&] { return list->getSize() == 2; }));
        engine->changeOnThread([&](engine_test::FakePlaylist &p) {
            p.addClip(r19);
            p.addClipToFront(r22);
        });
        ASSERT_TRUE(settleUntil([&] { return list->getSize() == 4; }));
        settle();
        EXPECT_EQ(titles(list), c.order);
        for (int i = 0; i < list->getSize(); ++i) {
            EXPECT_EQ(list->getObjectAt(i)->thread(), QThread::currentThread());
            EXPECT_EQ(list->getObjectAt(i)->getParent(), list);
        }
        for (QThread *thread : std::as_const(log.threads))
            EXPECT_EQ(thread, QThread::currentThread());
        EXPECT_EQ(log.entries.count(QStringLiteral("list")), 3) << log.entries.join(' ').toStdString();
        EXPECT_FALSE(list->isContentUpdated());
    }
}

// Favourites, recommendations and the recordings lists drop objects whose clip left the
// playlist, on the notifying thread, and delete them later on the GUI thread; other roles keep
// them until the engine swaps in a refreshed set.
TEST_F(PlaylistTest, StaleObjectsGoForRolesFourToSeven) {
    for (int role = PlaylistObject::ROLE_RELATED; role <= PlaylistObject::ROLE_RECORDINGS; ++role) {
        SCOPED_TRACE(role);
        engine_test::FakePlaylist *engine = playlist();
        PlaylistObject *list = object(engine, PlaylistObject::PlaylistRole(role));
        Clip *kept = recording(20), *leaving = recording(21);
        engine->addClips({kept, leaving});
        settle();
        ASSERT_EQ(list->getSize(), 2);
        QPointer<MediaObject> stale = list->getObjectWithId(leaving->getObjectId());
        ListLog log(list);

        engine->changeOnThread([&](engine_test::FakePlaylist &p) { p.removeClip(leaving); });
        const bool drops = role >= PlaylistObject::ROLE_FAVORITES;
        EXPECT_EQ(list->contains(leaving->getObjectId()), !drops);
        if (drops) {
            EXPECT_EQ(log.entries.mid(0, 2),
                      QStringList({"toRemove:" + QString::number(leaving->getObjectId()), "list"}));
            EXPECT_NE(log.threads.first(), QThread::currentThread());
            EXPECT_FALSE(stale.isNull()) << "still there for the queued signals";
        }
        settle();
        EXPECT_EQ(stale.isNull(), drops);
        EXPECT_EQ(list->getSize(), drops ? 1 : 2);
    }

    // A refreshed set empties the list; the objects are made again from the new clips.
    engine_test::FakePlaylist *engine = playlist();
    PlaylistObject *search = object(engine, PlaylistObject::ROLE_LAST_SEARCH);
    engine->addClips({clip("old 1"), clip("old 2")});
    settle();
    engine->addNewClip(clip("new"));
    engine->changeOnThread([&](engine_test::FakePlaylist &p) { p.notifyPlaylistUpdated(); });
    EXPECT_EQ(search->getSize(), 0);
    settle();
    EXPECT_EQ(titles(search), QStringList({"new"}));
}

// The recorder's thread that takes an object out goes on running, as the dispatcher does, while
// the GUI thread detaches and deletes the object: only the playlist object's own hand-over
// orders what that thread read of it before what the GUI thread writes (a join before the event
// loop ran would order them by itself).
TEST_F(PlaylistTest, AnObjectTakenOutOnALastingThreadIsDeletedOnTheGuiThread) {
    engine_test::FakePlaylist *engine = playlist();
    PlaylistObject *list = object(engine, PlaylistObject::ROLE_RECORDINGS);
    Clip *kept = recording(20), *leaving = recording(21);
    engine->addClips({kept, leaving});
    settle();
    // The logos the new objects asked for: the GUI thread is idle from here on.
    settle();
    ASSERT_EQ(list->getSize(), 2);
    QPointer<MediaObject> stale = list->getObjectWithId(leaving->getObjectId());
    std::promise<void> deleted;
    std::thread recorder([&, goOn = deleted.get_future()] {
        engine->removeClip(leaving);
        goOn.wait();
    });
    EXPECT_TRUE(settleUntil([&] { return stale.isNull(); }));
    deleted.set_value();
    recorder.join();
    settle();
    EXPECT_EQ(titles(list), QStringList({"Recording 20"}));

    // Taken out, and its playlist object gone before the event loop came round: deleted all the
    // same.
    QPointer<MediaObject> last = list->getObjectWithId(kept->getObjectId());
    engine->changeOnThread([&](engine_test::FakePlaylist &p) { p.removeClip(kept); });
    ASSERT_FALSE(last.isNull());
    objects.clear();
    settle();
    EXPECT_TRUE(last.isNull());
}

// The engine frees its playlists when it closes; an object given up before and deleted by the
// event loop afterwards leaves the freed playlist alone.
TEST_F(PlaylistTest, AnObjectOutlivingItsPlaylistLeavesItAlone) {
    auto engine = std::make_unique<engine_test::FakePlaylist>(0, &streaming);
    auto outliving = std::make_unique<PlaylistObject>();
    ASSERT_TRUE(outliving->init(engine.get(), 6));
    engine.reset();
    outliving.reset();
}

// A page is asked for while the list holds at most 50 objects and none is loading.
TEST_F(PlaylistTest, PagingUpToFiftyClips) {
    engine_test::FakePlaylist *engine = playlist();
    PlaylistObject *list = object(engine, PlaylistObject::ROLE_RELATED);
    engine->setHasMore(true);
    std::vector<Clip *> page;
    for (int i = 0; i < 50; ++i)
        page.push_back(clip("clip " + std::to_string(i)));
    engine->addClips(page);
    settle();
    ASSERT_EQ(list->getSize(), 50);

    list->fetchClips();
    EXPECT_EQ(engine->pagesAsked, 1);
    list->fetchClips();
    EXPECT_EQ(engine->pagesAsked, 1) << "a page is loading";
    list->setLoading(false);
    engine->addClip(clip("clip 50"));
    settle();
    ASSERT_EQ(list->getSize(), 51);
    list->setContentUpdated(true);
    list->fetchClips();
    EXPECT_EQ(engine->pagesAsked, 1);
    EXPECT_FALSE(list->isContentUpdated());
    EXPECT_EQ(list->getMaxAmountOfClips(), 50);
}

TEST_F(PlaylistTest, FavouriteToggleSignalsAndWrongContent) {
    for (auto role : {PlaylistObject::ROLE_FAVORITES, PlaylistObject::ROLE_RELATED}) {
        engine_test::FakePlaylist *engine = playlist();
        PlaylistObject *list = object(engine, role);
        engine->addClip(clip(role == PlaylistObject::ROLE_FAVORITES ? "liked" : "related"));
        settle();
        MediaObject *item = list->getObjectAt(0);
        ListLog log(list);
        list->setFavorite(item, true, false);
        const QString updated = "updated:" + QString::number(item->getId());
        const QString state = "state:" + QString::number(item->getId());
        EXPECT_EQ(log.take(), role == PlaylistObject::ROLE_FAVORITES ? QStringList({updated, state, updated})
                                                                     : QStringList({updated, state, updated, state}));
    }

    LogCapture lines;
    PlaylistObject unbound;
    engine_test::FakeBroadcastPlugin broadcast;
    EXPECT_FALSE(unbound.init(broadcast.addService(1, "Kanal", 1), 0));
    EXPECT_EQ(unbound.getAvContent(), nullptr);
    EXPECT_FALSE(unbound.isPlayable());
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].contains("ERROR - src/PlaylistObject : "));
}

// A playlist object whose binding fails (an engine playlist can only be refused through a kind
// of member that refuses it).
class RefusingGroup : public PlaylistGroup {
protected:
    class Refusing : public PlaylistObject {
    public:
        bool init(AvContent *, int) override { return false; }
    };
    PlaylistObject *newPlaylistObject() override { return new Refusing; }
};

class PlaylistGroupTest : public PlaylistTest {
protected:
    void TearDown() override {
        collection.reset();
        recordingsGroup.clearList();
        streamingGroup.clearList();
        PlaylistTest::TearDown();
    }

    PlaylistGroup streamingGroup;
    PlaylistGroup recordingsGroup;
    std::unique_ptr<PlaylistGroupCollection> collection = std::make_unique<PlaylistGroupCollection>();
};

// Members are made for engine playlists, on engine threads too, in order-number order with the
// group's default role; the refresh form makes a missing member and fills it at once.
TEST_F(PlaylistGroupTest, MembersFromEnginePlaylists) {
    recordingsGroup.setType(MediaObject::TYPE_GROUP_RECORDINGS);
    recordingsGroup.setDefaultRole(PlaylistObject::ROLE_RECORDINGS);
    EXPECT_EQ(streamingGroup.getId(), -1);
    EXPECT_EQ(streamingGroup.getType(), MediaObject::TYPE_GROUP_PLAYLISTS);
    EXPECT_EQ(streamingGroup.getCurrentObject(), nullptr);

    engine_test::FakePlaylist *third = playlist(3), *first = playlist(1), *firstToo = playlist(1);
    streamingGroup.updateContent({third, first}, 0);
    EXPECT_EQ(streamingGroup.getSize(), 0) << "made by the next pass";
    streamingGroup.slot_updateTask();
    ASSERT_EQ(streamingGroup.getSize(), 2);
    EXPECT_EQ(streamingGroup.getPlaylistAt(0)->getAvContent(), first);
    EXPECT_EQ(streamingGroup.getPlaylistsWithRole(PlaylistObject::ROLE_DEFAULT).size(), 2);
    streamingGroup.createPlaylistObject(firstToo, 0);
    EXPECT_EQ(streamingGroup.getPlaylistAt(0)->getAvContent(), firstToo) << "before members of the same number";
    EXPECT_EQ(streamingGroup.getCurrentObject(), streamingGroup.getPlaylistAt(0));

    // The recorder reports on its own thread.
    engine_test::FakePlaylist *lastWeek = playlist(2);
    lastWeek->addClips({recording(19), recording(21)});
    std::vector<Clip *> clips = lastWeek->getClips();
    std::thread recorder([&] { recordingsGroup.updateContent(lastWeek, &clips, 0); });
    recorder.join();
    ASSERT_EQ(recordingsGroup.getSize(), 1);
    PlaylistObject *member = recordingsGroup.getPlaylistAt(0);
    EXPECT_EQ(member->thread(), QThread::currentThread());
    EXPECT_EQ(member->getPlaylistRole(), PlaylistObject::ROLE_RECORDINGS);
    settle();
    EXPECT_EQ(titles(member), QStringList({"Recording 21", "Recording 19"}));

    LogCapture lines;
    recordingsGroup.updateContent(nullptr, &clips, 0);
    recordingsGroup.updateContent(lastWeek, nullptr, 0);
    recordingsGroup.createPlaylistObject(nullptr, 0);
    recordingsGroup.insertObject(nullptr);
    ASSERT_EQ(LogCapture::lines().size(), 4);
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("updateContent() - invalid playlist"));
    EXPECT_TRUE(LogCapture::lines()[1].endsWith("updateContent() - invalid clip list"));
    EXPECT_TRUE(LogCapture::lines()[2].endsWith("createPlaylistObject() - invalid playlist"));
    EXPECT_TRUE(LogCapture::lines()[3].endsWith("insertObject trying to insert NULL object"));
}

// The broadcast recorder deletes its scheduled playlists when a scan starts and makes new ones
// when it ends. A member over a deleted playlist reads it no more, on any thread, and the group
// takes it out on its next update: its own members are deleted, adopted ones left to their owner.
TEST_F(PlaylistGroupTest, MembersOverDeletedPlaylistsAreTakenOut) {
    recordingsGroup.setDefaultRole(PlaylistObject::ROLE_SCHEDULED);
    auto doomed = std::make_unique<engine_test::FakePlaylist>(2, &streaming);
    doomed->setChannelNumber(2);
    doomed->addClips({recording(19)});
    recordingsGroup.updateContent({doomed.get()}, 0);
    recordingsGroup.updateList();
    ASSERT_EQ(recordingsGroup.getSize(), 1);
    QPointer<PlaylistObject> made = recordingsGroup.getPlaylistAt(0);
    made->updateClips();
    settle();
    ASSERT_EQ(made->getSize(), 1);
    auto adoptedOver = std::make_unique<engine_test::FakePlaylist>(3, &streaming);
    QPointer<PlaylistObject> adopted = object(adoptedOver.get(), PlaylistObject::ROLE_SCHEDULED);
    recordingsGroup.insertList(adopted);
    ASSERT_EQ(recordingsGroup.getSize(), 2);

    std::thread([&] {
        doomed.reset();
        adoptedOver.reset();
    }).join();
    EXPECT_EQ(made->getAvContent(), nullptr);
    EXPECT_EQ(made->getType(), MediaObject::TYPE_NONE);
    EXPECT_EQ(made->getOrderNumber(), 0);
    EXPECT_EQ(made->getSize(), 0) << "its clip objects go with the playlist";
    EXPECT_EQ(adopted->getAvContent(), nullptr);

    QSignalSpy removed(&recordingsGroup, &MediaList::signal_objectIsToRemoved);
    engine_test::FakePlaylist *fresh = playlist(1);
    recordingsGroup.updateContent({fresh}, 0);
    recordingsGroup.updateList();
    ASSERT_EQ(recordingsGroup.getSize(), 1);
    EXPECT_EQ(recordingsGroup.getPlaylistAt(0)->getAvContent(), fresh);
    EXPECT_EQ(removed.size(), 2);
    settle();
    EXPECT_TRUE(made.isNull()) << "the group's own member is deleted";
    EXPECT_FALSE(adopted.isNull()) << "an adopted member is its owner's to delete";
}

TEST_F(PlaylistGroupTest, AMemberThatCannotBindEntersNoGroup) {
    RefusingGroup group;
    QSignalSpy inserted(&group, &MediaList::signal_objectInserted);
    std::vector<Playlist *> engine{playlist(1)};
    group.createPlaylistObject(engine.front(), 0);
    EXPECT_FALSE(group.createPlaylistObjects(&engine, 0));
    EXPECT_EQ(group.getSize(), 0);
    EXPECT_FALSE(group.contains(-1));
    EXPECT_TRUE(inserted.isEmpty());
    settle();
}

// The collection holds the members of its groups in order-number order, mirrors what they
// take in and let go, and passes their updates on as its own.
TEST_F(PlaylistGroupTest, CollectionMirrorsItsGroups) {
    engine_test::FakePlaylist *two = playlist(2), *four = playlist(4), *three = playlist(3);
    streamingGroup.createPlaylistObject(two, 0);
    collection->addPlaylistGroup(&streamingGroup);
    collection->addPlaylistGroup(&streamingGroup);
    collection->addPlaylistGroup(&recordingsGroup);
    ASSERT_EQ(collection->getSize(), 1);
    EXPECT_EQ(collection->getTitle(), QStringLiteral("PlaylistGroupCollection"));

    std::thread engineThread([&] {
        streamingGroup.createPlaylistObject(four, 0);
        recordingsGroup.createPlaylistObject(three, 0);
    });
    engineThread.join();
    ASSERT_EQ(collection->getSize(), 3);
    EXPECT_EQ(collection->getPlaylistAt(1)->getAvContent(), three);

    // A member leaves the collection before its group lets it go.
    PlaylistObject *leaving = streamingGroup.getPlaylistAt(1);
    bool goneFirst = false;
    QObject::connect(&streamingGroup, &MediaList::signal_objectIsToRemoved, collection.get(),
                     [&] { goneFirst = streamingGroup.indexOf(leaving) >= 0 && collection->indexOf(leaving) < 0; });
    QSignalSpy collectionRemovals(collection.get(), &MediaList::signal_objectIsToRemoved);
    ASSERT_TRUE(streamingGroup.removeObject(leaving));
    std::unique_ptr<PlaylistObject> owned(leaving);
    EXPECT_EQ(collectionRemovals.size(), 1);
    EXPECT_TRUE(goneFirst);
    EXPECT_EQ(collection->getSize(), 2);

    // Clip updates of a member reach the collection's listeners.
    QSignalSpy contained(collection.get(), &MediaListGroup::signal_containedListUpdated);
    three->addClip(recording(20));
    settle();
    ASSERT_FALSE(contained.isEmpty());
    EXPECT_EQ(contained.last().at(1).value<MediaList *>(), recordingsGroup.getPlaylistAt(0));

    // A signal about something that is no playlist object, or from no group, changes nothing.
    collection->slot_objectInserted(&recordingsGroup, recordingsGroup.getPlaylistAt(0)->getObjectAt(0));
    collection->slot_objectInserted(owned.get(), owned.get());
    EXPECT_EQ(collection->getSize(), 2);
    collection->waitForUpdaterStop();

    // Cleared (as the program quits), the collection lets its members go and leaves them to
    // their groups, which clear them later.
    QPointer<PlaylistObject> kept = recordingsGroup.getPlaylistAt(0);
    QSignalSpy letGo(collection.get(), &MediaList::signal_objectIsToRemoved);
    collection->clearList();
    settle();
    EXPECT_EQ(collection->getSize(), 0);
    EXPECT_EQ(letGo.size(), 2);
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(recordingsGroup.getPlaylistAt(0), kept);
}

} // namespace
} // namespace playlist_test
