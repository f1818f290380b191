#include "extras/SearchViewControl.h"

#include "widgets/StandInScene.h"

SearchViewControl::SearchViewControl(QObject *parent) : AbstractViewControl(parent) {
    setObjectName(QStringLiteral("zorbi-search-view-control"));
}

SearchViewControl::~SearchViewControl() = default;

void SearchViewControl::initView() { scene_ = new StandInScene(StandInScene::Default, this); }

void SearchViewControl::initContent(QList<MediaListGroup *> *) {}

void SearchViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *) {}

Action *SearchViewControl::handleAction(Action *action) { return action; }

void SearchViewControl::start(QGraphicsView *view, bool) {
    if (scene_)
        scene_->showOn(view);
}

void SearchViewControl::stop() {
    if (scene_)
        scene_->leave();
}

void SearchViewControl::updateContent() {}

void SearchViewControl::clearContent() {}

void SearchViewControl::setPlaybackWidget(PlaybackWidget *) {}

void SearchViewControl::handlePlaybackStart(MediaObject *, int) {}

void SearchViewControl::resize(QSize size) {
    if (scene_)
        scene_->resizeTo(size);
}

void SearchViewControl::restoreSettings(QSettings *) {}
