#define VEMO_LOG_SOURCE "src/AdvancedKineticScroller.cpp"
#include "widgets/AdvancedKineticScroller.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollBar>

#include "Utils/ErrorLog.h"
#include "Utils/UiClock.h"

namespace {
constexpr int kStepMs = 60;
constexpr double kMaxSpeed = 100;
// A pointer slower than this many pixels a step leaves no glide.
constexpr double kMinFlick = 5;
// Wheel events closer than this to the last one let through are swallowed, by every scroller.
constexpr int64_t kWheelWindowMs = 74;

// When any scroller last let a wheel event through.
std::optional<int64_t> last_ts;

double manhattan(QPointF p) { return std::abs(p.x()) + std::abs(p.y()); }
} // namespace

AdvancedKineticScroller::AdvancedKineticScroller(QObject *parent) : QObject(parent) {
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, &AdvancedKineticScroller::slot_timeout);
}

AdvancedKineticScroller::~AdvancedKineticScroller() { quit(); }

void AdvancedKineticScroller::setScrollable(QAbstractScrollArea *area) { attachment_.attach(area, this); }

void AdvancedKineticScroller::addScrollable(QObject *object) {
    if (object)
        object->installEventFilter(this);
}

void AdvancedKineticScroller::quit() {
    if (!attachment_.isAttached())
        return;
    stop();
    timer_.stop();
    attachment_.removeFilter(this);
}

void AdvancedKineticScroller::stop() {
    vSpeed_ = vAccumulated_ = vPrevious_ = 0;
    hDragDistance_ = 0;
}

void AdvancedKineticScroller::setHorizonalItemWidth(int width) {
    hItemWidth_ = width;
    if (hTriggerWidth_ == 0)
        hTriggerWidth_ = 0.75 * width;
}

void AdvancedKineticScroller::setVerticalPageHeight(int height) {
    vPageHeight_ = vItemHeight_ != 0 ? vItemHeight_ * std::floor(height / vItemHeight_) : height;
}

bool AdvancedKineticScroller::isAtFirstPage() const { return !area() || area()->horizontalScrollBar()->value() <= 0; }

bool AdvancedKineticScroller::isAtLastPage() const {
    return !area() || area()->horizontalScrollBar()->value() >= area()->horizontalScrollBar()->maximum();
}

// Without a page size there is one page, and every item is on it.
int AdvancedKineticScroller::pagePos(int page, int count, int maximum, double pageSize) {
    if (page <= 0)
        return 0;
    if (page >= count)
        return maximum;
    return static_cast<int>(pageSize * page);
}

int AdvancedKineticScroller::pageOfIndex(int index, double itemSize, double pageSize) {
    const int x = static_cast<int>(index * itemSize);
    return pageSize > 0 && x >= pageSize ? static_cast<int>(std::floor(x / pageSize)) : 0;
}

int AdvancedKineticScroller::getHPageCount() const {
    if (!area() || hPageWidth_ <= 0)
        return 1;
    return static_cast<int>(area()->horizontalScrollBar()->maximum() / hPageWidth_ + 1);
}

int AdvancedKineticScroller::getVPageCount() const {
    if (!area() || vPageHeight_ <= 0)
        return 1;
    return static_cast<int>(area()->verticalScrollBar()->maximum() / vPageHeight_ + 1);
}

int AdvancedKineticScroller::getHPagePos(int page) const {
    return pagePos(page, getHPageCount(), area() ? area()->horizontalScrollBar()->maximum() : 0, hPageWidth_);
}

int AdvancedKineticScroller::getVPagePos(int page) const {
    return pagePos(page, getVPageCount(), area() ? area()->verticalScrollBar()->maximum() : 0, vPageHeight_);
}

int AdvancedKineticScroller::getHPageOfIndex(int index) const { return pageOfIndex(index, hItemWidth_, hPageWidth_); }

int AdvancedKineticScroller::getVPageOfIndex(int index) const { return pageOfIndex(index, vItemHeight_, vPageHeight_); }

void AdvancedKineticScroller::updateCurrentPage() {
    if (!area())
        return;
    auto page = [](int value, double size) { return size > 0 ? static_cast<int>(std::ceil(value / size)) : 0; };
    currentHPage_ = page(area()->horizontalScrollBar()->value(), hPageWidth_);
    currentVPage_ = page(area()->verticalScrollBar()->value(), vPageHeight_);
}

