// A horizontal row of plain widgets in a scroll area without scroll bars, embedded in the
// scene. It scrolls by dragging (the advanced kinetic scroller), by horizontal swipes (a page
// each) and by focus moves (a page, or to the newly focused widget, when the focus leaves the
// view). It keeps its own focused widget, which owners read to act on the selection. Widgets
// are held by guarded pointers: one its owner deletes drops out of the row.
#pragma once

#include <QGraphicsWidget>
#include <QList>
#include <QPointer>

class AdvancedKineticScroller;
class QGraphicsProxyWidget;
class QHBoxLayout;
class QScrollArea;
class SwipeGesture;
class SwipeGestureRecognizer;

class ScrollAreaWidget : public QGraphicsWidget {
    Q_OBJECT
public:
    ScrollAreaWidget();
    ~ScrollAreaWidget() override;

    void configureKineticScroller(int animationDuration, int easingCurveType, int triggerWidth);
    void addWidget(QWidget *widget);
    // Takes the widget out of the row and hands it back without a parent; the focus moves to
    // its right neighbour, or else its left one.
    void removeWidget(QWidget *widget);
    // Takes every widget out of the row; their owners delete them.
    void reset();
    void updateWidth();
    // The widget under a point of the viewport, or null.
    QWidget *widgetAt(const QPoint &pos) const;

    void focusNext();
    void focusPrevious();
    void setFocusToWidget(QWidget *widget, bool scroll);
    QWidget *getFocusWidget() const { return focusWidget_; }
    QWidget *getFocusProxyWidget() const;
    // The inner scroll area, for owners that pass drags on to it.
    QScrollArea *getScrollArea() const { return scrollArea_; }
    void resetFocus() {}

    void scrollToNextPage();
    void scrollToPreviousPage();
    void handleSwipeGesture(SwipeGesture *gesture);
    bool isScrolling() const;
    bool isAboutToScroll() const;
    int getHorizontalScrollValue() const;
    int getVerticalScrollValue() const;
    int getPreferredWidgetHeight() const;

public slots:
    void slot_currentWidgetChanged(QWidget *widget);
    void slot_swipeEvent(SwipeGesture *swipe, QObject *target);

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;
    // Qt's tab chain never moves the focus into or out of the row.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void setLookAndFeel();
    void dropDeletedItems();
    int indexOf(const QWidget *widget) const;
    int viewportWidth() const;
    // Moves the logical and keyboard focus to the next focusable widget in that direction.
    void moveFocus(bool forward);

    SwipeGestureRecognizer *swipeRecognizer_ = nullptr;
    QPointer<QWidget> focusWidget_;
    AdvancedKineticScroller *kineticScroller_ = nullptr;
    QGraphicsProxyWidget *proxy_ = nullptr;
    QScrollArea *scrollArea_ = nullptr;
    QWidget *contentWidget_ = nullptr;
    QHBoxLayout *contentLayout_ = nullptr;
    QList<QPointer<QWidget>> items_;
};
