#include "bridge/BroadCastPlayerControl.h"

#include <algorithm>

#include <QResizeEvent>

#include "bridge/NtfPlayerStatus.h"
#include "bridge/PlaybackWidget.h"
#include "model/MediaObject.h"
#include "morvane/AvContent.h"

BroadCastPlayerControl::BroadCastPlayerControl()
    : notifier_(std::make_unique<NtfPlayerStatus>()),
      listener_(std::make_unique<BroadCastPlayerListener>(this)) {
    statusTimer_.setInterval(kPollIntervalMs);
    connect(&statusTimer_, &UiTimer::timeout, this, &BroadCastPlayerControl::slot_playbackStatusUpdate);
}

BroadCastPlayerControl::~BroadCastPlayerControl() {
    if (active_)
        stop();
    player_.reset();
    if (surface_) {
        surface_->hide();
        delete surface_.data();
    }
}

PlaybackWidget *BroadCastPlayerControl::getWidget() {
    if (surface_) {
        disconnect(surface_, &PlaybackWidget::signal_resizeEvent, this, &BroadCastPlayerControl::slot_resizeEvent);
        surface_->deleteLater();
    }
    surface_ = new PlaybackWidget(nullptr);
    connect(surface_, &PlaybackWidget::signal_resizeEvent, this, &BroadCastPlayerControl::slot_resizeEvent);
    return surface_;
}

void BroadCastPlayerControl::slot_resizeEvent(QResizeEvent *event) {
    if (player_ && event)
        player_->setSize(unsigned(std::max(0, event->size().width())), unsigned(std::max(0, event->size().height())));
}

void BroadCastPlayerControl::play(MediaObject *media) {
    AvContent *content = media ? media->getAvContent() : nullptr;
    if (player_)
        stop();
    if (!content)
        return;
    statusTimer_.stop();
    // Without a surface the player decodes and drops its pictures.
    std::unique_ptr<Player> player(
        Player::createPlayer(content, surface_ ? surface_->nativeWindowId() : nullptr, listener_.get()));
    if (!player)
        return;
    player_ = std::move(player);
    timeShift_ = media->isTimeShift();
    recording_ = content->getAvType() == AvContent::AV_TYPE_RECORDING;
    reportedDuration_ = 0;
    lastPosition_ = 0;
    started_ = false;
    // The broadcast plug-in's players share one mute state: the new one has the last.
    muted_ = player_->isMuted();
    const QSize size = surface_ ? surface_->size() : QSize();
    player_->setSize(unsigned(std::max(0, size.width())), unsigned(std::max(0, size.height())));
    if (!player_->start(timeShift_)) {
        stop();
        return;
    }
    active_ = true;
    // Live television is not polled.
    if (recording_ || timeShift_)
        statusTimer_.start(kPollIntervalMs);
    notifier_->outputMuteStatusChanged(muted_);
    // A time-shift begins paused.
    if (timeShift_)
        notifier_->output_pauseStateChanged(true);
}

unsigned int BroadCastPlayerControl::timeShiftDuration(unsigned int bufferEnd) {
    for (unsigned int bucket : {120u, 600u, 3600u, 7200u})
        if (bufferEnd <= bucket)
            return bucket;
    return bufferEnd;
}

void BroadCastPlayerControl::slot_playbackStatusUpdate() {
    if (!player_ || !started_)
        return;
    const unsigned int position = player_->getCurrentPos();
    const unsigned int begin = player_->getBufferBegin();
    const unsigned int end = player_->getBufferEnd();
    const unsigned int length = timeShift_ ? timeShiftDuration(end) : player_->getDuration();
    reportedDuration_ = length;
    lastPosition_ = position;
    notifier_->outputPlaybackStatus(position, length, begin, end);
}

void BroadCastPlayerControl::seek(int value, SeekType type) {
    if (!seekable())
        return;
    double target = 0;
    switch (type) {
    case SEEK_RELATIVE:
        target = double(player_->getCurrentPos()) + value;
        break;
    case SEEK_ABSOLUTE:
    case SEEK_DRAG:
        target = double(std::clamp(value, 0, kSeekScale)) / kSeekScale * reportedDuration_;
        break;
    default:
        return;
    }
    const auto position = static_cast<unsigned int>(std::clamp(target, 0.0, double(player_->getBufferEnd())));
    if (type == SEEK_DRAG)
        player_->drag(position);
    else
        player_->seek(position);
}

void BroadCastPlayerControl::pause() {
    if (!seekable())
        return;
    player_->pause(true);
    notifier_->output_pauseStateChanged(true);
}

void BroadCastPlayerControl::resume() {
    if (!seekable())
        return;
    if (timeShift_) {
        // From the very start of the buffer: its first seconds may be gone already.
        if (lastPosition_ <= 3)
            player_->seek(0);
        player_->pause(false);
        return;
    }
    player_->pause(false);
    notifier_->output_pauseStateChanged(false);
}

void BroadCastPlayerControl::stop() {
    if (!player_)
        return;
    std::unique_ptr<Player> player = std::move(player_);
    started_ = false;
    statusTimer_.stop();
    timeShift_ = false;
    active_ = false;
    player->stop();
    player.reset();
    notifier_->outputPlaybackStarted(false);
    notifier_->outputPlaybackStatus(0, 0, 0, 0);
    notifier_->output_pauseStateChanged(false);
}

void BroadCastPlayerControl::setVolume(int volume) {
    if (!player_ || volume < 0 || volume > 100)
        return;
    player_->setVolume(static_cast<unsigned char>(volume));
    player_->setMute(muted_);
}

int BroadCastPlayerControl::getVolume() { return player_ ? player_->getVolume() : 0; }

void BroadCastPlayerControl::mute(bool on) {
    muted_ = on;
    if (player_)
        player_->setMute(on);
    notifier_->outputMuteStatusChanged(on);
}

void BroadCastPlayerControl::BroadCastPlayerListener::pictureReceived(ZRPic *) {}

void BroadCastPlayerControl::BroadCastPlayerListener::playerStarted() {
    control_->started_ = true;
    control_->notifier_->outputPlaybackStarted(true);
}

void BroadCastPlayerControl::BroadCastPlayerListener::playerError() {
    control_->started_ = false;
    control_->notifier_->outputPlaybackStarted(false);
}

void BroadCastPlayerControl::BroadCastPlayerListener::playerStopped() {
    control_->notifier_->outputPlaybackStarted(false);
}

void BroadCastPlayerControl::BroadCastPlayerListener::playerBlocked() { control_->notifier_->output_playbackBlocked(); }

void BroadCastPlayerControl::BroadCastPlayerListener::playerUnblocked() {
    control_->notifier_->output_playbackUnblocked();
}
