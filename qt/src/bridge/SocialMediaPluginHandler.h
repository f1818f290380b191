// The handler of the social-media plug-ins: listens to each, turns their reports into the
// notifier's signals and carries the views' requests to them (log-in, recommending a
// programme, a programme's recommendations). The plug-ins are outside the system; without
// any, no handler exists.
//
// The plug-ins may report on any thread: the handler converts there and emits. Asking the user
// for an authorisation code opens the browser and a dialog, which the GUI thread does without an
// event loop of its own, behind a seam that tests answer; the plug-in's thread waits for the
// answer. Only http and https addresses are opened.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include "bridge/AbstractPluginHandler.h"
#include "bridge/SocialMediaRecommendation.h"
#include "morvane/SocialMediaPlugin.h"

class LoopHandOver;
class NtfSocialMediaStatusImpl;

class SocialMediaPluginHandler : public AbstractPluginHandler, public SocialMediaPluginListener {
    Q_OBJECT
public:
    // Opens the address and asks the user for the code it shows, and returns at once: `answer`
    // gets the code later (empty when cancelled), from the event loop. What the prompt leaves
    // open goes with `owner`. Called on the GUI thread with a checked address.
    using AuthorizationPrompt =
        std::function<void(const QUrl &address, QObject *owner, std::function<void(const QString &)> answer)>;
    static void askInBrowserAndDialog(const QUrl &address, QObject *owner, std::function<void(const QString &)> answer);

    SocialMediaPluginHandler(QByteArray dataFolder, QByteArray libraryFolder,
                             AuthorizationPrompt prompt = askInBrowserAndDialog);
    ~SocialMediaPluginHandler() override;

    // The plug-in's index in the handler's list; -1 for a null plug-in.
    int init(Plugin *plugin);
    bool start(unsigned int index);
    QList<AbstractNotifier *> *getNotifiers() override { return &notifiers_; }
    // None once the handler has quit.
    std::vector<SocialMediaPlugin *> getPlugins() const;

    // Requests by plug-in, on the GUI thread: a plug-in the handler does not hold gets false or
    // an empty text.
    bool startLogin(void *plugin, std::string user);
    bool finalizeLogin(void *plugin, std::string verifier);
    bool receiveRecommendations(void *plugin);
    QString getUserName(void *plugin);
    QString getUserImage(void *plugin);
    bool sendRecommendation(void *plugin, AvContent *content);
    // Those of the logged-in plug-ins; a null content is asked about too.
    QList<SocialMediaRecommendation> getRecommendationsForProgram(AvContent *content);
    int getRecommendationsCountForProgram(AvContent *content);

    // The plug-ins' reports, on their threads.
    void notifyMessagesReceived(Plugin *plugin, std::vector<Message *> messages) override;
    void notifyStatusUpdated(Plugin *plugin, MessagePostStatus *status) override;
    void notifyRecommendationsFetched(Plugin *plugin, std::vector<Recommender *> recommenders) override;
    void notifyLoginFirstStepCompleted(Plugin *plugin, std::string authorizationUri,
                                       bool manualVerifierEntry) override;
    void notifyUserLoggedIn(Plugin *plugin, std::string userName, std::string userImageUrl) override;
    void notifyUserLoggedOut(Plugin *plugin, std::string userName) override;
    std::string obtainUserAuthorization(std::string uri) override;

protected:
    // Passes no report on any more, ends every wait for an authorisation code (with none) and
    // stops listening to the plug-ins.
    void release() override;

private:
    SocialMediaPlugin *find(const void *plugin) const;
    SocialMediaPlugin *find(const Plugin *plugin) const;
    SocialMediaRecommendation recommendation(SocialMediaPlugin *plugin, const Recommender &recommender) const;
    static QString nameOf(Plugin *plugin);

    std::atomic<bool> active_{false};
    std::vector<SocialMediaPlugin *> plugins_;
    QByteArray dataFolder_;
    QByteArray libraryFolder_;
    QString themeFolder_;
    QList<AbstractNotifier *> notifiers_;
    NtfSocialMediaStatusImpl *notifier_;
    AuthorizationPrompt prompt_;
    // Hands a plug-in thread's question to the GUI thread.
    LoopHandOver *prompts_;
    // Lets every plug-in thread that waits for a code go at release.
    std::mutex promptLock_;
    std::condition_variable promptAnswered_;
};
