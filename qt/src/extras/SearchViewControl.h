// The clip search. So far a stand-in scene.
#pragma once

#include "ThemeReader/AbstractViewControl.h"

class StandInScene;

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

private:
    StandInScene *scene_ = nullptr;
};
