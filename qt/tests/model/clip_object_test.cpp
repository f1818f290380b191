// Clip objects, and their previews through the engine's real resource loader against a loopback
// server: the loader answers on its worker thread.
#include "model/ClipObject.h"

#include <chrono>
#include <memory>

#include <QBuffer>
#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

#include "vemo_test/qt_render.h"

#include "engine_test/fakes.h"
#include "log_capture.h"
#include "model_fixture.h"
#include "morvane/CeResourceLoader.h"
#include "morvane/ContentEngine.h"
#include "morvane/Program.h"
#include "pictures/PictureDecoder.h"
#include "vemo_test/hostile_pictures.h"
#include "vemo_test/http_server.h"
#include "vemo_test/temp_dir.h"

using model_test::ListLog;
using model_test::settle;
using model_test::settleUntil;
using namespace std::chrono_literals;

namespace clip_object_test {
namespace {

// Takes clip objects through init, start-time ordering, preview download and removal from their
// list, with fake engine contents beneath them. The preview tests share one path: a route is set
// on the loopback server, a fake clip gets its URL, held() puts an object over that clip into the
// list, and downloadLogo() starts the fetch. The test then turns its event loop until the picture,
// the list's signal or a log line shows the outcome. The list must go before the contents it
// refers to, and the loader and engine are released only after its deferred deletions have run.
class ClipList : public MediaList {
public:
    int getOrderNumber() const override { return 0; }
    bool updateList() override { return false; }
};

// Encodes a 16 by 9 picture of one colour in memory and makes it the reply's body. PNG is
// lossless, so a test can compare a decoded pixel with the exact colour.
vemo_test::HttpReply png(QColor colour) {
    QImage image(QSize(16, 9), QImage::Format_ARGB32);
    // A QImage built from a size and a format starts with uninitialised pixels, so it has to be
    // filled.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    vemo_test::HttpReply reply;
    reply.body = bytes.toStdString();
    return reply;
}

class ClipObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has a fresh directory, so a picture cached by one test cannot spare another
        // its download.
        CeResourceLoader::setWorkingDirectory(dir.file("resources"));
        listContent.setName("Clips");
        // A list initialised over content deletes the objects it still holds when it goes, which
        // is why held() can create them with a bare new.
        list->init(&listContent, 0);
    }
    void TearDown() override {
        // The order matters: the list lets go of its objects while their clips still exist,
        // settle() runs the deletions that were put off to the event loop, and only then do the
        // loader and the engine go.
        list.reset();
        settle();
        CeResourceLoader::releaseAll();
        ContentEngine::freeInstance();
    }

    // Ids and names count from one: the first call makes id 1 named "Clip 1", the third id 3 named
    // "Clip 3". The returned pointer stays valid as the vector grows, because the vector moves
    // only the owning pointers.
    engine_test::FakeClip *clip(AvContent::AvType type = AvContent::AV_TYPE_CLIP) {
        clips.push_back(std::make_unique<engine_test::FakeClip>(unsigned(clips.size() + 1), &streaming, type));
        clips.back()->setName("Clip " + std::to_string(clips.size()));
        return clips.back().get();
    }
    // A clip object over the clip, held by the list.
    ClipObject *held(engine_test::FakeClip *over) {
        auto *object = new ClipObject;
        EXPECT_TRUE(object->init(over, 5));
        // From here the list owns the object; a test that wants it back has to call
        // removeObject().
        list->insertObject(object);
        return object;
    }

    // Members are destroyed from the bottom up, so the clips and the list's content go before the
    // plugin they were built over.
    vemo_test::TempDir dir;
    vemo_test::LoopbackHttpServer server;
    engine_test::FakeStreamingPlugin streaming;
    std::vector<std::unique_ptr<engine_test::FakeClip>> clips;
    AvContent listContent{1, &streaming, AvContent::AV_TYPE_PLAYLIST};
    std::unique_ptr<ClipList> list = std::make_unique<ClipList>();
};

