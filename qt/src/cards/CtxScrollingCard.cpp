#include "cards/CtxScrollingCard.h"

#include <QTimeLine>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"

namespace {
constexpr int kStepInterval = 50;
}

CtxScrollingCard::CtxScrollingCard(QGraphicsWidget *parent) : CtxAbstractCardAnimation(parent) {
    duration_ = ThemeHandler::getInstance()
                    ->getPropertiesFile(QStringLiteral("menuview.properties"))
                    ->getInt("SD_SCROLL_duration", 400, theme_range::milliseconds);
    timeLine_ = new QTimeLine(duration_, this);
    timeLine_->setUpdateInterval(kStepInterval);
    connect(timeLine_, &QTimeLine::valueChanged, this, &CtxScrollingCard::slot_updateScrollStep);
    connect(timeLine_, &QTimeLine::finished, this, &CtxScrollingCard::slot_scrollTimeLineFinished);
}

CtxScrollingCard::~CtxScrollingCard() = default;

QGraphicsWidget *CtxScrollingCard::placeholder(std::unique_ptr<QGraphicsWidget> &held) {
    if (!held)
        held = std::make_unique<QGraphicsWidget>();
    return held.get();
}

void CtxScrollingCard::setWidgets(QGraphicsWidget *front, QGraphicsWidget *back) {
    back_ = back;
    front_ = front;
    if (timeLine_->state() == QTimeLine::Running)
        timeLine_->stop();
    if (!back_)
        back_ = placeholder(emptyBack_);
    if (!front_)
        front_ = placeholder(emptyFront_);
}

void CtxScrollingCard::animate(ANIMATION_DIRECTION direction) {
    if (timeLine_->state() == QTimeLine::Running)
        return;
    if (!front_ || !back_)
        setWidgets(front_, back_);
    // The origin first: starting the timeline steps to v = 0 at once.
    back_->setZValue(front_->zValue() + 1);
    origin_ = back_->pos();
    back_->show();
    front_->show();
    timeLine_->setStartFrame(0);
    direction_ = direction;
    timeLine_->start();
}

bool CtxScrollingCard::isRunning() { return timeLine_->state() == QTimeLine::Running; }

void CtxScrollingCard::slot_updateScrollStep(qreal v) {
    if (!back_)
        return;
    const qreal w = back_->geometry().width(), h = back_->geometry().height();
    switch (direction_) {
    case ANIMATION_DIRECTION_RIGHT:
        back_->setPos(origin_.x() + w * v, origin_.y());
        break;
    case ANIMATION_DIRECTION_LEFT:
        back_->setPos(origin_.x() - w * v, origin_.y());
        break;
    case ANIMATION_DIRECTION_UP:
        back_->setPos(origin_.x(), origin_.y() - h * v);
        break;
    case ANIMATION_DIRECTION_DOWN:
        back_->setPos(origin_.x(), origin_.y() + h * v);
        break;
    }
    back_->setOpacity(1 - v);
}

void CtxScrollingCard::slot_scrollTimeLineFinished() {
    if (back_) {
        back_->setPos(origin_);
        back_->hide();
        back_->setOpacity(1);
    }
    if (front_)
        front_->setPos(origin_);
    emit signal_animationFinished();
}
