#include "BroadcastPlayer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "BroadcastPluginImpl.h"
#include "BroadcastRecording.h"
#include "GuideObject.h"
#include "ProgramImpl.h"
#include "ServiceImpl.h"
#include "morvane/ContentEngine.h"
#include "morvane/ParentalControlOption.h"
#include "morvane/Program.h"
#include "morvane/Service.h"
#include "vemo/mibu_os.h"

namespace tessar {
namespace {

constexpr const char *kVolumeProperty = "system.player_volume";
constexpr const char *kMuteProperty = "system.player_mute";
constexpr unsigned char kMaxVolume = 100;

// What every broadcast player shares; made once and kept to the end of the process, since a
// player event may still be on its way when the last player goes.
struct PlayerTables {
    CeMutex _listMutex{"BroadcastPlayer::listMutex", CE_LOCK_BROADCAST_PLAYER_TABLES};
    // Players that follow feed changes: in from construction and every start, out at stop.
    std::map<vemo_player, BroadcastPlayer *> _players;
    // The listener given at construction, for the player events.
    std::map<vemo_player, PlayerListener *> _mapping;
    // Events being handed to a player or its listener, with no lock held: a player's
    // destructor, once the player is out of the tables, waits for those of other threads.
    struct Call {
        std::thread::id thread;
        vemo_player handle;
    };
    std::vector<Call> calls;
    std::condition_variable_any callEnded;

    // Under _listMutex: the call of this thread for `handle` begins or ends.
    void begin(vemo_player handle) { calls.push_back({std::this_thread::get_id(), handle}); }
    void end(vemo_player handle) {
        const auto call = std::find_if(calls.begin(), calls.end(), [&](const Call &c) {
            return c.thread == std::this_thread::get_id() && c.handle == handle;
        });
        if (call != calls.end())
            calls.erase(call);
        callEnded.notify_all();
    }
    bool calledElsewhere(vemo_player handle) const {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const Call &c) { return c.handle == handle && c.thread != std::this_thread::get_id(); });
    }
};

PlayerTables &tables() {
    static auto *made = new PlayerTables;
    return *made;
}

std::atomic<unsigned char> _globalVolume{0};
std::atomic<bool> _globalMute{false};

bool isSet(const vemo_esg_object &feed) { return feed.type != 0; }

// The stored volume: decimal text, anything else 0, and never above 100.
unsigned char storedVolume() {
    const std::string text = ContentEngine::getInstance()->getProperty(kVolumeProperty);
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<unsigned char>(std::clamp<long>(value, 0, kMaxVolume));
}

bool storedMute() { return ContentEngine::getInstance()->getProperty(kMuteProperty) == "true"; }

std::vector<vemo_esg_object> serviceFeeds(Service *service) {
    auto *impl = dynamic_cast<ServiceImpl *>(service);
    return impl ? impl->getFeeds() : std::vector<vemo_esg_object>{};
}

// The feed kinds of a content: live ones for a service or a programme, recorded ones for a
// recording; 0 where the content has none.
struct FeedKinds {
    int32_t audio, video, subtitles;
};

FeedKinds feedKinds(AvContent *content) {
    switch (content ? content->getAvType() : AvContent::AV_TYPE_NONE) {
    case AvContent::AV_TYPE_SERVICE:
    case AvContent::AV_TYPE_PROGRAM:
        return {VEMO_FEED_AUDIO, VEMO_FEED_VIDEO, VEMO_FEED_SUBTITLES};
    case AvContent::AV_TYPE_RECORDING:
        return {VEMO_FEED_RECORDED_AUDIO, VEMO_FEED_RECORDED_VIDEO, VEMO_FEED_RECORDED_SUBTITLES};
    default:
        return {0, 0, 0};
    }
}

} // namespace

