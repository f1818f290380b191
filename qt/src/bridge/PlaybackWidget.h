// The video surface a player draws into. It registers with the surface registry of the
// middleware core; its handle, never a pointer, is the native window id a player is given. The
// decoder hands each picture over on its own thread: the surface copies it and passes it to the
// GUI thread, where the latest one wins, and paints it letterboxed on black (all black without
// one). Two pictures' memory serve a steady stream: the one shown, and the one the next picture
// is copied into, which the GUI thread hands back when it takes a newer one. It reports presses,
// releases, wheel turns and touches as signals while reporting is on, and resizes always; the
// event pointers are valid only during the emission.
#pragma once

#include <QImage>
#include <QWidget>

#include <mutex>

struct vemo_video_frame;
class QMouseEvent;
class QResizeEvent;
class QTouchEvent;
class QWheelEvent;

class PlaybackWidget : public QWidget {
    Q_OBJECT
public:
    explicit PlaybackWidget(QWidget *parent = nullptr);
    // Unregisters first: once it is under way, no picture reaches the surface.
    ~PlaybackWidget() override;

    // While false the surface reports no press, release, wheel or touch, and those events go on
    // to the widgets below it.
    void enableEvents(bool enabled);
    // What a player takes as its native window: the surface's handle; null when the registry
    // refused it.
    void *nativeWindowId() const;

    // Pictures so far: handed over by the decoder, taken over on the GUI thread, replaced by a
    // newer one before the GUI thread took them, and painted; and how often a picture needed
    // memory of its own instead of one handed back.
    struct FrameCounts {
        quint64 delivered = 0;
        quint64 taken = 0;
        quint64 replaced = 0;
        quint64 painted = 0;
        quint64 made = 0;
    };
    FrameCounts frameCounts() const;
    // Of the latest picture taken over; empty before the first.
    QSize frameSize() const { return frame_.size(); }

signals:
    void signal_mousePressEvent(QMouseEvent *event);
    void signal_mouseReleaseEvent(QMouseEvent *event);
    void signal_mouseMoveEvent(QMouseEvent *event);
    void signal_mouseDoubleClickEvent(QMouseEvent *event);
    void signal_resizeEvent(QResizeEvent *event);
    void signal_wheelEvent(QWheelEvent *event, QObject *target);
    void signal_touchEvent(QTouchEvent *event, QObject *target);

protected:
    bool event(QEvent *event) override;
    // For a widget of a player that shows clips in a window of its own, laid into the surface:
    // its presses, releases, wheel turns and touches are reported as the surface's.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The decoder's thread: copies the picture, never blocks on the GUI thread.
    static void deliver(const vemo_video_frame *frame, void *user);
    void takeFrame();

    bool reporting_ = true;
    bool closing_ = false;
    uintptr_t surface_ = 0;

    // A standard mutex, not Qt's: race checkers see a picture's bytes handed over through it.
    mutable std::mutex pendingLock_;
    QImage pending_;
    // The picture the GUI thread last stopped showing, for the next one to be copied into.
    QImage spare_;
    bool posted_ = false;
    quint64 delivered_ = 0;
    quint64 replaced_ = 0;
    quint64 made_ = 0;

    QImage frame_;
    quint64 taken_ = 0;
    quint64 painted_ = 0;
};
