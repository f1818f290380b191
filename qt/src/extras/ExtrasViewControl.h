// The extras of a programme or clip: information, related clips, recommendations. So far a
// stand-in scene.
#pragma once

#include "ThemeReader/AbstractViewControl.h"

class StandInScene;

class ExtrasViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit ExtrasViewControl(QObject *parent = nullptr);
    ~ExtrasViewControl() override;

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
    // The programme or clip whose extras the view shows.
    virtual void setMediaObject(MediaObject *media);

private:
    StandInScene *scene_ = nullptr;
};