BroadcastPlayer::BroadcastPlayer(BroadcastPluginImpl *plugin, AvContent *content, void *nativeWindow,
                                 PlayerListener *listener, bool subtitlesEnabled)
    : plugin_(plugin),
      nativeWindow_(nativeWindow),
      subtitlesEnabled_(subtitlesEnabled) {
    content_ = content;
    const vemo_render_data render{VEMO_RENDER_NATIVE_WINDOW, reinterpret_cast<uintptr_t>(nativeWindow), 0, 0};
    if (vemo_player_create(&handle_, &render, reinterpret_cast<uintptr_t>(listener)) != 0) {
        handle_ = nullptr;
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "broadcast: the player library made no player");
    }
    if (content_ && content_->getAvType() != AvContent::AV_TYPE_RECORDING)
        duration_ = content_->getDuration();
    PlayerTables &t = tables();
    if (listener) {
        std::lock_guard guard(t._listMutex);
        t._mapping[handle_] = listener;
    }
    readStoredVolume();
    volume_ = _globalVolume;
    setMute(storedMute());
    {
        std::lock_guard guard(t._listMutex);
        t._players[handle_] = this;
    }
    // Last, so that no notification reaches a player still being made.
    if (std::vector<OptionGroup *> *groups = ContentEngine::getInstance()->getOptions()) {
        for (OptionGroup *group : *groups) {
            if (Option *option = group->getOption(ParentalControlOption::groupId)) {
                // One group is followed: the listener is removed from it at destruction.
                parentalControl_ = option;
                option->addOptionListener(&optionListener_);
                break;
            }
        }
    }
    plugin_->addListener(&pluginListener_);
}

BroadcastPlayer::~BroadcastPlayer() {
    // First, so that no option change reaches this player any more.
    plugin_->playerGone(this);
    stop();
    if (parentalControl_)
        parentalControl_->removeOptionListener(&optionListener_);
    plugin_->removeListener(&pluginListener_);
    PlayerTables &t = tables();
    {
        std::unique_lock guard(t._listMutex);
        t._mapping.erase(handle_);
        t._players.erase(handle_);
        // Waits for an event that found this player before it left the tables; one running on
        // this thread (a listener that deletes its player) has no more use for it.
        t.callEnded.wait(guard, [&] { return !t.calledElsewhere(handle_); });
    }
    if (handle_)
        vemo_player_destroy(handle_);
}

PlayerListener *BroadcastPlayer::listener() {
    PlayerTables &t = tables();
    std::lock_guard guard(t._listMutex);
    const auto found = t._mapping.find(handle_);
    return found == t._mapping.end() ? nullptr : found->second;
}

bool BroadcastPlayer::isValid() {
    return plugin_->getState() == Plugin::PLUGIN_STATE_READY || plugin_->getRecorder() != nullptr;
}

bool BroadcastPlayer::isBlocked() { return blocked_; }

bool BroadcastPlayer::isSubtitlesEnabled() {
    std::lock_guard guard(lock_);
    return subtitlesEnabled_;
}

std::vector<vemo_esg_object> BroadcastPlayer::contentFeeds() {
    switch (content_ ? content_->getAvType() : AvContent::AV_TYPE_NONE) {
    case AvContent::AV_TYPE_SERVICE:
        return serviceFeeds(static_cast<Service *>(content_));
    case AvContent::AV_TYPE_PROGRAM:
        if (auto *program = dynamic_cast<ProgramImpl *>(content_))
            return program->getFeeds();
        return {};
    case AvContent::AV_TYPE_RECORDING:
        if (auto *recording = dynamic_cast<BroadcastRecording *>(content_))
            return recording->getFeeds();
        return {};
    default:
        return {};
    }
}

Service *BroadcastPlayer::contentService() {
    switch (content_ ? content_->getAvType() : AvContent::AV_TYPE_NONE) {
    case AvContent::AV_TYPE_SERVICE:
        return static_cast<Service *>(content_);
    case AvContent::AV_TYPE_PROGRAM:
        return static_cast<Program *>(content_)->getService();
    default:
        return nullptr;
    }
}

vemo_esg_object BroadcastPlayer::findFeedType(const std::vector<vemo_esg_object> &feeds, int32_t kind,
                                              const std::string &language) {
    vemo_esg_object candidate{};
    for (const vemo_esg_object &feed : feeds) {
        if (BroadcastPluginImpl::getIntAttribute(feed, VEMO_ATTRIBUTE_FEED_TYPE) != kind)
            continue;
        if (!isSet(candidate))
            candidate = feed;
        if (!language.empty() && BroadcastPluginImpl::getStringAttribute(feed, VEMO_ATTRIBUTE_LANGUAGE) == language)
            return feed;
    }
    return candidate;
}

