#include "tv/PlaybackViewControl.h"

#include "widgets/StandInScene.h"

PlaybackViewControl::PlaybackViewControl(QObject *parent) : AbstractViewControl(parent) {
    setObjectName(QStringLiteral("zorbi-video-playback-view-control"));
}

PlaybackViewControl::~PlaybackViewControl() = default;

void PlaybackViewControl::initView() { scene_ = new StandInScene(StandInScene::Default, this); }

void PlaybackViewControl::initContent(QList<MediaListGroup *> *) {}

void PlaybackViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *) {}

Action *PlaybackViewControl::handleAction(Action *action) { return action; }

void PlaybackViewControl::start(QGraphicsView *view, bool) {
    if (scene_)
        scene_->showOn(view);
}

void PlaybackViewControl::stop() {
    if (scene_)
        scene_->leave();
}

void PlaybackViewControl::updateContent() {}

void PlaybackViewControl::clearContent() {}

void PlaybackViewControl::setPlaybackWidget(PlaybackWidget *) {}

void PlaybackViewControl::handlePlaybackStart(MediaObject *, int) {}

void PlaybackViewControl::resize(QSize size) {
    if (scene_)
        scene_->resizeTo(size);
}

void PlaybackViewControl::restoreSettings(QSettings *) {}

void PlaybackViewControl::swipeTriggered(SwipeGesture *) {}

void PlaybackViewControl::setUpdateNotifier(NtfUpdate *) {}
