// The card hub's cards on a 1920 x 1080 scene with the default theme, painted into PNGs under the
// build tree's screens folder: the information and menu card, a notification above it, and key
// frames of a swipe and of the turn from the menu side to the information side. The sides are
// media cards with logging areas, white with the shown object's title.
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "cards/CtxFlipWidget.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "cards/CtxMenuInfoCardCtrl.h"
#include "cards/CtxScrollingCard.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/ui_fakes.h"

namespace hub_pictures_test {
namespace {

using Kind = CtxHubCardKind;
const QColor kScene(0x0E, 0x15, 0x1B);
const QColor kInformation(0xFF, 0xF3, 0xC4);
constexpr double kSteps[] = {0, 0.25, 0.5, 0.75, 1};

// The information side's areas are tinted, to tell the sides apart.
class TintedArea : public vemo_test::LoggingArea {
public:
    using LoggingArea::LoggingArea;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override {
        painter->fillRect(rect(), kInformation);
        painter->drawText(rect(), Qt::AlignCenter, object() ? object()->getTitle() : QString());
    }
};

class HubPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
        content = std::make_unique<vemo_test::CardContent>();
        hub = std::make_unique<CtxMainCardControl>();
        hub->initialize(true);
        for (int kind = 1; kind <= 4; ++kind)
            scene.addItem(hub->getCardView(kind));
        QGraphicsWidget *container = hub->getCardView(int(Kind::InfoAndMenu));
        menu = side(container, {"menu.top", "", "menu.buttons", "menu.bottom"});
        info = side(container, {"info.top", "info.info", "", "info.bottom"}, true);
        hub->setFrontCard(menu, true);
        hub->setBackCard(info, true);
        hub->setCurrentMediaListGroup(content->channels());
        hub->setCurrentMediaObject(content->channel(0), content->programme(0, 1));
    }
    void TearDown() override {
        for (int kind = 1; kind <= 4; ++kind)
            scene.removeItem(hub->getCardView(kind));
        hub.reset();
        content.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenGeometryUtils::setScreenSize(screen);
        qApp->setStyleSheet(QString());
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }
    // A media card with logging areas in the rows named (an empty name leaves the row empty).
    CtxMediaCard *side(QGraphicsWidget *container, const std::vector<QString> &rows, bool tinted = false) {
        auto *card = new CtxMediaCard(container);
        const std::vector<void (CtxMediaCard::*)(CtxCardMediaWidget *)> setters = {
            &CtxMediaCard::setTopWidget, &CtxMediaCard::setInfoWidget, &CtxMediaCard::setCenterWidget,
            &CtxMediaCard::setBottomWidget};
        for (size_t row = 0; row < rows.size(); ++row)
            if (!rows[row].isEmpty())
                (card->*setters[row])(tinted ? new TintedArea(&log, rows[row])
                                             : new vemo_test::LoggingArea(&log, rows[row]));
        card->initializeLayout();
        return card;
    }
    // Runs the event loop until the information and menu card's transition ended.
    bool settled() {
        return QTest::qWaitFor([this] { return !hub->getCardView(int(Kind::InfoAndMenu))->isRunning(); }, 5000);
    }
    template <class Transition> Transition *transition() {
        for (QGraphicsItem *item : hub->getCardView(int(Kind::InfoAndMenu))->childItems())
            if (auto *found = qobject_cast<Transition *>(item->toGraphicsObject()))
                return found;
        return nullptr;
    }
    QRectF cardArea() const { return hub->getCardView(int(Kind::InfoAndMenu))->sceneBoundingRect(); }
    // Frames of the card with room around it, one per step.
    std::vector<QImage> frames(const std::function<void(double)> &step) {
        std::vector<QImage> list;
        for (double v : kSteps) {
            step(v);
            list.push_back(vemo_test::renderScene(scene, kScene, cardArea().adjusted(-60, -60, 60, 60)));
        }
        return list;
    }
    void save(const std::vector<QImage> &list, const QString &name) {
        std::vector<QString> captions;
        for (double v : kSteps)
            captions.push_back(QStringLiteral("v = %1").arg(v));
        EXPECT_FALSE(vemo_test::savePng(vemo_test::sideBySide(list, kScene, 10, captions), name).isEmpty());
    }
    // The pixel of a frame at a scene point.
    QRgb pixel(const QImage &frame, QPointF scenePoint) const {
        return frame.pixel((scenePoint - cardArea().topLeft() + QPointF(60, 60)).toPoint());
    }
    QPointF centreOf(CtxMediaCard *card, CtxCardMediaWidget *(CtxMediaCard::*area)() const) const {
        return (card->*area)()->sceneBoundingRect().center();
    }

