// The video catalogue of the streaming plug-in's playlists. The central controller does not
// create it. So far a stand-in scene.
#pragma once

#include "ThemeReader/AbstractViewControl.h"

class StandInScene;

class MMGViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit MMGViewControl(QObject *parent = nullptr);
    ~MMGViewControl() override;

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
    void setThemeConf(ThemeConf *conf) override;
    // Streaming playback stopped.
    virtual void handlePlaybackStop();

private:
    StandInScene *scene_ = nullptr;
};
