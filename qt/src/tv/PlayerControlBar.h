// The bar along the bottom of the playback screens that controls a running player: pause/play,
// rewind, fast forward and back buttons around a position slider. Three thin bars along the
// slider's track show where the player's buffer begins and how much of the buffered span lies
// before and after the playing position; two texts show the elapsed time and the length. It
// turns the player's status (position, length, buffer start and end, in seconds) into slider
// and bar geometry, and clicks, drags, keys and wheel turns into actions for its owner; it never
// talks to the player itself. Seek values run from 0 to 100000 for the whole length.
#pragma once

#include <QIcon>
#include <QList>
#include <QSlider>
#include <QString>

#include "widgets/BasicBar.h"
#include "widgets/ButtonBase.h"

class Action;
class QGraphicsAnchorLayout;
class QGraphicsLinearLayout;
class QGraphicsPixmapItem;
class QGraphicsProxyWidget;
class ProgressBarLogic;
class Separator;
class TextArea;

class PlayerControlBar : public BasicBar {
    Q_OBJECT
public:
    static constexpr int kSeekRange = 100000;

    // The position slider. A press on its track away from the handle seeks there at once: it
    // reports the value under the pointer as one move followed by a release.
    class PlayerSlider : public QSlider {
    public:
        explicit PlayerSlider(QWidget *parent = nullptr);
        // The inset of the track from both ends of the slider.
        void setMargin(int margin) { margin_ = margin; }
        int margin() const { return margin_; }

    protected:
        void mousePressEvent(QMouseEvent *event) override;
        // Wheel turns belong to the bar, which steps the player with them.
        void wheelEvent(QWheelEvent *event) override;

    private:
        int margin_ = 0;
    };

    // The split of the track after the begin bar at the handle.
    struct Split {
        int progressWidth;
        int bufferWidth;
        double progressShare;
        double bufferShare;
    };
    struct Fill {
        int progress;
        int buffer;
    };

    // "m:ss", or "H:mm:ss" from one hour on; wraps at 24 hours.
    static QString secondsToTimeString(uint seconds);
    // The slider value of a position within a length (0 for an empty length).
    static int sliderValueFor(uint position, uint length);
    // Pixels of the track before the buffer start.
    static int beginWidthFor(uint bufferStart, uint length, int trackWidth);
    // The buffered share of the span from the buffer start to the end, 0 to 1; a buffer that
    // ends before it starts holds nothing.
    static double bufferRatioFor(uint bufferStart, uint bufferEnd, uint length);
    // Pixels of the track left of the handle for a slider value.
    static int splitXFor(int value, int trackWidth);
    static Split splitFor(int splitX, int beginWidth, int trackWidth);
    // How full the progress and buffer bars are for a buffered ratio: the buffered span fills
    // the progress bar first and flows on into the buffer bar.
    static Fill fillFor(double ratio, double progressShare, double bufferShare);
    // The slider value under a press at x on a slider of `width` whose track is inset by `margin`.
    static int valueAt(double x, int width, int margin);
    // While paused, the play button is usable only once the buffer reaches past the duration.
    static bool pauseButtonEnabled(bool paused, int pauseDisableDuration, uint bufferEnd);

    explicit PlayerControlBar(QGraphicsObject *parent = nullptr);
    ~PlayerControlBar() override;

    // The video playback view's buttons: pause, rewind, fast forward, back, connected to the
    // bar's slots.
    void createAndSetDefaultButtons();
    // A caller's buttons, connected by the caller; the first four are laid out.
    void setButtons(QList<ButtonBase *> buttons);
    void setPauseDisableDuration(int seconds) { pauseDisableDuration_ = seconds; }
    // Left and right move the button focus, enter presses the focused button.
    void handleAction(Action *action);
    void initLayout();
    void resizeLayout(QSize) override { initLayout(); }
    using BasicBar::show;
    void show() override;

