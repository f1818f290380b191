// The clip playback screen: the clip playing with the native video below the scene, and over it
// the clip strip or the player bar at the bottom, the view bar at the top, the volume pop-up,
// the flip card of the current clip, the related-videos card, the notification card and the
// toasts. Without composite rendering the view is masked down to the visible items while this
// control shows its scene. GUI thread.
#pragma once

#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "ThemeReader/AbstractViewControl.h"

class BackGroundGraphicsWidget;
class ClipObject;
class CtxMainCardControl;
class CtxMediaCard;
class CtxRelatedContentCardCtrl;
class InformationDialogView;
class MediaList;
class MediaObjectBar;
class MouseHider;
class MouseWheelFilter;
class NtfStreaming;
class NtfUpdate;
class PlayerControlBar;
class PlaylistGroup;
class PlaylistObject;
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

class PlaybackViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit PlaybackViewControl(QObject *parent = nullptr);
    ~PlaybackViewControl() override;

    void initView() override;
    void initContent(QList<MediaListGroup *> *groups) override;
    void configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) override;
    Action *handleAction(Action *action) override;
    void start(QGraphicsView *view, bool playing) override;
    void stop() override;
    void updateContent() override {}
    void clearContent() override;
    void setPlaybackWidget(PlaybackWidget *widget) override;
    void handlePlaybackStart(MediaObject *media, int volume) override;
    void resize(QSize size) override;
    void restoreSettings(QSettings *) override {}
    virtual void swipeTriggered(SwipeGesture *swipe);
    // The update notifier, for the software-update notices of the view.
    virtual void setUpdateNotifier(NtfUpdate *notifier);

    bool showWindow(View *view, bool show);
    void hideViews();
    void toggleClipBar();
    void toggleViewBar();
    void toggleViewsAndCard();
    void showVolumeBar(QPointF point);

    QGraphicsScene *scene() const { return scene_; }
    BackGroundGraphicsWidget *background() const { return background_; }
    CtxMainCardControl *cardHub() const { return cardHub_; }
    MediaObjectBar *strip() const { return strip_; }
    PlayerControlBar *playerBar() const { return playerBar_; }
    ViewBarView *viewBar() const { return viewBar_; }
    VolumeBarView *volumeBar() const { return volumeBar_; }
    InformationDialogView *informationDialog() const { return infoDialog_; }
    CtxRelatedContentCardCtrl *relatedContentControl() const { return related_; }
    bool isStarted() const { return started_; }
    bool isPlaying() const { return playing_; }
    bool isMaskMode() const { return maskMode_; }
    bool isPlayerBarPreferred() const { return playerBarPreferred_; }
    bool isMaskTimerActive() const;
    int initialHideTimeoutMs() const { return initialHideTimeoutMs_; }

signals:
    void signal_playbackStarted(bool isPlaying);

public slots:
    void slot_mousePressEvent(QMouseEvent *) {}
    void slot_mouseReleaseEvent(QMouseEvent *event);
    void slot_mouseMoveEvent(QMouseEvent *) {}
    void slot_mousePressSceneEvent(QGraphicsSceneMouseEvent *) {}
    void slot_mouseReleaseSceneEvent(QGraphicsSceneMouseEvent *event);
    void slot_mouseMoveSceneEvent(QGraphicsSceneMouseEvent *) {}
    void slot_actionReceived(Action *action);
    void slot_swipeEvent(SwipeGesture *swipe, QObject *target);
    void slot_wheelEvent(QWheelEvent *event, QObject *target);
    void slot_touchEvent(QTouchEvent *event, QObject *target);
    void slot_handle_action(Action *action);
    void slot_volumeSliderChanged(int volume);
    void slot_mute(bool);
    void slot_playbackStarted(bool status);
    void slot_mutedStatusChanged(bool status);
    void slot_modeButtonClicked(bool);
    void slot_mmsButtonClicked(bool);
    void slot_esgButtonClicked(bool);
    void slot_channelsButtonClicked(bool);
    void slot_volumeButtonClicked(bool);
    void slot_settingsButtonClicked(bool);
    void slot_searchButtonClicked(bool);
    void slot_windowButtonClicked(bool);
    void slot_exitButtonClicked(bool);
    void slot_recordingsButtonClicked(bool);
    void slot_launchAppButtonClicked(bool);
    void slot_visibilityChanged();
    void slot_notificationResponse(bool response);
    void slot_relatedClipClicked(ClipObject *clip);
    void slot_selectedItemClicked(MediaList *list, MediaObject *obj);
    void slot_itemSelected(MediaList *list, MediaObject *obj);
    void slot_cardSelectionChanged(MediaList *list, MediaObject *object);
    void slot_extrasButtonPressed(MediaList *list, MediaObject *obj);
    void slot_mouseIdleTimeout();
    void slot_mouseInLimit(bool atTop);
    void slot_scanStatusUpdate(bool isFinished, bool isSuccessful, quint32, quint32 channelCount, quint32, QStringList);
    void slot_updateStateChanged();

private:
    void handleMask();
    void setButtons();
    void setMenuCardButtons();
    void emitAction(int code, QVariant param = QVariant(), MediaObject *object = nullptr);
    void mouseReleased(Qt::MouseButton button, QPointF pos);
    // The strip and the card take the current playlist.
    void listStep();
    MediaList *currentList() const;
    PlaylistObject *currentPlaylist() const;
    bool firstConnection(QObject *notifier);
    void repaintView();

    bool started_ = false;
    bool maskMode_ = true;
    bool playing_ = false;
    bool playerBarPreferred_ = false;
    bool tapAndHold_ = false;
    bool cardSelectionEcho_ = false;
    // The object the card moved the strip to; only the strip's report of it is the echo.
    QPointer<MediaObject> echoedObject_;
    bool streamingAvailable_ = false;
    bool barsWithCursor_ = false;
    int initialHideTimeoutMs_ = 5000;
    QString externalAppUrl_;

    QPointer<QGraphicsView> view_;
    QPointer<PlaybackWidget> playbackWidget_;
    QPointer<PlaylistGroup> playlistGroup_;
    QPointer<NtfUpdate> updateNotifier_;
    // The sides of the information and menu card this control made last.
    QPointer<CtxMediaCard> menuCard_;
    QPointer<CtxMediaCard> infoCard_;
    QPointer<NtfStreaming> streamingNotifier_;
    QList<QPointer<QObject>> connectedNotifiers_;
    QList<QPointer<QGraphicsObject>> hideableViews_;

    MediaObjectBar *strip_ = nullptr;
    PlayerControlBar *playerBar_ = nullptr;
    CtxMainCardControl *cardHub_ = nullptr;
    VolumeBarView *volumeBar_ = nullptr;
    ViewBarView *viewBar_ = nullptr;
    BackGroundGraphicsWidget *background_ = nullptr;
    ToastCtrl *toasts_ = nullptr;
    UiTimer *maskTimer_ = nullptr;
    QGraphicsScene *scene_ = nullptr;
    CtxRelatedContentCardCtrl *related_ = nullptr;
    InformationDialogView *infoDialog_ = nullptr;
    MouseWheelFilter *wheelFilter_ = nullptr;
    SwipeGestureRecognizer *swipeRecognizer_ = nullptr;
    MouseHider *mouseHider_ = nullptr;
};
