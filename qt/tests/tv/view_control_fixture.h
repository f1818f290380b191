// What the tests of the live-TV and the clip playback view controls share: a theme folder of
// their own with quick card transitions, a 1920 x 1080 screen, the shared card content, a
// stand-in for the full-screen view that counts its mask passes, and the actions the control
// sends to the shell.
#pragma once

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QGraphicsView>

#include "Utils/ScreenGeometryUtils.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "cards/CtxNotificationCard.h"
#include "cards/CtxNotificationCardControl.h"
#include "theme_fixture.h"
#include "tv/ViewBarView.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/ButtonBase.h"
#include "widgets/SwipeGesture.h"

namespace view_control_fixture {

// The full-screen view as a view control sees it: a graphics view with the mask slot.
class FakeFullScreenView : public QGraphicsView {
    Q_OBJECT
public:
    QList<bool> maskPasses;
public slots:
    void slot_handleMask(bool playing) { maskPasses << playing; }
};

template <class Control> class ViewControlTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        screen = ScreenGeometryUtils::getScreenSize();
        swipeMode = ScreenGeometryUtils::getSwipeChannelsMode();
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
        write("ctxbasecard.properties", "int:SD_fade_duration:1\n");
        write("menuview.properties", "int:SD_SCROLL_duration:1\n");
    }
    void TearDown() override {
        control.reset();
        content.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenGeometryUtils::setScreenSize(screen);
        ScreenGeometryUtils::setSwipeChannelsMode(swipeMode);
        ThemeFolderTest::TearDown();
    }
    // Fresh card content, and a control built and laid out on `general` as its general settings.
    void build(const std::string &general) {
        write("general.properties", general);
        ThemeHandler::cleanup(); // each control reads its settings afresh
        content = std::make_unique<vemo_test::CardContent>();
        control = std::make_unique<Control>();
        control->initView();
        control->resize(ScreenGeometryUtils::getScreenSize());
    }
    // From here on the actions the control sends are recorded in `emitted`.
    void listen() {
        QObject::connect(control.get(), &AbstractViewControl::signal_handleAction, [this](Action *action) {
            emitted << describe(action);
            delete action;
        });
    }
    // The code, and the title of the action's object after a colon.
    static QString describe(Action *action) {
        QString text = QString::number(int(action->getAction()));
        if (action->getMediaObject())
            text += QLatin1Char(':') + action->getMediaObject()->getTitle();
        return text;
    }
    // Offers the action as the shell does; returns the code left.
    int offer(Action::Actions code, QVariant param = QVariant(), bool own = false) {
        Action action(own ? static_cast<QObject *>(control.get()) : nullptr, code, std::move(param));
        return int(control->handleAction(&action)->getAction());
    }
    QList<int> viewBarButtons() const {
        QList<int> types;
        for (ButtonBase *button : control->viewBar()->buttons())
            types << button->getType();
        return types;
    }
    // The flip card of the current channel or clip.
    bool cardShown() const { return control->cardHub()->getCardView(int(CtxHubCardKind::InfoAndMenu))->isVisible(); }
    // The menu and information sides the flip card holds, shown or not, at any depth.
    int cardSides() const {
        int sides = 0;
        QList<QGraphicsItem *> items = control->cardHub()->getCardView(int(CtxHubCardKind::InfoAndMenu))->childItems();
        while (!items.isEmpty()) {
            QGraphicsItem *item = items.takeLast();
            sides += dynamic_cast<CtxMediaCard *>(item->toGraphicsObject()) != nullptr;
            items += item->childItems();
        }
        return sides;
    }
    CtxNotificationCard *notification() const {
        return control->cardHub()->getNotificationControl()->getNotificationCard();
    }
    void swipe(SwipeGesture::direction direction, QObject *target, Qt::GestureState state = Qt::GestureFinished) {
        SwipeGesture gesture;
        gesture.setSwipeDirection(direction);
        gesture.setState(state);
        control->slot_swipeEvent(&gesture, target);
    }

    vemo_test::ManualUiClock clock;
    QSize screen;
    QString swipeMode;
    std::unique_ptr<vemo_test::CardContent> content;
    std::unique_ptr<Control> control;
    FakeFullScreenView view;
    QStringList emitted;
};

} // namespace view_control_fixture
