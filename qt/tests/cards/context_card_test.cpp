#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "card_fixture.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxInvisibleCard.h"
#include "vemo_test/qt_input.h"

namespace {

// A container of 200 × 100 with a card and an empty card, shown as its owner shows it.
class ContainerTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        quickTransitions();
        container = std::make_unique<CtxContextCard>();
        container->resize(200, 100);
        card = new PlainCard(container.get());
        card->resize(200, 100);
        empty = new CtxInvisibleCard(container.get());
        finished = std::make_unique<QSignalSpy>(container.get(), &CtxContextCard::signal_animationFinished);
        hidden = std::make_unique<QSignalSpy>(container.get(), &CtxContextCard::signal_visibilityChanged);
    }
    // Transitions on, the card's sides set and the container shown.
    void ready() {
        container->enableAnimations(true);
        container->setWidgets(card, empty);
        container->View::show();
    }
    void showFully() {
        const qsizetype before = finished->size();
        ASSERT_TRUE(container->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT));
        ASSERT_TRUE(waitFor(*finished, before + 1));
    }
    bool shown() const { return container->isVisible() && card->isVisible() && !empty->isVisible(); }

    std::unique_ptr<CtxContextCard> container;
    PlainCard *card = nullptr;
    CtxInvisibleCard *empty = nullptr;
    std::unique_ptr<QSignalSpy> finished;
    std::unique_ptr<QSignalSpy> hidden;
};

TEST_F(ContainerTest, WithTransitionsOffShowingAndHidingActAtOnce) {
    EXPECT_FALSE(container->isVisible()) << "hidden when built";
    card->hide();
    container->setWidgets(card, empty);
    container->View::show();
    EXPECT_TRUE(container->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT));
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(container->isRunning());
    EXPECT_TRUE(container->animatedHide(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT));
    EXPECT_FALSE(container->isVisible());
    EXPECT_EQ(hidden->size(), 1);
    EXPECT_EQ(finished->size(), 0);
}

TEST_F(ContainerTest, ARequestDuringATransitionIsHeldAndRunsAfterItsEnd) {
    ready();
    EXPECT_TRUE(container->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT));
    EXPECT_TRUE(container->isRunning());
    EXPECT_FALSE(container->animate(CtxContextCard::ANIMATION_SCROLL, ANIMATION_DIRECTION_UP));
    ASSERT_TRUE(waitFor(*finished, 1));
    EXPECT_TRUE(container->isRunning()) << "the held show starts at the end";
    EXPECT_EQ(container->getCurrentAnimation(), CtxContextCard::ANIMATION_SCROLL);
    ASSERT_TRUE(waitFor(*finished, 2));
    EXPECT_FALSE(container->isRunning());
    EXPECT_TRUE(shown());
    EXPECT_EQ(card->pos(), QPointF(0, 0));
}

TEST_F(ContainerTest, AHideDuringAShowEndsHiddenWithTheSideOrderRestored) {
    ready();
    container->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    EXPECT_FALSE(container->animatedHide(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT));
    ASSERT_TRUE(waitFor(*finished, 2));
    EXPECT_FALSE(container->isRunning());
    EXPECT_FALSE(container->isVisible());
    EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(container->getFrontSide(), card);
    EXPECT_EQ(container->getBackSide(), empty);

    // The same card comes in again.
    container->View::show();
    ASSERT_NO_FATAL_FAILURE(showFully());
    EXPECT_TRUE(shown());
}

