#include "morvane/CeOauth.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "OauthSupport.h"
#include "vemo/mibu_os.h"

using oauth::Parameter;
using oauth::percentEncode;

namespace {

oauth::TokenStore &store() {
    static oauth::TokenStore tokens("ce_oauthdb.dat");
    return tokens;
}

std::vector<CeOauth *> &registry() {
    static std::vector<CeOauth *> instances;
    return instances;
}

// RFC 5849 section 3.4.1.2: scheme and host in lower case, a default port left out.
std::string normalisedBase(const std::string &url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return url;
    const size_t hostEnd = std::min(url.find('/', schemeEnd + 3), url.size());
    std::string scheme = url.substr(0, schemeEnd);
    std::string host = url.substr(schemeEnd + 3, hostEnd - schemeEnd - 3);
    const auto lower = [](std::string &text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(scheme);
    lower(host);
    const std::string defaultPort = scheme == "http" ? ":80" : scheme == "https" ? ":443" : "";
    if (!defaultPort.empty() && host.size() > defaultPort.size() &&
        host.compare(host.size() - defaultPort.size(), defaultPort.size(), defaultPort) == 0)
        host.resize(host.size() - defaultPort.size());
    const std::string path = url.substr(hostEnd);
    return scheme + "://" + host + (path.empty() ? "/" : path);
}

std::string baseString(const std::string &method, const std::string &baseUrl, const std::vector<Parameter> &parameters) {
    std::vector<Parameter> encoded;
    encoded.reserve(parameters.size());
    for (const auto &[name, value] : parameters)
        encoded.emplace_back(percentEncode(name), percentEncode(value));
    std::sort(encoded.begin(), encoded.end());
    std::string joined;
    for (const auto &[name, value] : encoded) {
        if (!joined.empty())
            joined += '&';
        joined += name + "=" + value;
    }
    return method + "&" + percentEncode(normalisedBase(baseUrl)) + "&" + percentEncode(joined);
}

// A POST body in form encoding is signed with the request (RFC 5849 section 3.4.1.3.1).
bool formBody(const CeHttpQuery &query) {
    if (query.method != 1 || query.postData.empty() || !query.formFields.empty())
        return false;
    for (const std::string &header : query.headers) {
        std::string lowered = header;
        std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lowered.rfind("content-type:", 0) == 0)
            return lowered.find("application/x-www-form-urlencoded") != std::string::npos;
    }
    return true;
}

} // namespace

CeOauthListener::~CeOauthListener() = default;

CeOauth::CeOauth() {
    httpClient_.setName("CeOauth::_httpClient obj");
    httpClient_.setListener(this);
}

CeOauth::~CeOauth() {
    httpClient_.cancelAll();
    httpClient_.workerStop(true);
    httpClient_.join();
}

CeOauth *CeOauth::getInstance(std::string userId, std::string serviceId, CeOauthServiceParameters params,
                              bool storeInDb, bool escapeToken) {
    return oauth::Access::obtain(store(), registry(), userId, serviceId, storeInDb, [&](CeOauth &instance) {
        std::lock_guard lock(instance.lock_);
        instance.userId_ = userId;
        instance.serviceId_ = serviceId;
        instance.requestTokenUri_ = params.requestTokenUri;
        instance.authorizeTokenUri_ = params.authorizeTokenUri;
        instance.accessTokenUri_ = params.accessTokenUri;
        instance.consumerKey_ = params.consumerKey;
        instance.consumerSecret_ = params.consumerSecret;
        instance.storeInDb_ = storeInDb;
        instance.escapeToken_ = escapeToken;
        instance.state_ = 0;
    });
}

void CeOauth::deleteInstance(CeOauth *instance) { oauth::Access::remove(store(), registry(), instance); }

bool CeOauth::handleDBStorage(CeOauth *instance) { return oauth::Access::storage(store(), *instance); }

void CeOauth::setDataDir(std::string folder) { store().setDataDir(std::move(folder)); }
bool CeOauth::openCeOauthDb(bool mustExist) { return store().open(mustExist); }
void CeOauth::createTables(mibu_database *db) { oauth::TokenStore::createTables(db); }
void CeOauth::clearAllStoredData() { store().clearAll(); }
void CeOauth::clearAllServiceData() { store().clearAllServices(); }
void CeOauth::clearAllUserData() { store().clearAllUsers(); }

std::string CeOauth::signatureBaseString(const std::string &method, const std::string &url,
                                         const std::vector<std::string> &parameters) {
    const auto [base, query] = oauth::splitUrl(url);
    std::vector<Parameter> all = oauth::formParameters(query);
    for (const std::string &entry : parameters)
        all.push_back(oauth::parameter(entry));
    return baseString(method, base, all);
}

std::string CeOauth::signature(const std::string &baseString, const std::string &consumerSecret,
                               const std::string &tokenSecret) {
    return oauth::base64(oauth::hmacSha1(percentEncode(consumerSecret) + "&" + percentEncode(tokenSecret), baseString));
}

std::string CeOauth::hmacSha1(const std::string &key, const std::string &message) {
    return oauth::hmacSha1(key, message);
}

void CeOauth::setListener(CeOauthListener *listener) { listener_ = listener; }
int CeOauth::getState() { return state_; }
bool CeOauth::verifyAccessToken(std::string) { return false; }

bool CeOauth::oauthGetRequestToken(CeHttpQuery *query, std::vector<std::string> params) {
    const bool made = !query;
    if (made)
        query = new CeHttpQuery;
    {
        std::lock_guard guard(lock_);
        query->url = requestTokenUri_;
        query->method = 1;
        query->maxBody = oauth::maxTokenAnswer;
        token_.clear();
        tokenSecret_.clear();
    }
    if (send(OAUTH_QUERY_REQUEST_TOKEN, query, params))
        return true;
    if (made)
        delete query;
    return false;
}

