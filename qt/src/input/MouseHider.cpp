#include "input/MouseHider.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"

namespace {
constexpr int kLimitPollMs = 150;
// Ticks the poll skips after a report.
constexpr int kSkippedTicks = 4;
} // namespace

MouseHider::MouseHider(QObject *parent) : QObject(parent) {
    Properties *general = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("general.properties"));
    setCursorHideTime(general->getInt("mouse_cursor_hide_time", 10, theme_range::seconds) * 1000);
    idleTimer_.setInterval(hideTime_);
    idleTimer_.setSingleShot(true);
    limitTimer_.setInterval(kLimitPollMs);
    limitTimer_.setSingleShot(false);
    connect(&limitTimer_, &UiTimer::timeout, this, &MouseHider::slot_limitTimeout);
    connect(&idleTimer_, &UiTimer::timeout, this, &MouseHider::slot_timeout);
}

MouseHider::~MouseHider() {
    idleTimer_.stop();
    limitTimer_.stop();
    giveCursorBack();
}

void MouseHider::setCursorHideTime(int milliseconds) { hideTime_ = milliseconds; }

void MouseHider::sendMessageOnLimits(bool send, int topLimit, int bottomLimit) {
    topLimit_ = topLimit;
    bottomLimit_ = bottomLimit;
    reportEdges_ = send;
}

void MouseHider::armIdleTimer(bool run) {
    idleTimer_.stop();
    idleTimer_.setInterval(hideTime_);
    idleTimer_.setSingleShot(true);
    if (run)
        idleTimer_.start();
}

void MouseHider::start() {
    armIdleTimer(true);
    started_ = true;
}

void MouseHider::stop() {
    started_ = false;
    armIdleTimer(false);
    giveCursorBack();
}

void MouseHider::reset() {
    showCursor(Qt::ArrowCursor);
    inTopZone_ = false;
    inBottomZone_ = false;
    armIdleTimer(true);
}

void MouseHider::startLimits() { limitTimer_.start(kLimitPollMs); }

void MouseHider::stopLimits() { limitTimer_.stop(); }

void MouseHider::setListenedObject(QObject *object) {
    if (!object)
        return;
    if (object->isWidgetType())
        static_cast<QWidget *>(object)->setMouseTracking(true);
    else if (auto *item = qobject_cast<QGraphicsWidget *>(object))
        item->setAcceptHoverEvents(true);
    object->removeEventFilter(this);
    object->installEventFilter(this);
}

void MouseHider::unsetListenedObject(QObject *object) {
    if (!object)
        return;
    if (object->isWidgetType())
        static_cast<QWidget *>(object)->setMouseTracking(false);
    else if (auto *item = qobject_cast<QGraphicsWidget *>(object))
        item->setAcceptHoverEvents(false);
    object->removeEventFilter(this);
}

void MouseHider::showCursor(Qt::CursorShape shape) {
    // One entry on the application's stack however often this runs; one that someone else
    // took off is put back.
    if (ownsOverride_ && QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
        return;
    }
    QGuiApplication::setOverrideCursor(QCursor(shape));
    ownsOverride_ = true;
}

void MouseHider::giveCursorBack() {
    if (ownsOverride_ && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    ownsOverride_ = false;
}

bool MouseHider::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseDoubleClick:
    case QEvent::GraphicsSceneWheel:
    case QEvent::Gesture:
        reset();
        if (cursorHidden_) {
            showCursor(Qt::ArrowCursor);
            cursorHidden_ = false;
        }
        break;
    default:
        break;
    }
    if (!reportEdges_)
        return false;
    QPoint position;
    if (event->type() == QEvent::GraphicsSceneMouseMove) {
        const auto *move = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (move->buttons() == Qt::NoButton)
            position = move->screenPos();
    } else if (event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (move->buttons() == Qt::NoButton) {
            position = move->position().toPoint();
            showCursor(Qt::ArrowCursor);
        }
    }
    // (0, 0) stands for no position.
    if (!position.isNull())
        checkZones(position, false);
    return false;
}

void MouseHider::checkZones(QPoint position, bool reportMovedOut) {
    const int height = ScreenGeometryUtils::getScreenSize().height();
    if (position.y() < topLimit_ && !inTopZone_) {
        inTopZone_ = true;
        hold_ = true;
        emit signal_mouseInLimit(true);
    } else if (position.y() > height - bottomLimit_ && !inBottomZone_) {
        inBottomZone_ = true;
        hold_ = true;
        emit signal_mouseInLimit(false);
    } else if (inTopZone_ || inBottomZone_) {
        (inTopZone_ ? inTopZone_ : inBottomZone_) = false;
        if (reportMovedOut)
            emit signal_mouseMovedOut();
    }
}

void MouseHider::slot_limitTimeout() {
    if (!reportEdges_)
        return;
    if (hold_ && skipCounter_ < kSkippedTicks) {
        ++skipCounter_;
        return;
    }
    hold_ = false;
    skipCounter_ = 0;
    const QPoint position = QCursor::pos();
    if (!position.isNull())
        checkZones(position, true);
}

void MouseHider::slot_timeout() {
    if (!started_)
        return;
    cursorHidden_ = true;
    showCursor(Qt::BlankCursor);
    emit signal_mouseIdleTimeout();
}
