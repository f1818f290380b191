#include "shell/FullScreenView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QRegion>
#include <QWheelEvent>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "input/KeyMapper.h"
#include "widgets/Action.h"
#include "widgets/BaseView.h"

FullScreenView::FullScreenView(QWidget *parent) : QGraphicsView(parent), keyMapper_(new KeyMapper(this)) {
    setObjectName(QStringLiteral("FullScreenView"));
    setDragMode(QGraphicsView::NoDrag);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCacheMode(QGraphicsView::CacheNone);
    setViewportUpdateMode(ScreenGeometryUtils::getFullScreenViewUpdateMode());
    setAutoFillBackground(true);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    const int composite = ThemeHandler::getInstance()
                              ->getPropertiesFile(QStringLiteral("general.properties"))
                              ->getInt("composite_rendering", 0, theme_range::flag);
    setStyleSheet(QStringLiteral("background: black"));
    setTransparent(composite == 1);
    installEventFilter(this);
    setOptimizationFlag(QGraphicsView::DontAdjustForAntialiasing, true);
}

FullScreenView::~FullScreenView() {
    delete keyMapper_;
    keyMapper_ = nullptr;
}

// The view is a child of the main window, not a window of its own: the window flags of a
// tool window do not apply, and see-through means that neither the view nor its viewport
// paints a background over the video below.
void FullScreenView::setTransparent(bool transparent) {
    transparent_ = transparent;
    if (transparent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setStyleSheet(QStringLiteral("background: transparent"));
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        setBackgroundBrush(Qt::NoBrush);
    }
    setContentsMargins(0, 0, 0, 0);
}

bool FullScreenView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == this && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The focus chain would take these before keyPressEvent sees them.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QGraphicsView::eventFilter(watched, event);
}

void FullScreenView::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (Action *bound = keyMapper_ ? keyMapper_->getAction(key) : nullptr) {
        // A held Backspace is told from a single press by the parameter.
        const QVariant param = key == Qt::Key_Backspace ? QVariant(event->isAutoRepeat()) : bound->getParam();
        emit signal_keyAction(new Action(this, bound->getAction(), param));
    }
    const bool navigation = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left ||
                            key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (!navigation && scene())
        QCoreApplication::sendEvent(scene(), event);
    event->accept();
}

void FullScreenView::keyReleaseEvent(QKeyEvent *event) { QGraphicsView::keyReleaseEvent(event); }

void FullScreenView::mouseMoveEvent(QMouseEvent *event) {
    // Hover moves stay away from the scene; drags reach it.
    QWidget::mouseMoveEvent(event);
    if (event->buttons() != Qt::NoButton)
        QGraphicsView::mouseMoveEvent(event);
}

void FullScreenView::wheelEvent(QWheelEvent *event) {
    bool delivered = false;
    if (scene()) {
        const QPointF at = mapToScene(event->position().toPoint());
        if (QGraphicsItem *item = scene()->itemAt(at, transform())) {
            if (QGraphicsWidget *top = item->topLevelWidget())
                delivered = QCoreApplication::sendEvent(top, event);
        }
    }
    if (!delivered || !event->isAccepted() || !scene())
        QGraphicsView::wheelEvent(event);
}

void FullScreenView::enterEvent(QEnterEvent *event) {
    if (!QApplication::activeWindow()) {
        activateWindow();
        update();
        if (scene())
            scene()->update(QRectF());
    }
    QGraphicsView::enterEvent(event);
}

// Closing asks to quit; the quit hides the view itself, so that a user who cancels the question
// keeps it.
void FullScreenView::closeEvent(QCloseEvent *event) {
    emit signal_keyAction(new Action(this, Action::CLOSE_ZORBI));
    event->ignore();
}

void FullScreenView::scrollContentsBy(int, int) {}

void FullScreenView::slot_handleMask(bool maskPartial) {
    if (transparent_)
        return;
    const QRegion full(rect());
    QRegion uncovered = full;
    bool anyVisible = false;
    if (scene()) {
        for (QGraphicsItem *item : scene()->items()) {
            if (!item->isVisible())
                continue;
            anyVisible = true;
            if (auto *view = dynamic_cast<BaseView *>(item)) {
                const QRectF bounds = view->boundingRect();
                uncovered -= QRegion(int(view->scenePos().x()), int(view->scenePos().y()), int(bounds.width()),
                                     int(bounds.height()));
            }
        }
    }
    if (maskPartial)
        setMask(anyVisible ? full - uncovered : QRegion(0, 0, 1, 1));
    update();
}
