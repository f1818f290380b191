// The video catalogue's control: the catalogue view and the card hub's card views in a scene of
// its own, the streaming playlist group as columns, the play, extras, search and back requests
// turned into actions for the shell, the clip cards beside a column, the playing marker kept in
// step with playback, and the view mode handed to the shell's settings. The shell keeps a place
// for it but creates none. GUI thread only.
#pragma once

#include <QGraphicsView>
#include <QList>
#include <QPointer>
#include <QRectF>

#include "ThemeReader/AbstractViewControl.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfStreaming.h"
#include "model/PlaylistGroup.h"

class ClipObject;
class CtxAbstractServiceCard;
class CtxMainCardControl;
class MediaList;
class MMGView;
class PlaylistObject;
class Properties;
class QGraphicsScene;

class MMGViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit MMGViewControl(QObject *parent = nullptr);
    ~MMGViewControl() override;

    void initView() override;
    void initContent(QList<MediaListGroup *> *groups) override;
    void configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) override;
    // Only while active: the card hub sees the action first while a card shows.
    Action *handleAction(Action *action) override;
    void start(QGraphicsView *view, bool playing) override;
    void stop() override;
    void updateContent() override;
    void clearContent() override;
    void setPlaybackWidget(PlaybackWidget *widget) override;
    void handlePlaybackStart(MediaObject *media, int volume) override;
    void resize(QSize size) override;
    void restoreSettings(QSettings *settings) override;
    void setThemeConf(ThemeConf *conf) override;
    // Streaming playback stopped.
    virtual void handlePlaybackStop();
    // The hub's clip menu card (front) and clip information card (back), made once.
    void setMenuCardButtons();

    MMGView *view() const { return view_; }
    QGraphicsScene *scene() const { return scene_; }
    CtxMainCardControl *cardControl() const { return cardControl_; }
    bool isActive() const { return active_; }

public slots:
    void slot_play(PlaylistObject *playlist);
    void slot_play(ClipObject *clip);
    void slot_backButtonClicked();
    void slot_streamingPlaylistUpdated(MediaList *list);
    void slot_containedListUpdated(MediaListGroup *group, MediaList *list);
    void slot_showExtrasView(MediaList *list, MediaObject *object);
    void slot_showSearchClicked();
    void slot_showCard(MediaList *list, MediaObject *object, QRectF rect);
    void slot_hideCard();
    void slot_saveSettings(const QString &key, const QVariant &value);

private slots:
    void slot_playbackStarted(bool started);
    void slot_actionReceived(Action *action);

private:
    void emitAction(int code, MediaObject *object = nullptr);

    MMGView *view_ = nullptr;
    QPointer<PlaylistGroup> streamingGroup_;
    QPointer<QGraphicsView> graphicsView_;
    QGraphicsScene *scene_ = nullptr;
    QList<QPointer<NtfStreaming>> streamingNotifiers_;
    QPointer<NtfPlayerStatus> playerStatus_;
    CtxMainCardControl *cardControl_ = nullptr;
    Properties *properties_ = nullptr;
    CtxAbstractServiceCard *menuCard_ = nullptr;
    CtxAbstractServiceCard *infoCard_ = nullptr;
    bool active_ = false;
    bool blurEnabled_ = false;
    bool starting_ = false;
};