TEST_F(ClipObjectTest, InitTakesClipsRecordingsAndSchedulingsOnly) {
    engine_test::FakeClip *plain = clip();
    plain->setRating(4.5);
    plain->setUploader("Jürgen Ölmann");
    plain->setViewCount(1234);
    ClipObject object;
    EXPECT_TRUE(object.init(plain, 3));
    EXPECT_EQ(object.getType(), MediaObject::TYPE_CLIP);
    EXPECT_EQ(object.getRating(), 4.5);
    EXPECT_EQ(object.getUploader(), QStringLiteral("Jürgen Ölmann"));
    EXPECT_EQ(object.getViewCount(), 1234);

    engine_test::FakeRecording recording(&streaming, 40);
    engine_test::FakeScheduling scheduling(&streaming, 41);
    // Declared after the contents they are initialised over, so they are destroyed first.
    ClipObject overRecording, overScheduling;
    EXPECT_TRUE(overRecording.init(&recording, 3));
    EXPECT_EQ(overRecording.getType(), MediaObject::TYPE_CLIP);
    EXPECT_EQ(overRecording.getUploader(), QString());
    EXPECT_TRUE(overScheduling.init(&scheduling, 3));
    EXPECT_EQ(overScheduling.getType(), MediaObject::TYPE_SCHEDULING);

    LogCapture log;
    engine_test::FakeBroadcastPlugin broadcast;
    Program *programme = broadcast.addProgram(broadcast.addService(1, "Kanal", 1), 9, "Film", 0, 3600);
    ClipObject refused;
    // A programme is none of the three accepted kinds. The refusal must leave the object without
    // content or type, and log one line that gives the offending type.
    EXPECT_FALSE(refused.init(programme, 3));
    EXPECT_EQ(refused.getAvContent(), nullptr);
    EXPECT_EQ(refused.getType(), MediaObject::TYPE_NONE);
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].contains("ERROR - src/ClipObject : "));
    EXPECT_TRUE(LogCapture::lines()[0].endsWith(
        "ERROR: the clip initialization type isn't clip, recording or scheduling. The type is : 2"));

    // Null content is refused too, but silently: the plugin id 8 is still taken over and the log
    // stays at the one earlier line.
    EXPECT_FALSE(refused.init(nullptr, 8));
    EXPECT_EQ(refused.getPluginId(), 8);
    EXPECT_EQ(LogCapture::lines().size(), 1);
}

TEST_F(ClipObjectTest, StartOrderOfRecordings) {
    engine_test::FakeRecording early(&streaming, 40), late(&streaming, 41), same(&streaming, 42);
    early.setStartTime("2026-03-10T19:00:00Z");
    late.setStartTime("2026-03-10T20:00:00Z");
    same.setStartTime("2026-03-10T20:00:00Z");
    ClipObject a, b, c;
    a.init(&early, 0);
    b.init(&late, 0);
    c.init(&same, 0);
    EXPECT_TRUE(ClipObject::lessThanAsc(&a, &b));
    EXPECT_TRUE(ClipObject::lessThanDesc(&b, &a));
    // Two recordings that both start at 20:00 are less in neither direction. Sorting needs this
    // strict order; a comparator answering true both ways would break it.
    EXPECT_FALSE(ClipObject::lessThanAsc(&b, &c));
    EXPECT_FALSE(ClipObject::lessThanDesc(&b, &c));
}

// The preview (kind 1) is preferred to the logo (kind 0); it arrives from the loader's thread,
// is decoded by the picture decoder, and is announced by the list on the GUI thread. A picture in
// the cache is decoded without a download.
TEST_F(ClipObjectTest, PreviewArrivesOnTheGuiThread) {
    // The two colours show which of the pictures was taken: blue for the preview, red for the
    // logo.
    server.route("/preview.png", png(Qt::blue));
    server.route("/logo.png", png(Qt::red));
    engine_test::FakeClip *both = clip();
    both->setResourceUrl(1, server.url("/preview.png"));
    both->setResourceUrl(0, server.url("/logo.png"));
    ClipObject *object = held(both);
    // Created after held(), so the insertion is not among its entries.
    ListLog log(list.get());

    object->downloadLogo();
    EXPECT_TRUE(log.entries.isEmpty()) << "nothing until the download ends";
    ASSERT_TRUE(settleUntil([&] { return !log.entries.isEmpty(); }));
    EXPECT_EQ(log.take(), QStringList({"logo:" + QString::number(object->getId())}));
    // take() empties the entries but leaves the recorded threads, so the one announcement can
    // still be checked here.
    EXPECT_EQ(log.threads, QList<QThread *>{QThread::currentThread()});
    EXPECT_EQ(vemo_test::pixelAt(object->getLogo(), 1, 1), qRgb(0, 0, 255));
    // A single request shows that the logo was not fetched beside the preview.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/preview.png");

    // A second clip with the same, now cached, picture; a third with the logo only.
    engine_test::FakeClip *same = clip();
    same->setResourceUrl(1, server.url("/preview.png"));
    ClipObject *cached = held(same);
    // Drops the entry for the insertion just made; otherwise the wait below would end at once,
    // before the picture was there.
    log.take();
    cached->downloadLogo();
    ASSERT_TRUE(settleUntil([&] { return !log.entries.isEmpty(); }));
    EXPECT_EQ(log.take(), QStringList({"logo:" + QString::number(cached->getId())}));
    engine_test::FakeClip *logoOnly = clip();
    logoOnly->setResourceUrl(0, server.url("/logo.png"));
    ClipObject *withLogo = held(logoOnly);
    withLogo->downloadLogo();
    // The log already holds this object's insertion, so the wait is on the picture itself.
    ASSERT_TRUE(settleUntil([&] { return !withLogo->getLogo().isNull(); }));
    EXPECT_EQ(vemo_test::pixelAt(withLogo->getLogo(), 1, 1), qRgb(255, 0, 0));
}