    const QSize screen = ScreenGeometryUtils::getScreenSize();
    DictionaryHandler dictionary;
    QGraphicsScene scene{0, 0, 1920, 1080};
    vemo_test::ManualUiClock clock;
    std::unique_ptr<vemo_test::CardContent> content;
    std::unique_ptr<CtxMainCardControl> hub;
    CtxMediaCard *menu = nullptr;
    CtxMediaCard *info = nullptr;
    QStringList log;
};

TEST_F(HubPictures, SceneWithTheMenuCardAndANotificationAboveIt) {
    hub->showCard(Kind::InfoAndMenu, CtxBaseCardControl::InfiniteTimeout);
    ASSERT_TRUE(settled());
    const QImage alone = vemo_test::renderScene(scene, kScene);
    EXPECT_FALSE(vemo_test::savePng(alone, QStringLiteral("card-hub-menu.png")).isEmpty());
    ASSERT_EQ(alone.size(), QSize(1920, 1080));
    const QPoint buttons = centreOf(menu, &CtxMediaCard::getCenterWidget).toPoint();
    EXPECT_EQ(alone.pixel(buttons), qRgb(255, 255, 255)) << "the menu card's centre row";
    EXPECT_TRUE(cardArea().contains(QPointF(1500, 700))) << "at the lower right";

    hub->slot_reminderEvent(content->programme(0, 2));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !hub->getCardView(int(Kind::Notification))->isRunning(); }, 5000));
    const QImage over = vemo_test::renderScene(scene, kScene);
    EXPECT_FALSE(vemo_test::savePng(over, QStringLiteral("card-hub-notification-over-menu.png")).isEmpty());
    EXPECT_NE(over.pixel(buttons), qRgb(255, 255, 255)) << "the notification covers the menu card";
    EXPECT_EQ(over.pixel(40, 40), alone.pixel(40, 40)) << "the rest of the scene is unchanged";
}

TEST_F(HubPictures, SwipeScrollsTheSpareCardOffTheNextProgramme) {
    hub->showCard(Kind::InfoAndMenu, CtxBaseCardControl::InfiniteTimeout);
    ASSERT_TRUE(settled());
    CtxMenuInfoCardCtrl *control = hub->getMenuInfoControl();
    control->handleMove(CtxMenuInfoCardCtrl::TRIGGER_SWIPE_UP);
    ASSERT_EQ(menu->getMediaObject(), content->programme(0, 2));
    auto *scroll = transition<CtxScrollingCard>();
    ASSERT_NE(scroll, nullptr);
    const QPointF bottom = centreOf(menu, &CtxMediaCard::getBottomWidget);
    const QPointF top = centreOf(menu, &CtxMediaCard::getTopWidget);
    ASSERT_GT(bottom.y(), cardArea().center().y());
    const std::vector<QImage> list = frames([scroll](double v) { scroll->slot_updateScrollStep(v); });
    save(list, QStringLiteral("card-hub-swipe-up.png"));
    EXPECT_NE(pixel(list[0], bottom), qRgb(255, 255, 255)) << "the blank spare card covers the next programme";
    EXPECT_EQ(pixel(list[2], bottom), qRgb(255, 255, 255)) << "half way up, the lower half is uncovered";
    EXPECT_NE(pixel(list[2], top), qRgb(255, 255, 255)) << "the upper half not yet";
    EXPECT_EQ(pixel(list[4], top), qRgb(255, 255, 255));
    ASSERT_TRUE(settled());
}

TEST_F(HubPictures, FlipFromTheMenuToTheInformationSide) {
    hub->showCard(Kind::InfoAndMenu, CtxBaseCardControl::InfiniteTimeout);
    ASSERT_TRUE(settled());
    hub->getMenuInfoControl()->slot_requestFlip();
    auto *flip = transition<CtxFlipWidget>();
    ASSERT_NE(flip, nullptr);
    const QPointF middle = cardArea().center();
    const std::vector<QImage> list = frames([flip](double v) { flip->updateFlipStep(v); });
    save(list, QStringLiteral("card-hub-flip-menu-to-info.png"));
    EXPECT_EQ(pixel(list[0], middle), qRgb(255, 255, 255)) << "the menu side first";
    EXPECT_EQ(pixel(list[4], middle), kInformation.rgb()) << "the information side at the end";
    EXPECT_EQ(pixel(list[2], cardArea().topLeft() + QPointF(cardArea().width() * 0.2, cardArea().height() * 0.7)),
              kScene.rgb())
        << "edge-on half way";
    ASSERT_TRUE(settled());
    EXPECT_FALSE(hub->getMenuInfoControl()->isFrontSideUp());
}

} // namespace
} // namespace hub_pictures_test
