#include "cards/CtxCrossFadeCard.h"

#include <QTimeLine>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"

namespace {
constexpr int kStepInterval = 80;
}

CtxCrossFadeCard::CtxCrossFadeCard(QGraphicsWidget *parent) : CtxAbstractCardAnimation(parent) {
    duration_ = ThemeHandler::getInstance()
                    ->getPropertiesFile(QStringLiteral("ctxbasecard.properties"))
                    ->getInt("SD_fade_duration", 400, theme_range::milliseconds);
    timeLine_ = new QTimeLine(duration_, this);
    timeLine_->setUpdateInterval(kStepInterval);
    connect(timeLine_, &QTimeLine::valueChanged, this, &CtxCrossFadeCard::slot_updateFadeStep);
    connect(timeLine_, &QTimeLine::finished, this, &CtxCrossFadeCard::slot_fadeTimeLineFinished);
}

void CtxCrossFadeCard::setWidgets(QGraphicsWidget *front, QGraphicsWidget *back) {
    back_ = back;
    front_ = front;
    if (timeLine_->state() == QTimeLine::Running)
        timeLine_->stop();
}

void CtxCrossFadeCard::animate(ANIMATION_DIRECTION direction) {
    if (timeLine_->state() == QTimeLine::Running)
        return;
    timeLine_->setStartFrame(0);
    direction_ = direction;
    timeLine_->start();
    if (back_) {
        back_->setZValue((front_ ? front_->zValue() : 0) + 1);
        back_->show();
    }
    if (front_) {
        front_->setOpacity(0);
        front_->show();
    }
}

bool CtxCrossFadeCard::isRunning() { return timeLine_->state() == QTimeLine::Running; }

void CtxCrossFadeCard::slot_updateFadeStep(qreal v) {
    if (back_)
        back_->setOpacity(1 - v);
    if (front_)
        front_->setOpacity(v);
}

void CtxCrossFadeCard::slot_fadeTimeLineFinished() {
    if (front_)
        front_->setOpacity(1);
    if (back_) {
        back_->setOpacity(1);
        back_->hide();
    }
    emit signal_animationFinished();
}
