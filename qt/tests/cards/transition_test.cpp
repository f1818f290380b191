/*
 * Checks three ways to change from a back side to a front side: a flip, a slide and a cross-fade.
 * A test hands both sides to the animation, starts it and then mostly calls the step and end
 * methods itself with a chosen progress from 0 to 1, so that angles, places and opacities can be
 * compared without waiting for a time line. Afterwards the back side must be hidden and the front
 * side shown, with no rotation, shift or fading left behind. Only tests about the end of a real
 * run let the time line play, with a duration of 1.
 */
#include <memory>
#include <ostream>

#include <QGraphicsRotation>
#include <QGraphicsScene>

#include <gtest/gtest.h>

#include "card_fixture.h"
#include "cards/CtxCrossFadeCard.h"
#include "cards/CtxFlipWidget.h"
#include "cards/CtxScrollingCard.h"

namespace {

// Two sides of 100 × 80 on a holder, as a container keeps them.
class TransitionTest : public CardTest {
protected:
    // Both sides are children of the holder, which deletes them. A test that deletes one itself
    // relies on Qt taking it off the holder.
    void SetUp() override {
        CardTest::SetUp();
        holder.resize(100, 80);
        front = new QGraphicsWidget(&holder);
        back = new QGraphicsWidget(&holder);
        front->resize(100, 80);
        back->resize(100, 80);
    }
    // Reads the first transformation and takes it to be a rotation, which the cast does not check.
    // A side without transformations counts as 0, the same as one that is not turned.
    static qreal angle(QGraphicsWidget *side) {
        const auto transforms = side->transformations();
        return transforms.isEmpty() ? 0 : static_cast<QGraphicsRotation *>(transforms[0])->angle();
    }
    QGraphicsWidget holder;
    QGraphicsWidget *front = nullptr;
    QGraphicsWidget *back = nullptr;
};

// The front side starts half a turn ahead and moves with the back: left at 89 degrees gives 89 and
// 180 + 89 = 269, right gives -89 and 180 - 89 = 91. For up and down the back stays at 0, so up at
// 45 gives 225 for the front.
struct FlipStep {
    ANIMATION_DIRECTION direction;
    qreal degrees; // 180 × v
    qreal backZ, frontZ;
    qreal backAngle, frontAngle;
};
// GoogleTest finds this by the type of its argument and prints it for a failed case, in place of
// the raw bytes.
void PrintTo(const FlipStep &s, std::ostream *os) { *os << "direction " << s.direction << " at " << s.degrees; }

class FlipSteps : public TransitionTest, public ::testing::WithParamInterface<FlipStep> {};

TEST_P(FlipSteps, FrontComesOnTopAsTheSidesPassEdgeOn) {
    const FlipStep &s = GetParam();
    CtxFlipWidget flip(holder.rect(), &holder);
    flip.setWidgets(front, back);
    flip.animate(s.direction);
    // No event loop runs in this test, so the time line started by animate() cannot overwrite the
    // step set here. At 89 degrees the back is still on top with 2, at 90 the front takes over.
    flip.updateFlipStep(s.degrees / 180);
    EXPECT_EQ(back->zValue(), s.backZ);
    EXPECT_EQ(front->zValue(), s.frontZ);
    EXPECT_NEAR(angle(back), s.backAngle, 1e-6);
    EXPECT_NEAR(angle(front), s.frontAngle, 1e-6);
}

// Left turns in sense 0, right in sense 1; up and down keep the back side flat.
INSTANTIATE_TEST_SUITE_P(Cards, FlipSteps,
                         ::testing::Values(FlipStep{ANIMATION_DIRECTION_LEFT, 0, 2, 1, 0, 180},
                                           FlipStep{ANIMATION_DIRECTION_LEFT, 89, 2, 1, 89, 269},
                                           FlipStep{ANIMATION_DIRECTION_LEFT, 90, 1, 2, 90, 270},
                                           FlipStep{ANIMATION_DIRECTION_LEFT, 180, 1, 2, 180, 360},
                                           FlipStep{ANIMATION_DIRECTION_RIGHT, 89, 2, 1, -89, 91},
                                           FlipStep{ANIMATION_DIRECTION_RIGHT, 90, 1, 2, -90, 90},
                                           FlipStep{ANIMATION_DIRECTION_UP, 45, 2, 1, 0, 225},
                                           FlipStep{ANIMATION_DIRECTION_UP, 135, 1, 2, 0, 315},
                                           FlipStep{ANIMATION_DIRECTION_DOWN, 90, 1, 2, 0, 90}));

// A flip deleted while its sides still hold their rotations, in a scene that has yet to place
// them: each rotation is let go of while it is whole.
TEST_F(TransitionTest, AFlipGoesWhileItsSidesWaitToBePlaced) {
    QGraphicsScene scene;
    auto *card = new QGraphicsWidget();
    scene.addItem(card);
    auto *face = new QGraphicsWidget(card);
    auto *other = new QGraphicsWidget(card);
    face->resize(100, 80);
    other->resize(100, 80);
    auto *flip = new CtxFlipWidget(QRectF(0, 0, 100, 80), card);
    flip->setWidgets(face, other);
    flip->animate(ANIMATION_DIRECTION_LEFT);
    flip->updateFlipStep(0.3);
    scene.items(); // placed once
    // Moving the parent after the scene has placed its items leaves their scene positions out of
    // date again, which is the state the flip is deleted in.
    card->setPos(40, 30);
    delete flip;
    // Both sides outlive the flip, so its rotations must be off their lists by the time it is
    // gone.
    EXPECT_TRUE(face->transformations().isEmpty());
    EXPECT_TRUE(other->transformations().isEmpty());
    card->setPos(0, 0);
    // With the card back at the origin, any rest of the rotation would show here as something
    // other than the identity.
    EXPECT_EQ(face->sceneTransform(), QTransform());
}

TEST_F(TransitionTest, FlipDirectionTableKeepsTheModeForUnknownDirections) {
    CtxFlipWidget flip(holder.rect(), &holder);
    flip.setWidgets(front, back);
    struct Case {
        CtxFlipWidget::FLIP_HV_DIRECTION before;
        int direction;
        CtxFlipWidget::FLIP_HV_DIRECTION mode;
        CtxFlipWidget::FLIP_DIRECTION sense;
    };
    // For the four known directions the mode set before is the opposite of the one expected, so
    // the change is visible. The last two are unknown and must keep the mode they had.
    for (const Case &c :
         {Case{CtxFlipWidget::FLIP_VERTICAL, 0, CtxFlipWidget::FLIP_HORIZONTAL, CtxFlipWidget::FLIP_BACKWARD},
          Case{CtxFlipWidget::FLIP_VERTICAL, 1, CtxFlipWidget::FLIP_HORIZONTAL, CtxFlipWidget::FLIP_FORWARD},
          Case{CtxFlipWidget::FLIP_HORIZONTAL, 2, CtxFlipWidget::FLIP_VERTICAL, CtxFlipWidget::FLIP_FORWARD},
          Case{CtxFlipWidget::FLIP_HORIZONTAL, 3, CtxFlipWidget::FLIP_VERTICAL, CtxFlipWidget::FLIP_BACKWARD},
          Case{CtxFlipWidget::FLIP_VERTICAL, 5, CtxFlipWidget::FLIP_VERTICAL, CtxFlipWidget::FLIP_FORWARD},
          Case{CtxFlipWidget::FLIP_HORIZONTAL, -1, CtxFlipWidget::FLIP_HORIZONTAL, CtxFlipWidget::FLIP_FORWARD}}) {
        SCOPED_TRACE(c.direction);
        flip.setFlipHVDirection(c.before);
        // Set to backward for each case, so the forward sense expected for 5 and -1 shows that an
        // unknown direction resets the sense although it keeps the mode.
        flip.setFlipDirection(CtxFlipWidget::FLIP_BACKWARD);
        flip.animate(static_cast<ANIMATION_DIRECTION>(c.direction));
        EXPECT_EQ(flip.getFlipHVDirection(), c.mode);
        EXPECT_EQ(flip.getFlipDirection(), c.sense);
        EXPECT_TRUE(flip.isRunning());
    }
}

TEST_F(TransitionTest, FlipRestartsWhileRunningWithoutReportingTheStoppedRun) {
    CtxFlipWidget flip(holder.rect(), &holder);
    QSignalSpy finished(&flip, &CtxAbstractCardAnimation::signal_animationFinished);
    flip.setWidgets(front, back);
    flip.animate(ANIMATION_DIRECTION_LEFT);
    // Takes the first turn to 0.7 × 180 = 126 degrees, so the front would stand at 306. The
    // restart must put it back to 180.
    flip.updateFlipStep(0.7);
    flip.animate(ANIMATION_DIRECTION_RIGHT);
    EXPECT_TRUE(flip.isRunning());
    EXPECT_FALSE(flip.isFlipped());
    EXPECT_EQ(flip.getFlipDirection(), CtxFlipWidget::FLIP_BACKWARD);
    EXPECT_EQ(angle(front), 180) << "the start of a flip in sense 1";
    // Stopping the first run is not an end: a listener that saw the signal would take the second
    // turn for finished while it is still going.
    EXPECT_EQ(finished.size(), 0);
}

TEST_F(TransitionTest, FlipEndsUnrotatedAndTurnsOnlySidesNewToTheirRole) {
    CtxFlipWidget flip(holder.rect(), &holder);
    flip.SetFlipDuration(1);
    QSignalSpy finished(&flip, &CtxAbstractCardAnimation::signal_animationFinished);
    flip.setWidgets(front, back);
    // The rotations are attached by setWidgets() already, before any turn starts.
    ASSERT_EQ(front->transformations().size(), 1);
    ASSERT_EQ(back->transformations().size(), 1);
    flip.animate(ANIMATION_DIRECTION_LEFT);
    ASSERT_TRUE(waitFor(finished, 1));
    EXPECT_TRUE(flip.isFlipped());
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(front->zValue(), 1);
    EXPECT_TRUE(front->transformations().isEmpty());
    EXPECT_TRUE(back->transformations().isEmpty());

    // Both sides keep their roles, so they get no new rotation. After the swap below each has a
    // role it did not have, and both are given one.
    flip.setWidgets(front, back);
    EXPECT_TRUE(front->transformations().isEmpty()) << "the same pair again";
    EXPECT_TRUE(back->transformations().isEmpty());
    flip.setWidgets(back, front);
    EXPECT_EQ(front->transformations().size(), 1) << "a swapped pair";
    EXPECT_EQ(back->transformations().size(), 1);
}

// A turn paints each item of the sides once and transforms the pictures; at its end, or when
// the pair is replaced midway, every item still there has its own cache mode again.
TEST_F(TransitionTest, SidesAreCachedOnlyWhileTheyTurn) {
    // This child has a cache mode of its own, so restoring must bring back that mode and not
    // simply switch caching off.
    auto *label = new QGraphicsWidget(front);
    label->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    auto *gone = new QGraphicsWidget(back);
    CtxFlipWidget flip(holder.rect(), &holder);
    flip.SetFlipDuration(1);
    QSignalSpy finished(&flip, &CtxAbstractCardAnimation::signal_animationFinished);
    flip.setWidgets(front, back);
    flip.animate(ANIMATION_DIRECTION_LEFT);
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(front), static_cast<QGraphicsItem *>(back),
                                static_cast<QGraphicsItem *>(label), static_cast<QGraphicsItem *>(gone)})
        EXPECT_EQ(item->cacheMode(), QGraphicsItem::ItemCoordinateCache);
    // Deleted during the turn, before the event loop can end it. Restoring the modes must then
    // skip this item and still reach the others.
    delete gone;
    ASSERT_TRUE(waitFor(finished, 1));
    EXPECT_EQ(front->cacheMode(), QGraphicsItem::NoCache);
    EXPECT_EQ(back->cacheMode(), QGraphicsItem::NoCache);
    EXPECT_EQ(label->cacheMode(), QGraphicsItem::DeviceCoordinateCache);

    // Long enough that the turn is still running when the pair is replaced, so the modes are
    // restored by setWidgets() and not by the end of the time line.
    flip.SetFlipDuration(10000);
    flip.animate(ANIMATION_DIRECTION_RIGHT);
    EXPECT_EQ(label->cacheMode(), QGraphicsItem::ItemCoordinateCache);
    flip.setWidgets(back, front);
    EXPECT_EQ(label->cacheMode(), QGraphicsItem::DeviceCoordinateCache) << "a pair replaced midway";
    EXPECT_EQ(front->cacheMode(), QGraphicsItem::NoCache);
}

