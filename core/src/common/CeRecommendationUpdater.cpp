#include "morvane/CeRecommendationUpdater.h"

#include <mutex>

#include "morvane/BroadcastPlugin.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "morvane/Playlist.h"
#include "morvane/Program.h"
#include "morvane/Service.h"
#include "morvane/StreamingPlugin.h"
#include "vemo/mibu_os.h"

namespace {

constexpr unsigned recommenderPauseMs = 250;
constexpr unsigned contentPauseMs = 100;
constexpr int fetchedRetrySeconds = 60;
constexpr int everythingRetrySeconds = 30;
const char *const recommendedPlaylist = "ce_playlist_recommended";

std::vector<Plugin *> socialPlugins() {
    return ContentEngine::getInstance()->getPluginsOfType(Plugin::PLUGIN_TYPE_SOCIAL_MEDIA);
}

SocialMediaPlugin *social(Plugin *plugin) { return static_cast<SocialMediaPlugin *>(plugin); }

Clip *asClip(AvContent *content) {
    return content && content->getAvType() == AvContent::AV_TYPE_CLIP ? static_cast<Clip *>(content) : nullptr;
}

// Whether a fetched recommendation names this programme.
bool recommends(Recommender *recommender, Program *program) {
    Service *service = program->getService();
    if (!recommender->programTitle.empty()) {
        if (program->getTitle() != recommender->programTitle)
            return false;
        return !service || recommender->serviceName.empty() || service->getTitle() == recommender->serviceName;
    }
    return !recommender->serviceName.empty() && service && service->getTitle() == recommender->serviceName;
}

} // namespace

CeRecommendationUpdater::CeRecommendationUpdater(Plugin *owner, AvContent::AvType type)
    : CeThread(owner),
      SocialMediaPluginListener(type),
      owner_(owner),
      lock_(new CeMutex("CeRecommendationUpdater::lock_", CE_LOCK_RECOMMENDATIONS)) {
    retryTimer_.addTimerListener(this);
}

CeRecommendationUpdater::~CeRecommendationUpdater() {
    Stop();
    join();
    retryTimer_.stop();
    delete lock_;
}

bool CeRecommendationUpdater::Start() {
    // The engine closes its plug-ins under its own lock, and an owner stops the updater in its
    // close: the plug-in list is read before control_ is taken, so the two never nest the other
    // way round.
    const std::vector<Plugin *> plugins = socialPlugins();
    std::lock_guard control(control_);
    {
        std::lock_guard guard(*lock_);
        if (started_)
            return true;
        started_ = true;
    }
    // Registration takes each plug-in's lock, under which the plug-ins call their listeners:
    // it must happen without the updater's lock held.
    for (Plugin *plugin : plugins) {
        social(plugin)->addSocialMediaPluginListener(this);
        if (social(plugin)->isLoggedIn())
            notifyUserLoggedIn(plugin, "", "");
    }
    start();
    return true;
}

bool CeRecommendationUpdater::Stop() {
    const std::vector<Plugin *> plugins = socialPlugins();
    std::lock_guard control(control_);
    {
        std::lock_guard guard(*lock_);
        if (!started_)
            return true;
    }
    for (Plugin *plugin : plugins)
        social(plugin)->removeSocialMediaPluginListener(this);
    retryTimer_.clear();
    {
        std::lock_guard guard(*lock_);
        dropPendingWork();
        started_ = false;
    }
    work_.signal();
    stopped_.signal();
    // The owner may delete the contents a job is counting once Stop has returned.
    join();
    return true;
}

bool CeRecommendationUpdater::IsStarted() { return started_; }

bool CeRecommendationUpdater::updateContentRecommendations(std::vector<AvContent *> contents, Playlist *playlist) {
    retryTimer_.clear();
    std::lock_guard guard(*lock_);
    if (!started_)
        return false;
    dropPendingWork();
    auto *job = new threadJob;
    job->playlist = playlist;
    if (!contents.empty()) {
        job->type = threadJob::GIVEN_CONTENTS;
        for (AvContent *content : contents)
            if (Clip *clip = asClip(content))
                clip->referenceAdd();
        job->contents = std::move(contents);
    }
    queue(job);
    return true;
}