bool BroadcastPlayer::start(bool paused) {
    if (!isValid())
        return false;
    if (content_ && content_->isPlaying())
        return true;
    if (plugin_->isClosing())
        return false;
    // A programme that started blocked stays blocked until its end or the PIN clears the flag,
    // even when the service's own rating would let it through.
    if (content_ && (blocked_ || content_->isBlockedByParentalControl())) {
        PlayerListener *told = listener();
        if (!told)
            return false;
        told->playerBlocked();
        blocked_ = true;
        return true;
    }
    PlayerTables &t = tables();
    {
        // In again after a stop, before the library can report the start.
        std::lock_guard guard(t._listMutex);
        t._players[handle_] = this;
    }
    {
        std::lock_guard guard(lock_);
        const std::vector<vemo_esg_object> feeds = contentFeeds();
        const FeedKinds kinds = feedKinds(content_);
        std::vector<vemo_esg_object> chosen;
        const auto choose = [&](int32_t kind, const std::string &language, vemo_esg_object &slot) {
            if (!kind)
                return;
            const vemo_esg_object feed = findFeedType(feeds, kind, language);
            if (isSet(feed)) {
                slot = feed;
                chosen.push_back(feed);
            }
        };
        choose(kinds.audio, plugin_->getPreferredAudioLanguage(), audioFeed_);
        choose(kinds.video, std::string(), videoFeed_);
        if (subtitlesEnabled_)
            choose(kinds.subtitles, plugin_->getPreferredSubtitleLanguage(), subtitleFeed_);
        for (const vemo_esg_object &feed : chosen)
            if (vemo_player_feed_add(handle_, &feed) != 0)
                return false;
        if (vemo_player_start(handle_, paused ? 1 : 0) != 0)
            return false;
        if (content_)
            content_->setPlaying(true);
        started_ = true;
    }
    setMute(storedMute());
    readStoredVolume();
    setVolume(_globalVolume);
    return true;
}

bool BroadcastPlayer::stop() {
    {
        std::lock_guard guard(lock_);
        if (!started_)
            return true;
    }
    PlayerTables &t = tables();
    {
        std::lock_guard guard(t._listMutex);
        t._players.erase(handle_);
        subscribed_ = false;
    }
    {
        std::lock_guard guard(lock_);
        started_ = false;
        if (content_)
            content_->setPlaying(false);
        audioFeed_ = videoFeed_ = subtitleFeed_ = vemo_esg_object{};
    }
    return vemo_player_stop(handle_) == 0;
}

bool BroadcastPlayer::pause(bool pause) { return vemo_player_pause(handle_, pause ? 1 : 0) == 0; }

void BroadcastPlayer::seek(unsigned int position) { vemo_player_seek(handle_, static_cast<int32_t>(position)); }

void BroadcastPlayer::setSize(unsigned int width, unsigned int height) {
    if (vemo_player_size_set(handle_, static_cast<int32_t>(width), static_cast<int32_t>(height)) != 0)
        return;
    if (canvas_) {
        canvas_->setWidth(width);
        canvas_->setHeight(height);
    }
}

void BroadcastPlayer::setVolume(unsigned char volume) {
    volume = std::min(volume, kMaxVolume);
    ContentEngine::getInstance()->setProperty(kVolumeProperty, std::to_string(volume));
    if (!_globalMute && vemo_player_volume_set(handle_, volume) != 0)
        return;
    volume_ = volume;
    _globalVolume = volume;
}

unsigned char BroadcastPlayer::getVolume() { return volume_; }

void BroadcastPlayer::setMute(bool mute) {
    _globalMute = mute;
    ContentEngine::getInstance()->setProperty(kMuteProperty, mute ? "true" : "false");
    vemo_player_volume_set(handle_, mute ? 0 : _globalVolume.load());
}

bool BroadcastPlayer::isMuted() { return _globalMute; }

void BroadcastPlayer::readStoredVolume() { _globalVolume = storedVolume(); }

