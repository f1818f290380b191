#include "widgets/KineticScroller.h"

#include <algorithm>
#include <cmath>

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"

namespace {
constexpr int kStepMs = 30;
constexpr double kMaxSpeed = 100;
// A pointer slower than this many pixels a step leaves no glide.
constexpr double kMinFlick = 5;
// Leftward or upward travel beyond this makes the press a drag.
constexpr double kDragDistance = 10;

double capped(double speed) { return std::abs(speed) > kMaxSpeed ? std::copysign(kMaxSpeed, speed) : speed; }
} // namespace

KineticScroller::KineticScroller(QObject *parent)
    : QObject(parent),
      threshold_(ThemeHandler::getInstance()
                     ->getPropertiesFile(QStringLiteral("general.properties"))
                     ->getInt("kinetic_scrolling_threshold", 1, theme_range::milliseconds)) {
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, &KineticScroller::slot_timeout);
}

KineticScroller::~KineticScroller() { quit(); }

void KineticScroller::setScrollable(QAbstractScrollArea *area) { attachment_.attach(area, this); }

void KineticScroller::addScrollable(QObject *object) {
    if (object)
        object->installEventFilter(this);
}

void KineticScroller::stop() {
    speedX_ = speedY_ = 0;
    accumulatedX_ = accumulatedY_ = 0;
    previousX_ = previousY_ = 0;
    timer_.stop();
}

void KineticScroller::quit() {
    if (!attachment_.isAttached())
        return;
    stop();
    timer_.stop();
    attachment_.removeFilter(this);
}

bool KineticScroller::eventFilter(QObject *, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF position = mouse->globalPosition();
        if (mouse->button() == Qt::RightButton) {
            cancel(position);
            return false;
        }
        if (type == QEvent::MouseButtonPress) {
            start(position);
            return false;
        }
        if (type == QEvent::MouseButtonRelease)
            return release(position);
        return mouse->buttons() == Qt::LeftButton && move(position);
    }
    if (type == QEvent::Wheel && area())
        return wheel(static_cast<QWheelEvent *>(event));
    return false;
}

void KineticScroller::cancel(QPointF position) {
    timer_.stop();
    timer_.setInterval(kStepMs);
    speedX_ = speedY_ = 0;
    accumulatedX_ = accumulatedY_ = 0;
    previousX_ = previousY_ = 0;
    lastPos_ = newestPos_ = position;
    dragged_ = false;
}

void KineticScroller::start(QPointF position) {
    cancel(position);
    scrollingVertically_ = false;
    pressed_ = true;
    timer_.start();
}

bool KineticScroller::move(QPointF position) {
    newestPos_ = position;
    const QPointF delta = lastPos_ - newestPos_;
    accumulatedX_ += delta.x();
    accumulatedY_ += delta.y();
    const double length = std::abs(delta.x()) + std::abs(delta.y());
    if (length >= threshold_ && area()) {
        QScrollBar *h = area()->horizontalScrollBar();
        QScrollBar *v = area()->verticalScrollBar();
        h->setValue(static_cast<int>(h->value() + delta.x()));
        v->setValue(static_cast<int>(v->value() + delta.y()));
        if (length > 5)
            area()->update();
    }
    lastPos_ = position;
    // Signed: only leftward or upward travel makes a drag.
    if (accumulatedX_ > kDragDistance || accumulatedY_ > kDragDistance)
        dragged_ = true;
    return dragged_ && !nested_;
}

bool KineticScroller::release(QPointF position) {
    newestPos_ = position;
    pressed_ = false;
    const QPointF rest = lastPos_ - newestPos_;
    const double d = std::abs(rest.x()) + std::abs(rest.y());
    const bool moved = std::abs(speedX_) > 0 || std::abs(speedY_) > 0 || std::abs(accumulatedX_) > 0 ||
                       std::abs(accumulatedY_) > 0 || d > 0;
    if (!moved) {
        scrollingVertically_ = false;
        return false;
    }
    if (!nested_ || scrollingVertically_) {
        scrollingVertically_ = false;
        return true;
    }
    return false;
}

bool KineticScroller::wheel(QWheelEvent *event) {
    const QPoint angle = event->angleDelta();
    const bool horizontal = angle.x() != 0;
    QScrollBar *bar = horizontal ? area()->horizontalScrollBar() : area()->verticalScrollBar();
    const int delta = horizontal ? angle.x() : angle.y();
    const int target = std::clamp(bar->value() - delta, 0, std::max(bar->maximum(), 0));
    if (target == bar->value())
        return false;
    bar->setValue(target);
    area()->update();
    return true;
}

void KineticScroller::slot_timeout() {
    if (pressed_) {
        scrollingVertically_ = accumulatedY_ > 3;
        if (std::abs(accumulatedX_) < 1 || std::abs(previousX_) < 1)
            previousX_ = accumulatedX_;
        if (std::abs(accumulatedY_) < 1 || std::abs(previousY_) < 1)
            previousY_ = accumulatedY_;
        speedX_ = capped(speedX_ + (accumulatedX_ - previousX_) / 5 * 0.9);
        speedY_ = capped(speedY_ + (accumulatedY_ - previousY_) / 5 * 0.9);
        if (std::abs(accumulatedX_ - previousX_) < kMinFlick)
            speedX_ = 0;
        if (std::abs(accumulatedY_ - previousY_) < kMinFlick)
            speedY_ = 0;
        previousX_ = accumulatedX_;
        previousY_ = accumulatedY_;
        return;
    }
    if (std::abs(speedX_) >= 1) {
        accumulatedX_ = previousX_ = 0;
        glide();
    } else if (std::abs(speedY_) >= 1) {
        accumulatedY_ = previousY_ = 0;
        glide();
    } else {
        speedX_ = speedY_ = 0;
        timer_.stop();
    }
}

void KineticScroller::glide() {
    double m = std::abs(speedX_) + std::abs(speedY_);
    if (m == 0)
        m = 1;
    const double stepX = speedX_ / m * std::abs(0.95 * speedX_);
    const double stepY = speedY_ / m * std::abs(0.95 * speedY_);
    if (area()) {
        QScrollBar *h = area()->horizontalScrollBar();
        h->setValue(static_cast<int>(h->value() + stepX));
        if (h->value() == 0 || h->value() == h->maximum())
            speedX_ = 0;
        QScrollBar *v = area()->verticalScrollBar();
        v->setValue(static_cast<int>(v->value() + stepY));
        if (v->value() == 0 || v->value() == v->maximum())
            speedY_ = 0;
        area()->update();
    }
    speedX_ -= speedX_ / 20;
    speedY_ -= speedY_ / 20;
}