TEST_F(ContainerTest, OfTwoHeldRequestsTheLaterRuns) {
    ready();
    container->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    container->animatedHide(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    container->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    ASSERT_TRUE(waitFor(*finished, 2));
    EXPECT_FALSE(container->isRunning()) << "nothing more held";
    EXPECT_TRUE(shown());

    container->animatedHide(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    container->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    container->animatedHide(CtxContextCard::ANIMATION_SCROLL, ANIMATION_DIRECTION_DOWN);
    ASSERT_TRUE(waitFor(*finished, 4));
    EXPECT_FALSE(container->isRunning());
    EXPECT_FALSE(container->isVisible());
}

// A show asked for while a hide runs waits for the hide to end and then brings the card in.
TEST_F(ContainerTest, AShowDuringAHideEndsShown) {
    ready();
    ASSERT_NO_FATAL_FAILURE(showFully());
    ASSERT_TRUE(container->animatedHide(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT));
    EXPECT_FALSE(container->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT));
    ASSERT_TRUE(waitFor(*finished, 2));
    EXPECT_TRUE(container->isRunning()) << "the show runs after the hide";
    ASSERT_TRUE(waitFor(*finished, 3));
    EXPECT_TRUE(shown());
    EXPECT_EQ(container->getFrontSide(), card);
    EXPECT_EQ(card->opacity(), 1);
}

// New sides handed over during a hide end it at once; the show that follows ends shown.
TEST_F(ContainerTest, NewSidesDuringAHideEndItAndTheFollowingShowEndsShown) {
    ready();
    ASSERT_NO_FATAL_FAILURE(showFully());
    container->animatedHide(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    container->setWidgets(card, empty);
    EXPECT_EQ(finished->size(), 2) << "the hide is reported";
    EXPECT_FALSE(container->isVisible());
    container->View::show();
    ASSERT_NO_FATAL_FAILURE(showFully());
    EXPECT_TRUE(shown());
}

// A listener that asks for a show when a transition ends, while a hide is held: neither is lost.
TEST_F(ContainerTest, AListenerAskingForATransitionAtTheEndLosesNothing) {
    ready();
    int asked = 0;
    QObject::connect(container.get(), &CtxContextCard::signal_animationFinished, container.get(), [&] {
        if (asked++ == 0) {
            EXPECT_TRUE(container->animate(CtxContextCard::ANIMATION_SCROLL, ANIMATION_DIRECTION_RIGHT));
        }
    });
    container->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    container->animatedHide(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    ASSERT_TRUE(waitFor(*finished, 3));
    EXPECT_FALSE(container->isRunning());
    EXPECT_FALSE(container->isVisible()) << "the held hide ran last";
}

TEST_F(ContainerTest, NullSidesAndUnknownKindsDoNoHarm) {
    container->setWidgets(nullptr, nullptr);
    container->View::show();
    container->animate(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    container->animatedHide(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    container->enableAnimations(true);
    container->setWidgets(nullptr, nullptr);
    container->View::show();
    container->animate(static_cast<CtxContextCard::Animations>(7), ANIMATION_DIRECTION_LEFT);
    EXPECT_EQ(container->getCurrentAnimation(), CtxContextCard::ANIMATION_CROSSFADE);
    ASSERT_TRUE(waitFor(*finished, 1));
    container->setCurrentAnimation(static_cast<CtxContextCard::Animations>(-1));
    EXPECT_EQ(container->getCurrentAnimation(), CtxContextCard::ANIMATION_CROSSFADE);
}

// Counts the wheels that reach it.
class WheelUnderlay : public QGraphicsWidget {
public:
    int wheels = 0;

protected:
    void wheelEvent(QGraphicsSceneWheelEvent *event) override {
        ++wheels;
        event->accept();
    }
};

TEST_F(ContainerTest, WheelsAndTouchesAreReportedNotPassedOn) {
    QGraphicsScene scene(0, 0, 400, 300);
    auto *under = new WheelUnderlay;
    under->resize(400, 300);
    scene.addItem(under);
    ready();
    showFully();
    CtxContextCard *held = container.release();
    scene.addItem(held);
    held->setPos(50, 50);
    QSignalSpy wheels(held, &CtxContextCard::signal_wheelEvent);
    QSignalSpy touches(held, &CtxContextCard::signal_touchEvent);

    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    wheel.setScenePos(QPointF(100, 80));
    wheel.setScreenPos(QPoint(100, 80));
    wheel.setDelta(-120);
    wheel.setOrientation(Qt::Vertical);
    QApplication::sendEvent(&scene, &wheel);
    ASSERT_EQ(wheels.size(), 1);
    EXPECT_EQ(wheels[0][1].value<QObject *>(), held);
    EXPECT_EQ(under->wheels, 0);

    vemo_test::sendWheel(held, QPoint(0, 120));
    EXPECT_EQ(wheels.size(), 2);

    QTouchEvent touch(QEvent::TouchBegin, vemo_test::touchScreen());
    QApplication::sendEvent(held, &touch);
    ASSERT_EQ(touches.size(), 1);
    EXPECT_EQ(touches[0][1].value<QObject *>(), held);

    // Outside the container the wheel goes on to what lies beneath.
    wheel.setScenePos(QPointF(350, 250));
    QApplication::sendEvent(&scene, &wheel);
    EXPECT_EQ(under->wheels, 1);
    EXPECT_EQ(wheels.size(), 2);
}

} // namespace
