// The holder of a card controller's two sides, placed on each other at its origin: it shows one
// side at a time and changes sides with a flip, scroll or cross-fade. Requests are serialised:
// while a transition runs, one further request to show or to hide is held (a later one replaces
// it) and carried out when the transition ends. With transitions off, or for kind 0, showing and
// hiding act at once. The owner shows the container before asking it to bring a side in.
// Wheels and touches that reach it are reported, not passed on.
#pragma once

#include <map>

#include <QPointer>

#include "cards/CtxAbstractCardAnimation.h"
#include "widgets/View.h"

class CtxCrossFadeCard;
class CtxFlipWidget;
class CtxScrollingCard;
class QTouchEvent;
class QWheelEvent;

class CtxContextCard : public View {
    Q_OBJECT
public:
    enum Animations : int {
        ANIMATION_NONE = 0,
        ANIMATION_FLIP = 1,
        ANIMATION_SCROLL = 2,
        ANIMATION_CROSSFADE = 3,
    };

    explicit CtxContextCard(QGraphicsWidget *parent = nullptr);
    ~CtxContextCard() override;

    void enableAnimations(bool on) { animationsEnabled_ = on; }
    bool animationsEnabled() const { return animationsEnabled_; }
    // Another kind than 1 to 3 keeps the selection.
    void setCurrentAnimation(Animations kind);
    void selectAnimation(Animations kind) { setCurrentAnimation(kind); }
    Animations getCurrentAnimation() const { return currentKind_; }
    bool isRunning();

    // The owner's card first, its empty card second. With transitions on a null side keeps the
    // one set before; with transitions off both are stored as passed. Handing sides stops a
    // running transition: it ends here as if it had run out.
    void setWidgets(QGraphicsWidget *first, QGraphicsWidget *second);
    // Brings the front side in; false when held until the running transition ends.
    bool animate(Animations kind, ANIMATION_DIRECTION direction);
    // Takes the shown side out and hides the container at the end; false when held.
    bool animatedHide(Animations kind, ANIMATION_DIRECTION direction);

    // The sides as the transitions take them: the front is brought in, the back taken out.
    QGraphicsWidget *getFrontSide() const { return frontSide_; }
    QGraphicsWidget *getBackSide() const { return backSide_; }

    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

public slots:
    void slot_animationFinished();

signals:
    // A hide carried out at once.
    void signal_visibilityChanged();
    // The end of every transition, after a hide has been completed.
    void signal_animationFinished();
    void signal_wheelEvent(QWheelEvent *event, QObject *target);
    void signal_touchEvent(QTouchEvent *event, QObject *target);

protected:
    bool event(QEvent *event) override;

private:
    enum class Request {
        None,
        Show,
        Hide,
    };
    struct Pending {
        Request request = Request::None;
        ANIMATION_DIRECTION direction = ANIMATION_DIRECTION_LEFT;
        Animations animation = ANIMATION_NONE;
    };

    void assignSides(QGraphicsWidget *first, QGraphicsWidget *second);
    // Restores the side order of before the hide and hides both sides and the container.
    void completeHide();
    // Reports the end of a transition, then carries out the request held during it.
    void endTransition();

    CtxFlipWidget *flipTransition_;
    CtxScrollingCard *scrollTransition_;
    CtxCrossFadeCard *crossFadeTransition_;
    std::map<int, CtxAbstractCardAnimation *> transitions_;
    CtxAbstractCardAnimation *currentTransition_;
    Animations currentKind_ = ANIMATION_CROSSFADE;
    // The sides belong to the owner and may go at any time.
    QPointer<QGraphicsWidget> frontSide_;
    QPointer<QGraphicsWidget> backSide_;
    bool hideOnFinish_ = false;
    bool animationsEnabled_ = false;
    Pending pending_;
};
