#define VEMO_LOG_SOURCE "src/PlaybackWidget"
#include "bridge/PlaybackWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cstring>
#include <utility>

#include "Utils/ErrorLog.h"
#include "vemo/vemo_surface.h"

namespace {
// Larger pictures than this are no decoder's.
constexpr int kMaxFrameSide = 8192;

bool isTouch(QEvent::Type type) {
    return type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd;
}
} // namespace

PlaybackWidget::PlaybackWidget(QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    surface_ = vemo_surface_register(&PlaybackWidget::deliver, this);
    if (!surface_)
        VEMO_ERR("the video surface could not be registered");
}

// Signals stop through the closing flag, not by disconnecting: Qt's own watchers (the style
// sheet's caches among them) must still hear that the widget is destroyed.
PlaybackWidget::~PlaybackWidget() {
    closing_ = true;
    reporting_ = false;
    if (surface_)
        vemo_surface_unregister(surface_);
    setMouseTracking(false);
}

void PlaybackWidget::enableEvents(bool enabled) { reporting_ = enabled; }

void *PlaybackWidget::nativeWindowId() const { return reinterpret_cast<void *>(surface_); }

PlaybackWidget::FrameCounts PlaybackWidget::frameCounts() const {
    std::lock_guard lock(pendingLock_);
    return {delivered_, taken_, replaced_, painted_, made_};
}

void PlaybackWidget::deliver(const vemo_video_frame *frame, void *user) {
    auto *self = static_cast<PlaybackWidget *>(user);
    if (!frame || !frame->data || frame->format != VEMO_FRAME_FORMAT_BGRX || frame->width <= 0 || frame->height <= 0 ||
        frame->width > kMaxFrameSide || frame->height > kMaxFrameSide || frame->stride < frame->width * 4)
        return;
    // A picture the GUI thread has not taken yet is overwritten, not kept beside the new one.
    QImage copy;
    {
        std::lock_guard lock(self->pendingLock_);
        ++self->delivered_;
        if (!self->pending_.isNull()) {
            ++self->replaced_;
            copy = std::exchange(self->pending_, QImage());
        } else {
            copy = std::exchange(self->spare_, QImage());
        }
    }
    const QSize size(frame->width, frame->height);
    const bool made = copy.size() != size;
    if (made) {
        copy = QImage(size, QImage::Format_RGB32);
        if (copy.isNull())
            return;
    }
    const size_t row = size_t(frame->width) * 4;
    for (int y = 0; y < frame->height; ++y)
        std::memcpy(copy.scanLine(y), frame->data + size_t(y) * size_t(frame->stride), row);
    std::lock_guard lock(self->pendingLock_);
    self->made_ += made;
    self->pending_ = std::move(copy);
    if (self->posted_)
        return;
    self->posted_ = true;
    // Dropped with the widget when it is gone before the event loop gets here.
    QMetaObject::invokeMethod(self, &PlaybackWidget::takeFrame, Qt::QueuedConnection);
}

void PlaybackWidget::takeFrame() {
    {
        std::lock_guard lock(pendingLock_);
        posted_ = false;
        if (pending_.isNull())
            return;
        spare_ = std::exchange(frame_, std::exchange(pending_, QImage()));
        ++taken_;
    }
    update();
}

void PlaybackWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (frame_.isNull())
        return;
    const QSize fitted = frame_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, frame_);
    std::lock_guard lock(pendingLock_);
    ++painted_;
}

bool PlaybackWidget::event(QEvent *event) {
    if (closing_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (!reporting_)
            return false;
        if (event->type() == QEvent::MouseButtonPress)
            emit signal_mousePressEvent(static_cast<QMouseEvent *>(event));
        else
            emit signal_mouseReleaseEvent(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::Resize:
        emit signal_resizeEvent(static_cast<QResizeEvent *>(event));
        QWidget::event(event);
        return false;
    case QEvent::Wheel:
        if (!reporting_)
            return false;
        emit signal_wheelEvent(static_cast<QWheelEvent *>(event), this);
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        if (!reporting_)
            return false;
        emit signal_touchEvent(static_cast<QTouchEvent *>(event), this);
        return true;
    default:
        // Painting, showing, moves and double clicks take the widget's own way; the last two
        // reach the handlers below.
        return QWidget::event(event);
    }
}

bool PlaybackWidget::eventFilter(QObject *, QEvent *event) {
    if (closing_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const bool handled = this->event(event);
        // The left button also works the watched widget.
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton ? false : handled;
    }
    case QEvent::MouseButtonDblClick:
        mouseDoubleClickEvent(static_cast<QMouseEvent *>(event));
        return false;
    case QEvent::Wheel:
    case QEvent::Resize:
        return this->event(event);
    default:
        return isTouch(event->type()) && this->event(event);
    }
}

void PlaybackWidget::mousePressEvent(QMouseEvent *event) {
    if (reporting_)
        emit signal_mousePressEvent(event);
    QWidget::mousePressEvent(event);
}

void PlaybackWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (reporting_)
        emit signal_mouseReleaseEvent(event);
    QWidget::mouseReleaseEvent(event);
}

void PlaybackWidget::mouseDoubleClickEvent(QMouseEvent *event) {
    if (reporting_)
        emit signal_mouseDoubleClickEvent(event);
    QWidget::mouseDoubleClickEvent(event);
}

void PlaybackWidget::mouseMoveEvent(QMouseEvent *event) {
    if (reporting_)
        emit signal_mouseMoveEvent(event);
    QWidget::mouseMoveEvent(event);
}
