// Every state without playback (channel search, receiver missing or awaited, the country
// choice) and the first-run introduction. So far a stand-in scene: the channel-scan picture
// with the logo and a busy wheel.
#pragma once

#include "ThemeReader/AbstractViewControl.h"

class StandInScene;

class MaintenanceViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    MaintenanceViewControl();
    ~MaintenanceViewControl() override;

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
    // The country (location) choice page.
    virtual void showLocationPage();
    virtual void updateLocationView(int index);
    // True while the first-run introduction is on screen.
    virtual bool isShowingIntro();
    // Builds and shows the introduction; `firstStart` when the installation identifier was made
    // in this run.
    virtual void startIntroView(bool firstStart);
    // The version text of the about information.
    virtual void setVersionString(QString version);

public slots:
    // The receiver-searching page with a busy wheel.
    virtual void slot_receiverWait();

signals:
    void signal_introductionFinished();

private:
    StandInScene *scene_ = nullptr;
};
