// The information and menu card's controller over the shared card content: moves by the matrix
// of each scroll direction, flips, the two roads of swipes, following its list, and the sides
// views hand in and again.
#include <memory>

#include <QGraphicsSceneMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include "card_fixture.h"
#include "cards/CtxMediaCard.h"
#include "cards/CtxMenuInfoCardCtrl.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/SwipeGesture.h"
#include "widgets/SwipeGestureRecognizer.h"

namespace menu_info_ctrl_test {
namespace {

using Ctrl = CtxMenuInfoCardCtrl;

class MenuInfoCtrlTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        content = std::make_unique<vemo_test::CardContent>();
        control = std::make_unique<Ctrl>();
        control->initialize();
        blanks[0] = control->getFrontCard();
        blanks[1] = control->getBackCard();
        front = side("menu");
        back = side("info");
        control->setFrontCard(front, true);
        control->setBackCard(back, true);
        control->setMediaListGroup(content->channels());
        show(0, 1);
        log.clear();
    }
    void TearDown() override {
        control.reset();
        content.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CardTest::TearDown();
    }
    // A media card with a logging header, in the controller's container.
    CtxMediaCard *side(const QString &name) {
        auto *card = new CtxMediaCard(control->getCard());
        areas[name] = new vemo_test::LoggingArea(&log, name);
        card->setTopWidget(areas[name]);
        card->initializeLayout();
        return card;
    }
    void show(int channel, int programme) {
        control->setCurrentMediaObject(content->channel(channel), content->programme(channel, programme));
    }
    static SwipeGesture *finished(SwipeGesture &gesture, SwipeGesture::direction direction) {
        gesture.setState(Qt::GestureFinished);
        gesture.setSwipeDirection(direction);
        return &gesture;
    }
    // A press and a release far apart on the card, as the pointer swipes upwards.
    static void pointerSwipeUp(QObject *card) {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setPos(QPointF(200, 900));
        QCoreApplication::sendEvent(card, &press);
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::LeftButton);
        release.setPos(QPointF(200, 100));
        QCoreApplication::sendEvent(card, &release);
    }

    vemo_test::ManualUiClock clock;
    std::unique_ptr<vemo_test::CardContent> content;
    std::unique_ptr<Ctrl> control;
    QPointer<CtxAbstractServiceCard> blanks[2];
    CtxMediaCard *front = nullptr;
    CtxMediaCard *back = nullptr;
    QMap<QString, vemo_test::LoggingArea *> areas;
    QStringList log;
};

struct MoveCase {
    const char *name;
    bool vertical;
    Ctrl::Triggers trigger;
    int fromChannel, fromProgramme;
    int toChannel, toProgramme; // -1: no move
    bool signalled;
    CtxContextCard::Animations animation;
    ANIMATION_DIRECTION direction;
};