std::vector<std::string> BroadcastPlayer::getAudioLanguages() {
    std::vector<std::string> languages;
    if (!content_ || content_->getAvType() != AvContent::AV_TYPE_SERVICE)
        return languages;
    for (const vemo_esg_object &feed : contentFeeds())
        if (BroadcastPluginImpl::getIntAttribute(feed, VEMO_ATTRIBUTE_FEED_TYPE) == VEMO_FEED_AUDIO)
            languages.push_back(BroadcastPluginImpl::getStringAttribute(feed, VEMO_ATTRIBUTE_LANGUAGE));
    return languages;
}

unsigned int BroadcastPlayer::getCurrentPos() {
    int32_t position = 0;
    if (vemo_player_get_position(handle_, &position) == 0)
        lastPosition_ = position;
    return static_cast<unsigned int>(lastPosition_);
}

unsigned int BroadcastPlayer::getBufferEnd() {
    int32_t duration = 0;
    if (vemo_player_get_duration(handle_, &duration) != 0)
        return static_cast<unsigned int>(lastBufferEnd_);
    lastBufferEnd_ = duration - bufferEndMargin;
    return static_cast<unsigned int>(duration);
}

unsigned int BroadcastPlayer::getDuration() {
    return duration_ != 0 ? static_cast<unsigned int>(duration_) : getBufferEnd();
}

void BroadcastPlayer::changeAudioLanguage(const std::string &language) {
    std::lock_guard guard(lock_);
    if (!content_ || !started_)
        return;
    const int32_t kind = feedKinds(content_).audio;
    if (!kind)
        return;
    const vemo_esg_object feed = findFeedType(contentFeeds(), kind, language);
    if (!isSet(feed))
        return;
    if (vemo_player_feed_remove(handle_, &audioFeed_) == 0)
        audioFeed_ = vemo_esg_object{};
    if (vemo_player_feed_add(handle_, &feed) == 0)
        audioFeed_ = feed;
}

void BroadcastPlayer::enableSubtitles(bool on) {
    std::lock_guard guard(lock_);
    subtitlesEnabled_ = on;
    if (!content_ || !started_)
        return;
    if (!on) {
        if (isSet(subtitleFeed_) && vemo_player_feed_remove(handle_, &subtitleFeed_) != 0)
            return;
        subtitleFeed_ = vemo_esg_object{};
        return;
    }
    const int32_t kind = feedKinds(content_).subtitles;
    const vemo_esg_object feed =
        kind ? findFeedType(contentFeeds(), kind, plugin_->getPreferredSubtitleLanguage()) : vemo_esg_object{};
    if (!isSet(feed)) {
        subtitleFeed_ = vemo_esg_object{};
        subtitlesEnabled_ = false;
        return;
    }
    if (vemo_player_feed_add(handle_, &feed) == 0)
        subtitleFeed_ = feed;
}

// ---- Events of the library and the core (the core's dispatcher thread).

void BroadcastPlayer::sendNotifyPlayer(vemo_player handle, Plugin *, bool started, bool error) {
    if (!handle)
        return;
    PlayerTables &t = tables();
    PlayerListener *told = nullptr;
    {
        std::lock_guard guard(t._listMutex);
        const auto found = t._mapping.find(handle);
        if (found != t._mapping.end()) {
            told = found->second;
            t.begin(handle);
        }
    }
    if (told) {
        if (started)
            told->playerStarted();
        else if (error)
            told->playerError();
        else
            told->playerStopped();
        std::lock_guard guard(t._listMutex);
        t.end(handle);
    }
    if (!started)
        return;
    std::lock_guard guard(t._listMutex);
    const auto player = t._players.find(handle);
    if (player != t._players.end())
        player->second->subscribed_ = true;
}

void BroadcastPlayer::handleFeedsChanged(const vemo_event_data &event) {
    PlayerTables &t = tables();
    std::vector<BroadcastPlayer *> following;
    {
        std::lock_guard guard(t._listMutex);
        for (const auto &[handle, player] : t._players)
            if (player->subscribed_) {
                following.push_back(player);
                t.begin(handle);
            }
    }
    // Each stays alive until its call has ended; the list lock is not held while they work.
    for (BroadcastPlayer *player : following) {
        player->followFeeds(event);
        std::lock_guard guard(t._listMutex);
        t.end(player->handle_);
    }
}

