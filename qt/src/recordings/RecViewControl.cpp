#include "recordings/RecViewControl.h"

#include "widgets/StandInScene.h"

RecViewControl::RecViewControl(QObject *parent) : AbstractViewControl(parent) {
    setObjectName(QStringLiteral("zorbi-rec-view-control"));
}

RecViewControl::~RecViewControl() = default;

void RecViewControl::initView() { scene_ = new StandInScene(StandInScene::Default, this); }

void RecViewControl::initContent(QList<MediaListGroup *> *) {}

void RecViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *) {}

Action *RecViewControl::handleAction(Action *action) { return action; }

void RecViewControl::start(QGraphicsView *view, bool) {
    if (scene_)
        scene_->showOn(view);
}

void RecViewControl::stop() {
    if (scene_)
        scene_->leave();
}

void RecViewControl::updateContent() {}

void RecViewControl::clearContent() {}

void RecViewControl::setPlaybackWidget(PlaybackWidget *) {}

void RecViewControl::handlePlaybackStart(MediaObject *, int) {}

void RecViewControl::resize(QSize size) {
    if (scene_)
        scene_->resizeTo(size);
}

void RecViewControl::restoreSettings(QSettings *) {}

void RecViewControl::setRecordingViewMode(bool) {}