TEST_F(TransitionTest, FlipLeavesAnEmptySideUnrotatedAndSurvivesADeletedOne) {
    CtxFlipWidget flip(holder.rect(), &holder);
    // Has not been given a size, and so it gets no rotation, while the other side of the same pair
    // does.
    auto *empty = new QGraphicsWidget(&holder);
    flip.setWidgets(empty, back);
    EXPECT_TRUE(empty->transformations().isEmpty());
    EXPECT_EQ(back->transformations().size(), 1);

    // The back side goes while it carries the flip's rotation, and the rotation with it.
    delete back;
    // The fixture's pointer would otherwise still name the deleted side.
    back = nullptr;
    EXPECT_EQ(flip.getBackWidget(), nullptr);
    EXPECT_EQ(flip.getBackRotation(), nullptr);
    auto *other = new QGraphicsWidget(&holder);
    other->resize(100, 80);
    // The flip must be usable again after losing a side: the new pair gets its rotations, and half
    // way the back stands at 0.5 × 180 = 90 degrees.
    flip.setWidgets(front, other);
    flip.animate(ANIMATION_DIRECTION_LEFT);
    flip.updateFlipStep(0.5);
    EXPECT_EQ(angle(other), 90);
    flip.timeTimeFinished();
    EXPECT_FALSE(other->isVisible());
}

