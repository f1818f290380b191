// A small themed box that shows one line of text over the video for a while and then goes
// away by itself: "TV" or "Video" when a playback view starts, the channel number being typed.
// Without animations it simply appears and disappears; with them it fades and moves in and out.
#pragma once

#include <memory>

#include <QFontMetricsF>
#include <QPoint>
#include <QSize>

#include "widgets/View.h"

class Properties;
class QGraphicsAnchorLayout;
class QParallelAnimationGroup;
class TextArea;
class UiTimer;

class InformationDialogView : public View {
    Q_OBJECT
public:
    static constexpr int kDefaultDisplayMs = 5000;

    explicit InformationDialogView(QGraphicsObject *parent = nullptr);
    ~InformationDialogView() override;

    void createLayout();
    void initLayout();
    using View::show;
    // Shows `text` as plain text for `ms` milliseconds (5000 when `ms` is 0 or less).
    void show(const QString &text, int ms);
    void hide() override;
    void enableAnimations(bool enable);
    void localizeWindow() override {}
    void unloadImages() override {}

    // The box for a text of `textSize`: one line, as wide as the text plus the margins and the
    // extra width.
    static QSize fittedSize(QSizeF textSize, QMarginsF margins, double extraWidth);

    int displayTimeMs() const;
    bool isTimerRunning() const;
    TextArea *textArea() const { return textArea_; }
    QPoint hiddenPosition() const { return hiddenPos_; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void signal_visibilityChanged();

public slots:
    void hideTimerTimeout();
    void hideStatePolished() override;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    void buildShowMachine();

    Properties *properties_ = nullptr;
    QGraphicsAnchorLayout *layout_ = nullptr;
    TextArea *textArea_ = nullptr;
    double extraWidth_ = 0;
    UiTimer *hideTimer_ = nullptr;
    QSize themeScreenSize_;
    QSize dialogSize_;
    QPoint hiddenPos_;
    std::unique_ptr<QFontMetricsF> fontMetrics_;
    std::unique_ptr<QParallelAnimationGroup> animations_;
    bool textAreaMade_ = false;
    bool layoutReady_ = false;
    bool animationsEnabled_ = false;
};
