#include "tv/TvViewControl.h"

#include "widgets/StandInScene.h"

TvViewControl::TvViewControl(QObject *parent) : AbstractViewControl(parent) {
    setObjectName(QStringLiteral("zorbi-broadcast-playback-view-control"));
}

TvViewControl::~TvViewControl() = default;

void TvViewControl::initView() { scene_ = new StandInScene(StandInScene::Default, this); }

void TvViewControl::initContent(QList<MediaListGroup *> *) {}

void TvViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *) {}

Action *TvViewControl::handleAction(Action *action) { return action; }

void TvViewControl::start(QGraphicsView *view, bool) {
    if (scene_)
        scene_->showOn(view);
}

void TvViewControl::stop() {
    if (scene_)
        scene_->leave();
}

void TvViewControl::updateContent() {}

void TvViewControl::clearContent() {}

void TvViewControl::setPlaybackWidget(PlaybackWidget *) {}

void TvViewControl::handlePlaybackStart(MediaObject *, int) {}

void TvViewControl::resize(QSize size) {
    if (scene_)
        scene_->resizeTo(size);
}

void TvViewControl::restoreSettings(QSettings *) {}

void TvViewControl::swipeTriggered(SwipeGesture *) {}

void TvViewControl::setUpdateNotifier(NtfUpdate *) {}

void TvViewControl::showParentalControlCard() {}
