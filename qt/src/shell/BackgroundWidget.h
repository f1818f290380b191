// The plain widget beneath the full-screen view: black with the theme's default picture
// stretched to the screen size. A swipe recogniser watches its events, and it reports its
// mouse events as signals.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include "pictures/ThemePictures.h"

class SwipeGestureRecognizer;

class BackgroundWidget : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundWidget(QWidget *parent = nullptr);
    ~BackgroundWidget() override;

    virtual void setDefaultBackground();
    // Shows the picture scaled to the widget's present size, aspect ratio ignored, once it is
    // read (pictures::askScaledPixmap); a missing or unreadable file leaves plain black.
    virtual void setBackgroundUrl(QString url);
    virtual void clearBackGround();

    QString currentPicturePath() const { return currentPath_; }
    SwipeGestureRecognizer *swipeRecognizer() const { return swipeRecognizer_; }

signals:
    void signal_mousePressEvent(QMouseEvent *event);
    void signal_mouseReleaseEvent(QMouseEvent *event);
    void signal_mouseMoveEvent(QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SwipeGestureRecognizer *swipeRecognizer_ = nullptr;
    QString currentPath_;
    QString defaultPath_;
    QPixmap picture_;
};
