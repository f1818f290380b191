// The recordings and the scheduled recordings. So far a stand-in scene.
#pragma once

#include "ThemeReader/AbstractViewControl.h"

class StandInScene;

class RecViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit RecViewControl(QObject *parent = nullptr);
    ~RecViewControl() override;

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
    // False shows the recordings, true the scheduled recordings.
    virtual void setRecordingViewMode(bool schedulings);

private:
    StandInScene *scene_ = nullptr;
};
