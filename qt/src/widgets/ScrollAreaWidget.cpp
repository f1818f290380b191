#include "widgets/ScrollAreaWidget.h"

#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

#include "widgets/AdvancedKineticScroller.h"
#include "widgets/SwipeGesture.h"
#include "widgets/SwipeGestureRecognizer.h"

#define VEMO_LOG_SOURCE "src/ScrollAreaWidget"
#include "Utils/ErrorLog.h"

ScrollAreaWidget::ScrollAreaWidget() : QGraphicsWidget(nullptr, Qt::WindowFlags()) {
    proxy_ = new QGraphicsProxyWidget;
    scrollArea_ = new QScrollArea;
    kineticScroller_ = new AdvancedKineticScroller(this);
    contentWidget_ = new QWidget;
    contentLayout_ = new QHBoxLayout;
    setFocusPolicy(Qt::NoFocus);
    scrollArea_->setAttribute(Qt::WA_NoSystemBackground);
    scrollArea_->setAttribute(Qt::WA_OpaquePaintEvent);
    contentLayout_->setSpacing(0);
    contentLayout_->setContentsMargins(0, 0, 0, 0);
    contentWidget_->setLayout(contentLayout_);
    scrollArea_->setObjectName(QStringLiteral("ScrollAreaWidget-ScrollArea"));
    proxy_->setWidget(scrollArea_);
    scrollArea_->setWidget(contentWidget_);

    // Without margins of its own: the style's default would take a strip off each side of the
    // row its owner sized.
    auto *grid = new QGraphicsGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addItem(proxy_, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    grid->invalidate();
    grid->activate();
    setLayout(grid);
    setLookAndFeel();

    swipeRecognizer_ = new SwipeGestureRecognizer(this);
    connect(swipeRecognizer_, &SwipeGestureRecognizer::signal_swipeTriggered, this, &ScrollAreaWidget::slot_swipeEvent);
    installEventFilter(swipeRecognizer_);
}

// The scroller lets go of the scroll area before the layout deletes the proxy, which owns the
// scroll area and through it the row.
ScrollAreaWidget::~ScrollAreaWidget() { delete kineticScroller_; }

void ScrollAreaWidget::setLookAndFeel() {
    contentWidget_->setObjectName(QStringLiteral("ScrollAreaWidget-ScrollAreaWidget"));
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kineticScroller_->setScrollable(scrollArea_);
    kineticScroller_->setYScroll(false);
    scrollArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ScrollAreaWidget::configureKineticScroller(int animationDuration, int easingCurveType, int triggerWidth) {
    kineticScroller_->setAnimDuration(animationDuration);
    kineticScroller_->setEasingCurveType(easingCurveType);
    kineticScroller_->setHorizonalAutoScrollTriggerWidth(triggerWidth);
}

void ScrollAreaWidget::resizeEvent(QGraphicsSceneResizeEvent *event) {
    QGraphicsWidget::resizeEvent(event);
    kineticScroller_->setHorizonalPageWidth(viewportWidth());
}

int ScrollAreaWidget::viewportWidth() const { return scrollArea_->viewport()->width(); }

void ScrollAreaWidget::addWidget(QWidget *widget) {
    if (!widget) {
        VEMO_ERR("addWidget() - invalid widget");
        return;
    }
    contentWidget_->resize(contentWidget_->width() + widget->width(), std::max(contentWidget_->height(), widget->height()));
    contentLayout_->addWidget(widget);
    items_.append(widget);
    widget->show();
    scrollArea_->update();
    if (!focusWidget_)
        focusWidget_ = widget;
    // The last widget added sets the drag that turns a page.
    kineticScroller_->setHorizonalItemWidth(widget->width());
    kineticScroller_->setHorizonalAutoScrollTriggerWidth(widget->width());
}

void ScrollAreaWidget::removeWidget(QWidget *widget) {
    if (!widget) {
        VEMO_ERR("removeWidget() - invalid widget");
        return;
    }
    dropDeletedItems();
    const int index = indexOf(widget);
    if (index < 0)
        return;
    const bool hadKeyboardFocus = widget->hasFocus();
    if (focusWidget_ == widget) {
        const int neighbour = index + 1 < items_.size() ? index + 1 : index - 1;
        focusWidget_ = neighbour >= 0 ? items_[neighbour].data() : nullptr;
        if (focusWidget_ && hadKeyboardFocus)
            focusWidget_->setFocus();
    }
    items_.removeAt(index);
    contentLayout_->removeWidget(widget);
    widget->hide();
    widget->setParent(nullptr);
    contentWidget_->resize(std::max(0, contentWidget_->width() - widget->width()), contentWidget_->height());
}

void ScrollAreaWidget::reset() {
    for (const QPointer<QWidget> &w : std::as_const(items_))
        if (w)
            contentLayout_->removeWidget(w);
    items_.clear();
    focusWidget_ = nullptr;
    contentWidget_->resize(0, 0);
}

void ScrollAreaWidget::updateWidth() {
    dropDeletedItems();
    int width = 0;
    for (const QPointer<QWidget> &w : std::as_const(items_))
        width += w->geometry().width();
    contentWidget_->resize(width, contentWidget_->height());
}

QWidget *ScrollAreaWidget::widgetAt(const QPoint &pos) const {
    // Past the row's edges the content goes on, out of sight.
    if (!QRect(QPoint(), size().toSize()).contains(pos))
        return nullptr;
    const QPoint content = pos + QPoint(getHorizontalScrollValue(), 0);
    for (const QPointer<QWidget> &w : items_)
        if (w && w->geometry().contains(content))
            return w;
    return nullptr;
}

void ScrollAreaWidget::dropDeletedItems() {
    items_.removeIf([](const QPointer<QWidget> &w) { return w.isNull(); });
}

int ScrollAreaWidget::indexOf(const QWidget *widget) const {
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i] == widget)
            return i;
    return -1;
}

