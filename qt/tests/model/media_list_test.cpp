#include "model/MediaList.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <QPointer>

#include <gtest/gtest.h>

#include "engine_test/fakes.h"
#include "log_capture.h"
#include "model_fixture.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"

using model_test::ListLog;
using model_test::settle;

namespace {

// The list as every kind of list has it, over engine content of its own.
class PlainList : public MediaList {
public:
    int getOrderNumber() const override { return 0; }
    bool updateList() override { return false; }
};

class MediaListTest : public ::testing::Test {
protected:
    // Over content, the list deletes what it still holds when it goes.
    void SetUp() override {
        contents.push_back(std::make_unique<AvContent>(1, &plugin, AvContent::AV_TYPE_PLAYLIST));
        list->init(contents.back().get(), 0);
    }
    void TearDown() override {
        list.reset();
        settle();
        ContentEngine::freeInstance();
    }

    AvContent *content() {
        contents.push_back(std::make_unique<Clip>(1, &plugin, AvContent::AV_TYPE_CLIP));
        return contents.back().get();
    }
    // A new object over `over` (a new content when null), not yet in a list.
    MediaObject *object(AvContent *over = nullptr) {
        auto *made = new MediaObject;
        made->init(over ? over : content(), 0);
        return made;
    }
    MediaObject *add(AvContent *over = nullptr) {
        MediaObject *made = object(over);
        list->insertObject(made);
        return made;
    }
    QString id(MediaObject *item) { return QString::number(item->getId()); }

    engine_test::FakeBroadcastPlugin plugin;
    std::vector<std::unique_ptr<AvContent>> contents;
    std::unique_ptr<PlainList> list = std::make_unique<PlainList>();
};

TEST_F(MediaListTest, InsertRemoveAndClearSignalInOrder) {
    ListLog log(list.get());
    MediaObject *a = add();
    MediaObject *b = add();
    MediaObject *c = add();
    EXPECT_EQ(log.take(), QStringList({"inserted:" + id(a), "inserted:" + id(b), "inserted:" + id(c)}));
    EXPECT_EQ(a->getParent(), list.get());
    EXPECT_TRUE(list->isContentUpdated());

    list->setContentUpdated(false);
    EXPECT_TRUE(list->removeObject(b));
    EXPECT_EQ(log.take(), QStringList({"toRemove:" + id(b), "list"}));
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_TRUE(list->isContentUpdated());
    EXPECT_EQ(list->getSize(), 2);
    EXPECT_FALSE(list->contains(b->getId()));

    // Not held: announced all the same, logged, not removed.
    LogCapture lines;
    EXPECT_FALSE(list->removeObject(b));
    EXPECT_EQ(log.take(), QStringList({"toRemove:" + id(b)}));
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].contains("ERROR - src/MediaList : "));
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("id " + id(b) + " didn't exist in this list!"));
    delete b;

    // Cleared objects are announced, then deleted once the GUI thread gets to it.
    QPointer<MediaObject> first(a), third(c);
    list->setCurrentObject(a);
    log.take();
    list->clearList();
    EXPECT_EQ(log.take(), QStringList({"toRemove:" + id(a), "toRemove:" + id(c), "list"}));
    EXPECT_EQ(list->getSize(), 0);
    EXPECT_EQ(list->getCurrentObject(), nullptr);
    EXPECT_FALSE(list->contains(a->getId()));
    EXPECT_TRUE(first && third) << "queued signals may still name them";
    settle();
    EXPECT_FALSE(first || third);
}

