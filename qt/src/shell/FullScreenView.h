// The one graphics view of the program: every view control shows its scene here. It lies as
// a child over the main window's central area (the background or the video surface); with
// composite rendering it is see-through, so that the video shows between the scene's items.
// Key presses become actions through its key mapper and go to the central controller; typed
// characters also reach the scene; closing it asks to quit. GUI thread.
#pragma once

#include <QGraphicsView>

class Action;
class KeyMapper;

class FullScreenView : public QGraphicsView {
    Q_OBJECT
public:
    explicit FullScreenView(QWidget *parent = nullptr);
    ~FullScreenView() override;

    void setTransparent(bool transparent);
    bool isTransparent() const { return transparent_; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

public slots:
    // Not transparent: with `maskPartial`, masks the view down to the visible views of the
    // scene (one pixel when nothing is visible).
    void slot_handleMask(bool maskPartial);

signals:
    // Connected directly: the receiver owns the action and has dealt with it when the emit
    // returns.
    void signal_keyAction(Action *action);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    KeyMapper *keyMapper_;
    bool transparent_ = false;
};
