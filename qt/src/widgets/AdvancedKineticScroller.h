// Drives a scroll area laid out in pages: horizontally a drag moves the content with the
// pointer and the release animates it to the next or previous page when the drag was wide
// enough, or back to the current page; vertically the content follows the drag and glides on
// after a quick one, 5 % slower each 60 ms step. Views also move it directly (to a page, to
// the page of an item, to a position), always animated. An event filter on the area and its
// viewport, working only through the area's scroll bars; while an animation runs it lets every
// event through untouched.
#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointF>
#include <QTimer>

#include "widgets/ScrollAreaAttachment.h"

class QScrollBar;

class AdvancedKineticScroller : public QObject {
    Q_OBJECT
public:
    explicit AdvancedKineticScroller(QObject *parent = nullptr);
    ~AdvancedKineticScroller() override;

    // Null: nothing. The area is not owned; the scroller lets go of an earlier area, and of an
    // area deleted before it.
    void setScrollable(QAbstractScrollArea *area);
    void addScrollable(QObject *object);
    void quit();

    void setXScroll(bool on) { horizontalScrolling_ = on; }
    void setYScroll(bool on) { verticalScrolling_ = on; }
    // A disabled scroller ignores all events.
    void setEnabled(bool on) { enabled_ = on; }
    void setAnimDuration(int ms) { animDuration_ = ms; }
    void setEasingCurve(QEasingCurve curve) { easingCurve_ = curve; }
    void setEasingCurveType(int type) { easingCurve_ = QEasingCurve(QEasingCurve::Type(type)); }
    void setHorizonalPageWidth(int width) { hPageWidth_ = width; }
    // Without a trigger width of its own, a drag of 0.75 × the item width turns the page.
    void setHorizonalItemWidth(int width);
    // Negative: no trigger; every horizontal drag snaps back.
    void setHorizonalAutoScrollTriggerWidth(int width) { hTriggerWidth_ = width < 0 ? 0 : width; }
    void setVerticalItemHeight(int height) { vItemHeight_ = height; }
    // Whole items only, once an item height is known.
    void setVerticalPageHeight(int height);

    bool isScrolling() const { return hAnimRunning_ || vAnimRunning_; }
    bool isAboutToScroll() const { return pressed_ && hDragDistance_ > 0; }
    bool isMoved() const { return pressPos_ != lastMovePos_; }
    bool isAtFirstPage() const;
    bool isAtLastPage() const;

    int getHPageCount() const;
    int getHPagePos(int page) const;
    int getPrevHPagePos() const { return getHPagePos(currentHPage_ - 1); }
    int getNextHPagePos() const { return getHPagePos(currentHPage_ + 1); }
    int getVPageCount() const;
    int getVPagePos(int page) const;
    int getHPageOfIndex(int index) const;
    int getVPageOfIndex(int index) const;
    int currentHPage() const { return currentHPage_; }
    int currentVPage() const { return currentVPage_; }

    // -1 leaves an axis alone.
    void scrollTo(int x, int y);
    void scrollToHPage(int page);
    void scrollToNextHPage();
    void scrollToPrevHPage();
    void scrollBackToCurrentHPage() { scrollToHPage(currentHPage_); }
    // Back to the current page in half the duration.
    void snapBackToCurrentHPage();
    void scrollToHPageByItemIndex(int index);
    void scrollToVPageByItemIndex(int index);
    // Vertical pages are reached by item index; these two move nothing.
    void scrollToNextVPage() {}
    void scrollToPrevVPage() {}
    // At once, without animation.
    void moveToHPageByItemIndex(int index);
    void startAutoScroll(bool horizontal);
    void stopAutoScroll();
    // A position between two pages counts as the later page.
    void updateCurrentPage();
    // Ends a vertical glide; the timer keeps its state.
    void stop();
    // One vertical glide step.
    void accelerate();
    // The pages, positions and requests as a debug trace.
    void printDebug() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The animations of a request have ended.
    void signal_autoScrollFinished();
    // The content moved towards later pages during a drag, or a wheel event was let through.
    void signal_pageMoved();

protected slots:
    void slot_timeout();
    void horizontalScrollAnimFinished();
    void verticalScrollAnimFinished();

private:
    enum Request {
        Idle = -1,
        Full = 0,
        Half = 1
    };

    bool press(QPointF position);
    bool release(QPointF position);
    bool move(QPointF position);
    bool wheel();
    static int pagePos(int page, int count, int maximum, double pageSize);
    static int pageOfIndex(int index, double itemSize, double pageSize);
    QAbstractScrollArea *area() const { return attachment_.area(); }

    QTimer timer_;
    QEasingCurve easingCurve_{QEasingCurve::InOutCubic};
    ScrollAreaAttachment attachment_;
    QPointF pressPos_, releasePos_, lastMovePos_, currentPos_, newestPos_;
    int animDuration_ = 1000;
    int hRequest_ = Idle, vRequest_ = Idle;
    int currentHPage_ = 0, currentVPage_ = 0;
    double hTarget_ = 0, vTarget_ = 0;
    double hPageWidth_ = 0, hItemWidth_ = 0, vPageHeight_ = 0, vItemHeight_ = 0;
    double hTriggerWidth_ = 0;
    double vSpeed_ = 0, vAccumulated_ = 0, vPrevious_ = 0;
    int hDragDistance_ = 0;
    bool pressed_ = false;
    bool dragged_ = false;
    bool horizontalScrolling_ = true, verticalScrolling_ = true;
    bool hAnimRunning_ = false, vAnimRunning_ = false;
    bool enabled_ = true;
};
