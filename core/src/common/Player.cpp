#include "morvane/Player.h"

#include "morvane/AvContent.h"
#include "morvane/ContentEngine.h"
#include "morvane/Plugin.h"
#include "vemo/mibu_os.h"

namespace {

void tick(CeTimer *timer) {
    ContentEngine::keepAwake();
    timer->addTimeout(mibu_time_get_system_time() + Player::keepAwakeInterval, nullptr);
}

} // namespace

// The timer's listener is this small object rather than the player itself, so that no tick
// ever dispatches through a player that is being destroyed.
struct Player::KeepAwake : TimerListener {
    CeTimer timer;
    void timerExpired(CeTimer *expired, void *) override { tick(expired); }
};

Player::Player() : keepAwake_(new KeepAwake) {
    keepAwake_->timer.setName("KeepAwake");
    keepAwake_->timer.addTimeout(mibu_time_get_system_time() + keepAwakeInterval, keepAwake_, nullptr);
}

Player::~Player() {
    keepAwake_->timer.stop();
    delete keepAwake_;
}

void Player::timerExpired(CeTimer *timer, void *) {
    if (timer)
        tick(timer);
}

void Player::preventPowerSaving() { ContentEngine::keepAwake(); }

int Player::getType() { return 0; }
void Player::setCanvas(Canvas *canvas) { canvas_ = canvas; }
Canvas *Player::getCanvas() { return canvas_; }
bool Player::stop() { return true; }
bool Player::pause(bool) { return true; }
bool Player::play() { return true; }
std::vector<std::string> Player::getAudioLanguages() { return {}; }
void Player::seek(unsigned int) {}
void Player::drag(unsigned int) {}
unsigned int Player::getDuration() { return 0; }
unsigned int Player::getCurrentPos() { return 0; }
double Player::getProgressRatio() { return 0.0; }
unsigned int Player::bytesTotal() { return 0; }
unsigned int Player::bytesLoaded() { return 0; }
unsigned int Player::bytesStart() { return 0; }
unsigned int Player::getBufferBegin() { return 0; }
unsigned int Player::getBufferEnd() { return 0; }

Player *Player::createPlayer(AvContent *content, void *window, PlayerListener *listener) {
    Plugin *plugin = content ? content->getPlugin() : nullptr;
    return plugin ? plugin->createPlayer(content, window, listener) : nullptr;
}

int Player::getPlayerType(AvContent *content) {
    Plugin *plugin = content ? content->getPlugin() : nullptr;
    return plugin ? plugin->getPlayerType(content) : 0;
}

PlayerListener::~PlayerListener() = default;
void PlayerListener::pictureReceived(ZRPic *) {}
void PlayerListener::playerStarted() {}
void PlayerListener::playerError() {}
void PlayerListener::playerStopped() {}
void PlayerListener::playerBlocked() {}
void PlayerListener::playerUnblocked() {}
void PlayerListener::playerPlaying() {}
void PlayerListener::playerBuffering() {}
