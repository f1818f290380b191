// The interface of a plug-in that logs in to an online social service, posts recommendations
// and reports who recommended what, with the value types that cross it.
#pragma once

#include <string>
#include <vector>

#include "morvane/AvContent.h"
#include "morvane/CeTimer.h"
#include "morvane/Content.h"
#include "morvane/Plugin.h"
#include "vemo/vemo_export.h"

class AccountManagerListener;

// One person's recommendation of a content. The plug-in fills the texts.
class VEMO_EXPORT Recommender : public Content {
public:
    Recommender(unsigned int id, Plugin *plugin);

    // Resource 0 is the person's picture, fetched from userImageUrl.
    bool hasResource(int type) override;
    Resource *getResource(int type) override;

    std::string userName;
    std::string userId; // not read by the system
    std::string userImageUrl;
    std::string caption; // the first line of the entry, above the name
    std::string serviceName;
    std::string programTitle;
    std::string clipUrl;
    std::string extra;            // not read by the system
    Resource *resource = nullptr; // not released by the recommender
};

// Implementers define the operations of their own account listeners.
class VEMO_EXPORT AccountManagerListener {
public:
    virtual ~AccountManagerListener() = default;
};

class VEMO_EXPORT Message {
public:
    Message() = default;
    explicit Message(std::string message);
    // Virtual: a MessagePostStatus is deleted through Message*.
    virtual ~Message() = default;

    void setMessage(std::string message);
    std::string getMessage() const;
    void setResponse(std::string response);
    std::string getResponse() const;

private:
    std::string message_;
    std::string response_;
};

// The outcome of a post: its response is "Success" when the post went through.
class VEMO_EXPORT MessagePostStatus : public Message {
public:
    MessagePostStatus() = default;
    explicit MessagePostStatus(std::string message);

    void setAvContent(AvContent *content);
    AvContent *getAvContent() const;

private:
    AvContent *content_ = nullptr; // not owned
};

class AccountSession;

class VEMO_EXPORT AccountManager {
public:
    virtual int getSupportedFeatures();
    virtual void loginWithPassword(std::string user, std::string password);
    virtual void loginWithAuthorize();
    virtual void verifyClient(std::string verifier);
    virtual void logout(AccountSession *session);
    virtual AccountSession *getCurrentSession();
    virtual void saveSession(AccountSession *session);
    virtual AccountSession *readSavedSession();
    virtual void loginWithSavedSession(AccountSession *session);
    virtual int createAccount(std::string attributes);
    virtual int deleteAccount(AccountSession *session);
    virtual std::string getAccountAttributes();
    virtual int changePassword(AccountSession *session, std::string oldPassword, std::string newPassword);
    virtual ~AccountManager();

    void setListener(AccountManagerListener *listener);

protected:
    AccountManagerListener *listener_ = nullptr;
};

class VEMO_EXPORT AccountSession {
public:
    explicit AccountSession(AccountManager *manager);
    virtual ~AccountSession();

    std::string getUserName() const;
    std::string getUserId() const;
    std::string getUserImage() const;

protected:
    std::string userName_;
    std::string userId_;
    std::string userImage_;
    AccountManager *manager_;
};

class VEMO_EXPORT SocialMediaPluginListener : public PluginListener {
public:
    // The kind of content the listener wants to hear about.
    explicit SocialMediaPluginListener(AvContent::AvType type);

    // Messages and recommenders handed over belong to the listener, which deletes them.
    virtual void notifyMessagesReceived(Plugin *plugin, std::vector<Message *> messages);
    virtual void notifyStatusUpdated(Plugin *plugin, MessagePostStatus *status);
    virtual void notifyRecommendationsFetched(Plugin *plugin, std::vector<Recommender *> recommenders);
    virtual void notifyLoginFirstStepCompleted(Plugin *plugin, std::string authorizationUri, bool manualVerifierEntry);
    virtual void notifyUserLoggedIn(Plugin *plugin, std::string userName, std::string userImageUrl);
    virtual void notifyUserLoggedOut(Plugin *plugin, std::string userName);
    // The verifier the user entered; empty when cancelled.
    virtual std::string obtainUserAuthorization(std::string uri);
    virtual void setAvType(AvContent::AvType type);
    virtual AvContent::AvType getAvType();

private:
    std::atomic<AvContent::AvType> type_;
};

// The timer is the implementer's: the base never arms it. An implementer that arms it stops it
// (timer_->stop()) first thing in its own destructor, so that no expiry reaches a half-destroyed
// object.
class VEMO_EXPORT SocialMediaPlugin : public Plugin, public TimerListener {
public:
    SocialMediaPlugin();
    ~SocialMediaPlugin() override;

    // Stores nothing; true.
    bool configure(CeProperties *properties) override;
    PluginType getType() override;

    virtual bool sendRecommendation(AvContent *content, std::string text) = 0;
    virtual bool sendComment(Message *message) = 0;
    virtual bool sendStatus(Message *message) = 0;
    virtual std::string getUserName();
    virtual std::string getUserId();
    virtual std::string getUserImage();
    // A copy of the received messages.
    virtual std::vector<Message *> receiveMessages();
    virtual bool receiveRecommendations(std::string query) = 0;
    virtual bool startLogin(std::string text) = 0;
    virtual bool finalizeLogin(std::string text) = 0;
    virtual bool logout() = 0;
    virtual bool isLoggedIn() = 0;
    // Recommenders returned belong to the caller.
    virtual std::vector<Recommender *> getRecommendationsForProgram(AvContent *content, int first, std::string text) = 0;
    virtual std::vector<Recommender *> getRecommendationsByType(AvContent::AvType type, int first, std::string text) = 0;
    virtual int getRecommendationCount(AvContent *content, int first, std::string text) = 0;
    virtual std::vector<Message *> getStatusUpdates(std::string user) = 0;
    virtual bool sendMessage(std::string user, Message *message) = 0;

    // On the timer's thread, for the implementer's own time-outs.
    void timerExpired(CeTimer *timer, void *data) override = 0;

    // A null listener is ignored; a listener added twice is held twice.
    void addSocialMediaPluginListener(SocialMediaPluginListener *listener);
    // Removes the first entry of the listener.
    void removeSocialMediaPluginListener(SocialMediaPluginListener *listener);

protected:
    std::vector<Message *> messages_; // filled by the implementer, not owned by the base
    std::vector<SocialMediaPluginListener *> socialListeners_; // sent to under lock_
    std::string socialReserved_;
    CeTimer *timer_;
};
