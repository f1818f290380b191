// The small notification panel of the full-screen views: a rich-text heading above a rich-text
// message on a translucent panel in the bottom-right corner of the screen. It shows and hides at
// once or with a 250 ms fade, hides itself when clicked or dragged on, and tells its owner.
// What it shows and when is its controller's business (ToastCtrl).
#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QString>

#include "widgets/View.h"

class QGraphicsGridLayout;
class QPropertyAnimation;
class ZRTextBrowser;

class Toast : public View {
    Q_OBJECT
public:
    explicit Toast(QGraphicsObject *parent = nullptr);
    ~Toast() override;

    void setText(const QString &heading, const QString &text);
    void show() override;
    // Ends in signal_hideFinished() unless a show() breaks off the fade-out.
    void hide() override;
    void enableAnimations(bool on);
    // A number outside Qt's predefined curves is refused and keeps the current curve.
    void setEasingCurveType(int type);
    void setDefaultSizeAndPosition();
    void updatePosition();

    QString heading() const { return heading_; }
    QString text() const { return text_; }
    int cornerRadius() const { return cornerRadius_; }
    ZRTextBrowser *headingArea() const { return headingArea_; }
    ZRTextBrowser *messageArea() const { return messageArea_; }
    // True while the toast hides itself for a click, before it reports the click: its owner
    // must not take that hide for the end of a period.
    bool isHidingForClick() const { return hidingForClick_; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void signal_clicked();
    void signal_hideFinished();
    void signal_visibilityChanged();

public slots:
    void slot_animFinished();
    void slot_clicked();
    void slot_fitHeightToDocument();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int scaled(const char *key, int fallback) const;
    // The highest the toast may grow: the screen less its bottom margin above and below.
    int maximumHeight() const;

    int margin_ = 0;
    int bottomMargin_ = 0;
    int rightMargin_ = 0;
    int cornerRoundness_ = 0;
    int cornerRadius_ = 0;
    int defaultWidth_ = 0;
    int defaultHeight_ = 0;
    bool animationsOn_ = false;
    bool hidingForClick_ = false;
    QString heading_;
    QString text_;
    QFont headingFont_;
    QColor headingColor_;
    QFont textFont_;
    QColor textColor_;
    QColor backgroundColor_;
    QGraphicsGridLayout *layout_ = nullptr;
    ZRTextBrowser *headingArea_ = nullptr;
    ZRTextBrowser *messageArea_ = nullptr;
    QPropertyAnimation *animation_ = nullptr;
    QEasingCurve easingCurve_{QEasingCurve::Linear};
};