// The back side starts at (10, 20) and covers a quarter of its size: 0.25 × 100 = 25 across, to 35
// or -15, and 0.25 × 80 = 20 up or down, to 0 or 40. An unknown direction such as 7 does not move
// it, though it still fades.
struct ScrollCase {
    ANIMATION_DIRECTION direction;
    QPointF quarter; // where the back side is at v = 0.25
};
void PrintTo(const ScrollCase &c, std::ostream *os) { *os << "direction " << c.direction; }

class ScrollDirections : public TransitionTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollDirections, BackSlidesOutFadingAndEndsHiddenAtItsPlace) {
    CtxScrollingCard scroll(&holder);
    QSignalSpy finished(&scroll, &CtxAbstractCardAnimation::signal_animationFinished);
    // Set before the card gets the side, since this is the place both sides must hold at the end.
    // Starting away from the origin shows up code that returns to (0, 0).
    back->setPos(10, 20);
    scroll.setWidgets(front, back);
    scroll.animate(GetParam().direction);
    EXPECT_TRUE(back->isVisible());
    // The back lies above the front, so that sliding and fading it uncovers the other side.
    EXPECT_EQ(back->zValue(), front->zValue() + 1);
    scroll.slot_updateScrollStep(0.25);
    EXPECT_EQ(back->pos(), GetParam().quarter);
    EXPECT_DOUBLE_EQ(back->opacity(), 0.75);
    scroll.slot_scrollTimeLineFinished();
    EXPECT_EQ(back->pos(), QPointF(10, 20));
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(back->opacity(), 1);
    EXPECT_EQ(front->pos(), QPointF(10, 20)) << "the front side goes to the same place";
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(finished.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cards, ScrollDirections,
                         ::testing::Values(ScrollCase{ANIMATION_DIRECTION_RIGHT, {35, 20}},
                                           ScrollCase{ANIMATION_DIRECTION_LEFT, {-15, 20}},
                                           ScrollCase{ANIMATION_DIRECTION_UP, {10, 0}},
                                           ScrollCase{ANIMATION_DIRECTION_DOWN, {10, 40}},
                                           ScrollCase{static_cast<ANIMATION_DIRECTION>(7), {10, 20}}));

TEST_F(TransitionTest, ScrollKeepsItsFirstDirectionAndAlwaysHasTwoSides) {
    // Written before the card is built, as the duration is expected to be there straight after
    // construction.
    write("menuview.properties", "int:SD_SCROLL_duration:250\n");
    CtxScrollingCard scroll(&holder);
    EXPECT_EQ(scroll.getDuration(), 250);
    scroll.setWidgets(front, back);
    scroll.animate(ANIMATION_DIRECTION_RIGHT);
    // The second call must not change the slide that is running: half of 100 to the right is (50,
    // 0), while going up would have given (0, -40).
    scroll.animate(ANIMATION_DIRECTION_UP);
    scroll.slot_updateScrollStep(0.5);
    EXPECT_EQ(back->pos(), QPointF(50, 0));

    CtxScrollingCard alone(&holder);
    // Neither side is given. There is nothing to compare here; the test passes if starting,
    // stepping and ending run through without a real widget.
    alone.setWidgets(nullptr, nullptr);
    alone.animate(ANIMATION_DIRECTION_LEFT);
    alone.slot_updateScrollStep(0.5);
    alone.slot_scrollTimeLineFinished();
}

TEST_F(TransitionTest, CrossFadeIgnoresTheDirectionAndEndsWithTheBackHidden) {
    EXPECT_EQ(CtxCrossFadeCard(&holder).getDuration(), 400) << "without the key";
    // The value 9 is no known direction, and it must fade just like the others.
    for (int direction : {0, 1, 2, 3, 9}) {
        SCOPED_TRACE(direction);
        CtxCrossFadeCard fade(&holder);
        QSignalSpy finished(&fade, &CtxAbstractCardAnimation::signal_animationFinished);
        // The previous round of the loop ended with this side hidden, so it is shown again before
        // the next fade.
        back->show();
        fade.setWidgets(front, back);
        fade.animate(static_cast<ANIMATION_DIRECTION>(direction));
        // A second start during the fade must not add a second end, as the single finished signal
        // below confirms.
        fade.animate(ANIMATION_DIRECTION_DOWN);
        EXPECT_EQ(back->zValue(), front->zValue() + 1);
        EXPECT_EQ(front->opacity(), 0);
        EXPECT_TRUE(front->isVisible());
        // The two opacities mirror each other: at 0.25 the back has 0.75 left and the front has
        // reached 0.25.
        fade.slot_updateFadeStep(0.25);
        EXPECT_DOUBLE_EQ(back->opacity(), 0.75);
        EXPECT_DOUBLE_EQ(front->opacity(), 0.25);
        fade.slot_fadeTimeLineFinished();
        EXPECT_EQ(front->opacity(), 1);
        // The back gets its full opacity again although it is hidden, so that it is not
        // transparent when it is shown next.
        EXPECT_EQ(back->opacity(), 1);
        EXPECT_FALSE(back->isVisible());
        EXPECT_EQ(back->pos(), QPointF(0, 0));
        EXPECT_EQ(finished.size(), 1);
    }
}

} // namespace
