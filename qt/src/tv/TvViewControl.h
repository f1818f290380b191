// The live-television screen: the channel playing with the native video below the scene, and
// over it, one group at a time, the channel strip, the player bar, the view bar, the volume bar
// or the cards; besides them the information dialog and the toasts. Without composite rendering
// the scene's window is masked down to the visible overlays so that the video shows through
// elsewhere; with it the view is see-through and every overlay animates. GUI thread.
#pragma once

#include <cstdint>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "ThemeReader/AbstractViewControl.h"

class BackGroundGraphicsWidget;
class CtxMainCardControl;
class CtxMediaCard;
class DelayedInputHandler;
class InformationDialogView;
class MediaList;
class MediaObject;
class MediaObjectBar;
class MouseHider;
class MouseWheelFilter;
class NtfUpdate;
class PlayerControlBar;
class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QMouseEvent;
class QTouchEvent;
class QWheelEvent;
class SwipeGesture;
class SwipeGestureRecognizer;
class ToastCtrl;
class UiTimer;
class View;
class ViewBarView;
class VolumeBarView;
class ZRService;
class ZRServices;

class TvViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit TvViewControl(QObject *parent = nullptr);
    ~TvViewControl() override;

    void initView() override;
    void initContent(QList<MediaListGroup *> *groups) override;
    void configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) override;
    Action *handleAction(Action *action) override;
    void start(QGraphicsView *view, bool playing) override;
    void stop() override;
    void updateContent() override;
    void clearContent() override;
    void setPlaybackWidget(PlaybackWidget *widget) override;
    void handlePlaybackStart(MediaObject *media, int volume) override;
    void resize(QSize size) override;
    void restoreSettings(QSettings *settings) override;
    virtual void swipeTriggered(SwipeGesture *swipe);
    // The update notifier, for the software-update notices of the view.
    virtual void setUpdateNotifier(NtfUpdate *notifier);
    // The parental-control notice for the blocked channel.
    virtual void showParentalControlCard();

    // Exactly one overlay group is visible at a time; these switch between them.
    void toggleViewBar();
    void toggleChannelBar();
    void toggleViewsAndCard();
    void showVolumeBar(QPointF pos);
    void hideViews();

    QGraphicsScene *scene() const { return scene_; }
    BackGroundGraphicsWidget *background() const { return background_; }
    CtxMainCardControl *cardHub() const { return cardHub_; }
    MediaObjectBar *strip() const { return strip_; }
    ViewBarView *viewBar() const { return viewBar_; }
    VolumeBarView *volumeBar() const { return volumeBar_; }
    PlayerControlBar *playerBar() const { return playerBar_; }
    InformationDialogView *informationDialog() const { return infoDialog_; }
    ToastCtrl *toastControl() const { return toasts_; }
    bool isStarted() const { return started_; }
    bool isPlaying() const { return playing_; }
    bool isTimeShift() const { return timeShift_; }
    bool isCompositeMode() const { return !nonComposite_; }
    bool isVisibilityTimerActive() const;
    ZRService *currentService() const;
    MediaObject *currentProgramme() const;
    QString externalApplicationUrl() const { return externalAppUrl_; }
    int initialHideTimeoutMs() const { return initialHideTimeoutMs_; }

public slots:
    void slot_visibilityChanged();
    void slot_mouseIdleTimeout();
    void slot_mouseInLimit(bool atTop);
    void slot_mouseMovedOut();
    void slot_currentServiceUpdated(MediaList *list);
    void slot_actionReceived(Action *action);
    void slot_swipeEvent(SwipeGesture *gesture, QObject *target);
    void slot_wheelEvent(QWheelEvent *event, QObject *target);
    void slot_touchEvent(QTouchEvent *event, QObject *target);
    void slot_mousePressEvent(QMouseEvent *event);
    void slot_mouseReleaseEvent(QMouseEvent *event);
    void slot_mouseMoveEvent(QMouseEvent *event);
    void slot_mousePressSceneEvent(QGraphicsSceneMouseEvent *event);
    void slot_mouseReleaseSceneEvent(QGraphicsSceneMouseEvent *event);
    void slot_mouseMoveSceneEvent(QGraphicsSceneMouseEvent *event);
    void slot_volumeSliderChanged(int value);
    void slot_mute(bool muted);
    void slot_volumeButtonClicked(bool);
    void slot_exitButtonClicked(bool);
    void slot_windowButtonClicked(bool);
    void slot_settingsButtonClicked(bool);
    void slot_esgButtonClicked(bool);
    void slot_recordingsButtonClicked(bool);
    void slot_schedulingsButtonClicked(bool);
    void slot_launchAppButtonClicked(bool);
    void slot_modeButtonClicked(bool);
    void slot_liveButtonClicked();
    void slot_delayedInput(QString text);
    void slot_inputEnded_Number(uint number);
    void slot_itemSelected(MediaList *list, MediaObject *object);
    void slot_cardSelectionChanged(MediaList *list, MediaObject *object);
    void slot_selectedItemClicked(MediaList *list, MediaObject *object);
    void slot_menucard_extras_btn_pressed(MediaList *list, MediaObject *object);
    void slot_notificationResponse(bool response);
    void slot_pluginStatusChange(int state);
    void slot_scanStatusUpdate(bool isFinished, bool isSuccessful, quint32 progress, quint32 channelCount,
                               quint32 frequency, QStringList names);
    void slot_statisticsUpdate(quint32 frequency, quint32 bandwidth, bool isSignalLocked, quint32 signalQuality,
                               quint32 batteryLevel);
    void slot_recordingActivating(MediaObject *object);
    void slot_recordingActive(MediaObject *object);
    void slot_recordingDeactivating(MediaObject *object);
    // Nothing emits it yet; the recorder notifier offers the signal.
    void slot_schedulingRemoved(MediaObject *object);
    void slot_reminderEvent(MediaObject *object);
    void slot_updateStateChanged();
    void slot_playbackStarted(bool status);
    void slot_mutedStatusChanged(bool muted);

