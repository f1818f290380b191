// Turns the two sides of a card about the vertical axis through their centres, like a playing
// card turned over, in perspective: both sides turn (horizontal mode) or only the front side
// while the back lies flat (vertical mode). The front side comes on top as the sides pass
// edge-on. At the end the back side is hidden and both sides are left without rotation.
#pragma once

#include <QGraphicsRotation>
#include <QPointer>

#include "cards/CtxAbstractCardAnimation.h"

class QTimeLine;

class CtxFlipWidget : public CtxAbstractCardAnimation {
    Q_OBJECT
public:
    // The sense of turning: 0 gives s = +1, 1 gives s = -1.
    enum FLIP_DIRECTION : int {
        FLIP_FORWARD = 0,
        FLIP_BACKWARD = 1,
    };
    enum FLIP_HV_DIRECTION : int {
        FLIP_HORIZONTAL = 0,
        FLIP_VERTICAL = 1,
    };
    // Stored and reported only: every kind moves alike.
    enum ANIMATIONS : int {
        FLIP_NONE = 0,
        FLIP_DEFAULT = 1,
    };

    CtxFlipWidget(QRectF rect, QGraphicsWidget *parent = nullptr);

    // The sides let go of their rotations first.

    ~CtxFlipWidget() override;

    void setWidgets(QGraphicsWidget *front, QGraphicsWidget *back) override;
    void animate(ANIMATION_DIRECTION direction) override;
    bool isRunning() override;

    void setFlipHVDirection(FLIP_HV_DIRECTION mode) { hvDirection_ = mode; }
    FLIP_HV_DIRECTION getFlipHVDirection() const { return hvDirection_; }
    void setFlipDirection(FLIP_DIRECTION sense) { flipDirection_ = sense; }
    FLIP_DIRECTION getFlipDirection() const { return flipDirection_; }
    void SetFlipAnimation(ANIMATIONS kind) { flipAnimation_ = kind; }
    ANIMATIONS GetFlipAnimation() const { return flipAnimation_; }
    // Takes effect at the next flip.
    void SetFlipDuration(int ms) { flipDuration_ = ms; }
    int GetFlipDuration() const { return flipDuration_; }
    void SetFlyAwayDistance(int distance) { flyAwayDistance_ = distance; }
    int GetFlyAwayDistance() const { return flyAwayDistance_; }
    bool isFlipped() const { return flipped_; }
    bool isFlippingIn() const { return flippingIn_; }
    QGraphicsWidget *getFrontWidget() const { return front_; }
    QGraphicsWidget *getBackWidget() const { return back_; }
    // Null while the side has none.
    QGraphicsRotation *getFrontRotation() const { return frontRotation_; }
    QGraphicsRotation *getBackRotation() const { return backRotation_; }

public slots:
    void flip(CtxFlipWidget::FLIP_DIRECTION sense, bool flippingIn = true);
    // One value v of the timeline, 0 to 1.
    void updateFlipStep(qreal v);
    void timeTimeFinished();

signals:
    // The end of a flip that was not flipping in.
    void flipped();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    // A graphics item deletes the transformations it carries with itself: a side deleted while
    // it turns takes its rotation along, and the next use makes a new one.
    QGraphicsRotation *rotation(QPointer<QGraphicsRotation> &held);
    // Takes `widget` into a role when it is new to it: stacking, origin and rotation.
    void takeSide(QPointer<QGraphicsWidget> &held, QGraphicsWidget *widget, QPointer<QGraphicsRotation> &rotation,
                  qreal z);

    QPointer<QGraphicsRotation> frontRotation_;
    QPointer<QGraphicsRotation> backRotation_;
    // The sides belong to the container's caller and may go at any time.
    QPointer<QGraphicsWidget> front_;
    QPointer<QGraphicsWidget> back_;
    QTimeLine *timeLine_;
    ANIMATIONS flipAnimation_ = FLIP_NONE;
    FLIP_HV_DIRECTION hvDirection_ = FLIP_HORIZONTAL;
    FLIP_DIRECTION flipDirection_ = FLIP_FORWARD;
    int flyAwayDistance_ = 10;
    int flipDuration_ = 750;
    bool flipped_ = false;
    bool flippingIn_ = true;
};
