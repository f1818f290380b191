// A content area stacked inside a media card. The card builds it, fills it whenever the bound
// content changes and offers it the user's actions while the card shows; the area reports
// clicks and swipes.
#pragma once

#include <QGraphicsWidget>

class Action;
class MediaList;
class MediaObject;
class SwipeGesture;

class CtxCardMediaWidget : public QGraphicsWidget {
    Q_OBJECT
public:
    explicit CtxCardMediaWidget(QGraphicsObject *parent = nullptr) : QGraphicsWidget(parent) {}

    virtual void initializeLayout() = 0;
    virtual void setMediaContent(MediaList *list, MediaObject *object) = 0;
    virtual void reset() = 0;
    // An area that uses the action sets its code to NONE.
    virtual void handleAction(Action *action) = 0;

signals:
    void signal_clicked();
    void signal_triggerSwipe(SwipeGesture *gesture);
};