TEST_F(MenuInfoCtrlTest, MovesFollowTheMatrixOfEitherScrollDirection) {
    using C = CtxContextCard;
    const MoveCase cases[] = {
        {"next object", false, Ctrl::TRIGGER_SWIPE_UP, 0, 1, 0, 2, true, C::ANIMATION_SCROLL, ANIMATION_DIRECTION_UP},
        {"previous object", false, Ctrl::TRIGGER_SWIPE_DOWN, 0, 1, 0, 0, true, C::ANIMATION_SCROLL,
         ANIMATION_DIRECTION_DOWN},
        {"next list skips the unplayable one", false, Ctrl::TRIGGER_SWIPE_LEFT, 0, 1, 2, 0, true, C::ANIMATION_SCROLL,
         ANIMATION_DIRECTION_LEFT},
        {"previous list skips it too", false, Ctrl::TRIGGER_SWIPE_RIGHT, 2, 2, 0, 0, true, C::ANIMATION_SCROLL,
         ANIMATION_DIRECTION_RIGHT},
        {"next list after the last: its own", false, Ctrl::TRIGGER_SWIPE_LEFT, 2, 1, 2, 0, true, C::ANIMATION_SCROLL,
         ANIMATION_DIRECTION_LEFT},
        {"own list's current shown already: scroll, no signal", false, Ctrl::TRIGGER_SWIPE_LEFT, 2, 0, 2, 0, false,
         C::ANIMATION_SCROLL, ANIMATION_DIRECTION_LEFT},
        {"last object: nothing", false, Ctrl::TRIGGER_SWIPE_UP, 0, 2, -1, -1, false, C::ANIMATION_SCROLL,
         ANIMATION_DIRECTION_UP},
        {"first object: nothing", false, Ctrl::TRIGGER_SWIPE_DOWN, 0, 0, -1, -1, false, C::ANIMATION_SCROLL,
         ANIMATION_DIRECTION_DOWN},
        {"no direction: nothing", false, Ctrl::TRIGGER_NONE, 0, 1, -1, -1, false, C::ANIMATION_NONE,
         ANIMATION_DIRECTION_DOWN},
        {"vertical: left is the next object", true, Ctrl::TRIGGER_SWIPE_LEFT, 0, 1, 0, 2, true, C::ANIMATION_SCROLL,
         ANIMATION_DIRECTION_LEFT},
        {"vertical: right the previous", true, Ctrl::TRIGGER_SWIPE_RIGHT, 0, 1, 0, 0, true, C::ANIMATION_SCROLL,
         ANIMATION_DIRECTION_RIGHT},
        {"vertical: up the next list", true, Ctrl::TRIGGER_SWIPE_UP, 0, 1, 2, 0, true, C::ANIMATION_SCROLL,
         ANIMATION_DIRECTION_UP},
        {"vertical: down the previous list", true, Ctrl::TRIGGER_SWIPE_DOWN, 2, 1, 0, 0, true, C::ANIMATION_SCROLL,
         ANIMATION_DIRECTION_DOWN},
        {"vertical: last object", true, Ctrl::TRIGGER_SWIPE_LEFT, 0, 2, -1, -1, false, C::ANIMATION_SCROLL,
         ANIMATION_DIRECTION_LEFT},
    };
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        control->setVerticalScrollDirection(c.vertical);
        show(c.fromChannel, c.fromProgramme);
        control->stopTimer();
        QSignalSpy selections(control.get(), &Ctrl::signal_selectionChanged);
        control->handleMove(c.trigger);

        const Ctrl::MoveMatrixItem item = control->moveFor(c.trigger);
        EXPECT_EQ(item.animation, c.animation);
        EXPECT_EQ(item.direction, c.direction);
        const bool moved = c.toChannel >= 0;
        MediaObject *expected =
            moved ? content->programme(c.toChannel, c.toProgramme) : content->programme(c.fromChannel, c.fromProgramme);
        EXPECT_EQ(control->getCurrentMediaObject(), expected);
        EXPECT_EQ(front->getMediaObject(), expected);
        EXPECT_EQ(back->getMediaObject(), expected);
        EXPECT_EQ(areas["menu"]->object(), expected);
        EXPECT_EQ(control->getAutoHideTimer()->isActive(), moved) << "every move restarts the time-out";
        ASSERT_EQ(selections.size(), c.signalled ? 1 : 0);
        if (c.signalled) {
            EXPECT_EQ(selections[0][0].value<MediaList *>(), content->channel(c.toChannel));
            EXPECT_EQ(selections[0][1].value<MediaObject *>(), expected);
        }
        if (moved) {
            EXPECT_TRUE(front->isVisibleTo(control->getCard())) << "the side that is up shows the new content";
            EXPECT_FALSE(control->getSpareCard()->isVisibleTo(control->getCard()));
        }
    }
}

TEST_F(MenuInfoCtrlTest, TwoFlipsBringTheFirstSideBackWithoutSelectionChange) {
    QSignalSpy selections(control.get(), &Ctrl::signal_selectionChanged);
    control->showCard(0);
    ASSERT_TRUE(front->isVisible());
    areas["menu"]->click(); // the header asks for the flip
    EXPECT_FALSE(control->isFrontSideUp());
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(front->isVisible());
    EXPECT_EQ(back->getMediaObject(), content->programme(0, 1));

    // The info action reaches the side in view, which turns over as no area took it.
    Action info(nullptr, Action::INFO);
    control->handleAction(&info);
    EXPECT_TRUE(log.contains("info.action:33")) << log.join(' ').toStdString();
    EXPECT_TRUE(control->isFrontSideUp());
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(selections.size(), 0);
    EXPECT_EQ(control->getCurrentMediaObject(), content->programme(0, 1));

    // The side a flip brought up is the one the next show brings in.
    areas["menu"]->click();
    control->hideCard();
    control->showCard(0);
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(front->isVisible());
}

