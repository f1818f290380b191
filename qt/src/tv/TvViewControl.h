// The live-television screen: the channel playing, its bars, the channel strip and the number
// entry. So far a stand-in scene.
#pragma once

#include "ThemeReader/AbstractViewControl.h"

class NtfUpdate;
class SwipeGesture;
class StandInScene;

class TvViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit TvViewControl(QObject *parent = nullptr);
    ~TvViewControl() override;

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
    // The parental-control notice for the blocked channel.
    virtual void showParentalControlCard();

private:
    StandInScene *scene_ = nullptr;
};
