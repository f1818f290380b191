// The settings screen over the engine's options. So far a stand-in scene.
#pragma once

#include "ThemeReader/AbstractViewControl.h"

class StandInScene;

class SettingsViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit SettingsViewControl(QObject *parent = nullptr);
    ~SettingsViewControl() override;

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
    // Builds the option pages; the control's own start calls it.
    virtual void createSettings();

private:
    StandInScene *scene_ = nullptr;
};