void ScrollAreaWidget::focusNext() {
    if (kineticScroller_->isScrolling())
        return;
    dropDeletedItems();
    const int index = focusWidget_ ? indexOf(focusWidget_) + 1 : 0;
    if (index < 0 || index >= items_.size())
        return;
    const QRect next = items_[index]->geometry();
    const int value = getHorizontalScrollValue();
    const int right = next.x() + next.width();
    if (right >= value + viewportWidth())
        kineticScroller_->scrollTo(next.x(), -1);
    else if (right <= value)
        scrollToPreviousPage();
    moveFocus(true);
}

void ScrollAreaWidget::focusPrevious() {
    if (kineticScroller_->isScrolling())
        return;
    dropDeletedItems();
    const int current = indexOf(focusWidget_);
    if (current <= 0)
        return;
    const int value = getHorizontalScrollValue();
    const int w = viewportWidth();
    const QRect prev = items_[current - 1]->geometry();
    if (focusWidget_->geometry().x() <= value + prev.width()) {
        int sum = 0;
        for (int i = current; i < items_.size(); ++i)
            if (i == current || items_[i]->geometry().x() <= value + w)
                sum += items_[i]->geometry().width();
        kineticScroller_->scrollTo(value - sum, -1);
    } else if (prev.x() >= value + w) {
        scrollToNextPage();
    }
    moveFocus(false);
}

void ScrollAreaWidget::moveFocus(bool forward) {
    const int current = indexOf(focusWidget_);
    if (current < 0)
        return;
    const int step = forward ? 1 : -1;
    for (int i = current + step; i >= 0 && i < items_.size(); i += step) {
        QWidget *candidate = items_[i];
        if (candidate->focusPolicy() == Qt::NoFocus)
            continue;
        focusWidget_->clearFocus();
        focusWidget_ = candidate;
        candidate->setFocus();
        candidate->update();
        return;
    }
}

void ScrollAreaWidget::setFocusToWidget(QWidget *widget, bool scroll) {
    if (!widget || indexOf(widget) < 0)
        return;
    widget->setFocus();
    focusWidget_ = widget;
    if (!scroll || kineticScroller_->isScrolling())
        return;
    const int value = getHorizontalScrollValue();
    if (widget->geometry().x() <= value)
        scrollToPreviousPage();
    else if (widget->geometry().x() >= value + viewportWidth())
        scrollToNextPage();
}

QWidget *ScrollAreaWidget::getFocusProxyWidget() const { return scrollArea_->focusWidget(); }

void ScrollAreaWidget::scrollToNextPage() {
    kineticScroller_->scrollTo(getHorizontalScrollValue() + viewportWidth(), -1);
}

void ScrollAreaWidget::scrollToPreviousPage() {
    kineticScroller_->scrollTo(getHorizontalScrollValue() - viewportWidth(), -1);
}

void ScrollAreaWidget::handleSwipeGesture(SwipeGesture *gesture) {
    if (!gesture)
        return;
    if (gesture->getSwipeDirection() == SwipeGesture::Right)
        scrollToNextPage();
    else if (gesture->getSwipeDirection() == SwipeGesture::Left)
        scrollToPreviousPage();
}

void ScrollAreaWidget::slot_swipeEvent(SwipeGesture *swipe, QObject *) { handleSwipeGesture(swipe); }

void ScrollAreaWidget::slot_currentWidgetChanged(QWidget *widget) {
    if (widget && indexOf(widget) >= 0 && focusWidget_ != widget)
        focusWidget_ = widget;
}

bool ScrollAreaWidget::isScrolling() const { return kineticScroller_->isScrolling(); }
bool ScrollAreaWidget::isAboutToScroll() const { return kineticScroller_->isAboutToScroll(); }
int ScrollAreaWidget::getHorizontalScrollValue() const { return scrollArea_->horizontalScrollBar()->value(); }
int ScrollAreaWidget::getVerticalScrollValue() const { return scrollArea_->verticalScrollBar()->value(); }
int ScrollAreaWidget::getPreferredWidgetHeight() const { return scrollArea_->geometry().height(); }
