#include "morvane/CeOauth2.h"

#include <mutex>

#include "OauthSupport.h"

using oauth::Parameter;
using oauth::percentEncode;

namespace {

oauth::TokenStore &store() {
    static oauth::TokenStore tokens("ce_oauth2db.dat");
    return tokens;
}

std::vector<CeOauth2 *> &registry() {
    static std::vector<CeOauth2 *> instances;
    return instances;
}

std::vector<Parameter> parameters(const std::vector<std::string> &entries) {
    std::vector<Parameter> list;
    for (const std::string &entry : entries)
        list.push_back(oauth::parameter(entry));
    return list;
}

} // namespace

CeOauth2::CeOauth2() {
    httpClient_.setName("CeOauth2::_httpClient obj");
    httpClient_.setListener(this);
}

CeOauth2::~CeOauth2() {
    httpClient_.cancelAll();
    httpClient_.workerStop(true);
    httpClient_.join();
}

CeOauth2 *CeOauth2::getInstance(std::string userId, std::string serviceId, CeOauth2ServiceParameters params,
                                bool storeInDb, bool) {
    return oauth::Access::obtain(store(), registry(), userId, serviceId, storeInDb, [&](CeOauth2 &instance) {
        std::lock_guard lock(instance.lock_);
        instance.userId_ = userId;
        instance.serviceId_ = serviceId;
        instance.requestTokenUri_ = params.requestTokenUri;
        instance.authorizeTokenUri_ = params.authorizeTokenUri;
        instance.accessTokenUri_ = params.accessTokenUri;
        instance.consumerKey_ = params.consumerKey;
        instance.consumerSecret_ = params.consumerSecret;
        instance.clientId_ = params.clientId;
        instance.storeInDb_ = storeInDb;
        instance.state_ = 1;
    });
}

void CeOauth2::deleteInstance(CeOauth2 *instance) { oauth::Access::remove(store(), registry(), instance); }

bool CeOauth2::handleDBStorage(CeOauth2 *instance) { return oauth::Access::storage(store(), *instance); }
void CeOauth2::setDataDir(std::string folder) { store().setDataDir(std::move(folder)); }
bool CeOauth2::openCeOauth2Db(bool mustExist) { return store().open(mustExist); }
void CeOauth2::createTables(mibu_database *db) { oauth::TokenStore::createTables(db); }
void CeOauth2::clearAllStoredData() { store().clearAll(); }
void CeOauth2::clearAllServiceData() { store().clearAllServices(); }
void CeOauth2::clearAllUserData() { store().clearAllUsers(); }

void CeOauth2::setListener(CeOauthListener *listener) { listener_ = listener; }
int CeOauth2::getState() { return state_; }
bool CeOauth2::verifyAccessToken(std::string) { return false; }

void CeOauth2::setClientSecretInBody(bool inBody) {
    std::lock_guard guard(lock_);
    secretInBody_ = inBody;
}

bool CeOauth2::oauthGetRequestToken(CeHttpQuery *query, std::vector<std::string> params) {
    return tokenCall(OAUTH_QUERY_REQUEST_TOKEN, query, params);
}

bool CeOauth2::oauthGetAccessToken(CeHttpQuery *query, std::vector<std::string> params) {
    if (state_ != 1)
        return false;
    return tokenCall(OAUTH_QUERY_ACCESS_TOKEN, query, params);
}

bool CeOauth2::tokenCall(unsigned kind, CeHttpQuery *query, const std::vector<std::string> &params) {
    if (!query)
        query = new CeHttpQuery;
    {
        std::lock_guard guard(lock_);
        query->url = kind == OAUTH_QUERY_REQUEST_TOKEN ? requestTokenUri_ : accessTokenUri_;
        query->method = 1;
        query->maxBody = oauth::maxTokenAnswer;
        if (kind == OAUTH_QUERY_REQUEST_TOKEN) {
            token_.clear();
            tokenSecret_.clear();
        }
    }
    prepare(kind, query, params, {});
    send(kind, query);
    return true;
}

bool CeOauth2::oauthMakeAuthorizedQuery(CeHttpQuery *query) {
    if (!query || state_ != 2)
        return false;
    prepare(OAUTH_QUERY_AUTHORIZED_QUERY, query, {}, {});
    send(OAUTH_QUERY_AUTHORIZED_QUERY, query);
    return true;
}

