// The clip playback screen: the clip playing with its player controls. So far a stand-in
// scene.
#pragma once

#include "ThemeReader/AbstractViewControl.h"

class NtfUpdate;
class SwipeGesture;
class StandInScene;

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
    void updateContent() override;
    void clearContent() override;
    void setPlaybackWidget(PlaybackWidget *widget) override;
    void handlePlaybackStart(MediaObject *media, int volume) override;
    void resize(QSize size) override;
    void restoreSettings(QSettings *settings) override;
    virtual void swipeTriggered(SwipeGesture *swipe);
    // The update notifier, for the software-update notices of the view.
    virtual void setUpdateNotifier(NtfUpdate *notifier);

private:
    StandInScene *scene_ = nullptr;
};
