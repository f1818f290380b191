// Touch-style scrolling of any scroll area with the left mouse button: the content follows the
// pointer, and a quick drag leaves it gliding on after the release, 5 % slower each step, until
// it stops or reaches an end. It is an event filter on the area and its viewport and moves only
// the area's scroll bars; a 30 ms timer measures the drag speed and drives the glide. The wheel
// scrolls one pixel per wheel unit. A nested scroller (inside another scrolling container)
// passes moves, and releases after any drag but an upward one, on to the outer container.
#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>

#include "widgets/ScrollAreaAttachment.h"

class QMouseEvent;
class QWheelEvent;

class KineticScroller : public QObject {
    Q_OBJECT
public:
    // Reads the move threshold ("kinetic_scrolling_threshold" of "general.properties", 1 when
    // absent): a single move shorter than it (Manhattan length) moves nothing.
    explicit KineticScroller(QObject *parent = nullptr);
    ~KineticScroller() override;

    // Null: nothing. The area is not owned; the scroller lets go of an earlier area, and of an
    // area deleted before it.
    void setScrollable(QAbstractScrollArea *area);
    // Events of a further object drive the remembered area too.
    void addScrollable(QObject *object);
    void setNestedScrollArea(bool nested) { nested_ = nested; }
    bool isScrollingVertically() const { return scrollingVertically_; }
    // Button down or gliding.
    bool isActive() const { return timer_.isActive(); }
    // Ends a glide; the pressed flag stays.
    void stop();
    // Detaches from the area (it stays remembered; setScrollable attaches again).
    void quit();

    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void slot_timeout();

private:
    void cancel(QPointF position);
    void start(QPointF position);
    bool move(QPointF position);
    bool release(QPointF position);
    bool wheel(QWheelEvent *event);
    void glide();

    QTimer timer_;
    double speedX_ = 0, speedY_ = 0;
    double accumulatedX_ = 0, accumulatedY_ = 0;
    double previousX_ = 0, previousY_ = 0;
    QPointF lastPos_;
    QPointF newestPos_;
    bool pressed_ = false;
    QAbstractScrollArea *area() const { return attachment_.area(); }
    ScrollAreaAttachment attachment_;
    bool dragged_ = false;
    bool nested_ = false;
    bool scrollingVertically_ = false;
    int threshold_;
};
