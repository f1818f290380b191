// Keeps the recommendation counts of one content plug-in's contents up to date from the
// social-media plug-ins loaded into the engine. Jobs run one after another on the updater's
// own thread; a clip address a streaming owner could not resolve at once gets one more try
// from the retry timer.
#pragma once

#include <atomic>
#include <list>
#include <string>
#include <vector>

#include "morvane/AvContent.h"
#include "morvane/CeCondition.h"
#include "morvane/CeMutex.h"
#include "morvane/CeThread.h"
#include "morvane/CeTimer.h"
#include "morvane/SocialMediaPlugin.h"
#include "vemo/vemo_export.h"

class Playlist;
class Plugin;
class StreamingPlugin;

struct UnclearClipUrl {
    StreamingPlugin *plugin; // asked again
    Playlist *playlist;      // the clip joins it
    std::string url;
};

class VEMO_EXPORT CeRecommendationUpdater : public CeThread, public SocialMediaPluginListener, public TimerListener {
public:
    struct threadJob {
        enum Type {
            RECOMMENDATIONS_FETCHED = 0,
            USER_LOGGED_IN = 1,
            GIVEN_CONTENTS = 2,
            EVERYTHING = 3,
        };
        Plugin *plugin = nullptr; // the social-media plug-in the job came from
        int type = EVERYTHING;
        std::vector<Recommender *> recommenders; // owned, for type 0
        std::vector<AvContent *> contents;       // for type 2; clips among them hold a reference
        Playlist *playlist = nullptr;
    };

    // The thread is not started here; the retry timer's thread is.
    CeRecommendationUpdater(Plugin *owner, AvContent::AvType type);
    // Stops (waiting for a running job) and ends the retry timer.
    ~CeRecommendationUpdater() override;

    void run(void *owner) override;

    // Registers with every social-media plug-in of the engine, queues a count for each one
    // that has a user logged in, and starts the thread. True.
    bool Start();
    // Unregisters, drops the pending work and waits until a running job has ended, so that
    // the owner may delete its contents once it returns. The caller must not hold a lock that
    // the owner's or the social-media plug-ins' calls take. True.
    bool Stop();
    bool IsStarted();
    // Drops the pending work and queues the counting of `contents` (every content of the owner
    // when empty). False while not started.
    bool updateContentRecommendations(std::vector<AvContent *> contents, Playlist *playlist);
    // Drops the pending jobs and the unresolved clip addresses. False while not started.
    bool cancelJobsForPlugin();

    // From the social-media plug-ins, on their threads. Recommenders handed over belong to the
    // updater, also while it is stopped.
    void notifyRecommendationsFetched(Plugin *plugin, std::vector<Recommender *> recommenders) override;
    void notifyUserLoggedIn(Plugin *plugin, std::string userName, std::string userId) override;
    void notifyUserLoggedOut(Plugin *plugin, std::string userName) override;
    // The second try at the unresolved clip addresses, on the retry timer's thread.
    void timerExpired(CeTimer *timer, void *data) override;

private:
    void queue(threadJob *job);
    void dropPendingWork();
    void rememberUnclear(StreamingPlugin *plugin, Playlist *playlist, const std::string &url, int delaySeconds);
    void deleteJob(threadJob *job);
    // Waits `ms` of the core clock; false when Stop came first.
    bool pause(unsigned ms);

    void perform(threadJob *job);
    void countFetched(threadJob *job);
    void countEverything();
    void countGiven(threadJob *job);
    int askCount(const std::vector<Plugin *> &social, AvContent *content);

    Plugin *owner_;
    std::list<threadJob *> jobs_;
    CeCondition work_;
    CeCondition stopped_; // ends a pause when Stop comes
    CeMutex *lock_;       // jobs_, unclearUrls_, the flags
    std::list<UnclearClipUrl *> unclearUrls_;
    std::atomic<bool> started_{false};
    CeTimer retryTimer_;
    bool retryPending_ = false;
    // Keeps Start and Stop apart.
    CeMutex control_{"CeRecommendationUpdater::control_", CE_LOCK_RECOMMENDATION_CONTROL};
};