TEST_F(MenuInfoCtrlTest, SwipesComeFromAreasOnAnyCardAndFromThePointerOnlyOnTheBack) {
    SwipeGesture gesture;
    pointerSwipeUp(front);
    EXPECT_EQ(control->getCurrentMediaObject(), content->programme(0, 1)) << "the pointer on the front: ignored";
    areas["menu"]->swipe(finished(gesture, SwipeGesture::Up));
    EXPECT_EQ(control->getCurrentMediaObject(), content->programme(0, 2)) << "an area's swipe on the front moves";

    show(0, 0);
    pointerSwipeUp(back);
    EXPECT_EQ(control->getCurrentMediaObject(), content->programme(0, 1)) << "the pointer on the back moves";

    // An unfinished swipe is no move.
    SwipeGesture running;
    running.setSwipeDirection(SwipeGesture::Up);
    running.setState(Qt::GestureUpdated);
    areas["info"]->swipe(&running);
    EXPECT_EQ(control->getCurrentMediaObject(), content->programme(0, 1));

    // A side installed without swipes reacts to neither road, only to flip requests.
    control->setBackCard(back, false);
    pointerSwipeUp(back);
    areas["info"]->swipe(finished(gesture, SwipeGesture::Up));
    EXPECT_EQ(control->getCurrentMediaObject(), content->programme(0, 1));
    areas["info"]->click();
    EXPECT_FALSE(control->isFrontSideUp());
}

TEST_F(MenuInfoCtrlTest, FollowsItsListsNewCurrentObjectAndAnEmptiedList) {
    ZRService *channel = content->channel(0);
    QPointer<MediaObject> shown = content->programme(0, 1);
    ASSERT_TRUE(channel->removeObject(shown));
    delete shown.data();
    ASSERT_TRUE(shown.isNull());
    EXPECT_EQ(control->getCurrentMediaObject(), nullptr);

    log.clear();
    MediaObject *next = content->programme(0, 1); // what was the third
    channel->setCurrentObject(next);
    EXPECT_EQ(control->getCurrentMediaObject(), next);
    EXPECT_EQ(front->getMediaObject(), next);
    EXPECT_EQ(back->getMediaObject(), next);
    EXPECT_TRUE(log.contains("menu.content:Kanal Eins 2")) << log.join(' ').toStdString();

    // While an object shows, the list's choice does not move the card.
    channel->setCurrentObject(content->programme(0, 0));
    EXPECT_EQ(control->getCurrentMediaObject(), next);

    log.clear();
    channel->clearList();
    EXPECT_EQ(control->getCurrentMediaObject(), nullptr);
    EXPECT_EQ(front->getMediaList(), channel);
    EXPECT_EQ(front->getMediaObject(), nullptr);
    EXPECT_EQ(back->getMediaObject(), nullptr);
    EXPECT_TRUE(log.contains("menu.content:")) << log.join(' ').toStdString();
}

// The recordings view hands its cards in, replaces them by others, hides the card and hands the
// first ones in again: only the blank sides of initialize() are ever deleted.
TEST_F(MenuInfoCtrlTest, CardsHandedInAgainLiveOnAndOnlyTheBlankSidesGo) {
    control->hideCard();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(blanks[0].isNull());
    EXPECT_TRUE(blanks[1].isNull());

    QPointer<CtxMediaCard> menu = front, info = back;
    CtxMediaCard *otherMenu = side("menu2");
    CtxMediaCard *otherInfo = side("info2");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        control->setFrontCard(otherMenu, true);
        control->setBackCard(otherInfo, true);
        control->showCard(0);
        control->hideCard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(menu.isNull());
        ASSERT_FALSE(info.isNull());
        control->setFrontCard(menu, true);
        control->setBackCard(info, true);
        show(0, round);
        control->showCard(0);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->getMediaObject(), content->programme(0, round));
        areas["menu"]->click();
        EXPECT_TRUE(info->isVisible());
        areas["info"]->click();
        control->hideCard();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // One of the controller's own cards installed again retires nothing.
    control->setFrontCard(control->getSpareCard(), false);
    control->setFrontCard(menu, true);
    control->hideCard();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(control->getSpareCard(), nullptr);
}

