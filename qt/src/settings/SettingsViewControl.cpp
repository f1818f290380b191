#include "settings/SettingsViewControl.h"

#include "widgets/StandInScene.h"

SettingsViewControl::SettingsViewControl(QObject *parent) : AbstractViewControl(parent) {
    setObjectName(QStringLiteral("zorbi-settings-view-control"));
}

SettingsViewControl::~SettingsViewControl() = default;

void SettingsViewControl::initView() { scene_ = new StandInScene(StandInScene::Default, this); }

void SettingsViewControl::initContent(QList<MediaListGroup *> *) {}

void SettingsViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *) {}

Action *SettingsViewControl::handleAction(Action *action) { return action; }

void SettingsViewControl::start(QGraphicsView *view, bool) {
    if (scene_)
        scene_->showOn(view);
}

void SettingsViewControl::stop() {
    if (scene_)
        scene_->leave();
}

void SettingsViewControl::updateContent() {}

void SettingsViewControl::clearContent() {}

void SettingsViewControl::setPlaybackWidget(PlaybackWidget *) {}

void SettingsViewControl::handlePlaybackStart(MediaObject *, int) {}

void SettingsViewControl::resize(QSize size) {
    if (scene_)
        scene_->resizeTo(size);
}

void SettingsViewControl::restoreSettings(QSettings *) {}

void SettingsViewControl::createSettings() {}
