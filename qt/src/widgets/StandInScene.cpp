#include "widgets/StandInScene.h"

#include <QGraphicsView>

#include "Utils/ScreenGeometryUtils.h"
#include "widgets/BackGroundGraphicsWidget.h"

StandInScene::StandInScene(Kind kind, QObject *parent)
    : QGraphicsScene(parent),
      kind_(kind),
      background_(new BackGroundGraphicsWidget) {
    addItem(background_);
    resizeTo(ScreenGeometryUtils::getScreenSize());
}

StandInScene::~StandInScene() = default;

void StandInScene::showOn(QGraphicsView *view) {
    view->setScene(this);
    shown_ = true;
    if (kind_ == Scanning)
        background_->enableBusyWheel();
}

void StandInScene::leave() {
    shown_ = false;
    background_->disableBusyWheel();
}

void StandInScene::resizeTo(QSize size) {
    setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    background_->resize(QSizeF(size));
    // Choosing the picture again scales it to the new size and places the wheel on it.
    if (kind_ == Scanning) {
        background_->setScanningBackground();
        if (shown_)
            background_->enableBusyWheel();
    } else {
        background_->setDefaultBackground();
    }
}
