// The volume pop-up of the playback views: the volume as a percentage on top, a vertical
// slider from 0 to 100 with a themed handle, and a mute button whose icon shows the mute state
// or the volume level. It never touches the player: it reports the user's choices (a volume at
// most once per 500 ms tick, mute toggles, wheel steps as actions) to its view control, which
// hands back what it applied.
#pragma once

#include <QPoint>

#include "widgets/View.h"

class Action;
class Properties;
class QGraphicsAnchorLayout;
class QGraphicsLinearLayout;
class QGraphicsProxyWidget;
class QGraphicsPixmapItem;
class QGraphicsTextItem;
class QSlider;
class Separator;
class UiTimer;
class VolumeIconButton;

class VolumeBarView : public View {
    Q_OBJECT
public:
    explicit VolumeBarView(QGraphicsObject *parent = nullptr);
    ~VolumeBarView() override;

    void enableAnimations(bool on) { animationsEnabled_ = on; }
    void initLayout();
    void show() override;
    void hide() override;
    void setTapAndHoldPos(QPoint point);
    void setVolume(int value, bool updateSlider);
    // Hands over the player's volume without reporting a change.
    void initVolume(int value);
    void volumeUp();
    void volumeDown();
    void setMuteVolume(bool muted);
    bool isMuted() const { return muted_; }
    void localizeWindow() override {}
    void unloadImages() override {}

    // Where a thing of `size` starts to be centred in `area`, `offset` added; 0 when it does not fit.
    static int countAligmentPos(int size, int area, int offset);
    // The top-left corner of a pop-up of `popUp` size centred on `centre` ((0, 0): the screen's
    // centre) and kept inside `screen`.
    static QPoint popUpPosition(QSize screen, QSize popUp, QPoint centre);
    // The index of the mute button's icon: 0 muted, else 1 to 4 by the volume's quarter.
    static int iconIndexFor(int volume, bool muted);

    QPoint popUpPos() const { return popUpPos_; }
    QString percentageText() const;
    int sliderValue() const;
    QSlider *slider() const { return volumeSlider_; }
    VolumeIconButton *muteButton() const { return muteButton_; }
    int shownIconIndex() const { return iconIndex_; }
    QGraphicsWidget *handleArea() const { return sliderHandleArea_; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void signal_volumeChanged(int volume);
    void signal_mute(bool muted);
    void signal_handleAction(Action *action);

public slots:
    void updateVolume();
    void volumeSliderValueChanged(int value);
    void muteVolumeButtonClicked(bool checked);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    void createLayout();
    void buildShowMachine();
    void setPopUpPos();
    void updateVolumeSliderValue();
    void updateVolumeSliderHandlePosition();
    void updateVolumeToolTipText();
    void updateVolumeIcon();
    int scaledWidth(const char *key, int fallback) const;
    // The handle's element, `size` wide, as the picture decoder drew it at that size.
    void showHandle(int size);
    int scaledHeight(const char *key, int fallback) const;

    bool animationsEnabled_ = false;
    Properties *properties_ = nullptr;
    QGraphicsLinearLayout *mainLayout_ = nullptr;
    QGraphicsAnchorLayout *topAreaLayout_ = nullptr;
    QGraphicsAnchorLayout *middleAreaLayout_ = nullptr;
    QGraphicsAnchorLayout *bottomAreaLayout_ = nullptr;
    QGraphicsPixmapItem *sliderHandle_ = nullptr;
    QGraphicsTextItem *toolTipText_ = nullptr;
    QGraphicsWidget *topAreaBackground_ = nullptr;
    QGraphicsWidget *toolTipArea_ = nullptr;
    QGraphicsWidget *sliderHandleArea_ = nullptr;
    QPoint tapAndHoldPos_;
    QPoint popUpPos_;
    VolumeIconButton *muteButton_ = nullptr;
    Separator *bottomSeparator_ = nullptr;
    QSlider *volumeSlider_ = nullptr;
    QGraphicsProxyWidget *volumeSliderProxy_ = nullptr;
    UiTimer *updateTimer_ = nullptr;
    // -1 until a volume is handed over or reported.
    int appliedVolume_ = -1;
    int volume_ = 0;
    int iconIndex_ = 1;
    bool layoutInitialized_ = false;
    bool muted_ = false;
};
