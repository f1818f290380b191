#include "cards/CtxFlipWidget.h"

#include <cstdlib>

#include <QGraphicsRotation>
#include <QTimeLine>
#include <QVector3D>

#include "Utils/ScreenGeometryUtils.h"

namespace {
constexpr int kStepInterval = 25;

void setZ(QGraphicsWidget *widget, qreal z) {
    if (widget->zValue() != z)
        widget->setZValue(z);
}

// While a side turns, each of its items is painted once into a picture that the turn only
// transforms: painting text and embedded widgets in perspective at every step is too slow for
// the step interval. An item keeps its own cache mode in its data, so that the end of the turn
// restores exactly those items that are still there.
constexpr int kCacheModeKey = 0x43464c50;

void cacheWhileTurning(QGraphicsItem *item) {
    if (!item->data(kCacheModeKey).isValid()) {
        item->setData(kCacheModeKey, static_cast<int>(item->cacheMode()));
        item->setCacheMode(QGraphicsItem::ItemCoordinateCache);
    }
    for (QGraphicsItem *child : item->childItems())
        cacheWhileTurning(child);
}

void restoreCache(QGraphicsItem *item) {
    const QVariant mode = item->data(kCacheModeKey);
    if (mode.isValid()) {
        item->setCacheMode(static_cast<QGraphicsItem::CacheMode>(mode.toInt()));
        item->setData(kCacheModeKey, QVariant());
    }
    for (QGraphicsItem *child : item->childItems())
        restoreCache(child);
}
} // namespace

CtxFlipWidget::CtxFlipWidget(QRectF rect, QGraphicsWidget *parent) : CtxAbstractCardAnimation(parent) {
    setGeometry(rect);
    setCacheMode(ScreenGeometryUtils::getItemsCacheMode());
    rotation(frontRotation_);
    rotation(backRotation_);
    timeLine_ = new QTimeLine(flipDuration_, this);
    timeLine_->setUpdateInterval(kStepInterval);
    connect(timeLine_, &QTimeLine::valueChanged, this, &CtxFlipWidget::updateFlipStep);
    connect(timeLine_, &QTimeLine::finished, this, &CtxFlipWidget::timeTimeFinished);
}

// A rotation deleted while its side still holds it is asked for its matrix when the side is
// placed again, halfway through its own destruction.
CtxFlipWidget::~CtxFlipWidget() {
    for (QGraphicsWidget *side : {front_.data(), back_.data()}) {
        if (!side)
            continue;
        QList<QGraphicsTransform *> kept = side->transformations();
        kept.removeAll(frontRotation_.data());
        kept.removeAll(backRotation_.data());
        if (kept.size() != side->transformations().size())
            side->setTransformations(kept);
    }
}

QGraphicsRotation *CtxFlipWidget::rotation(QPointer<QGraphicsRotation> &held) {
    if (!held)
        held = new QGraphicsRotation(this);
    return held;
}

void CtxFlipWidget::takeSide(QPointer<QGraphicsWidget> &held, QGraphicsWidget *widget,
                             QPointer<QGraphicsRotation> &turn, qreal z) {
    if (widget == held)
        return;
    held = widget;
    if (!widget)
        return;
    setZ(widget, z);
    widget->setTransformOriginPoint(widget->boundingRect().center());
    const QSizeF size = widget->size();
    if (size.width() > 0 && size.height() > 0) {
        QGraphicsRotation *r = rotation(turn);
        r->setOrigin(QVector3D(size.width() / 2, size.height() / 2, 0));
        r->setAxis(Qt::YAxis);
        widget->setTransformations({r});
    }
}

void CtxFlipWidget::setWidgets(QGraphicsWidget *front, QGraphicsWidget *back) {
    if (timeLine_->state() == QTimeLine::Running) {
        timeLine_->stop();
        for (QGraphicsWidget *side : {front_.data(), back_.data()})
            if (side)
                restoreCache(side);
    }
    flipped_ = false;
    takeSide(front_, front, frontRotation_, 1);
    takeSide(back_, back, backRotation_, 2);
    rotation(frontRotation_)->setAngle(0);
    rotation(backRotation_)->setAngle(0);
}

void CtxFlipWidget::animate(ANIMATION_DIRECTION direction) {
    FLIP_DIRECTION sense = FLIP_FORWARD;
    switch (direction) {
    case ANIMATION_DIRECTION_RIGHT:
        hvDirection_ = FLIP_HORIZONTAL;
        sense = FLIP_BACKWARD;
        break;
    case ANIMATION_DIRECTION_LEFT:
        hvDirection_ = FLIP_HORIZONTAL;
        break;
    case ANIMATION_DIRECTION_UP:
        hvDirection_ = FLIP_VERTICAL;
        break;
    case ANIMATION_DIRECTION_DOWN:
        hvDirection_ = FLIP_VERTICAL;
        sense = FLIP_BACKWARD;
        break;
    }
    flip(sense, true);
}

bool CtxFlipWidget::isRunning() { return timeLine_->state() == QTimeLine::Running; }

void CtxFlipWidget::flip(CtxFlipWidget::FLIP_DIRECTION sense, bool flippingIn) {
    for (QGraphicsWidget *side : {front_.data(), back_.data()})
        if (side) {
            side->show();
            cacheWhileTurning(side);
        }
    flipDirection_ = sense;
    flippingIn_ = flippingIn;
    if (timeLine_->state() == QTimeLine::Running) {
        timeLine_->stop();
        flipped_ = false;
    }
    timeLine_->setStartFrame(0);
    if (back_)
        rotation(frontRotation_)->setAngle(sense == FLIP_FORWARD ? 0 : 180);
    else
        rotation(frontRotation_)->setAngle(flippingIn ? 90 : (sense == FLIP_FORWARD ? 180 : 0));
    timeLine_->setDuration(back_ ? flipDuration_ : flipDuration_ / 2);
    timeLine_->start();
}

void CtxFlipWidget::updateFlipStep(qreal v) {
    if (!front_ || !back_)
        return;
    const int s = flipDirection_ == FLIP_BACKWARD ? -1 : 1;
    const qreal q = flippingIn_ ? s * 180 * v : s * (180 * v + 90);
    // Edge-on at 90 degrees: the front side comes on top from there on.
    const bool frontOnTop = std::abs(static_cast<int>(q)) > 89;
    setZ(back_, frontOnTop ? 1 : 2);
    setZ(front_, frontOnTop ? 2 : 1);
    rotation(backRotation_)->setAngle(hvDirection_ == FLIP_HORIZONTAL ? q : 0);
    rotation(frontRotation_)->setAngle(180 + q);
    back_->update();
    front_->update();
}

void CtxFlipWidget::timeTimeFinished() {
    flipped_ = true;
    for (QGraphicsWidget *side : {front_.data(), back_.data()})
        if (side)
            restoreCache(side);
    if (!flippingIn_)
        emit flipped();
    rotation(frontRotation_)->setAngle(0);
    rotation(backRotation_)->setAngle(0);
    if (front_ && front_->zValue() != 1) {
        front_->setZValue(1);
        front_->setTransformations({});
    }
    if (back_) {
        back_->hide();
        back_->setTransformations({});
    }
    emit signal_animationFinished();
}

void CtxFlipWidget::resizeEvent(QGraphicsSceneResizeEvent *event) {
    CtxAbstractCardAnimation::resizeEvent(event);
    for (QGraphicsWidget *side : {front_.data(), back_.data()})
        if (side)
            side->setTransformOriginPoint(side->boundingRect().center());
}