bool CeOauth2::oauthFillAuthorizedQuery(CeHttpQuery *query, std::vector<std::string> params) {
    if (!query || state_ != 2)
        return false;
    prepare(OAUTH_QUERY_AUTHORIZED_QUERY, query, {}, params);
    return true;
}

void CeOauth2::prepare(unsigned kind, CeHttpQuery *query, const std::vector<std::string> &bodyParams,
                       const std::vector<std::string> &urlParams) {
    std::lock_guard guard(lock_);
    const auto [base, queryText] = oauth::splitUrl(query->url);
    std::vector<Parameter> urlQuery = oauth::formParameters(queryText);
    for (Parameter &parameter : parameters(urlParams))
        urlQuery.push_back(std::move(parameter));
    query->url = urlQuery.empty() ? base : base + "?" + oauth::formText(urlQuery);

    if (kind == OAUTH_QUERY_AUTHORIZED_QUERY) {
        query->headers.push_back("Authorization: Bearer " + token_);
        return;
    }
    std::vector<Parameter> body = parameters(bodyParams);
    if (secretInBody_) {
        body.emplace_back("client_id", clientId_);
        body.emplace_back("client_secret", consumerSecret_);
    } else {
        query->headers.push_back("Authorization: Basic " +
                                 oauth::base64(percentEncode(clientId_) + ":" + percentEncode(consumerSecret_)));
    }
    query->postData = oauth::formText(body);
}

void CeOauth2::send(unsigned kind, CeHttpQuery *query) {
    query->id = kind;
    httpClient_.workerStart();
    httpClient_.httpQuery(query);
}

void CeOauth2::httpQueryResponse(CeHttpQuery *query, std::string body) {
    CeOauthListener *listener = listener_;
    const unsigned kind = query->id;
    if (kind == OAUTH_QUERY_AUTHORIZED_QUERY) {
        oauth::reportAnswer(listener, query, std::move(body));
        return;
    }
    if (kind != OAUTH_QUERY_REQUEST_TOKEN && kind != OAUTH_QUERY_ACCESS_TOKEN) {
        delete query;
        return;
    }
    std::string token;
    const bool good = query->responseCode >= 200 && query->responseCode < 300 &&
                      oauth::answerValue(body, "access_token", token) && oauth::isToken(token);
    std::string authorizeUrl;
    bool keep = false;
    {
        std::lock_guard guard(lock_);
        keep = storeInDb_;
        // A refused call keeps the token held before it.
        if (good)
            token_ = token;
        state_ = good && kind == OAUTH_QUERY_ACCESS_TOKEN ? 2 : 1;
        if (good)
            authorizeUrl = oauth::withQuery(authorizeTokenUri_, "oauth_token", percentEncode(token_));
    }
    if (keep)
        storeAccessToDB();
    oauth::reportToken(listener, query, good, authorizeUrl);
}

void CeOauth2::httpQueryError(CeHttpQuery *query, std::string, int) { oauth::reportFailure(listener_, query); }

oauth::Account CeOauth2::account() {
    std::lock_guard guard(lock_);
    return {userId_, serviceId_, requestTokenUri_, authorizeTokenUri_, accessTokenUri_, consumerKey_, consumerSecret_,
            token_, tokenSecret_, state_};
}

void CeOauth2::adopt(const oauth::Account &account) {
    std::lock_guard guard(lock_);
    token_ = account.token;
    tokenSecret_ = account.tokenSecret;
    state_ = account.state;
}

bool CeOauth2::storeToDB() { return oauth::Access::storeAll(store(), *this); }
bool CeOauth2::loadFromDB() { return oauth::Access::load(store(), *this); }
bool CeOauth2::storeAccessToDB() { return store().storeAccess(account()); }
void CeOauth2::clearUserServiceData() { store().clearPair(account()); }
void CeOauth2::clearServiceData() { store().clearService(account().serviceId); }
void CeOauth2::clearUserData() { store().clearUser(account().userId); }
void CeOauth2::releaseResources() { httpClient_.workerStop(false); }