bool CeRecommendationUpdater::cancelJobsForPlugin() {
    retryTimer_.clear();
    std::lock_guard guard(*lock_);
    if (!started_)
        return false;
    dropPendingWork();
    return true;
}

void CeRecommendationUpdater::notifyRecommendationsFetched(Plugin *plugin, std::vector<Recommender *> recommenders) {
    {
        std::lock_guard guard(*lock_);
        if (started_ && plugin) {
            auto *job = new threadJob;
            job->plugin = plugin;
            job->type = threadJob::RECOMMENDATIONS_FETCHED;
            job->recommenders = std::move(recommenders);
            queue(job);
            return;
        }
    }
    for (Recommender *recommender : recommenders)
        delete recommender;
}

void CeRecommendationUpdater::notifyUserLoggedIn(Plugin *plugin, std::string, std::string) {
    retryTimer_.clear();
    std::lock_guard guard(*lock_);
    if (!started_ || !plugin)
        return;
    dropPendingWork();
    auto *job = new threadJob;
    job->plugin = plugin;
    job->type = threadJob::USER_LOGGED_IN;
    queue(job);
}

void CeRecommendationUpdater::notifyUserLoggedOut(Plugin *plugin, std::string) {
    std::lock_guard guard(*lock_);
    if (!started_ || !plugin)
        return;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if ((*it)->plugin == plugin) {
            deleteJob(*it);
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
}

void CeRecommendationUpdater::timerExpired(CeTimer *, void *) {
    std::list<UnclearClipUrl *> due;
    {
        std::lock_guard guard(*lock_);
        due.swap(unclearUrls_);
        // Addresses that fail from now on get a second try of their own.
        retryPending_ = false;
    }
    for (UnclearClipUrl *unclear : due) {
        unclear->plugin->createClip(unclear->url, unclear->playlist);
        delete unclear;
    }
}

void CeRecommendationUpdater::queue(threadJob *job) {
    jobs_.push_back(job);
    work_.signal();
}

// With lock_ held; the caller has cleared the retry timer first, without the lock, because
// clearing waits for an expiry that may be waiting for the lock.
void CeRecommendationUpdater::dropPendingWork() {
    retryPending_ = false;
    for (UnclearClipUrl *unclear : unclearUrls_)
        delete unclear;
    unclearUrls_.clear();
    for (threadJob *job : jobs_)
        deleteJob(job);
    jobs_.clear();
}

void CeRecommendationUpdater::deleteJob(threadJob *job) {
    for (AvContent *content : job->contents)
        if (Clip *clip = asClip(content))
            clip->referenceRemove({});
    for (Recommender *recommender : job->recommenders)
        delete recommender;
    delete job;
}

void CeRecommendationUpdater::rememberUnclear(StreamingPlugin *plugin, Playlist *playlist, const std::string &url,
                                              int delaySeconds) {
    std::lock_guard guard(*lock_);
    if (!started_)
        return;
    unclearUrls_.push_back(new UnclearClipUrl{plugin, playlist, url});
    if (!retryPending_ && retryTimer_.addTimeout(mibu_time_get_system_time() + delaySeconds, nullptr) == 0)
        retryPending_ = true;
}

bool CeRecommendationUpdater::pause(unsigned ms) {
    if (!started_)
        return false;
    // A signal left over from an earlier Stop only shortens this pause.
    stopped_.wait(ms);
    return started_;
}

void CeRecommendationUpdater::run(void *owner) {
    if (!owner)
        return;
    while (started_) {
        threadJob *job = nullptr;
        {
            std::lock_guard guard(*lock_);
            if (!jobs_.empty()) {
                job = jobs_.front();
                jobs_.pop_front();
            }
        }
        if (!job) {
            // Every queued job signals, so a job queued since the list was read ends the wait.
            work_.wait(0);
            continue;
        }
        perform(job);
        // Clips whose references the job still holds get them back.
        deleteJob(job);
    }
}

void CeRecommendationUpdater::perform(threadJob *job) {
    switch (job->type) {
    case threadJob::RECOMMENDATIONS_FETCHED:
        countFetched(job);
        break;
    case threadJob::USER_LOGGED_IN:
    case threadJob::EVERYTHING:
        countEverything();
        break;
    case threadJob::GIVEN_CONTENTS:
        countGiven(job);
        break;
    default:
        break;
    }
}

void CeRecommendationUpdater::countFetched(threadJob *job) {
    auto &recommenders = job->recommenders;
    if (owner_->getType() == Plugin::PLUGIN_TYPE_BROADCAST) {
        const std::vector<Program *> programs = static_cast<BroadcastPlugin *>(owner_)->getPrograms();
        if (programs.empty())
            return;
        while (!recommenders.empty() && started_) {
            Recommender *recommender = recommenders.front();
            for (Program *program : programs) {
                if (!started_)
                    return;
                if (program && recommends(recommender, program))
                    program->setRecommendationsCount(program->getRecommendationsCount() + 1);
            }
            recommenders.erase(recommenders.begin());
            delete recommender;
            if (!pause(recommenderPauseMs))
                return;
        }
    } else if (owner_->getType() == Plugin::PLUGIN_TYPE_STREAMING) {
        auto *streaming = static_cast<StreamingPlugin *>(owner_);
        Playlist *playlist = ContentEngine::getInstance()->getPlaylist(recommendedPlaylist);
        while (!recommenders.empty() && started_) {
            Recommender *recommender = recommenders.front();
            if (!recommender->clipUrl.empty() && !streaming->createClip(recommender->clipUrl, playlist))
                rememberUnclear(streaming, playlist, recommender->clipUrl, fetchedRetrySeconds);
            recommenders.erase(recommenders.begin());
            delete recommender;
        }
    }
}

int CeRecommendationUpdater::askCount(const std::vector<Plugin *> &plugins, AvContent *content) {
    int sum = 0;
    for (Plugin *plugin : plugins)
        sum += social(plugin)->getRecommendationCount(content, 0, "");
    return sum;
}

void CeRecommendationUpdater::countEverything() {
    const std::vector<Plugin *> plugins = socialPlugins();
    if (owner_->getType() == Plugin::PLUGIN_TYPE_BROADCAST) {
        if (owner_->getState() != Plugin::PLUGIN_STATE_READY)
            return;
        for (Program *program : static_cast<BroadcastPlugin *>(owner_)->getPrograms()) {
            if (!started_)
                return;
            if (!program)
                continue;
            program->setRecommendationsCount(0);
            if (const int sum = askCount(plugins, program); sum > 0)
                program->setRecommendationsCount(sum);
            if (!pause(contentPauseMs))
                return;
        }
    } else if (owner_->getType() == Plugin::PLUGIN_TYPE_STREAMING) {
        auto *streaming = static_cast<StreamingPlugin *>(owner_);
        Playlist *playlist = ContentEngine::getInstance()->getPlaylist(recommendedPlaylist);
        for (Plugin *plugin : plugins) {
            std::vector<Recommender *> recommenders =
                social(plugin)->getRecommendationsByType(AvContent::AV_TYPE_CLIP, 0, "");
            for (Recommender *recommender : recommenders) {
                if (started_ && !streaming->createClip(recommender->clipUrl, playlist))
                    rememberUnclear(streaming, playlist, recommender->clipUrl, everythingRetrySeconds);
                delete recommender;
            }
            if (!started_)
                return;
        }
    }
}

void CeRecommendationUpdater::countGiven(threadJob *job) {
    const std::vector<Plugin *> plugins = socialPlugins();
    if (!job->playlist || plugins.empty())
        return;
    Playlist *recommended = ContentEngine::getInstance()->getPlaylist(recommendedPlaylist);
    const bool intoRecommended = recommended && recommended->getId() == job->playlist->getId();
    for (AvContent *&content : job->contents) {
        if (!started_)
            return;
        if (!content)
            continue;
        content->setRecommendationsCount(0);
        if (const int sum = askCount(plugins, content); sum > 0)
            content->setRecommendationsCount(sum);
        Clip *clip = asClip(content);
        // The playlist holds the clip from now on: the job lets go of its reference.
        if (intoRecommended && clip && recommended->addClipToFront(clip)) {
            clip->referenceRemove({});
            content = nullptr;
        }
        if (!pause(contentPauseMs))
            return;
    }
}
