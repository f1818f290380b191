#include "guide/ESGViewControl.h"

#include "widgets/StandInScene.h"

ESGViewControl::ESGViewControl(QObject *parent) : AbstractViewControl(parent) {
    setObjectName(QStringLiteral("zorbi-program-guide-view-control"));
}

ESGViewControl::~ESGViewControl() = default;

void ESGViewControl::initView() { scene_ = new StandInScene(StandInScene::Default, this); }

void ESGViewControl::initContent(QList<MediaListGroup *> *) {}

void ESGViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *) {}

Action *ESGViewControl::handleAction(Action *action) { return action; }

void ESGViewControl::start(QGraphicsView *view, bool) {
    if (scene_)
        scene_->showOn(view);
}

void ESGViewControl::stop() {
    if (scene_)
        scene_->leave();
}

void ESGViewControl::updateContent() {}

void ESGViewControl::clearContent() {}

void ESGViewControl::setPlaybackWidget(PlaybackWidget *) {}

void ESGViewControl::handlePlaybackStart(MediaObject *, int) {}

void ESGViewControl::resize(QSize size) {
    if (scene_)
        scene_->resizeTo(size);
}

void ESGViewControl::restoreSettings(QSettings *) {}
