#include "engine_test/fakes.h"

#include <algorithm>
#include <ctime>
#include <thread>

#include "morvane/CeResourceLoader.h"
#include "morvane/ContentEngine.h"
#include "vemo/mibu_manager.h"

namespace engine_test {

namespace {
// "2026-03-10T19:00:00Z"
std::string utcText(int32_t seconds) {
    const time_t time = seconds;
    tm fields{};
    gmtime_r(&time, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &fields);
    return text;
}
} // namespace

bool FakeClip::hasResource(int kind) { return urls_.count(kind) > 0; }

Resource *FakeClip::getResource(int kind) {
    const auto found = urls_.find(kind);
    return found == urls_.end() ? nullptr : CeResourceLoader::getResource(found->second, kind);
}

void FakeClip::setResourceUrl(int kind, std::string url) { urls_[kind] = std::move(url); }

void FakePlaylist::changeOnThread(const std::function<void(FakePlaylist &)> &change) {
    std::thread changer([&] { change(*this); });
    changer.join();
}

void onThread(const std::function<void()> &work) {
    std::thread thread(work);
    thread.join();
}

std::vector<std::string> FakePlayerScript::calls() {
    std::lock_guard guard(lock_);
    return calls_;
}

void FakePlayerScript::clearCalls() {
    std::lock_guard guard(lock_);
    calls_.clear();
}

void *FakePlayerScript::window() {
    std::lock_guard guard(lock_);
    return living_.empty() ? nullptr : living_.back()->window();
}

int FakePlayerScript::living() {
    std::lock_guard guard(lock_);
    return static_cast<int>(living_.size());
}

bool FakePlayerScript::report(Report what) {
    std::lock_guard guard(lock_);
    PlayerListener *listener = living_.empty() ? nullptr : living_.back()->listener();
    if (!listener)
        return false;
    onThread([&] {
        switch (what) {
        case STARTED:
            listener->playerStarted();
            break;
        case ERROR:
            listener->playerError();
            break;
        case STOPPED:
            listener->playerStopped();
            break;
        case BLOCKED:
            listener->playerBlocked();
            break;
        case UNBLOCKED:
            listener->playerUnblocked();
            break;
        case PLAYING:
            listener->playerPlaying();
            break;
        case BUFFERING:
            listener->playerBuffering();
            break;
        }
    });
    return true;
}

void FakePlayerScript::add(std::string call) {
    std::lock_guard guard(lock_);
    calls_.push_back(std::move(call));
}

FakePlayer::FakePlayer(std::shared_ptr<FakePlayerScript> script, PlayerListener *listener, void *window)
    : script_(std::move(script)),
      listener_(listener),
      window_(window) {
    std::lock_guard guard(script_->lock_);
    script_->calls_.push_back("create");
    script_->living_.push_back(this);
}

FakePlayer::~FakePlayer() {
    std::lock_guard guard(script_->lock_);
    script_->calls_.push_back("delete");
    std::erase(script_->living_, this);
}

bool FakePlayer::start(bool timeShift) {
    script_->add(timeShift ? "start:1" : "start:0");
    return script_->startResult;
}

bool FakePlayer::play() {
    script_->add("play");
    return true;
}

bool FakePlayer::stop() {
    script_->add("stop");
    return true;
}

bool FakePlayer::pause(bool pause) {
    script_->add(pause ? "pause:1" : "pause:0");
    return true;
}

void FakePlayer::setSize(unsigned int width, unsigned int height) {
    script_->add("setSize:" + std::to_string(width) + "x" + std::to_string(height));
}

void FakePlayer::setVolume(unsigned char volume) {
    script_->add("setVolume:" + std::to_string(volume));
    script_->volume = volume;
}

void FakePlayer::setMute(bool mute) {
    script_->add(mute ? "setMute:1" : "setMute:0");
    script_->muted = mute;
}

void FakePlayer::seek(unsigned int position) { script_->add("seek:" + std::to_string(position)); }

void FakePlayer::drag(unsigned int position) { script_->add("drag:" + std::to_string(position)); }

std::vector<Program *> FakeService::getPrograms(bool) {
    std::lock_guard guard(lock_);
    return programs_;
}

void FakeService::addProgram(Program *program) {
    std::lock_guard guard(lock_);
    programs_.push_back(program);
    std::stable_sort(programs_.begin(), programs_.end(),
                     [](Program *a, Program *b) { return a->getStartTimeT() < b->getStartTimeT(); });
}

void FakeService::clearPrograms() {
    std::lock_guard guard(lock_);
    programs_.clear();
}

FakeBroadcastPlugin::FakeBroadcastPlugin(std::string id) { id_ = std::move(id); }

FakeBroadcastPlugin::~FakeBroadcastPlugin() = default;

FakeService *FakeBroadcastPlugin::addService(unsigned int id, std::string name, unsigned int channel,
                                             AvContent::StreamType type) {
    auto service = std::make_unique<FakeService>(id, this);
    service->setName(std::move(name));
    service->setChannelNumber(channel);
    service->setStreamType(type);
    std::lock_guard guard(lock_);
    ownedServices_.push_back(std::move(service));
    return ownedServices_.back().get();
}

Program *FakeBroadcastPlugin::addProgram(FakeService *service, unsigned int id, std::string title, int32_t start,
                                         int32_t end) {
    auto program = std::make_unique<Program>(id, this);
    program->setTitle(std::move(title));
    program->setStartTimeT(start);
    program->setEndTimeT(end);
    program->setStartTime(utcText(start));
    program->setEndTime(utcText(end));
    program->setService(service);
    Program *made = program.get();
    {
        std::lock_guard guard(lock_);
        ownedPrograms_.push_back(std::move(program));
    }
    if (service)
        service->addProgram(made);
    return made;
}

void FakeBroadcastPlugin::dropPrograms(bool removeReminders) {
    if (removeReminders)
        ContentEngine::getInstance()->removeReminders(this);
    std::lock_guard guard(lock_);
    for (auto &service : ownedServices_)
        service->clearPrograms();
    ownedPrograms_.clear();
}

bool FakeBroadcastPlugin::init(const char *dataFolder, const char *libraryFolder) {
    std::lock_guard guard(lock_);
    ++initCalls;
    initDataFolder = dataFolder ? dataFolder : "<null>";
    initLibraryFolder = libraryFolder ? libraryFolder : "<null>";
    return initResult;
}

Player *FakeBroadcastPlugin::createPlayer(AvContent *content, void *window, PlayerListener *listener) {
    if (!makePlayers)
        return nullptr;
    auto *player = new FakePlayer(players, listener, window);
    player->setContent(content);
    return player;
}

bool FakeBroadcastPlugin::allowUpdates() {
    ++allowUpdatesCalls;
    return allowUpdatesResult;
}

bool FakeBroadcastPlugin::requestDiscover(std::string location, bool flag) {
    std::lock_guard guard(lock_);
    discoverRequests_.push_back(location + (flag ? ":1" : ":0"));
    return discoverResult;
}

std::vector<std::string> FakeBroadcastPlugin::discoverRequests() {
    std::lock_guard guard(lock_);
    return discoverRequests_;
}

std::vector<Program *> FakeBroadcastPlugin::search(std::vector<std::string> words) {
    std::lock_guard guard(lock_);
    searches_.push_back(std::move(words));
    return searchResults;
}

std::vector<std::vector<std::string>> FakeBroadcastPlugin::searches() {
    std::lock_guard guard(lock_);
    return searches_;
}

size_t FakeBroadcastPlugin::listenerCount() {
    std::lock_guard guard(Plugin::lock_);
    return listeners_.size();
}

std::map<std::string, std::string> FakeBroadcastPlugin::getCountriesAndFlags() {
    std::lock_guard guard(lock_);
    return countries;
}

std::vector<Service *> FakeBroadcastPlugin::getServices() {
    std::lock_guard guard(lock_);
    std::vector<Service *> services;
    for (auto &service : ownedServices_)
        services.push_back(service.get());
    return services;
}

std::vector<Program *> FakeBroadcastPlugin::getPrograms() {
    std::lock_guard guard(lock_);
    std::vector<Program *> programs;
    for (auto &program : ownedPrograms_)
        programs.push_back(program.get());
    return programs;
}

Program *FakeBroadcastPlugin::getProgram(int contentId) {
    std::lock_guard guard(lock_);
    for (auto &program : ownedPrograms_)
        if (program->getId() == static_cast<unsigned int>(contentId))
            return program.get();
    return nullptr;
}

std::vector<Program *> FakeBroadcastPlugin::getProgramsWithTitles(std::vector<std::string> titles) {
    std::vector<Program *> found;
    for (Program *program : getPrograms())
        if (std::find(titles.begin(), titles.end(), program->getTitle()) != titles.end())
            found.push_back(program);
    return found;
}

namespace {
// A search result that gets the plug-in's scripted answer when its first page is asked for.
class AnsweredSearch : public Playlist {
public:
    AnsweredSearch(unsigned int id, FakeStreamingPlugin *plugin) : Playlist(id, plugin, 0), plugin_(plugin) {
        setHasMore(true);
    }
    void loadMore() override {
        Playlist::loadMore();
        plugin_->answerPageRequest(this);
    }

private:
    FakeStreamingPlugin *plugin_;
};

// A streaming plug-in's player, which shows clips in a window of its own: its canvas carries it.
class WindowedPlayer : public FakePlayer {
public:
    WindowedPlayer(std::shared_ptr<FakePlayerScript> script, PlayerListener *listener, void *window, void *ownWindow)
        : FakePlayer(std::move(script), listener, window),
          canvas_(ownWindow) {
        if (ownWindow)
            setCanvas(&canvas_);
    }

private:
    Canvas canvas_;
};
} // namespace

FakeStreamingPlugin::FakeStreamingPlugin(std::string id) { id_ = std::move(id); }

FakeStreamingPlugin::~FakeStreamingPlugin() = default;

bool FakeStreamingPlugin::init(const char *dataFolder, const char *libraryFolder) {
    ++initCalls;
    initDataFolder = dataFolder ? dataFolder : "";
    initLibraryFolder = libraryFolder ? libraryFolder : "";
    return initResult;
}

Playlist *FakeStreamingPlugin::addCustomPlaylist(unsigned int id, std::string name) {
    auto playlist = std::make_unique<Playlist>(id, this, 0);
    playlist->setName(name);
    std::lock_guard guard(ownLock_);
    custom_[name] = playlist.get();
    ownedPlaylists_.push_back(std::move(playlist));
    return custom_[name];
}

Provider *FakeStreamingPlugin::addProvider(std::string providerName) {
    std::lock_guard guard(ownLock_);
    providers_.push_back(std::make_unique<Provider>(this, Tag(providerName, providerName), providerName, "", true));
    return providers_.back().get();
}

std::vector<Provider *> FakeStreamingPlugin::getSearchProviders() {
    std::lock_guard guard(ownLock_);
    std::vector<Provider *> out;
    for (const auto &provider : providers_)
        out.push_back(provider.get());
    return out;
}

Playlist *FakeStreamingPlugin::search(std::string query, std::vector<std::string> keywords) {
    std::lock_guard guard(ownLock_);
    if (keywords.empty()) {
        const auto found = custom_.find(query);
        return found == custom_.end() ? nullptr : found->second;
    }
    if (providers_.empty())
        return nullptr;
    searches_.push_back(keywords);
    std::unique_ptr<Playlist> playlist;
    if (answer_.empty())
        playlist = std::make_unique<Playlist>(nextSearchId_++, this, 0);
    else
        playlist = std::make_unique<AnsweredSearch>(nextSearchId_++, this);
    playlist->setName(query);
    lastSearchResult_ = playlist.get();
    ownedPlaylists_.push_back(std::move(playlist));
    return lastSearchResult_;
}

std::vector<std::vector<std::string>> FakeStreamingPlugin::searches() {
    std::lock_guard guard(ownLock_);
    return searches_;
}

Playlist *FakeStreamingPlugin::lastSearchResult() {
    std::lock_guard guard(ownLock_);
    return lastSearchResult_;
}

void FakeStreamingPlugin::answerSearchesWith(std::vector<Clip *> clips) {
    std::lock_guard guard(ownLock_);
    answer_ = std::move(clips);
}

void FakeStreamingPlugin::answerPageRequest(Playlist *playlist) {
    std::vector<Clip *> clips;
    {
        std::lock_guard guard(ownLock_);
        clips = answer_;
    }
    for (Clip *clip : clips)
        playlist->addClip(clip);
    playlist->setHasMore(false);
    reportPlaylist(playlist);
}

void FakeStreamingPlugin::reportPlaylist(Playlist *playlist) {
    onThread([&] {
        std::lock_guard guard(lock_);
        std::vector<Clip *> clips = playlist ? playlist->getClips() : std::vector<Clip *>();
        for (StreamingPluginListener *listener : std::vector<StreamingPluginListener *>(streamingListeners_))
            listener->notifyPlaylistUpdate(this, playlist, 0, static_cast<int>(clips.size()), &clips);
    });
}

size_t FakeStreamingPlugin::streamingListenerCount() {
    std::lock_guard guard(lock_);
    return streamingListeners_.size();
}

Player *FakeStreamingPlugin::createPlayer(AvContent *, void *window, PlayerListener *listener) {
    return makePlayers ? new WindowedPlayer(players, listener, window, playerWindow) : nullptr;
}

Playlist *FakeStreamingPlugin::addListedPlaylist(unsigned int id, std::string name) {
    auto playlist = std::make_unique<Playlist>(id, this, 0);
    playlist->setName(std::move(name));
    playlist->setStreamType(AvContent::STREAM_TYPE_TV);
    std::lock_guard guard(ownLock_);
    listed_.push_back(playlist.get());
    ownedPlaylists_.push_back(std::move(playlist));
    return listed_.back();
}

Clip *FakeStreamingPlugin::makeClip(std::string stringId, std::string title) {
    std::lock_guard guard(ownLock_);
    auto &slot = clipsById_[stringId];
    if (!slot) {
        slot = std::make_unique<Clip>(static_cast<unsigned int>(clipsById_.size()), this, AvContent::AV_TYPE_CLIP);
        slot->setStringId(stringId);
        slot->setName(title);
    }
    return slot.get();
}

void FakeStreamingPlugin::dropPlaylist(Playlist *playlist) {
    std::lock_guard guard(ownLock_);
    std::erase(listed_, playlist);
}

std::vector<Playlist *> FakeStreamingPlugin::getPluginPlaylists() {
    std::lock_guard guard(ownLock_);
    return listed_;
}

Clip *FakeStreamingPlugin::createClip2(Pool::ClipData *data) {
    if (!data)
        return nullptr;
    Clip *clip = makeClip(data->stringId, data->title);
    clip->setDescription(data->description);
    clip->setUploader(data->uploader);
    clip->setMainUrl(data->httpUri);
    clip->setViewCount(data->viewCount);
    clip->setDuration(static_cast<int>(data->duration));
    clip->addTags(data->tags);
    return clip;
}

Playlist *FakeStreamingPlugin::createPlaylist(Pool::PlaylistData *data) {
    if (!data)
        return nullptr;
    Playlist *playlist = addListedPlaylist(static_cast<unsigned int>(ownedPlaylists_.size() + 1), data->title);
    playlist->setUri(data->uri);
    playlist->setLogoUri(data->logoUrl);
    playlist->setDescription(data->description);
    return playlist;
}

Clip *FakeStreamingPlugin::getClipFromPool(std::string id) {
    std::lock_guard guard(ownLock_);
    const auto found = clipsById_.find(id);
    return found == clipsById_.end() ? nullptr : found->second.get();
}

void FakeStreamingPlugin::removeClipFromPool(std::string id) {
    std::lock_guard guard(ownLock_);
    removedFromPool.push_back(std::move(id));
}

void FakeSocialMediaPlugin::recommend(std::string title, std::string user, std::string channel) {
    std::lock_guard guard(recommendationsLock_);
    recommendations_.push_back({std::move(title), std::move(user), std::move(channel)});
}

std::vector<Recommender *> FakeSocialMediaPlugin::getRecommendationsForProgram(AvContent *content, int, std::string) {
    ++asked;
    if (whileAsked)
        whileAsked(content);
    std::vector<Recommender *> found;
    if (!content)
        return found;
    const std::string title = content->getName();
    std::lock_guard guard(recommendationsLock_);
    for (const ScriptedRecommendation &recommendation : recommendations_) {
        if (recommendation.title != title)
            continue;
        auto *recommender = new Recommender(static_cast<unsigned int>(found.size() + 1), this);
        recommender->userName = recommendation.user;
        recommender->programTitle = recommendation.title;
        recommender->serviceName = recommendation.channel;
        recommender->caption = "https://people.example/" + recommendation.user;
        found.push_back(recommender);
    }
    return found;
}

FakeDevice::FakeDevice(std::string name, uint32_t supported) {
    vemo_device_register(name.c_str(), supported, handle, this, &id_);
}

FakeDevice::~FakeDevice() { vemo_device_unregister(id_); }

std::vector<FakeDevice::Request> FakeDevice::requests() {
    std::lock_guard guard(lock_);
    return requests_;
}

int FakeDevice::handle(void *user, int32_t, int32_t type, const void *payload, size_t size) {
    auto *device = static_cast<FakeDevice *>(user);
    if (device->refuse_)
        return 1;
    const auto *bytes = static_cast<const uint8_t *>(payload);
    std::lock_guard guard(device->lock_);
    device->requests_.push_back({type, bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>()});
    return 0;
}

bool FakeDevice::answer(const vemo_event_data &event) {
    return mibu_manager_dispatch_client_event(&event, sizeof event) == 0;
}

FakeInputPlugin::FakeInputPlugin(std::string name, std::string id) {
    name_ = std::move(name);
    id_ = std::move(id);
    thread_ = std::thread([this] { run(); });
}

FakeInputPlugin::~FakeInputPlugin() {
    {
        std::lock_guard guard(queueLock_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void FakeInputPlugin::push(std::vector<InputPluginEvent> events) {
    {
        std::lock_guard guard(queueLock_);
        queue_.push_back(std::move(events));
    }
    changed_.notify_all();
}

void FakeInputPlugin::drain() {
    std::unique_lock guard(queueLock_);
    changed_.wait(guard, [this] { return queue_.empty() && !sending_; });
}

size_t FakeInputPlugin::listenerCount() {
    std::lock_guard guard(lock_);
    return inputListeners_.size();
}

bool FakeInputPlugin::init(const char *dataFolder, const char *libraryFolder) {
    ++initCalls;
    initDataFolder = dataFolder ? dataFolder : "";
    initLibraryFolder = libraryFolder ? libraryFolder : "";
    return initResult;
}

void FakeInputPlugin::run() {
    std::unique_lock guard(queueLock_);
    for (;;) {
        changed_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        std::vector<InputPluginEvent> events = std::move(queue_.front());
        queue_.pop_front();
        sending_ = true;
        guard.unlock();
        {
            std::lock_guard pluginGuard(lock_);
            for (InputPluginListener *listener : inputListeners_) {
                listener->notifyInputEventReceived(this, events);
                ++delivered_;
            }
        }
        guard.lock();
        sending_ = false;
        changed_.notify_all();
    }
}

} // namespace engine_test
