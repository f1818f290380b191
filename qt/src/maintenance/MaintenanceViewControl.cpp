#include "maintenance/MaintenanceViewControl.h"

#include "widgets/StandInScene.h"

MaintenanceViewControl::MaintenanceViewControl() { setObjectName(QStringLiteral("zorbi-maintenance-view-control")); }

MaintenanceViewControl::~MaintenanceViewControl() = default;

void MaintenanceViewControl::initView() { scene_ = new StandInScene(StandInScene::Scanning, this); }

void MaintenanceViewControl::initContent(QList<MediaListGroup *> *) {}

void MaintenanceViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *) {}

Action *MaintenanceViewControl::handleAction(Action *action) { return action; }

void MaintenanceViewControl::start(QGraphicsView *view, bool) {
    if (scene_)
        scene_->showOn(view);
}

void MaintenanceViewControl::stop() {
    if (scene_)
        scene_->leave();
}

void MaintenanceViewControl::updateContent() {}

void MaintenanceViewControl::clearContent() {}

void MaintenanceViewControl::setPlaybackWidget(PlaybackWidget *) {}

void MaintenanceViewControl::handlePlaybackStart(MediaObject *, int) {}

void MaintenanceViewControl::resize(QSize size) {
    if (scene_)
        scene_->resizeTo(size);
}

void MaintenanceViewControl::restoreSettings(QSettings *) {}

void MaintenanceViewControl::showLocationPage() {}

void MaintenanceViewControl::updateLocationView(int) {}

bool MaintenanceViewControl::isShowingIntro() { return false; }

void MaintenanceViewControl::startIntroView(bool) {}

void MaintenanceViewControl::setVersionString(QString) {}

void MaintenanceViewControl::slot_receiverWait() {}