// Without resources there is nothing to fetch; a failed download keeps the default logo and
// announces nothing.
TEST_F(ClipObjectTest, NoResourceOrAFailedDownloadKeepsTheDefaultLogo) {
    server.route("/missing.png", vemo_test::HttpReply{404});
    ClipObject *bare = held(clip());
    engine_test::FakeClip *broken = clip();
    broken->setResourceUrl(1, server.url("/missing.png"));
    ClipObject *failing = held(broken);
    QPixmap fallback(4, 4);
    fallback.fill(QColor(128, 128, 128));
    list->setDefaultLogo(failing, fallback);
    ListLog log(list.get());

    bare->downloadLogo();
    failing->downloadLogo();
    // Asks for the same URL and kind as the failing object, to follow the state of that download.
    Resource *resource = CeResourceLoader::getResource(server.url("/missing.png"), 1);
    // The state alone would not do, since it may differ from loading before the download begins.
    // The count of one also shows that the bare clip requested nothing.
    ASSERT_TRUE(vemo_test::eventually(
        [&] { return server.requests().size() == 1 && resource->getDownloadState() != Resource::STATE_LOADING; }));
    // Gives an announcement that might be queued the chance to arrive before the log is checked
    // for being empty.
    settle();
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_TRUE(bare->getLogo().isNull());
    EXPECT_TRUE(failing->getLogo().isNull());
    // The fallback lives in the list, apart from the object's own logo, which stays null. Width
    // and height of 0 ask for it unscaled.
    EXPECT_EQ(vemo_test::pixelAt(list->getDefaultLogo(failing, 0, 0), 1, 1), qRgb(128, 128, 128));
}

// A preview that costs the decoder more than it may spend (here an SVG text in the guise of a
// JPEG) is left out with one line naming it; the interface's thread goes on all the while.
TEST_F(ClipObjectTest, AHostilePreviewIsLeftOutWithoutHoldingTheInterface) {
    vemo_test::HttpReply heavy;
    heavy.body = vemo_test::svgText(vemo_test::crossingPolygon("p", 2000, {4096, 4096}), {4096, 4096});
    server.route("/heavy.jpg", heavy);
    engine_test::FakeClip *hostile = clip();
    hostile->setResourceUrl(1, server.url("/heavy.jpg"));
    ClipObject *object = held(hostile);
    ListLog log(list.get());
    LogCapture capture;
    object->downloadLogo();
    Resource *resource = CeResourceLoader::getResource(server.url("/heavy.jpg"), 1);
    // Loaded means only that the download is complete; the decoder's process must also be running
    // before the next step can say anything about decoding.
    ASSERT_TRUE(settleUntil([&] { return resource->isLoaded() && picture_decoder::decoderPid() > 0; }));
    // The decoder at work on it, and the interface's thread taking its events meanwhile.
    bool ran = false;
    // A queued call runs only when the GUI thread processes its events, so the flag proves that
    // the thread is not blocked.
    QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(settleUntil([&] { return ran; }));
    // Had the line been logged already, the queued call would not show that the interface ran
    // during the decoding.
    EXPECT_TRUE(capture.lines().isEmpty()) << "the picture was decided before the interface went on";
    ASSERT_TRUE(settleUntil([&] { return !capture.lines().isEmpty(); }));
    EXPECT_EQ(capture.lines().size(), 1) << capture.lines().join('\n').toStdString();
    EXPECT_TRUE(capture.lines().front().contains(QStringLiteral("left out")));
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_TRUE(object->getLogo().isNull());
}

// A clip object that goes while its download runs is told nothing afterwards (ASan watches);
// one that its list let go keeps the picture to itself.
TEST_F(ClipObjectTest, ClipGoneBeforeItsPreviewArrives) {
    vemo_test::HttpReply slow = png(Qt::green);
    // The delay keeps both replies back long enough for the objects to be removed while their
    // downloads run.
    slow.delay = 150ms;
    server.route("/slow.png", slow);
    server.route("/other.png", [&] {
        vemo_test::HttpReply reply = png(Qt::green);
        reply.delay = 150ms;
        return reply;
    }());
    engine_test::FakeClip *first = clip();
    first->setResourceUrl(1, server.url("/slow.png"));
    engine_test::FakeClip *second = clip();
    second->setResourceUrl(1, server.url("/other.png"));
    // A QPointer turns null when its object is deleted, so it does not dangle after the delete
    // below.
    QPointer<ClipObject> deleted = held(first);
    ClipObject *released = held(second);
    ListLog log(list.get());

    deleted->downloadLogo();
    released->downloadLogo();
    // Removal hands ownership back to the caller and must come before the delete, or the list
    // would keep a pointer to a dead object.
    ASSERT_TRUE(list->removeObject(deleted));
    delete deleted;
    ASSERT_TRUE(list->removeObject(released));
    std::unique_ptr<ClipObject> owned(released);
    // Clears the entries made by the two removals, so that anything logged later could come only
    // from a preview.
    log.take();

    Resource *other = CeResourceLoader::getResource(server.url("/other.png"), 1);
    // The released object still receives its picture, though it no longer has a list to announce
    // it.
    ASSERT_TRUE(settleUntil([&] { return other->isLoaded() && !owned->getLogo().isNull(); }));
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_EQ(owned->getParent(), nullptr);
}

} // namespace
} // namespace clip_object_test
