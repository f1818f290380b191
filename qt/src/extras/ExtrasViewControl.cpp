#include "extras/ExtrasViewControl.h"

#include "widgets/StandInScene.h"

ExtrasViewControl::ExtrasViewControl(QObject *parent) : AbstractViewControl(parent) {
    setObjectName(QStringLiteral("zorbi-extras-view-control"));
}

ExtrasViewControl::~ExtrasViewControl() = default;

void ExtrasViewControl::initView() { scene_ = new StandInScene(StandInScene::Default, this); }

void ExtrasViewControl::initContent(QList<MediaListGroup *> *) {}

void ExtrasViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *) {}

Action *ExtrasViewControl::handleAction(Action *action) { return action; }

void ExtrasViewControl::start(QGraphicsView *view, bool) {
    if (scene_)
        scene_->showOn(view);
}

void ExtrasViewControl::stop() {
    if (scene_)
        scene_->leave();
}

void ExtrasViewControl::updateContent() {}

void ExtrasViewControl::clearContent() {}

void ExtrasViewControl::setPlaybackWidget(PlaybackWidget *) {}

void ExtrasViewControl::handlePlaybackStart(MediaObject *, int) {}

void ExtrasViewControl::resize(QSize size) {
    if (scene_)
        scene_->resizeTo(size);
}

void ExtrasViewControl::restoreSettings(QSettings *) {}

void ExtrasViewControl::setMediaObject(MediaObject *) {}