bool CeOauth::oauthGetAccessToken(CeHttpQuery *query, std::vector<std::string> params) {
    if (state_ != 1)
        return false;
    const bool made = !query;
    if (made)
        query = new CeHttpQuery;
    {
        std::lock_guard guard(lock_);
        query->url = accessTokenUri_;
        query->method = 1;
        query->maxBody = oauth::maxTokenAnswer;
    }
    if (send(OAUTH_QUERY_ACCESS_TOKEN, query, params))
        return true;
    if (made)
        delete query;
    return false;
}

bool CeOauth::oauthMakeAuthorizedQuery(CeHttpQuery *query) {
    if (!query || state_ != 2)
        return false;
    return send(OAUTH_QUERY_AUTHORIZED_QUERY, query, {});
}

bool CeOauth::oauthFillAuthorizedQuery(CeHttpQuery *query, std::vector<std::string> params) {
    if (!query || state_ != 2)
        return false;
    return sign(OAUTH_QUERY_AUTHORIZED_QUERY, query, {}, params);
}

bool CeOauth::send(unsigned kind, CeHttpQuery *query, const std::vector<std::string> &protocolParams) {
    if (!sign(kind, query, protocolParams, {}))
        return false;
    query->id = kind;
    httpClient_.workerStart();
    httpClient_.httpQuery(query);
    return true;
}

bool CeOauth::sign(unsigned kind, CeHttpQuery *query, const std::vector<std::string> &protocolParams,
                   const std::vector<std::string> &urlParams) {
    const std::string nonce = oauth::nonce();
    if (nonce.empty())
        return false;
    std::lock_guard guard(lock_);
    const std::string method = query->method == 1 ? "POST" : "GET";
    const auto [base, queryText] = oauth::splitUrl(query->url);
    std::vector<Parameter> signedParams = oauth::formParameters(queryText);
    for (const std::string &entry : urlParams) {
        Parameter parameter = oauth::parameter(entry);
        query->url = oauth::withQuery(query->url, percentEncode(parameter.first), percentEncode(parameter.second));
        signedParams.push_back(std::move(parameter));
    }
    if (formBody(*query))
        for (Parameter &parameter : oauth::formParameters(query->postData))
            signedParams.push_back(std::move(parameter));

    std::vector<Parameter> header;
    for (const std::string &entry : protocolParams)
        header.push_back(oauth::parameter(entry));
    if (kind != OAUTH_QUERY_REQUEST_TOKEN)
        header.emplace_back("oauth_token", token_);
    header.emplace_back("oauth_consumer_key", consumerKey_);
    header.emplace_back("oauth_timestamp", std::to_string(mibu_time_get_system_time()));
    header.emplace_back("oauth_nonce", nonce);
    header.emplace_back("oauth_signature_method", "HMAC-SHA1");
    header.emplace_back("oauth_version", "1.0");
    signedParams.insert(signedParams.end(), header.begin(), header.end());
    header.emplace_back("oauth_signature", signature(baseString(method, base, signedParams), consumerSecret_, tokenSecret_));

    std::string line = "Authorization: OAuth ";
    for (size_t i = 0; i < header.size(); ++i) {
        const auto &[name, value] = header[i];
        const bool plain = name == "oauth_token" && !escapeToken_;
        line += (i ? ", " : "") + percentEncode(name) + "=\"" + (plain ? value : percentEncode(value)) + "\"";
    }
    query->headers.push_back(std::move(line));
    return true;
}

void CeOauth::httpQueryResponse(CeHttpQuery *query, std::string body) {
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
    // An error status is a refusal, whatever its body holds.
    std::string token;
    std::string secret;
    const bool good = query->responseCode >= 200 && query->responseCode < 300 &&
                      oauth::answerValue(body, "oauth_token", token) && oauth::isToken(token) &&
                      oauth::answerValue(body, "oauth_token_secret", secret);
    std::string authorizeUrl;
    bool keep = false;
    {
        std::lock_guard guard(lock_);
        keep = storeInDb_;
        token_ = good ? token : "";
        tokenSecret_ = good ? secret : "";
        state_ = !good ? 0 : kind == OAUTH_QUERY_REQUEST_TOKEN ? 1 : 2;
        if (good)
            authorizeUrl = oauth::withQuery(authorizeTokenUri_, "oauth_token", percentEncode(token_));
    }
    if (keep)
        storeAccessToDB();
    oauth::reportToken(listener, query, good, authorizeUrl);
}

void CeOauth::httpQueryError(CeHttpQuery *query, std::string, int) { oauth::reportFailure(listener_, query); }

oauth::Account CeOauth::account() {
    std::lock_guard guard(lock_);
    return {userId_, serviceId_, requestTokenUri_, authorizeTokenUri_, accessTokenUri_, consumerKey_, consumerSecret_,
            token_, tokenSecret_, state_};
}

void CeOauth::adopt(const oauth::Account &account) {
    std::lock_guard guard(lock_);
    token_ = account.token;
    tokenSecret_ = account.tokenSecret;
    state_ = account.state;
}

bool CeOauth::storeToDB() { return oauth::Access::storeAll(store(), *this); }
bool CeOauth::loadFromDB() { return oauth::Access::load(store(), *this); }
bool CeOauth::storeAccessToDB() { return store().storeAccess(account()); }
void CeOauth::clearUserServiceData() { store().clearPair(account()); }
void CeOauth::clearServiceData() { store().clearService(account().serviceId); }
void CeOauth::clearUserData() { store().clearUser(account().userId); }
void CeOauth::releaseResources() { httpClient_.workerStop(false); }
