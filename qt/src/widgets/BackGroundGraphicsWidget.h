// The full-screen item at the back of the live-TV, playback and maintenance scenes: one of the
// theme's three pictures (default, channel scan, blocked channel), stretched to the item or
// centred on the border colour, with the theme logo on top, and a busy or a progress wheel at
// the spot of the picture the theme names. Mouse and wheel input on the empty background goes
// to the view as signals. Without a picture it paints nothing.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

#include "pictures/ThemePictures.h"
#include "widgets/BaseView.h"

class BusyWheel;
class ProgressWheel;
class QGraphicsSceneMouseEvent;
class QWheelEvent;

class BackGroundGraphicsWidget : public BaseView {
    Q_OBJECT
public:
    explicit BackGroundGraphicsWidget(QGraphicsObject *parent = nullptr);
    ~BackGroundGraphicsWidget() override;

    void setDefaultBackground();
    void setScanningBackground();
    void setBlockedBackground();
    // Clears first, so both wheels end hidden: enable a wheel after choosing the picture. A
    // missing or unreadable file shows nothing.
    void setBackgroundUrl(QString url, bool scale);
    void clearBackGround();

    // At most one wheel shows: enabling one hides the other.
    void enableBusyWheel();
    void disableBusyWheel();
    void enableProgressWheel();
    void disableProgressWheel();
    void setProgress(int progress);
    void enableBlocked();

    // Places both wheels for the current picture and hides them.
    void updateLayout();
    // Takes the screen's size and recomputes the wheels' geometry.
    void initializeLayout();
    void calculateSizes();

    QString currentPicturePath() const { return currentPath_; }
    QPoint picturePosition() const { return picturePosition_; }
    QSize pictureSize() const { return picture_.size(); }
    QSizeF wheelSize() const { return QSizeF(wheelWidth_, wheelHeight_); }
    QPoint wheelPosition() const { return wheelPosition_; }
    BusyWheel *busyWheel() const { return busyWheel_; }
    ProgressWheel *progressWheel() const { return progressWheel_; }

    bool event(QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void signal_mousePressEvent(QGraphicsSceneMouseEvent *event);
    void signal_mouseReleaseEvent(QGraphicsSceneMouseEvent *event);
    void signal_mouseMoveEvent(QGraphicsSceneMouseEvent *event);
    void signal_wheelEvent(QWheelEvent *event, QObject *target);

protected:
    virtual void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    virtual void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    virtual void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    // The current picture as read has come: shown, and stretched when it is to be.
    void showPicture(const QPixmap &picture);

    QString currentPath_;
    QString defaultPath_;
    QString scanningPath_;
    QString blockedPath_;
    QString logoPath_;
    QPixmap logo_;
    bool logoWanted_ = false; // not asked for yet
    QPixmap picture_;
    // The current picture is shown stretched; a resize keeps it so.
    bool currentScaled_ = false;
    bool scaleDefault_ = true;
    bool scaleScanning_ = false;
    QColor borderColor_;
    QPoint picturePosition_;
    QPoint logoPosition_;
    QSize unscaledSize_;
    int wheelCentreX_ = 400;
    int wheelCentreY_ = 300;
    int wheelSizeX_ = 100;
    int wheelSizeY_ = 100;
    double wheelWidth_ = 100;
    double wheelHeight_ = 100;
    ProgressWheel *progressWheel_ = nullptr;
    BusyWheel *busyWheel_ = nullptr;
    QPoint wheelPosition_;
};