    bool isPaused() const { return paused_; }
    int focusedIndex() const { return focusedIndex_; }
    QList<ButtonBase *> buttons() const { return buttons_; }
    ButtonBase *pauseButton() const { return pauseButton_; }
    PlayerSlider *slider() const { return slider_; }
    QGraphicsWidget *sliderArea() const { return sliderArea_; }
    QGraphicsWidget *handle() const { return handle_; }
    QGraphicsProxyWidget *beginBar() const { return beginProxy_; }
    QGraphicsProxyWidget *progressBar() const { return progressProxy_; }
    QGraphicsProxyWidget *bufferBar() const { return bufferProxy_; }
    ProgressBarLogic *progressBarLogic() const { return progressBar_; }
    ProgressBarLogic *bufferBarLogic() const { return bufferBar_; }
    TextArea *positionText() const { return positionText_; }
    TextArea *durationText() const { return durationText_; }
    QGraphicsLinearLayout *mainLayout() const { return mainLayout_; }
    int trackWidth() const { return trackWidth_; }
    int trackLeft() const { return trackLeft_; }
    int seekValue() const { return seekValue_; }

signals:
    void signal_handleAction(Action *action);

public slots:
    void slot_pauseButtonClicked();
    void slot_backwardButtonClicked();
    void slot_forwardButtonClicked();
    void slot_backButtonClicked();
    void slot_pauseStateChanged(bool paused);
    void slot_setInitialFocusedButton();
    void slot_playbackStarted(bool isPlaying);
    void slot_updatePlayerControl(uint playbackPos, uint playbackLen, uint bufferStart, uint bufferEnd);
    void slot_sliderMoved(int value);
    void slot_sliderReleased();

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void createLayout();
    void setPausedState(bool paused);
    void emitAction(int code, const QVariant &param = QVariant());
    void updateSliderHandlePos(int value);
    void updateProgressbars(int value, double ratio);
    void setBarGeometry(QGraphicsProxyWidget *proxy, ProgressBarLogic *bar, int width, double x);
    // Sets the text and, when its width changed, its preferred width.
    void setTimeText(TextArea *text, const QString &value, double *width);
    void clearButtonFocus();
    void focusNext();
    void focusPrevious();
    void execFocusedButton();
    void focusButton(int index);

    QGraphicsLinearLayout *mainLayout_ = nullptr;
    QList<Separator *> separators_;
    QList<ButtonBase *> buttons_;
    ButtonBase *pauseButton_ = nullptr;
    int pauseDisableDuration_ = 0;
    QGraphicsWidget *sliderArea_ = nullptr;
    QGraphicsAnchorLayout *anchorLayout_ = nullptr;
    QGraphicsProxyWidget *sliderProxy_ = nullptr;
    PlayerSlider *slider_ = nullptr;
    QGraphicsProxyWidget *beginProxy_ = nullptr;
    ProgressBarLogic *beginBar_ = nullptr;
    QGraphicsProxyWidget *progressProxy_ = nullptr;
    ProgressBarLogic *progressBar_ = nullptr;
    QGraphicsProxyWidget *bufferProxy_ = nullptr;
    ProgressBarLogic *bufferBar_ = nullptr;
    QGraphicsWidget *handle_ = nullptr;
    QGraphicsPixmapItem *handleImage_ = nullptr;
    TextArea *positionText_ = nullptr;
    TextArea *durationText_ = nullptr;
    QIcon pauseIcon_;
    QIcon playIcon_;
    QString durationString_ = QStringLiteral("0:00");
    bool paused_ = false;
    int focusedIndex_ = -1;
    int seekValue_ = 0;
    uint position_ = 0;
    uint length_ = 0;
    int progressValue_ = 0;
    int bufferValue_ = 0;
    int beginWidth_ = 0;
    int splitX_ = 0;
    // The begin width the last split was made with.
    int splitBeginWidth_ = 0;
    double progressShare_ = 0;
    double bufferShare_ = 0;
    double bufferRatio_ = 0;
    double barTop_ = 0;
    double positionTextWidth_ = 0;
    double durationTextWidth_ = 0;
    double controlsMarginLeft_ = 0;
    int bufferBarMargin_ = 0;
    int barHeight_ = 0;
    int handleWidth_ = 0;
    int sliderAreaWidth_ = 0;
    int trackWidth_ = 0;
    int trackLeft_ = 0;
};