// A receiver of the selection change that starts another move gets it after the first is done.
TEST_F(MenuInfoCtrlTest, AMoveStartedByASelectionReceiverFollowsTheFirst) {
    show(0, 0);
    QStringList order;
    QObject::connect(control.get(), &Ctrl::signal_selectionChanged, [&](MediaList *, MediaObject *object) {
        order.append(object->getTitle());
        if (order.size() == 1) {
            control->handleMove(Ctrl::TRIGGER_SWIPE_UP);
            order.append("returned");
        }
    });
    control->handleMove(Ctrl::TRIGGER_SWIPE_UP);
    EXPECT_EQ(order, QStringList({"Kanal Eins 1", "returned", "Kanal Eins 2"}));
    EXPECT_EQ(control->getCurrentMediaObject(), content->programme(0, 2));
}

TEST_F(MenuInfoCtrlTest, ShowWithoutTimeOutAndEveryCallBeforeInitialize) {
    control->showCard(true);
    EXPECT_EQ(control->getAutoHideTimer()->interval(), 7000);
    EXPECT_TRUE(control->getAutoHideTimer()->isActive());
    control->showCard(false);
    EXPECT_FALSE(control->getAutoHideTimer()->isActive());

    Ctrl bare;
    SwipeGesture gesture;
    Action info(nullptr, Action::INFO);
    bare.setFrontCard(nullptr, true);
    bare.setFrontCard(front, true);
    bare.setMediaListGroup(nullptr);
    bare.setCurrentMediaObject(content->channel(0), content->programme(0, 0));
    bare.showCard(0);
    bare.handleMove(Ctrl::TRIGGER_FLIP);
    bare.swipeTriggered(finished(gesture, SwipeGesture::Up));
    bare.swipeTriggered(nullptr);
    bare.handleAction(&info);
    bare.handleAction(nullptr);
    bare.updateCardContents();
    bare.slot_listUpdated(content->channel(0));
    bare.hideCard();
    EXPECT_EQ(bare.getFrontCard(), nullptr);
    EXPECT_FALSE(bare.getVisibilityState());
    EXPECT_EQ(control->getFrontCard(), front) << "a card another controller refused stays where it was";
}

// A list, object or group deleted elsewhere reads as none.
TEST_F(MenuInfoCtrlTest, DeletedContentReadsAsNone) {
    {
        vemo_test::CardContent other;
        control->setMediaListGroup(other.channels());
        control->setCurrentMediaObject(other.channel(2), other.programme(2, 1));
        EXPECT_EQ(front->getMediaObject(), other.programme(2, 1));
    }
    EXPECT_EQ(control->getCurrentMediaList(), nullptr);
    EXPECT_EQ(control->getCurrentMediaObject(), nullptr);
    EXPECT_EQ(front->getMediaList(), nullptr);
    for (Ctrl::Triggers trigger : {Ctrl::TRIGGER_SWIPE_UP, Ctrl::TRIGGER_SWIPE_LEFT, Ctrl::TRIGGER_FLIP})
        control->handleMove(trigger);
    control->updateCardContents();
    EXPECT_EQ(control->getCurrentMediaObject(), nullptr);
    // A new group after the old one went.
    control->setMediaListGroup(content->channels());
    show(0, 2);
    control->handleMove(Ctrl::TRIGGER_SWIPE_LEFT);
    EXPECT_EQ(control->getCurrentMediaObject(), content->programme(2, 0));
}

} // namespace
} // namespace menu_info_ctrl_test
