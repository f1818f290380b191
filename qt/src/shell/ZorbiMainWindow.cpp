#define VEMO_LOG_SOURCE "src/ZorbiMainWindow.cpp"
#include "shell/ZorbiMainWindow.h"

#include <QCloseEvent>
#include <QMenu>
#include <QScreen>
#include <QSettings>

#include "Utils/ErrorLog.h"
#include "Utils/SettingsStore.h"
#include "widgets/Action.h"

const QString ZorbiMainWindow::REGISTRY_ID_X = QStringLiteral("main-window/windowed-mode/x");
const QString ZorbiMainWindow::REGISTRY_ID_Y = QStringLiteral("main-window/windowed-mode/y");
const QString ZorbiMainWindow::REGISTRY_ID_WIDTH = QStringLiteral("main-window/windowed-mode/w");
const QString ZorbiMainWindow::REGISTRY_ID_HEIGHT = QStringLiteral("main-window/windowed-mode/h");
const QString ZorbiMainWindow::REGISTRY_ID_ALWAYS_ON_TOP = QStringLiteral("main-window/windowed-mode/always-on-top");

ZorbiMainWindow::ZorbiMainWindow() : ownSettings_(settings_store::open()), settings_(ownSettings_.get()) {
    setObjectName(QStringLiteral("ZorbiMainWindow"));
    setMinimumSize(minimumSize_);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

ZorbiMainWindow::~ZorbiMainWindow() = default;

void ZorbiMainWindow::setDefaultSize(const QSize &size) { defaultSize_ = size; }

void ZorbiMainWindow::restoreSettings(QSettings *settings) {
    if (!settings) {
        VEMO_ERR("invalid settings");
        return;
    }
    alwaysOnTop_ = settings->value(REGISTRY_ID_ALWAYS_ON_TOP, false).toBool();
    x_ = settings->value(REGISTRY_ID_X, 0).toInt();
    y_ = settings->value(REGISTRY_ID_Y, 0).toInt();
    settings_ = settings;
}

QRect ZorbiMainWindow::screenRect() const {
    const QScreen *on = screen();
    return on ? on->geometry() : QRect();
}

void ZorbiMainWindow::applyFlag(Qt::WindowType flag, bool on) {
    setWindowFlags(on ? windowFlags() | flag : windowFlags() & ~flag);
    show(); // changing the flags hides a window
}

void ZorbiMainWindow::saveGeometry(QPoint position, QSize size) {
    emit signal_saveSettings(REGISTRY_ID_X, position.x());
    emit signal_saveSettings(REGISTRY_ID_Y, position.y());
    emit signal_saveSettings(REGISTRY_ID_WIDTH, size.width());
    emit signal_saveSettings(REGISTRY_ID_HEIGHT, size.height());
}

void ZorbiMainWindow::setWindowed(bool windowed) {
    if (windowed) {
        connect(this, &QWidget::customContextMenuRequested, this, &ZorbiMainWindow::slot_showContextMenu,
                Qt::UniqueConnection);
        setWindowFlags(windowFlags() | Qt::CustomizeWindowHint);
        applyFlag(Qt::WindowMaximizeButtonHint, true);
        if (alwaysOnTop_)
            applyFlag(Qt::WindowStaysOnTopHint, true);
        activateWindow();
        setFocus(Qt::ActiveWindowFocusReason);
    } else {
        disconnect(this, &QWidget::customContextMenuRequested, this, &ZorbiMainWindow::slot_showContextMenu);
        if (alwaysOnTop_)
            applyFlag(Qt::WindowStaysOnTopHint, false);
        // Only a windowed geometry is worth keeping: applying full-screen mode again (at start,
        // on a second start, after a screen change) must not overwrite it.
        if (windowed_) {
            x_ = pos().x();
            y_ = pos().y();
            saveGeometry(pos(), size().expandedTo(minimumSize_));
        }
    }
    windowed_ = windowed;
}

QRect ZorbiMainWindow::windowedGeometry(QSize stored, QPoint position, QRect screen, QSize defaultSize) {
    QSize size = stored;
    if (size.width() < 0 || size.height() < 0 || size.width() >= screen.width() || size.height() >= screen.height())
        size = defaultSize;
    if (!screen.contains(position))
        position = screen.topLeft();
    return QRect(position, size);
}

void ZorbiMainWindow::restoreLastSizeAndPosition() {
    if (!windowed_)
        return;
    const QSize stored(settings_->value(REGISTRY_ID_WIDTH, defaultSize_.width()).toInt(),
                       settings_->value(REGISTRY_ID_HEIGHT, defaultSize_.height()).toInt());
    const QRect geometry = windowedGeometry(stored, QPoint(x_, y_), screenRect(), defaultSize_);
    setWindowState(Qt::WindowActive);
    resize(geometry.size());
    moveWindow(geometry.topLeft());
    if (alwaysOnTop_)
        applyFlag(Qt::WindowStaysOnTopHint, true);
}

void ZorbiMainWindow::moveWindow(const QPoint &point) {
    const QRect screen = screenRect();
    if (screen.contains(point)) {
        move(point);
    } else {
        move(screen.topLeft());
        x_ = screen.left();
        y_ = screen.top();
    }
}

void ZorbiMainWindow::setAlwaysOnTop(bool on) {
    alwaysOnTop_ = on;
    applyFlag(Qt::WindowStaysOnTopHint, on);
    emit signal_saveSettings(REGISTRY_ID_ALWAYS_ON_TOP, on);
}

void ZorbiMainWindow::screenResolutionChanged() {
    if (windowed_) {
        x_ = 0;
        y_ = 0;
        resize(defaultSize_);
        move(0, 0);
    }
    saveGeometry(QPoint(0, 0), defaultSize_);
}

// Shown without an event loop of its own: no quit may run inside one.
void ZorbiMainWindow::slot_showContextMenu(const QPoint &position) {
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *entry = menu->addAction(tr("Always on top"));
    entry->setCheckable(true);
    entry->setChecked(alwaysOnTop_);
    connect(entry, &QAction::triggered, this, &ZorbiMainWindow::setAlwaysOnTop);
    menu->popup(mapToGlobal(position));
}

bool ZorbiMainWindow::event(QEvent *event) {
    if (event->type() == QEvent::WindowStateChange && windowed_ && isMaximized())
        emit signal_handleAction(new Action(this, Action::SET_FULLSCREEN));
    return QMainWindow::event(event);
}

void ZorbiMainWindow::mouseDoubleClickEvent(QMouseEvent *event) {
    if (windowed_)
        emit signal_handleAction(new Action(this, Action::SET_FULLSCREEN));
    QMainWindow::mouseDoubleClickEvent(event);
}

// Closing asks to quit; the quit hides the window itself, so that a user who cancels the
// question keeps it.
void ZorbiMainWindow::closeEvent(QCloseEvent *event) {
    if (windowed_)
        saveGeometry(pos(), size());
    emit signal_handleAction(new Action(this, Action::CLOSE_ZORBI));
    event->ignore();
}