void AdvancedKineticScroller::scrollTo(int x, int y) {
    if (!area())
        return;
    // A pending request keeps its duration and animates even to the value already shown.
    if (y != -1) {
        QScrollBar *bar = area()->verticalScrollBar();
        vTarget_ = std::min(y, bar->maximum());
        if (vTarget_ != bar->value() && vRequest_ == Idle)
            vRequest_ = Full;
        if (vRequest_ != Idle)
            startAutoScroll(false);
    }
    if (x != -1) {
        QScrollBar *bar = area()->horizontalScrollBar();
        hTarget_ = std::min(x, bar->maximum());
        if (hTarget_ != bar->value() && hRequest_ == Idle)
            hRequest_ = Full;
        if (hRequest_ != Idle)
            startAutoScroll(true);
    }
}

void AdvancedKineticScroller::scrollToHPage(int page) {
    hRequest_ = Full;
    scrollTo(getHPagePos(page), -1);
}

void AdvancedKineticScroller::scrollToNextHPage() {
    if (currentHPage_ >= getHPageCount())
        return;
    hRequest_ = Full;
    scrollTo(getNextHPagePos(), -1);
}

void AdvancedKineticScroller::scrollToPrevHPage() {
    if (currentHPage_ <= 0)
        return;
    hRequest_ = Full;
    scrollTo(getPrevHPagePos(), -1);
}

void AdvancedKineticScroller::snapBackToCurrentHPage() {
    hRequest_ = Half;
    scrollTo(getHPagePos(currentHPage_), -1);
}

void AdvancedKineticScroller::scrollToHPageByItemIndex(int index) {
    const int page = getHPageOfIndex(index);
    if (page == currentHPage_)
        return;
    hRequest_ = Full;
    scrollTo(getHPagePos(page), -1);
}

void AdvancedKineticScroller::scrollToVPageByItemIndex(int index) {
    const int page = getVPageOfIndex(index);
    if (page == currentVPage_)
        return;
    vRequest_ = Full;
    scrollTo(-1, getVPagePos(page));
}

void AdvancedKineticScroller::moveToHPageByItemIndex(int index) {
    if (!area())
        return;
    area()->horizontalScrollBar()->setValue(getHPagePos(getHPageOfIndex(index)));
    updateCurrentPage();
}

void AdvancedKineticScroller::startAutoScroll(bool horizontal) {
    const int request = horizontal ? hRequest_ : vRequest_;
    if (!area() || request == Idle)
        return;
    QScrollBar *bar = horizontal ? area()->horizontalScrollBar() : area()->verticalScrollBar();
    auto *animation = new QPropertyAnimation(bar, "value");
    animation->setDuration(request == Half ? animDuration_ / 2 : animDuration_);
    animation->setStartValue(bar->value());
    animation->setEndValue(static_cast<int>(horizontal ? hTarget_ : vTarget_));
    animation->setEasingCurve(easingCurve_);
    if (horizontal) {
        connect(animation, &QAbstractAnimation::finished, this, &AdvancedKineticScroller::horizontalScrollAnimFinished);
        hAnimRunning_ = true;
    } else {
        connect(animation, &QAbstractAnimation::finished, this, &AdvancedKineticScroller::verticalScrollAnimFinished);
        vAnimRunning_ = true;
    }
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    pressPos_ = releasePos_ = lastMovePos_ = QPointF();
}

void AdvancedKineticScroller::horizontalScrollAnimFinished() {
    if (!vAnimRunning_)
        stopAutoScroll();
    else
        hAnimRunning_ = false;
}

void AdvancedKineticScroller::verticalScrollAnimFinished() {
    if (!hAnimRunning_)
        stopAutoScroll();
    else
        vAnimRunning_ = false;
}

void AdvancedKineticScroller::stopAutoScroll() {
    if (!isScrolling())
        return;
    pressPos_ = releasePos_ = lastMovePos_ = QPointF();
    hRequest_ = vRequest_ = Idle;
    hDragDistance_ = 0;
    hAnimRunning_ = vAnimRunning_ = false;
    updateCurrentPage();
    emit signal_autoScrollFinished();
}

bool AdvancedKineticScroller::eventFilter(QObject *, QEvent *event) {
    if (isScrolling() || !enabled_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return press(static_cast<QMouseEvent *>(event)->globalPosition());
    case QEvent::MouseButtonRelease:
        return pressed_ && release(static_cast<QMouseEvent *>(event)->globalPosition());
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        return mouse->buttons() == Qt::LeftButton && move(mouse->globalPosition());
    }
    case QEvent::Wheel:
        return area() && wheel();
    default:
        return false;
    }
}

