#include "model/MediaListGroup.h"

#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "engine_test/fakes.h"
#include "model_fixture.h"
#include "morvane/ContentEngine.h"

using model_test::settle;

namespace {

// A contained list that answers its refresh as told and counts the calls.
class CountingList : public MediaList {
public:
    int getOrderNumber() const override { return 0; }
    bool updateList() override {
        ++refreshes;
        if (onRefresh)
            onRefresh();
        return gotNew;
    }
    int refreshes = 0;
    bool gotNew = false;
    std::function<void()> onRefresh;
};

class CountingGroup : public MediaListGroup {
public:
    int getType() const override { return TYPE_GROUP_CHANNELS; }
    bool updateList() override {
        ++passes;
        return gotNew;
    }
    int passes = 0;
    bool gotNew = false;
};

class MediaListGroupTest : public ::testing::Test {
protected:
    void TearDown() override {
        group.reset();
        lists.clear();
        settle();
        ContentEngine::freeInstance();
    }

    // A list over content of the kind given, in the group, left unmarked.
    CountingList *add(AvContent::AvType kind) {
        contents.push_back(std::make_unique<AvContent>(1, &plugin, kind));
        lists.push_back(std::make_unique<CountingList>());
        CountingList *list = lists.back().get();
        list->init(contents.back().get(), 0);
        group->insertObject(list);
        list->setContentUpdated(false);
        return list;
    }
    QList<MediaList *> announced() {
        QList<MediaList *> found;
        for (const QList<QVariant> &call : std::as_const(*contained))
            found.append(call.at(1).value<MediaList *>());
        contained->clear();
        return found;
    }