TEST_F(MediaListTest, NullObjectsAreRefusedWithTheirLines) {
    LogCapture lines;
    ListLog log(list.get());
    list->insertObject(nullptr);
    EXPECT_FALSE(list->removeObject(nullptr));
    list->setRecorded(nullptr, true);
    list->setSelected(nullptr, true);
    EXPECT_TRUE(log.entries.isEmpty());
    const QStringList expected = {"insertObject trying to insert NULL object",
                                  "removeObject trying to remove NULL object", "setRecorded obj is NULL",
                                  "setSelected obj is NULL"};
    ASSERT_EQ(LogCapture::lines().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(LogCapture::lines()[i].endsWith(expected[i])) << LogCapture::lines()[i].toStdString();
}

// A second object under an id already held keeps both in the list; the index finds the newer
// one and stays sound whichever goes first.
TEST_F(MediaListTest, SecondObjectWithAnExistingIdKeepsTheIndexSound) {
    AvContent *shared = content();
    MediaObject *older = add(shared);
    MediaObject *newer = add(shared);
    EXPECT_EQ(list->getSize(), 2);
    EXPECT_EQ(list->getObjectWithId(shared->getObjectId()), newer);
    EXPECT_EQ(list->getOwningMediaObject(shared), newer);

    EXPECT_TRUE(list->removeObject(older));
    EXPECT_EQ(list->getObjectWithId(shared->getObjectId()), newer);
    EXPECT_EQ(list->indexOf(newer), 0);
    EXPECT_TRUE(list->removeObject(newer));
    EXPECT_FALSE(list->contains(shared->getObjectId()));
    delete older;
    delete newer;

    // The other way round.
    older = add(shared);
    newer = add(shared);
    EXPECT_TRUE(list->removeObject(newer));
    EXPECT_EQ(list->getObjectWithId(shared->getObjectId()), older);
    delete newer;
}

TEST_F(MediaListTest, CurrentObject) {
    MediaObject *a = add();
    MediaObject *b = add();
    std::unique_ptr<MediaObject> stranger(object());
    ListLog log(list.get());

    list->setCurrentObject(stranger.get());
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(list->getCurrentObject(), nullptr);

    list->setCurrentObject(a);
    list->setCurrentObject(a);
    EXPECT_EQ(log.take(), QStringList({"current:" + id(a), "current:" + id(a)}));
    EXPECT_EQ(list->getCurrentObject(), a);

    // Taking the current object out clears it without a signal of its own.
    list->removeObject(a);
    EXPECT_EQ(log.take(), QStringList({"toRemove:" + id(a), "list"}));
    EXPECT_EQ(list->getCurrentObject(), nullptr);
    delete a;

    list->clearCurrentObject();
    EXPECT_EQ(log.take(), QStringList({"current"}));
    list->setCurrentObject(b);
    list->clearCurrentObject();
    EXPECT_EQ(log.take(), QStringList({"current:" + id(b), "current"}));
}

TEST_F(MediaListTest, PerObjectSettersSignalUpdatesAndChanges) {
    MediaObject *item = add();
    std::unique_ptr<MediaObject> stranger(object());
    ListLog log(list.get());
    const QString updated = "updated:" + id(item), state = "state:" + id(item);

    list->setSelected(item, true);
    EXPECT_EQ(log.take(), QStringList({updated, state}));
    EXPECT_TRUE(item->isSelected());
    list->setSelected(item, true);
    EXPECT_EQ(log.take(), QStringList({updated}));
    EXPECT_EQ(list->getSelected(), item);
    list->clearSelected();
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(list->getSelected(), nullptr);

    list->setOftenWatched(item, true);
    list->setRecorded(item, true);
    EXPECT_EQ(log.take(), QStringList({updated, state, updated, state}));

    // The recommended state is the engine's count: setting it reports a change each time.
    list->setRecommended(item, true);
    list->setRecommended(item, true);
    EXPECT_EQ(log.take(), QStringList({updated, state, updated, state}));

    // Favourites signal only when asked to.
    list->setFavorite(item, true, false);
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_TRUE(item->isFavorite());
    list->setFavorite(item, false, true);
    EXPECT_EQ(log.take(), QStringList({updated, state}));

    // Objects not held change nothing; the list itself may be selected.
    list->setOftenWatched(stranger.get(), true);
    EXPECT_FALSE(stranger->isOftenWatched());
    EXPECT_TRUE(log.take().isEmpty());
    list->setSelected(list.get(), true);
    EXPECT_TRUE(list->isSelected());
    EXPECT_EQ(log.entries.size(), 2);
}

TEST_F(MediaListTest, NavigationAndLookups) {
    MediaObject *a = add();
    MediaObject *b = add();
    MediaObject *c = add();
    std::unique_ptr<MediaObject> stranger(object());
    EXPECT_EQ(list->getNextObject(a), b);
    EXPECT_EQ(list->getPreviousObject(c), b);
    EXPECT_EQ(list->getNextObject(c), nullptr);
    EXPECT_EQ(list->getPreviousObject(a), nullptr);
    EXPECT_EQ(list->getNextObject(stranger.get()), nullptr);
    EXPECT_EQ(list->getPreviousObject(nullptr), nullptr);
    EXPECT_EQ(list->getObjectAt(-1), nullptr);
    EXPECT_EQ(list->getObjectAt(list->getSize()), nullptr);
    EXPECT_EQ(list->at(1), b);
    EXPECT_EQ(list->indexOf(c), 2);
    EXPECT_EQ(list->indexOf(stranger.get()), -1);
    EXPECT_EQ(list->indexOf(nullptr), -1);
    EXPECT_EQ(list->getOwningMediaObject(nullptr), nullptr);
    EXPECT_EQ(list->count(), 3);
}

TEST_F(MediaListTest, ScaledLogos) {
    MediaObject *item = add();
    std::unique_ptr<MediaObject> stranger(object());
    QPixmap wide(200, 100);
    wide.fill(Qt::red);
    ListLog log(list.get());

    // A plain media object keeps no logo; the list keeps its own.
    list->setLogo(item, wide);
    EXPECT_EQ(log.take(), QStringList({"logo:" + id(item)}));
    EXPECT_TRUE(list->getLogo(item, 0, 0).isNull());
    list->setLogo(list.get(), wide);
    list->setLogo(stranger.get(), wide);
    EXPECT_EQ(log.take().size(), 2) << "announced for anything";
    list->setDefaultLogo(list.get(), wide);
    EXPECT_TRUE(log.take().isEmpty());

    // Sizes are the interface's pixels; a logo drawn at a screen's device pixels (the theme's
    // default logos are) keeps as many to each.
    struct Case {
        int width, height;
        QSizeF size;
    };
    for (qreal ratio : {1.0, 2.0}) {
        QPixmap logo(wide.size() * ratio);
        logo.fill(Qt::red);
        logo.setDevicePixelRatio(ratio);
        list->setLogo(list.get(), logo);
        list->setDefaultLogo(list.get(), logo);
        for (const Case &c : {Case{100, 0, {100, 50}}, Case{0, 50, {100, 50}}, Case{40, 40, {40, 20}},
                              Case{0, 0, {200, 100}}, Case{-1, 30, {200, 100}}}) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at ratio " << ratio);
            for (const QPixmap &scaled :
                 {list->getLogo(list.get(), c.width, c.height), list->getDefaultLogo(list.get(), c.width, c.height)}) {
                EXPECT_EQ(scaled.deviceIndependentSize(), c.size);
                EXPECT_EQ(scaled.devicePixelRatio(), ratio);
            }
        }
    }
    EXPECT_TRUE(list->getLogo(stranger.get(), 10, 0).isNull());
}

// Clearing swaps the entries out under the lock and deletes them later on the GUI thread, so a
// thread that looks objects up meanwhile never meets a half-changed list or a deleted object.
TEST_F(MediaListTest, ClearWhileAnotherThreadLooksObjectsUp) {
    std::vector<AvContent *> contentsToFind;
    for (int i = 0; i < 200; ++i)
        contentsToFind.push_back(content());
    std::atomic<bool> stop{false};
    std::atomic<int> found{0};
    std::thread reader([&] {
        while (!stop) {
            for (AvContent *wanted : contentsToFind)
                if (MediaObject *item = list->getOwningMediaObject(wanted);
                    item && item->getId() == wanted->getObjectId())
                    ++found;
            if (MediaObject *item = list->getObjectAt(list->getSize() / 2))
                found += item->getId() > 0;
        }
    });
    for (int round = 0; round < 20; ++round) {
        for (AvContent *wanted : contentsToFind)
            add(wanted);
        list->clearList();
    }
    stop = true;
    reader.join();
    settle();
    EXPECT_EQ(list->getSize(), 0);
}

} // namespace
