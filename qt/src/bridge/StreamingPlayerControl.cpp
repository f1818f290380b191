#include "bridge/StreamingPlayerControl.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGridLayout>
#include <QThread>

#include "bridge/NtfPlayerStatus.h"
#include "bridge/PlaybackWidget.h"
#include "model/MediaObject.h"

StreamingPlayerControl::StreamingPlayerControl()
    : notifier_(std::make_unique<NtfPlayerStatus>()),
      listener_(std::make_unique<StreamingPlayerListener>(this)),
      surface_(new PlaybackWidget(nullptr)) {
    surface_->hide();
    statusTimer_.setInterval(kPollIntervalMs);
    connect(&statusTimer_, &UiTimer::timeout, this, &StreamingPlayerControl::slot_playbackStatusUpdate);
}

StreamingPlayerControl::~StreamingPlayerControl() {
    stop();
    if (surface_) {
        surface_->hide();
        delete surface_.data();
    }
}

PlaybackWidget *StreamingPlayerControl::getWidget() {
    if (surface_) {
        // The old surface goes through the event loop; the player's widget must not go with it.
        removeFlashWidgetEventFilter();
        surface_->deleteLater();
    }
    surface_ = new PlaybackWidget(nullptr);
    return surface_;
}

void StreamingPlayerControl::play(MediaObject *media) {
    AvContent *content = media ? media->getAvContent() : nullptr;
    if (player_)
        stop();
    if (!content)
        return;
    std::unique_ptr<Player> player(
        Player::createPlayer(content, surface_ ? surface_->nativeWindowId() : nullptr, listener_.get()));
    if (!player)
        return;
    ++generation_;
    started_ = false;
    player_ = std::move(player);
    if (!player_->start(false)) {
        stop();
        return;
    }
    active_ = true;
    muted_ = player_->isMuted();
    statusTimer_.start();
    notifier_->outputMuteStatusChanged(muted_);
}

void StreamingPlayerControl::stop() {
    if (!player_)
        return;
    std::unique_ptr<Player> player = std::move(player_);
    ++generation_;
    statusTimer_.stop();
    removeFlashWidgetEventFilter();
    active_ = false;
    started_ = false;
    player->stop();
}

void StreamingPlayerControl::slot_playbackStatusUpdate() {
    if (player_)
        notifier_->outputPlaybackStatus(player_->getCurrentPos(), player_->getDuration(), player_->getBufferBegin(),
                                        player_->getBufferEnd());
}

void StreamingPlayerControl::seek(int value, SeekType type) {
    if (!player_)
        return;
    const unsigned int duration = player_->getDuration();
    double target = 0;
    switch (type) {
    case SEEK_RELATIVE:
        target = double(player_->getCurrentPos()) + value;
        break;
    case SEEK_ABSOLUTE:
    case SEEK_DRAG:
        target = double(std::clamp(value, 0, kSeekScale)) / kSeekScale * duration;
        break;
    default:
        return;
    }
    const auto position = static_cast<unsigned int>(std::clamp(target, 0.0, double(duration)));
    if (type == SEEK_DRAG)
        player_->drag(position);
    else
        player_->seek(position);
}

void StreamingPlayerControl::pause() {
    if (player_)
        player_->pause(true);
}

void StreamingPlayerControl::resume() {
    if (player_)
        player_->play();
}

void StreamingPlayerControl::setVolume(int volume) {
    if (player_ && volume >= 0 && volume <= 100)
        player_->setVolume(static_cast<unsigned char>(volume));
}

int StreamingPlayerControl::getVolume() { return player_ ? player_->getVolume() : 0; }

void StreamingPlayerControl::mute(bool on) {
    muted_ = on;
    if (player_)
        player_->setMute(on);
    notifier_->outputMuteStatusChanged(on);
}

QWidget *StreamingPlayerControl::getFlashWidget() const {
    Canvas *canvas = player_ ? player_->getCanvas() : nullptr;
    return canvas ? static_cast<QWidget *>(canvas->getWindowId()) : nullptr;
}

void StreamingPlayerControl::installFlashWidgetEventFilter(unsigned int generation) {
    QWidget *widget = getFlashWidget();
    if (generation != generation_ || !widget || !surface_ || widget == embedded_)
        return;
    removeFlashWidgetEventFilter();
    auto *layout = qobject_cast<QGridLayout *>(surface_->layout());
    if (!layout) {
        delete surface_->layout();
        layout = new QGridLayout(surface_);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(widget, 0, 0);
    widget->show();
    widget->installEventFilter(surface_);
    embedded_ = widget;
}

void StreamingPlayerControl::removeFlashWidgetEventFilter() {
    QWidget *widget = embedded_;
    embedded_ = nullptr;
    if (!widget)
        return;
    if (surface_) {
        widget->removeEventFilter(surface_);
        if (QLayout *layout = surface_->layout())
            layout->removeWidget(widget);
    }
    // Back to its owner, the player: hidden and out of the surface.
    widget->hide();
    widget->setParent(nullptr);
}

void StreamingPlayerControl::StreamingPlayerListener::pictureReceived(ZRPic *) {}

void StreamingPlayerControl::StreamingPlayerListener::playerStarted() {
    control_->started_ = true;
    control_->notifier_->outputPlaybackStarted(true);
    const unsigned int generation = control_->generation_;
    StreamingPlayerControl *control = control_;
    if (QThread::currentThread() == control->thread())
        control->installFlashWidgetEventFilter(generation);
    else
        QMetaObject::invokeMethod(
            control, [control, generation] { control->installFlashWidgetEventFilter(generation); },
            Qt::QueuedConnection);
}

void StreamingPlayerControl::StreamingPlayerListener::playerError() {}

void StreamingPlayerControl::StreamingPlayerListener::playerStopped() {
    control_->started_ = false;
    control_->notifier_->outputPlaybackStarted(false);
}
