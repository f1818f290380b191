/*
 * Checks that rows for recommended accounts start with the icon of their service and change to a
 * downloaded picture when one arrives, while a refused, oversized, broken or stalled download
 * leaves the service icon in place. A test routes replies on a loopback server, hands
 * recommendations to the widget and runs the event loop until the row emits signal_pictureShown or
 * a log line appears; the colour of the icon then tells which picture won. The log lines and the
 * default SSL configuration are shared state, so tests capture or restore them in narrow scopes.
 * Rows with downloads are dropped while their server still exists.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QThread>

#include "ThemeReader/ThemeHandler.h"
#include "Utils/UiClock.h"
#include "cards/CtxRecommendationCard.h"
#include "cards/OutsideWeb.h"
#include "cards/ScmRecommenderListWidget.h"
#include "cards/ScmRecommenderListWidgetItem.h"
#include "list_card_fixture.h"
#include "log_capture.h"
#include "vemo_test/clock.h"
#include "vemo_test/http_server.h"
#include "vemo_test/qt_render.h"

namespace recommenders_list_test {
namespace {

using namespace list_card_test_support;

// Two clearly different colours, so that one pixel tells a row showing its service's icon from a
// row showing a served picture.
const QColor kServiceColour(0x20, 0x40, 0x80);
const QColor kPictureColour(0x10, 0xc0, 0x30);

// PNG keeps pixels exactly, so the colour filled in here can be compared for equality after the
// download, even once the picture has been scaled, because it is one flat colour.
std::string png(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

vemo_test::HttpReply body(std::string text) {
    vemo_test::HttpReply reply;
    reply.body = std::move(text);
    return reply;
}

// Gives an invalid colour when the icon holds no picture, which equals neither constant, so a
// missing icon fails the comparison. The pixel at (2, 2) lies inside the smallest icon expected
// here, 24 by 32.
QColor iconColour(const QListWidgetItem *row) {
    // The service's icon is read from the theme when it comes.
    EXPECT_TRUE(vemo_test::picturesShown());
    const QIcon icon = row->icon();
    if (icon.availableSizes().isEmpty())
        return {};
    return icon.pixmap(icon.availableSizes().first()).toImage().pixelColor(2, 2);
}

class RecommendersListTest : public ListCardTest {
protected:
    // The properties must be written before the widget is built, because the constructor takes the
    // file. The values 50 and 300 come back as row height and maximum width in the first test.
    void SetUp() override {
        ListCardTest::SetUp();
        write("extras.properties", "int:recommenders-list-item-height:50\nint:list-width:300\n");
        widget = std::make_unique<ScmRecommenderListWidget>(
            ThemeHandler::getInstance()->getPropertiesFile("extras.properties"));
    }
    // The widget goes first, while what the base fixture set up for it still stands.
    void TearDown() override {
        widget.reset();
        ListCardTest::TearDown();
    }
    // Drops the rows and their downloads, so that the test's servers see their clients go.
    void dropRows() {
        // Objects handed to deleteLater() wait for the event loop, which may not run again before
        // the test's local server is destroyed. Sending the DeferredDelete events by hand ends
        // them here.
        widget->reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ScmRecommenderListWidgetItem *row(int index) const {
        // Gives null if there is no such row or it is of another type. Most callers use the result
        // unchecked, so the row must have been set before.
        return dynamic_cast<ScmRecommenderListWidgetItem *>(widget->getList()->item(index));
    }
    // Waits for a download to end, shown or logged; the limit is only for a download that never
    // ends.
    static bool settled(QSignalSpy &shown, int lines) {
        // True says that the download ended, not how: a shown picture and enough log lines both
        // count. The caller has to check which of the two happened.
        return QTest::qWaitFor([&] { return shown.size() > 0 || LogCapture::lines().size() >= lines; }, 60000);
    }

    std::unique_ptr<ScmRecommenderListWidget> widget;
};

TEST_F(RecommendersListTest, RowsShowServiceAndUserAndReadThePagesTheme) {
    EXPECT_EQ(widget->objectName(), "ScmRecommenderListWidget");
    EXPECT_TRUE(widget->getHeader()->text().isEmpty());
    // The second name holds markup, which must reach the row as typed rather than be read as
    // formatting.
    widget->setRecommenders({recommendation("Mastodon", "ann"), recommendation("Pixelfed", "<i>bob</i>")});
    EXPECT_EQ(texts(widget->getList()), (QStringList{"Mastodon\nann", "Pixelfed\n<i>bob</i>"}));
    EXPECT_EQ(widget->getHeader()->text(), "recommend.info.recommenders");
    EXPECT_EQ(widget->getItemHeight(), 50);
    EXPECT_EQ(widget->maximumWidth(), 300);
    EXPECT_EQ(row(0)->sizeHint().height(), 50);
    EXPECT_EQ(iconColour(row(0)), kServiceColour);
    // The first row is current, yet nothing is selected, so these two states have to be kept apart
    // when the list is filled.
    EXPECT_EQ(widget->getList()->currentRow(), 0);
    EXPECT_TRUE(widget->getList()->selectedItems().isEmpty());
    widget->setRecommenders({});
    EXPECT_EQ(widget->getList()->count(), 0);
    widget->reset();
    // The heading is empty until the first list is set and then stays, even through an empty list
    // and a reset.
    EXPECT_EQ(widget->getHeader()->text(), "recommend.info.recommenders");
}

// A picture of 64 by 48 has to fit a square of 32, so both sides are halved to 32 by 24 and the
// proportions stay.
TEST_F(RecommendersListTest, APictureArrivesFittedIntoTheIconSquare) {
    vemo_test::LoopbackHttpServer server;
    server.route("/ann.png", body(png({64, 48}, kPictureColour)));
    widget->setRecommenders({recommendation("Mastodon", "ann", QString::fromStdString(server.url("/ann.png"))),
                             recommendation("Pixelfed", "bob")});
    // Connecting the spy after setRecommenders() loses nothing, since the reply can only be
    // handled once wait() runs the event loop.
    QSignalSpy shown(row(0), &ScmRecommenderListWidgetItem::signal_pictureShown);
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_EQ(row(0)->icon().availableSizes().first(), QSize(32, 24));
    EXPECT_EQ(iconColour(row(0)), kPictureColour);
    EXPECT_EQ(iconColour(row(1)), kServiceColour) << "no address, no download";
    EXPECT_EQ(server.requests().size(), 1u);
    dropRows();
}

TEST_F(RecommendersListTest, FailedDownloadsLogOnceAndKeepTheServiceIcon) {
    vemo_test::ManualClock clock; // each download ends by its own fault, never by the time-out
    vemo_test::LoopbackHttpServer server;
    vemo_test::HttpReply endless = body(std::string(64 * 1024, 'x'));
    endless.endless = true;
    vemo_test::HttpReply cutShort = body(png({64, 48}, kPictureColour));
    // The reply breaks off at 20, short of a whole picture. Its case below asks only for the name
    // of the reporting slot, so the cause given in the log is left open.
    cutShort.closeAfter = 20;
    server.route("/garbage.png", body("this is no picture"));
    // An SVG served under a .png name that refers to a local file. It must be turned down as
    // unreadable, so that nothing from that file can end up in the row.
    server.route("/outside.png", body(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48">)"
                                      R"(<image width="64" height="48" href="/etc/hostname"/></svg>)"));
    // Complete but 3 MiB long, so it has to fail on size alone. The endless reply below meets the
    // same cap without an end of its own.
    server.route("/big.png", body(std::string(3 * 1024 * 1024, 'x')));
    server.route("/endless.png", endless);
    server.route("/cut.png", cutShort);
    struct Case {
        std::string path;
        const char *logged;
    } cases[] = {
        {"/missing.png", "network error"},
        {"/garbage.png", "slot_replyFinished() - invalid image, error code: 3, Unsupported image format"},
        {"/big.png", "larger than"},
        {"/outside.png", "slot_replyFinished() - invalid image, error code: 4, Unable to read image data"},
        {"/endless.png", "larger than"},
        {"/cut.png", "slot_replyFinished()"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        // Setting a new list replaces the row of the previous case, so the spy has to be made anew
        // for the new row.
        widget->setRecommenders({recommendation("Mastodon", "ann", QString::fromStdString(server.url(c.path)))});
        QSignalSpy shown(row(0), &ScmRecommenderListWidgetItem::signal_pictureShown);
        ASSERT_TRUE(settled(shown, 1));
        // The first log line has already ended the wait. These 50 ms give a second line or a late
        // picture the chance to appear before both are counted.
        QTest::qWait(50);
        EXPECT_EQ(shown.size(), 0);
        EXPECT_EQ(LogCapture::lines().size(), 1) << LogCapture::lines().join('\n').toStdString();
        EXPECT_TRUE(LogCapture::lines().value(0).contains(c.logged)) << LogCapture::lines().join('\n').toStdString();
        EXPECT_EQ(iconColour(row(0)), kServiceColour);
    }
    dropRows();
}

// Qt's network thread reads on while the interface thread is busy: an endless picture must stop
// at the cap there, not grow in memory until the interface thread looks again.
TEST(OutsideWebTest, AnEndlessPictureStopsAtTheCapWhileTheInterfaceThreadIsBusy) {
    // Keeps the time-out from ending the download, which would hide whether the cap did.
    vemo_test::ManualClock clock;
    vemo_test::LoopbackHttpServer server;
    vemo_test::HttpReply endless = body(std::string(64 * 1024, 'x'));
    endless.endless = true;
    server.route("/endless.png", endless);
    QNetworkAccessManager manager;
    QNetworkReply *reply =
        outside_web::fetchPicture(&manager, QString::fromStdString(server.url("/endless.png")), "test");
    ASSERT_NE(reply, nullptr);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // Waits until data flows, so that the sleep below falls into the transfer and not into the
    // time before the connection.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.endlessBytesSent() > 0 || !finished.isEmpty(); }, 60000));
    // The interface thread at other work: a network thread without bound reads hundreds of
    // megabytes meanwhile.
    QThread::msleep(500);
    // The reply belongs to this thread, so its finished signal can be seen only after the sleep,
    // once the event loop runs again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 60000));
    EXPECT_TRUE(outside_web::tooLarge(reply));
    // The cap, what Qt reads ahead, and the kernel's socket buffers of some megabytes.
    EXPECT_LT(server.endlessBytesSent(), 16u * outside_web::kMaxPictureBytes);
    QString error;
    EXPECT_FALSE(outside_web::pictureBytes(reply, &error));
    EXPECT_TRUE(error.contains("larger than")) << error.toStdString();
}

TEST_F(RecommendersListTest, OnlyWebAddressesAreFetched) {
    for (const char *address :
         {"file:///etc/hostname", "javascript:alert(1)", "ftp://example.org/a.png", "http://", "not an address"}) {
        LogCapture log;
        widget->setRecommenders({recommendation("Mastodon", "ann", address)});
        EXPECT_EQ(LogCapture::lines().filter("refused to fetch").size(), 1) << address;
        EXPECT_EQ(LogCapture::lines().filter("hostname").size(), 0) << "the address itself is not logged";
    }
}

TEST_F(RecommendersListTest, RowsReplacedMidDownloadShowNoOldPicture) {
    vemo_test::LoopbackHttpServer server;
    vemo_test::HttpReply stalled = body(png({64, 48}, kPictureColour));
    // Stops the reply partway, which keeps the download open for as long as the test needs it.
    stalled.stallAfter = 30;
    server.route("/slow.png", stalled);
    widget->setRecommenders({recommendation("Mastodon", "ann", QString::fromStdString(server.url("/slow.png")))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.stalled() == 1; }, 10000));
    // Capturing starts only now, so the empty log at the end speaks for the replacement alone:
    // giving up an old download is not reported as a failure.
    LogCapture log;
    widget->setRecommenders({recommendation("Pixelfed", "bob")});
    // The count falls back to 0 when the client hangs up, which shows that the transfer was really
    // ended and not just ignored.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.stalled() == 0; }, 10000)) << "the old download is abandoned";
    QTest::qWait(50);
    EXPECT_EQ(iconColour(row(0)), kServiceColour);
    EXPECT_TRUE(LogCapture::lines().isEmpty());
}

TEST_F(RecommendersListTest, AStalledDownloadEndsAfterItsTimeout) {
    vemo_test::ManualClock clock;
    vemo_test::LoopbackHttpServer server;
    vemo_test::HttpReply stalled = body(png({64, 48}, kPictureColour));
    stalled.stallAfter = 30;
    server.route("/slow.png", stalled);
    LogCapture log;
    widget->setRecommenders({recommendation("Mastodon", "ann", QString::fromStdString(server.url("/slow.png")))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.stalled() == 1; }, 10000));
    // The limit is 15000 ms: at 14999 nothing may be logged, and one more millisecond ends the
    // download. The manual clock makes this edge exact, however long the test itself takes.
    UiClock::advance(14999);
    // Lets a timer that is already due fire, as otherwise the empty log would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(LogCapture::lines().isEmpty());
    UiClock::advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !LogCapture::lines().isEmpty(); }, 10000));
    EXPECT_TRUE(LogCapture::lines().first().contains("no picture within"));
    EXPECT_EQ(iconColour(row(0)), kServiceColour);
    dropRows();
}

TEST_F(RecommendersListTest, SecurePicturesStaySecureAndAreVerified) {
    vemo_test::LoopbackHttpServer plain;
    vemo_test::LoopbackHttpServer secure(true);
    plain.route("/ann.png", body(png({64, 48}, kPictureColour)));
    secure.route("/ann.png", body(png({64, 48}, kPictureColour)));
    // The secure server answers with a redirect to the plain one, whose request list later shows
    // whether it was followed.
    vemo_test::HttpReply downgrade;
    downgrade.status = 302;
    downgrade.headers = {"Location: " + plain.url("/ann.png")};
    secure.route("/moved.png", downgrade);
    const QString address = QString::fromStdString(secure.url("/ann.png"));
    {
        LogCapture log;
        widget->setRecommenders({recommendation("Mastodon", "ann", address)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !LogCapture::lines().isEmpty(); }, 10000));
        EXPECT_TRUE(LogCapture::lines().first().contains("network error")) << "a certificate nobody vouches for";
        EXPECT_EQ(iconColour(row(0)), kServiceColour);
    }
    // The default configuration holds for the whole process and must be put back. Until that is
    // done the checks use EXPECT, because a failing ASSERT would leave the test early and skip the
    // restoring.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = before;
    trusting.addCaCertificates(QSslCertificate::fromPath(QString::fromStdString(secure.certificateFile())));
    QSslConfiguration::setDefaultConfiguration(trusting);
    widget->setRecommenders({recommendation("Mastodon", "ann", address)});
    QSignalSpy shown(row(0), &ScmRecommenderListWidgetItem::signal_pictureShown);
    EXPECT_TRUE(shown.wait(10000));
    EXPECT_EQ(iconColour(row(0)), kPictureColour);
    {
        LogCapture log;
        widget->setRecommenders({recommendation("Mastodon", "ann", QString::fromStdString(secure.url("/moved.png")))});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !LogCapture::lines().isEmpty(); }, 10000));
        // By now the secure server's certificate is accepted, so the log line comes from the
        // refused redirect and not from the certificate.
        EXPECT_TRUE(plain.requests().empty()) << "no redirect from https to http";
        EXPECT_EQ(iconColour(row(0)), kServiceColour);
    }
    QSslConfiguration::setDefaultConfiguration(before);
    dropRows();
}

TEST_F(RecommendersListTest, ClicksOpenTheRowsOwnCopyOfAWebAddress) {
    UrlSink browser;
    LogCapture log;
    QList<SocialMediaRecommendation> given{recommendation("Mastodon", "ann", "", "https://example.org/ann"),
                                           recommendation("Mastodon", "bob", "", "file:///etc/passwd"),
                                           recommendation("Mastodon", "cy", "", "javascript:alert(1)")};
    widget->setRecommenders(given);
    // Empties the caller's list before the clicks, so a row that pointed into it instead of
    // keeping its own copy would be found out.
    given.clear();
    for (int i = 0; i < 3; ++i)
        emit widget->getList()->itemClicked(row(i));
    // A click without a row must pass without opening or logging anything: of the three real
    // clicks one is opened and two are refused.
    emit widget->getList()->itemClicked(nullptr);
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://example.org/ann")});
    EXPECT_EQ(LogCapture::lines().filter("refused to open").size(), 2);
}

TEST_F(RecommendersListTest, APreferredHeightMustLeaveTheListRoom) {
    widget->reset();
    widget->show();
    const int header = widget->getHeader()->height();
    const QSize before = widget->size();
    {
        LogCapture log;
        // A height equal to the header's would leave the list 0 pixels, so it is refused and the
        // size stays. With 120 more, the list gets exactly those 120.
        widget->setPreferredHeight(header);
        EXPECT_EQ(LogCapture::lines().filter("setPreferredHeight() - invalid height").size(), 1);
        EXPECT_EQ(widget->size(), before);
    }
    widget->setPreferredHeight(header + 120);
    EXPECT_EQ(widget->getList()->height(), 120);
    EXPECT_EQ(widget->height(), header + 120);
}

TEST_F(RecommendersListTest, TheRecommendationCardFetchesItsPicturesTheSameWay) {
    // Declared before the card and so destroyed after it, which keeps the server alive while the
    // card's download ends.
    vemo_test::LoopbackHttpServer server;
    server.route("/ann.png", body(png({48, 64}, kPictureColour)));
    QGraphicsWidget holder;
    holder.resize(460, 380);
    CtxRecommendationCard card(&holder, CtxRecommendationCard::Recommenders);
    card.addRecommenders({recommendation("Mastodon", "ann", QString::fromStdString(server.url("/ann.png")))});
    auto *item = dynamic_cast<ScmRecommenderListWidgetItem *>(card.getList()->item(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(iconColour(item), kServiceColour);
    QSignalSpy shown(item, &ScmRecommenderListWidgetItem::signal_pictureShown);
    ASSERT_TRUE(shown.wait(10000));
    // Here the height is the longer side: 64 becomes 32, and the width of 48 follows to 24.
    EXPECT_EQ(item->icon().availableSizes().first(), QSize(24, 32));
    EXPECT_EQ(server.requests().at(0).path, "/ann.png");
    card.reset();
    // The card stands outside the fixture's widget, so dropRows() would not reach its rows and the
    // pending deletions are sent here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace recommenders_list_test
