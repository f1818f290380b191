#include "widgets/SwipeGestureRecognizer.h"

#include <cmath>
#include <cstdlib>

#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "widgets/SwipeGesture.h"

#define VEMO_LOG_SOURCE "src/SwipeGestureRecognizer"
#include "Utils/ErrorLog.h"

namespace {
constexpr int kFallbackThreshold = 50;
// A percentage of zero or less is the theme's own mistake: it falls back below, with its warning.
constexpr ThemeRange kSignedPercent{-100, 100};

int threshold() {
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    const int percent = ThemeHandler::getInstance()
                            ->getPropertiesFile(QStringLiteral("general.properties"))
                            ->getInt("swipe_threshold_percent", 3, kSignedPercent);
    const double diagonal = std::sqrt(double(screen.width() * screen.width() + screen.height() * screen.height()));
    const int width = static_cast<int>(percent / 100.0 * diagonal);
    if (width > 0)
        return width;
    VEMO_WARN("WARNING: SwipeGestureRecognizer _thresholdWidth is zero or less, defaulting to %d", kFallbackThreshold);
    return kFallbackThreshold;
}
} // namespace

SwipeGestureRecognizer::SwipeGestureRecognizer(QObject *parent)
    : QObject(parent),
      _thresholdWidth(threshold()),
      gesture_(new SwipeGesture) {
    // Not started until the first left press.
    gesture_->setState(Qt::GestureUpdated);
}

SwipeGestureRecognizer::~SwipeGestureRecognizer() { delete gesture_; }

bool SwipeGestureRecognizer::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            setSwipeStart(mouse->position());
        return false;
    }
    case QEvent::GraphicsSceneMousePress: {
        auto *mouse = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            setSwipeStart(mouse->pos());
        return false;
    }
    case QEvent::MouseButtonRelease:
        return release(watched, static_cast<QMouseEvent *>(event)->position());
    case QEvent::GraphicsSceneMouseRelease:
        return release(watched, static_cast<QGraphicsSceneMouseEvent *>(event)->pos());
    default:
        return false;
    }
}

void SwipeGestureRecognizer::setSwipeStart(QPointF position) {
    // Receivers may still look at a finished gesture: it goes once control is back in the loop.
    if (gesture_->state() == Qt::GestureFinished) {
        gesture_->deleteLater();
        gesture_ = new SwipeGesture;
    }
    gesture_->setStartPos(position);
    gesture_->setState(Qt::GestureStarted);
}

bool SwipeGestureRecognizer::release(QObject *watched, QPointF position) {
    if (gesture_->state() != Qt::GestureStarted)
        return false;
    if (handleMouseMove(gesture_->getStartPos(), position)) {
        emit signal_swipeTriggered(gesture_, watched);
        return true;
    }
    gesture_->setState(Qt::GestureCanceled);
    return false;
}

bool SwipeGestureRecognizer::handleMouseMove(QPointF start, QPointF current) {
    const int dx = static_cast<int>(current.x() - start.x());
    const int dy = static_cast<int>(current.y() - start.y());
    SwipeGesture::direction direction = SwipeGesture::NoDirection;
    if (std::abs(dx) > std::abs(dy)) {
        if (dx > _thresholdWidth)
            direction = SwipeGesture::Right;
        else if (dx < 0 && -dx > _thresholdWidth)
            direction = SwipeGesture::Left;
    } else if (std::abs(dy) > std::abs(dx)) {
        if (dy > _thresholdWidth)
            direction = SwipeGesture::Down;
        else if (dy < 0 && -dy > _thresholdWidth)
            direction = SwipeGesture::Up;
    } else {
        gesture_->setState(Qt::GestureCanceled);
        return false;
    }
    if (direction == SwipeGesture::NoDirection)
        return false;
    gesture_->setSwipeDirection(direction);
    gesture_->setState(Qt::GestureFinished);
    return true;
}