    engine_test::FakeBroadcastPlugin plugin;
    std::vector<std::unique_ptr<AvContent>> contents;
    std::vector<std::unique_ptr<CountingList>> lists;
    std::unique_ptr<CountingGroup> group = std::make_unique<CountingGroup>();
    std::unique_ptr<QSignalSpy> contained =
        std::make_unique<QSignalSpy>(group.get(), &MediaListGroup::signal_containedListUpdated);
};

// A pass refreshes the marked lists of channels and playlists that nobody holds, and announces
// those that got something new; it leaves other lists and held ones alone.
TEST_F(MediaListGroupTest, PassRefreshesMarkedUnlockedListsOnly) {
    CountingList *unmarked = add(AvContent::AV_TYPE_SERVICE);
    CountingList *fresh = add(AvContent::AV_TYPE_SERVICE);
    CountingList *stale = add(AvContent::AV_TYPE_PLAYLIST);
    CountingList *held = add(AvContent::AV_TYPE_SERVICE);
    CountingList *clips = add(AvContent::AV_TYPE_CLIP);
    for (CountingList *list : {fresh, stale, held, clips})
        list->setContentUpdated(true);
    fresh->gotNew = true;
    QSignalSpy groupUpdated(group.get(), &MediaList::signal_listUpdated);

    // Another thread holds the list, as the recording bridge does while it changes one.
    std::promise<void> taken, release;
    std::thread holder([&] {
        held->lock();
        taken.set_value();
        release.get_future().wait();
        held->unlock();
    });
    taken.get_future().wait();
    group->slot_updateTask();
    EXPECT_EQ(group->passes, 1);
    EXPECT_TRUE(groupUpdated.isEmpty()) << "the group got no new lists";
    EXPECT_EQ(unmarked->refreshes, 0);
    EXPECT_EQ(fresh->refreshes, 1);
    EXPECT_EQ(stale->refreshes, 1);
    EXPECT_EQ(held->refreshes, 0);
    EXPECT_EQ(clips->refreshes, 0) << "only channels and playlists are refreshed";
    EXPECT_FALSE(fresh->isContentUpdated());
    EXPECT_FALSE(stale->isContentUpdated());
    EXPECT_TRUE(held->isContentUpdated());
    EXPECT_EQ(announced(), QList<MediaList *>{fresh});

    // Once let go, the held list is refreshed by the next pass.
    release.set_value();
    holder.join();
    held->gotNew = true;
    group->gotNew = true;
    group->slot_updateTask();
    EXPECT_EQ(groupUpdated.size(), 1);
    EXPECT_EQ(held->refreshes, 1);
    EXPECT_EQ(fresh->refreshes, 1);
    EXPECT_EQ(announced(), QList<MediaList *>{held});
}

// Stopping from a receiver ends the pass before the next list; starting again runs one pass at
// once, and a second start while the updater runs adds none. The timer is not waited for.
TEST_F(MediaListGroupTest, StopInMidPassAndRestart) {
    CountingList *first = add(AvContent::AV_TYPE_SERVICE);
    CountingList *second = add(AvContent::AV_TYPE_SERVICE);
    first->gotNew = true;
    group->setAllContentUpdated();
    EXPECT_TRUE(group->isContentUpdated());
    QObject::connect(group.get(), &MediaListGroup::signal_containedListUpdated, group.get(),
                     [this] { group->waitForUpdaterStop(); });

    group->startListUpdates();
    EXPECT_EQ(group->passes, 1);
    EXPECT_EQ(first->refreshes, 1);
    EXPECT_EQ(second->refreshes, 0) << "the pass ended at the stop";
    EXPECT_TRUE(second->isContentUpdated());

    group->startListUpdates();
    EXPECT_EQ(group->passes, 2);
    EXPECT_EQ(second->refreshes, 1);
    group->startListUpdates();
    EXPECT_EQ(group->passes, 2) << "the updater runs already";

    // A pass that a refresh starts again is not run inside the first.
    second->setContentUpdated(true);
    second->onRefresh = [this] { group->slot_updateTask(); };
    group->slot_updateTask();
    EXPECT_EQ(group->passes, 3);
    group->waitForUpdaterStop();
}

// New programmes of a channel are taken in within the update interval, not at the next period:
// any number of requests meanwhile make one pass, and none runs while the updater is stopped.
TEST_F(MediaListGroupTest, APassAskedForSoonRunsOnceAfterTheUpdateInterval) {
    vemo_test::ManualClock clock(1700000000);
    CountingList *channel = add(AvContent::AV_TYPE_SERVICE);
    channel->gotNew = true;
    group->updateSoon();
    UiClock::advance(MediaListGroup::kUpdatePeriodMs);
    EXPECT_EQ(group->passes, 0) << "the updater does not run";

    group->startListUpdates();
    ASSERT_EQ(group->passes, 1);
    channel->setContentUpdated(true);
    group->updateSoon();
    group->updateSoon();
    UiClock::advance(999);
    EXPECT_EQ(group->passes, 1);
    UiClock::advance(1);
    EXPECT_EQ(group->passes, 2);
    EXPECT_EQ(channel->refreshes, 1);
    EXPECT_EQ(announced(), QList<MediaList *>{channel});
    UiClock::advance(5000);
    EXPECT_EQ(group->passes, 2);

    group->updateSoon();
    group->waitForUpdaterStop();
    UiClock::advance(5000);
    EXPECT_EQ(group->passes, 2) << "stopped with the updater";
}

TEST_F(MediaListGroupTest, LookupsSelectionAndMarks) {
    CountingList *a = add(AvContent::AV_TYPE_SERVICE);
    CountingList *b = add(AvContent::AV_TYPE_PLAYLIST);
    EXPECT_EQ(group->getMediaListAt(1), b);
    EXPECT_EQ(group->getMediaList(b->getId()), b);
    EXPECT_EQ(group->getMediaList(b->getId() + 1), nullptr);
    EXPECT_EQ(group->getMediaListAt(2), nullptr);

    a->setSelected(a, true);
    b->setSelected(b, true);
    EXPECT_EQ(group->getSelectedCount(), 2);
    group->clearSelected();
    EXPECT_EQ(group->getSelectedCount(), 0);

    // A service content marks its channel; a clip content marks nothing.
    group->setContentUpdated(a->getAvContent());
    EXPECT_TRUE(a->isContentUpdated());
    contents.push_back(std::make_unique<AvContent>(1, &plugin, AvContent::AV_TYPE_CLIP));
    group->setContentUpdated(contents.back().get());
    group->setContentUpdated(static_cast<AvContent *>(nullptr));

    EXPECT_FALSE(group->init(a->getAvContent(), 3));
    EXPECT_EQ(group->getAvContent(), nullptr);
    EXPECT_EQ(group->getTitle(), QStringLiteral("MediaListGroup"));
}

} // namespace
