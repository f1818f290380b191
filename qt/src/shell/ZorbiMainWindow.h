// The application's top-level window. In full-screen mode it and the full-screen view over it
// cover the screen; in windowed mode the view is hidden and the window, movable and resizable,
// shows only the video. It remembers its windowed position and size and the always-on-top
// choice through the controller (signal_saveSettings); double-clicking or maximising it in
// windowed mode asks for full-screen mode, closing it asks to quit.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include <memory>

class Action;
class QSettings;

class ZorbiMainWindow : public QMainWindow {
    Q_OBJECT
public:
    static const QString REGISTRY_ID_X;
    static const QString REGISTRY_ID_Y;
    static const QString REGISTRY_ID_WIDTH;
    static const QString REGISTRY_ID_HEIGHT;
    static const QString REGISTRY_ID_ALWAYS_ON_TOP;

    ZorbiMainWindow();
    ~ZorbiMainWindow() override;

    // The size used when no usable stored size exists.
    void setDefaultSize(const QSize &size);
    // Reads always-on-top and the position, and keeps the store for the size (not owned).
    void restoreSettings(QSettings *settings);
    // Into or out of windowed mode; leaving windowed mode stores the windowed geometry.
    void setWindowed(bool windowed);
    bool isWindowed() const { return windowed_; }
    // In windowed mode: the remembered size and position, checked against the screen.
    void restoreLastSizeAndPosition();
    // Moves to the point when the screen holds it (edges included), else to (0, 0).
    void moveWindow(const QPoint &point);
    void setAlwaysOnTop(bool on);
    // Resets the windowed geometry to the default size at (0, 0).
    void screenResolutionChanged();

    // Where windowed mode puts the window: the stored size unless it is negative or not smaller
    // than the screen (then the default size); the stored position when the screen holds it,
    // edges included (else the screen's origin, as moveWindow does).
    static QRect windowedGeometry(QSize stored, QPoint position, QRect screen, QSize defaultSize);

public slots:
    void slot_showContextMenu(const QPoint &position);

signals:
    void signal_handleAction(Action *action);
    void signal_saveSettings(const QString &key, const QVariant &value);

protected:
    bool event(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QRect screenRect() const;
    void applyFlag(Qt::WindowType flag, bool on);
    void saveGeometry(QPoint position, QSize size);

    bool windowed_ = false;
    bool alwaysOnTop_ = false;
    int x_ = 0;
    int y_ = 0;
    QSize defaultSize_{640, 480};
    const QSize minimumSize_{160, 120};
    std::unique_ptr<QSettings> ownSettings_;
    QSettings *settings_;
};
