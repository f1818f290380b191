// Slides the back side out of the card by its own width or height in the given direction while
// it fades out, uncovering the front side, which stays in place. At the end the back side is
// hidden, back at its starting place and at full opacity.
#pragma once

#include <memory>

#include <QPointF>
#include <QPointer>

#include "cards/CtxAbstractCardAnimation.h"

class QTimeLine;

class CtxScrollingCard : public CtxAbstractCardAnimation {
    Q_OBJECT
public:
    // Reads its duration ("SD_SCROLL_duration" of "menuview.properties") once, here.
    explicit CtxScrollingCard(QGraphicsWidget *parent = nullptr);
    ~CtxScrollingCard() override;

    // A null side is replaced by an empty widget of the transition's own.
    void setWidgets(QGraphicsWidget *front, QGraphicsWidget *back) override;
    // Ignored while a scroll runs.
    void animate(ANIMATION_DIRECTION direction) override;
    bool isRunning() override;

    int getDuration() const { return duration_; }

public slots:
    // One value v of the timeline, 0 to 1.
    void slot_updateScrollStep(qreal v);
    void slot_scrollTimeLineFinished();

private:
    QGraphicsWidget *placeholder(std::unique_ptr<QGraphicsWidget> &held);

    QPointer<QGraphicsWidget> back_;
    QPointer<QGraphicsWidget> front_;
    QTimeLine *timeLine_;
    ANIMATION_DIRECTION direction_ = ANIMATION_DIRECTION_LEFT;
    int duration_;
    QPointF origin_;
    std::unique_ptr<QGraphicsWidget> emptyFront_;
    std::unique_ptr<QGraphicsWidget> emptyBack_;
};