void BroadcastPlayer::followFeeds(const vemo_event_data &event) {
    std::lock_guard guard(lock_);
    if (!started_ || !content_ || !content_->isPlaying() || (!isSet(audioFeed_) && !isSet(videoFeed_)))
        return;
    const AvContent::AvType type = content_->getAvType();
    if (type != AvContent::AV_TYPE_SERVICE && type != AvContent::AV_TYPE_PROGRAM)
        return;
    Service *service = contentService();
    if (event.feeds_changed.kind != 1 || !service ||
        service->getId() != static_cast<unsigned int>(event.feeds_changed.service_id))
        return;
    const std::vector<vemo_esg_object> feeds = serviceFeeds(service);
    if (feeds.empty())
        return;
    struct Choice {
        vemo_esg_object feed;
        vemo_esg_object &slot;
        bool wanted;
    };
    Choice choices[] = {
        {findFeedType(feeds, VEMO_FEED_VIDEO, std::string()), videoFeed_, true},
        {findFeedType(feeds, VEMO_FEED_AUDIO, plugin_->getPreferredAudioLanguage()), audioFeed_, true},
        {findFeedType(feeds, VEMO_FEED_SUBTITLES, plugin_->getPreferredSubtitleLanguage()), subtitleFeed_,
         subtitlesEnabled_},
    };
    for (Choice &c : choices)
        if (isSet(c.feed) && isSet(c.slot) && vemo_player_feed_remove(handle_, &c.slot) == 0)
            c.slot = vemo_esg_object{};
    for (Choice &c : choices)
        if (isSet(c.feed) && c.wanted && vemo_player_feed_add(handle_, &c.feed) == 0)
            c.slot = c.feed;
}

void BroadcastPlayer::imageReceivedEvent(ZRPic *picture, void *user) {
    if (user)
        static_cast<BroadcastPlayer *>(user)->handleImageReceived(picture);
}

void BroadcastPlayer::handleImageReceived(ZRPic *picture) {
    for (PlayerListener *listener : pictureListeners_)
        listener->pictureReceived(picture);
}

// ---- Parental control.

void BroadcastPlayer::notifyProgramStarted(Plugin *, Service *service, Program *program) {
    if (!service || static_cast<AvContent *>(service) != content_ || !program || !program->isBlockedByParentalControl())
        return;
    blocked_ = true;
    stop();
    if (PlayerListener *told = listener())
        told->playerBlocked();
}

void BroadcastPlayer::notifyProgramEnded(Plugin *, Service *service, Program *) {
    auto *impl = dynamic_cast<ServiceImpl *>(service);
    if (!impl || static_cast<AvContent *>(service) != content_)
        return;
    Program *next = impl->getNextProgram();
    if (!next || next->isBlockedByParentalControl() || !blocked_.exchange(false))
        return;
    if (PlayerListener *told = listener())
        told->playerUnblocked();
}

void BroadcastPlayer::parentalControlChanged(bool enabled) {
    Service *service = nullptr;
    Program *program = nullptr;
    switch (content_ ? content_->getAvType() : AvContent::AV_TYPE_NONE) {
    case AvContent::AV_TYPE_SERVICE:
        service = static_cast<Service *>(content_);
        program = service->getCurrentProgram();
        break;
    case AvContent::AV_TYPE_PROGRAM:
        program = static_cast<Program *>(content_);
        service = program->getService();
        break;
    default:
        return;
    }
    if (!program)
        return;
    if (enabled)
        notifyProgramStarted(plugin_, service, program);
    else
        notifyProgramEnded(plugin_, service, program);
}

void BroadcastPlayer::optionChanged(Option *option) {
    if (!option || option->getId() != ParentalControlOption::groupId || !parentalControl_ ||
        !parentalControl_->isOptionGroup())
        return;
    for (Option *member : *static_cast<OptionGroup *>(parentalControl_)->getOptions()) {
        if (member->getId() != ParentalControlOption::enabledId)
            continue;
        bool enabled = false;
        member->getValue(&enabled);
        parentalControlChanged(enabled);
    }
}

} // namespace tessar
