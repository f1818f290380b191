// The clip search screen's control: it owns the search view in a scene of its own, turns a typed
// text into a last-search request of the streaming notifier, refreshes the result lists as the
// streaming playlist group reports clips, and hands play and back requests to the shell as
// actions. The results survive stop and start. GUI thread only; no lock is held while the
// notifier or the view is called, so an answer inside a request cannot block.
#pragma once

#include <QGraphicsView>
#include <QPointer>
#include <QStringList>

#include "ThemeReader/AbstractViewControl.h"
#include "bridge/NtfStreaming.h"
#include "model/PlaylistGroup.h"

class ClipObject;
class MediaList;
class PlaylistObject;
class QGraphicsScene;
class SearchView;

class SearchViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit SearchViewControl(QObject *parent = nullptr);
    ~SearchViewControl() override;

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

    SearchView *view() const { return view_; }
    QGraphicsScene *scene() const { return scene_; }
    NtfStreaming *streamingNotifier() const { return streamingNotifier_; }
    QStringList searchKeywords() const { return searchKeywords_; }

public slots:
    void slot_backButtonClicked();
    void slot_newSearch(const QString &text);
    void slot_searchResultsUpdated();
    void slot_previewImageLoaded(PlaylistObject *playlist, ClipObject *clip);
    void slot_play(PlaylistObject *playlist);
    void slot_play(ClipObject *clip);
    void slot_streamingPlaylistUpdated(MediaList *list);
    void slot_containedListUpdated(MediaListGroup *group, MediaList *list);

private:
    void connectNotifier();
    void disconnectNotifier();
    void emitAction(int code, MediaObject *object = nullptr);

    SearchView *view_ = nullptr;
    QGraphicsScene *scene_ = nullptr;
    QPointer<NtfStreaming> streamingNotifier_;
    QStringList searchKeywords_;
    QPointer<PlaylistGroup> streamingGroup_;
    QPointer<QGraphicsView> graphicsView_;
};
