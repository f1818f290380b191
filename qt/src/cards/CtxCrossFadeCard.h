// Fades the back side out and the front side in on the same spot; the direction changes
// nothing. At the end the back side is hidden and both are at full opacity.
#pragma once

#include <QPointer>

#include "cards/CtxAbstractCardAnimation.h"

class QTimeLine;

class CtxCrossFadeCard : public CtxAbstractCardAnimation {
    Q_OBJECT
public:
    // Reads its duration ("SD_fade_duration" of "ctxbasecard.properties") once, here.
    explicit CtxCrossFadeCard(QGraphicsWidget *parent = nullptr);

    void setWidgets(QGraphicsWidget *front, QGraphicsWidget *back) override;
    // Ignored while a fade runs.
    void animate(ANIMATION_DIRECTION direction) override;
    bool isRunning() override;

    int getDuration() const { return duration_; }

public slots:
    // One value v of the timeline, 0 to 1.
    void slot_updateFadeStep(qreal v);
    void slot_fadeTimeLineFinished();

private:
    QPointer<QGraphicsWidget> back_;
    QPointer<QGraphicsWidget> front_;
    QTimeLine *timeLine_;
    ANIMATION_DIRECTION direction_ = ANIMATION_DIRECTION_LEFT;
    int duration_;
};
