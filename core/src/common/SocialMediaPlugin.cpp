#include "morvane/SocialMediaPlugin.h"

#include <algorithm>
#include <mutex>

#include "OnlineServices.h"

Recommender::Recommender(unsigned int id, Plugin *plugin) : Content(id, plugin) {}

bool Recommender::hasResource(int type) { return type == 0; }

Resource *Recommender::getResource(int type) {
    if (type != 0)
        return nullptr;
    resource = loadResource(userImageUrl, 0);
    return resource;
}

Message::Message(std::string message) : message_(std::move(message)) {}

void Message::setMessage(std::string message) {
    message_ = std::move(message);
}

std::string Message::getMessage() const {
    return message_;
}

void Message::setResponse(std::string response) {
    response_ = std::move(response);
}

std::string Message::getResponse() const {
    return response_;
}

MessagePostStatus::MessagePostStatus(std::string message) : Message(std::move(message)) {}

void MessagePostStatus::setAvContent(AvContent *content) {
    content_ = content;
}

AvContent *MessagePostStatus::getAvContent() const {
    return content_;
}

int AccountManager::getSupportedFeatures() {
    return 0;
}
void AccountManager::loginWithPassword(std::string, std::string) {}
void AccountManager::loginWithAuthorize() {}
void AccountManager::verifyClient(std::string) {}
void AccountManager::logout(AccountSession *) {}
AccountSession *AccountManager::getCurrentSession() {
    return nullptr;
}
void AccountManager::saveSession(AccountSession *) {}
AccountSession *AccountManager::readSavedSession() {
    return nullptr;
}
void AccountManager::loginWithSavedSession(AccountSession *) {}
int AccountManager::createAccount(std::string) {
    return 0;
}
int AccountManager::deleteAccount(AccountSession *) {
    return 0;
}
std::string AccountManager::getAccountAttributes() {
    return {};
}
int AccountManager::changePassword(AccountSession *, std::string, std::string) {
    return 0;
}
AccountManager::~AccountManager() = default;

void AccountManager::setListener(AccountManagerListener *listener) {
    listener_ = listener;
}

AccountSession::AccountSession(AccountManager *manager) : manager_(manager) {}

AccountSession::~AccountSession() = default;

std::string AccountSession::getUserName() const {
    return userName_;
}

std::string AccountSession::getUserId() const {
    return userId_;
}

std::string AccountSession::getUserImage() const {
    return userImage_;
}

SocialMediaPluginListener::SocialMediaPluginListener(AvContent::AvType type) : type_(type) {}

void SocialMediaPluginListener::notifyMessagesReceived(Plugin *, std::vector<Message *>) {}
void SocialMediaPluginListener::notifyStatusUpdated(Plugin *, MessagePostStatus *) {}
void SocialMediaPluginListener::notifyRecommendationsFetched(Plugin *, std::vector<Recommender *>) {}
void SocialMediaPluginListener::notifyLoginFirstStepCompleted(Plugin *, std::string, bool) {}
void SocialMediaPluginListener::notifyUserLoggedIn(Plugin *, std::string, std::string) {}
void SocialMediaPluginListener::notifyUserLoggedOut(Plugin *, std::string) {}

std::string SocialMediaPluginListener::obtainUserAuthorization(std::string) {
    return {};
}

void SocialMediaPluginListener::setAvType(AvContent::AvType type) {
    type_ = type;
}

AvContent::AvType SocialMediaPluginListener::getAvType() {
    return type_;
}

SocialMediaPlugin::SocialMediaPlugin() : timer_(new CeTimer) {
    timer_->addTimerListener(this);
}

SocialMediaPlugin::~SocialMediaPlugin() {
    delete timer_;
}

bool SocialMediaPlugin::configure(CeProperties *) {
    return true;
}

Plugin::PluginType SocialMediaPlugin::getType() {
    return PLUGIN_TYPE_SOCIAL_MEDIA;
}

bool SocialMediaPlugin::sendRecommendation(AvContent *, std::string) {
    return true;
}

bool SocialMediaPlugin::sendComment(Message *) {
    return true;
}

bool SocialMediaPlugin::sendStatus(Message *) {
    return true;
}

std::string SocialMediaPlugin::getUserName() {
    return {};
}

std::string SocialMediaPlugin::getUserId() {
    return {};
}

std::string SocialMediaPlugin::getUserImage() {
    return {};
}

std::vector<Message *> SocialMediaPlugin::receiveMessages() {
    std::lock_guard guard(lock_);
    return messages_;
}

void SocialMediaPlugin::addSocialMediaPluginListener(SocialMediaPluginListener *listener) {
    if (!listener)
        return;
    std::lock_guard guard(lock_);
    socialListeners_.push_back(listener);
}

void SocialMediaPlugin::removeSocialMediaPluginListener(SocialMediaPluginListener *listener) {
    if (!listener)
        return;
    std::lock_guard guard(lock_);
    const auto found = std::find(socialListeners_.begin(), socialListeners_.end(), listener);
    if (found != socialListeners_.end())
        socialListeners_.erase(found);
}