bool AdvancedKineticScroller::press(QPointF position) {
    // A press during a glide ends it: the first step while pressed finds no speed.
    if (!timer_.isActive()) {
        vSpeed_ = vAccumulated_ = vPrevious_ = 0;
        currentPos_ = newestPos_ = releasePos_ = position;
    }
    pressed_ = true;
    currentPos_ = pressPos_ = position;
    timer_.start();
    return false;
}

bool AdvancedKineticScroller::release(QPointF position) {
    newestPos_ = releasePos_ = position;
    pressed_ = false;
    hDragDistance_ = std::abs(static_cast<int>(pressPos_.x() - releasePos_.x()));
    const double d = manhattan(currentPos_ - newestPos_);
    if (hTriggerWidth_ > 0 && hDragDistance_ >= hTriggerWidth_) {
        if (pressPos_.x() > releasePos_.x())
            scrollToNextHPage();
        else if (pressPos_.x() < releasePos_.x())
            scrollToPrevHPage();
    } else if (hDragDistance_ > 0) {
        snapBackToCurrentHPage();
    }
    return std::abs(vSpeed_) > 0 || std::abs(vAccumulated_) > 0 || d > 0;
}

bool AdvancedKineticScroller::move(QPointF position) {
    newestPos_ = lastMovePos_ = position;
    const QPointF delta = currentPos_ - newestPos_;
    hDragDistance_ = std::abs(static_cast<int>(pressPos_.x() - lastMovePos_.x()));
    if (verticalScrolling_)
        vAccumulated_ += delta.y();
    if (manhattan(delta) >= 1 && area()) {
        if (horizontalScrolling_) {
            QScrollBar *h = area()->horizontalScrollBar();
            h->setValue(static_cast<int>(h->value() + delta.x()));
            if (delta.x() > 5)
                emit signal_pageMoved();
        }
        if (verticalScrolling_) {
            QScrollBar *v = area()->verticalScrollBar();
            v->setValue(static_cast<int>(v->value() + delta.y()));
        }
    }
    if (manhattan(delta) > 5 && area())
        area()->update();
    currentPos_ = position;
    // Never cleared: after the first upward drag every left-button move is consumed.
    if (vAccumulated_ > 10)
        dragged_ = true;
    return dragged_;
}

bool AdvancedKineticScroller::wheel() {
    const int64_t now = UiClock::nowMs();
    if (last_ts && std::abs(now - *last_ts) <= kWheelWindowMs)
        return true;
    last_ts = now;
    updateCurrentPage();
    emit signal_pageMoved();
    return false;
}

void AdvancedKineticScroller::slot_timeout() {
    if (pressed_) {
        if (!verticalScrolling_)
            return;
        if (std::abs(vAccumulated_) < 1 || std::abs(vPrevious_) < 1)
            vPrevious_ = vAccumulated_;
        vSpeed_ += (vAccumulated_ - vPrevious_) / 5 * 0.9;
        if (std::abs(vSpeed_) > kMaxSpeed)
            vSpeed_ = std::copysign(kMaxSpeed, vSpeed_);
        if (std::abs(vAccumulated_ - vPrevious_) < kMinFlick)
            vSpeed_ = 0;
        vPrevious_ = vAccumulated_;
        return;
    }
    if (std::abs(vSpeed_) >= 1) {
        vAccumulated_ = vPrevious_ = 0;
        accelerate();
    } else {
        vSpeed_ = 0;
        timer_.stop();
    }
}

void AdvancedKineticScroller::accelerate() {
    const double step = 0.95 * vSpeed_;
    if (area()) {
        QScrollBar *v = area()->verticalScrollBar();
        v->setValue(static_cast<int>(v->value() + step));
        if (v->value() == 0 || v->value() == v->maximum())
            vSpeed_ = 0;
    }
    vSpeed_ -= vSpeed_ / 20;
}

void AdvancedKineticScroller::printDebug() const {
    QAbstractScrollArea *scrolled = area();
    VEMO_DEBUG("page %d/%d at %d, vertical page %d/%d at %d, requests %d %d, animating %d %d, pressed %d, dragged %d",
               currentHPage_, getHPageCount(), scrolled ? scrolled->horizontalScrollBar()->value() : 0, currentVPage_,
               getVPageCount(), scrolled ? scrolled->verticalScrollBar()->value() : 0, hRequest_, vRequest_,
               hAnimRunning_, vAnimRunning_, pressed_, dragged_);
}