private:
    bool showWindow(View *view, bool show);
    void handleMask();
    void setButtons();
    void setPlayerControlbarButtons();
    void setMenuCardButtons();
    void showNewService(ZRService *service);
    // Moves the service-update connection from the current service to `service`.
    void followService(ZRService *service);
    void ensureBackgroundInScene();
    void repaintView();
    bool isAnyViewVisible() const;
    // A new action with this control as sender, emitted to the shell.
    void emitAction(int code, QVariant param = QVariant(), MediaObject *object = nullptr, MediaObject *list = nullptr);
    void previewChannel(bool next);
    void mouseReleased(Qt::MouseButton button, QPointF pos);
    // Subscribes `notifier` once for the life of the control; false when it was already.
    bool firstConnection(QObject *notifier);
    // A notification card without buttons.
    void notify(const QString &header, const QString &subheader, const QString &message, int timeout, bool icon);
    void recordingNotice(MediaObject *object, const char *header, const char *message, bool refreshStrip);
    void refreshStrip();
    // Whole seconds since `stamp` exceed `limitMs`.
    static bool olderThan(int64_t stamp, int64_t limitMs);
    QList<View *> views() const;

    // Settings of "general.properties".
    bool nonComposite_ = true;
    bool tapAndHold_ = false;
    bool barsWithCursor_ = false;
    int batteryWarningLevel_ = 7;
    int signalWarningLevel_ = 70;
    int initialHideTimeoutMs_ = 30000;
    int minimumNotifyTimeMs_ = 10000;
    int signalWarningDelayMs_ = 10000;

    bool started_ = false;
    bool playing_ = false;
    bool streamingAvailable_ = false;
    bool recorderAvailable_ = false;
    bool maskPending_ = false;
    bool lastBarWasPlayerBar_ = false;
    bool cardOriginatedSelection_ = false;
    // The object the card moved to, which the strip's echo of it names.
    QPointer<MediaObject> cardSelection_;
    int maxDigits_ = 3;
    bool timeShift_ = false;
    QString externalAppUrl_;
    // Interface-clock times in ms; -1 when none.
    int64_t lastBatteryWarning_ = -1;
    int64_t lastSignalWarning_ = -1;
    int64_t serviceShown_ = -1;
    int averageSignal_ = 100;
    int averageBattery_ = 100;

    BackGroundGraphicsWidget *background_ = nullptr;
    CtxMainCardControl *cardHub_ = nullptr;
    MediaObjectBar *strip_ = nullptr;
    ViewBarView *viewBar_ = nullptr;
    VolumeBarView *volumeBar_ = nullptr;
    InformationDialogView *infoDialog_ = nullptr;
    MouseHider *mouseHider_ = nullptr;
    ToastCtrl *toasts_ = nullptr;
    QGraphicsScene *scene_ = nullptr;
    PlayerControlBar *playerBar_ = nullptr;
    DelayedInputHandler *digits_ = nullptr;
    MouseWheelFilter *wheelFilter_ = nullptr;
    SwipeGestureRecognizer *swipeRecognizer_ = nullptr;
    UiTimer *visibilityTimer_ = nullptr;
    QList<QPointer<View>> views_;

    QPointer<QGraphicsView> view_;
    QPointer<PlaybackWidget> playbackWidget_;
    QPointer<ZRServices> channels_;
    QPointer<ZRService> service_;
    QPointer<MediaObject> programme_;
    QPointer<NtfUpdate> updateNotifier_;
    // The sides of the information and menu card this control made last.
    QPointer<CtxMediaCard> menuCard_;
    QPointer<CtxMediaCard> infoCard_;
    QList<QPointer<QObject>> connectedNotifiers_;
};
