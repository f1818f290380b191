#include "bridge/PlaybackWidget.h"

#include <QMouseEvent>

PlaybackWidget::PlaybackWidget(QWidget *parent) : QWidget(parent) {}

PlaybackWidget::~PlaybackWidget() = default;

void PlaybackWidget::enableEvents(bool enabled) { eventsEnabled_ = enabled; }

void PlaybackWidget::mousePressEvent(QMouseEvent *event) {
    if (eventsEnabled_)
        emit signal_mousePressEvent(event);
    QWidget::mousePressEvent(event);
}

void PlaybackWidget::mouseReleaseEvent(QMouseEvent *event) {
    if (eventsEnabled_)
        emit signal_mouseReleaseEvent(event);
    QWidget::mouseReleaseEvent(event);
}
