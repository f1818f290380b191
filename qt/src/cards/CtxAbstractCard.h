// The base of every on-screen card: a themed panel (background, optional background gradient,
// top band and outline) that a card controller builds, refreshes and offers user actions to.
// With "composite_rendering" 1 in "general.properties" the card paints its layers with rounded
// corners; otherwise it paints the view's square layers. Cards never take keyboard focus.
#pragma once

#include "widgets/View.h"

class Action;
class QGraphicsSceneMouseEvent;
class SwipeGesture;

class CtxAbstractCard : public View {
    Q_OBJECT
public:
    // What getCardTypeId() returns. Not the card kinds of a view's card hub (CtxHubCardKind),
    // whose numbers overlap these.
    enum CardTypeId : int {
        InvisibleCardType = 0,
        NotificationCardType = 2,
        WifiReceiverCardType = 3,
        RelatedContentCardType = 19,
        RecommendationCardType = 20,
        MediaCardType = 21,
    };
    // A type id with this bit set is a card bound to a media object.
    static constexpr int MediaBoundTypeBit = 16;

    explicit CtxAbstractCard(QGraphicsObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void paintDefaultTopGradient(QPainter *painter) override;
    void paintDefaultBackgroundGradient(QPainter *painter) override;
    void paintDefaultBackground(QPainter *painter) override;
    void paintDefaultOutline(QPainter *painter) override;

    // A concrete card runs createLayout() and then initializeLayout() from its constructor;
    // owners may run initializeLayout() again and updateContents() to refresh the content.
    virtual void createLayout() = 0;
    virtual void initializeLayout() = 0;
    virtual void updateContents() = 0;
    virtual int getCardTypeId() = 0;
    // A card that uses the action sets its code to NONE.
    virtual void handleAction(Action *) {}

    int getRoundedCornerRadius() const { return roundedCornerRadius_; }
    bool isCompositeRendering() const { return compositeRendering_; }

signals:
    void signal_requestFlip();
    void signal_triggerSwipe(SwipeGesture *gesture);

protected:
    // Accepted and otherwise ignored: a press makes the card the mouse grabber and never reaches
    // what lies beneath it.
    void mousePressEvent(QGraphicsSceneMouseEvent *) override {}
    void mouseMoveEvent(QGraphicsSceneMouseEvent *) override {}
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *) override {}

private:
    // The card's size in whole pixels.
    QRectF paintRect() const;

    int roundedCornerRadius_ = 12;
    bool compositeRendering_ = false;
};
