#include "extras/MMGViewControl.h"

#include "widgets/StandInScene.h"

MMGViewControl::MMGViewControl(QObject *parent) : AbstractViewControl(parent) {
    setObjectName(QStringLiteral("zorbi-video-catalog-view-control"));
}

MMGViewControl::~MMGViewControl() = default;

void MMGViewControl::initView() { scene_ = new StandInScene(StandInScene::Default, this); }

void MMGViewControl::initContent(QList<MediaListGroup *> *) {}

void MMGViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *) {}

Action *MMGViewControl::handleAction(Action *action) { return action; }

void MMGViewControl::start(QGraphicsView *view, bool) {
    if (scene_)
        scene_->showOn(view);
}

void MMGViewControl::stop() {
    if (scene_)
        scene_->leave();
}

void MMGViewControl::updateContent() {}

void MMGViewControl::clearContent() {}

void MMGViewControl::setPlaybackWidget(PlaybackWidget *) {}

void MMGViewControl::handlePlaybackStart(MediaObject *, int) {}

void MMGViewControl::resize(QSize size) {
    if (scene_)
        scene_->resizeTo(size);
}

void MMGViewControl::restoreSettings(QSettings *) {}

void MMGViewControl::setThemeConf(ThemeConf *) {}

void MMGViewControl::handlePlaybackStop() {}
