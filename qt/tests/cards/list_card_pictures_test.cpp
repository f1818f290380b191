// The list cards on the default theme, with its style sheet and translations, painted into PNGs
// under the build tree's screens folder for a person to look at: the services with placeholders
// and a logged-in row, the recommenders with their pictures, related clips, and the receiver
// choice with Select. Each picture is checked for the pixels that show its point.
#include <memory>
#include <thread>

#include <QApplication>
#include <QBuffer>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QListWidget>
#include <QPainter>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "cards/CtxRecommendationCardCtrl.h"
#include "cards/CtxRelatedContentCardCtrl.h"
#include "cards/CtxWifiReceiverCardCtrl.h"
#include "cards/ScmRecommenderListWidgetItem.h"
#include "list_card_fixture.h"
#include "strip/strip_fixture.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/http_server.h"
#include "vemo_test/qt_render.h"
#include "widgets/TextIconButton.h"

namespace list_card_pictures_test {
namespace {

using namespace list_card_test_support;

const QColor kScene(0x0E, 0x15, 0x1B);
const QColor kTwitter(29, 161, 242);
const QColor kAnn(0xE8, 0x8A, 0x1C);
const QColor kBob(0x9C, 0x4D, 0xCC);

int mastodon = 1;
int pixelfed = 2;

bool near(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

// Whether the colour is found in the area of the picture.
bool holds(const QImage &image, QRect area, QColor colour) {
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(image.pixelColor(x, y), colour))
                return true;
    return false;
}

// A face: a disc of the colour on white.
std::string face(QColor colour) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(6, 6, 52, 52));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class ListCardPictures : public strip_test::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        qRegisterMetaType<ClipObject *>();
        // The default theme beside the programs, not the test's own folder.
        theme = vemo_test::useDefaultTheme(dictionary);
        ASSERT_FALSE(theme.isEmpty());
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
    }
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(screen);
        qApp->setStyleSheet(QString());
        StripTest::TearDown();
    }
    // The controller's card in the scene, shown at once.
    template <class Control> void place(Control &control) {
        control.initialize();
        control.enableAnimations(false);
        scene.addItem(control.getCardWidget());
    }
    QImage picture(QGraphicsItem &item, const QString &name) {
        QCoreApplication::processEvents();
        const QImage image = vemo_test::renderItem(item, kScene, 16);
        EXPECT_FALSE(vemo_test::savePng(image, name).isEmpty());
        return image;
    }
    // Where the list's rows are in a picture of the card taken with a margin of 16.
    static QRect listArea(CtxListCard &card) {
        return card.getListProxy()
            ->mapRectToItem(card.parentItem(), card.getListProxy()->rect())
            .toRect()
            .translated(16, 16);
    }

    QString theme;
    DictionaryHandler dictionary;
    QGraphicsScene scene{0, 0, 1920, 1080};
    const QSize screen = ScreenGeometryUtils::getScreenSize();
};

TEST_F(ListCardPictures, ServicesWithPlaceholdersAndALoggedInRow) {
    FakeSocialNotifier notifier;
    notifier.services = {{&mastodon, "Mastodon", true, "ann", ""}, {&pixelfed, "Pixelfed", false, "", ""}};
    CtxRecommendationCardCtrl control;
    place(control);
    control.setNotifier(&notifier);
    control.showRecommendCard();
    CtxRecommendationCard &card = *control.getRecommendViaCard();
    EXPECT_EQ(ListCardTest::texts(card.getList()),
              (QStringList{"Twitter is not available", "Facebook is not available", "LinkedIn is not available",
                           "Mastodon\n ann", "Pixelfed\nClick to log in"}));
    const QImage image = picture(*control.getCardWidget(), "list-card-recommend-via.png");
    EXPECT_TRUE(holds(image, listArea(card), kTwitter)) << "the placeholder's icon";
}

TEST_F(ListCardPictures, RecommendersWithTheirPictures) {
    vemo_test::LoopbackHttpServer server;
    server.route("/ann.png", vemo_test::HttpReply{200, {}, face(kAnn)});
    server.route("/bob.png", vemo_test::HttpReply{200, {}, face(kBob)});
    FakeSocialNotifier notifier;
    notifier.forProgram = {recommendation("Mastodon", "ann", QString::fromStdString(server.url("/ann.png"))),
                           recommendation("Pixelfed", "bob", QString::fromStdString(server.url("/bob.png"))),
                           recommendation("Twitter", "cy")};
    CtxRecommendationCardCtrl control;
    place(control);
    control.setNotifier(&notifier);
    control.showRecommendersCard();
    CtxRecommendationCard &card = *control.getRecommendersCard();
    ASSERT_EQ(card.getList()->count(), 3);
    QSignalSpy ann(dynamic_cast<ScmRecommenderListWidgetItem *>(card.getList()->item(0)),
                   &ScmRecommenderListWidgetItem::signal_pictureShown);
    QSignalSpy bob(dynamic_cast<ScmRecommenderListWidgetItem *>(card.getList()->item(1)),
                   &ScmRecommenderListWidgetItem::signal_pictureShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ann.size() == 1 && bob.size() == 1; }, 10000));
    const QImage image = picture(*control.getCardWidget(), "list-card-recommenders.png");
    EXPECT_TRUE(holds(image, listArea(card), kAnn));
    EXPECT_TRUE(holds(image, listArea(card), kBob));
    EXPECT_TRUE(holds(image, listArea(card), kTwitter)) << "no picture: the service's icon";
    card.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ListCardPictures, RelatedClips) {
    FakeStreamingNotifier notifier;
    strip_test::CountingPlaylist *related = playlist();
    for (const char *title : {"Harbour at dawn", "Ferry timetable explained", "<b>Night</b> trains"})
        clip(related, title);
    notifier.related = {related};
    CtxRelatedContentCardCtrl control;
    place(control);
    control.setNotifier(&notifier);
    control.showRelatedCard(related, related->getObjectAt(0));
    emit notifier.signal_relatedContentUpdated();
    CtxRelatedContentCard &card = *control.getRelatedCard();
    ASSERT_EQ(card.getList()->count(), 3);
    EXPECT_EQ(card.getList()->item(2)->text(), "<b>Night</b> trains");
    const QImage image = picture(*control.getCardWidget(), "list-card-related.png");
    const QColor logo = QImage(theme + QStringLiteral("channelicons/youtube-logo.png")).pixelColor(28, 16);
    EXPECT_TRUE(holds(image, listArea(card), logo)) << "the video service's logo on the rows";
}

TEST_F(ListCardPictures, ReceiverChoiceWithSelect) {
    CtxWifiReceiverCardCtrl control;
    place(control);
    control.showReceiverCard();
    control.setReceiverNames({"Living room", "Kitchen", "Attic"});
    CtxWifiReceiverCard &card = *control.getReceiverCard();
    const QImage before = picture(*control.getCardWidget(), "list-card-receiver.png");
    emit card.getList()->itemClicked(card.getList()->item(1));
    card.getList()->setCurrentRow(1);
    const QImage after = picture(*control.getCardWidget(), "list-card-receiver-select.png");
    const QRect select = card.getOkButton()
                             ->mapRectToItem(control.getCardWidget(), card.getOkButton()->rect())
                             .toRect()
                             .translated(16, 16);
    EXPECT_NE(before.copy(select), after.copy(select)) << "Select shows once a row is clicked";
}

} // namespace
} // namespace list_card_pictures_test
