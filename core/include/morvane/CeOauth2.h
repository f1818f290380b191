// The engine's OAuth 2 client for the social-media plug-ins: the twin of CeOauth for services
// that hand out bearer tokens. The client authenticates its token calls with its client id and
// secret in an HTTP Basic header (RFC 6749 section 2.3.1), or in the form body when the
// service asks for that; further calls carry the access token as "Authorization: Bearer"
// (RFC 6750). Nothing is signed. Token answers are read as JSON (RFC 6749 section 5.1) or as
// form text; a token outside RFC 6750's token syntax is refused, since it travels in a header.
// Tokens may be kept in "ce_oauth2db.dat" in the data folder.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "morvane/CeHttpClient.h"
#include "morvane/CeMutex.h"
#include "morvane/CeOauth.h"
#include "vemo/mibu_db.h"
#include "vemo/vemo_export.h"

struct CeOauth2ServiceParameters {
    std::string requestTokenUri;
    std::string authorizeTokenUri;
    std::string accessTokenUri;
    std::string consumerKey; // only stored
    std::string consumerSecret; // the client secret
    std::string clientId;
};

class VEMO_EXPORT CeOauth2 : public CeHttpListener {
public:
    static const unsigned OAUTH_QUERY_REQUEST_TOKEN = 0;
    static const unsigned OAUTH_QUERY_ACCESS_TOKEN = 1;
    static const unsigned OAUTH_QUERY_AUTHORIZED_QUERY = 2;

    // As CeOauth::getInstance; the state starts at 1 (no access token yet). `escapeToken` has
    // no effect: a bearer token travels as the service issued it.
    static CeOauth2 *getInstance(std::string userId, std::string serviceId, CeOauth2ServiceParameters params,
                                 bool storeInDb, bool escapeToken);
    static void deleteInstance(CeOauth2 *instance);
    static void setDataDir(std::string folder);
    static bool openCeOauth2Db(bool mustExist);
    static void createTables(mibu_database *db);
    static void clearAllStoredData();
    static void clearAllServiceData();
    static void clearAllUserData();

    ~CeOauth2() override;

    void setListener(CeOauthListener *listener);
    int getState();
    bool verifyAccessToken(std::string token);
    // Token calls: POST to the service's address with `params` ("name=value", plain values)
    // as form body. A null query is replaced by a new one.
    bool oauthGetRequestToken(CeHttpQuery *query, std::vector<std::string> params);
    // Only in state 1.
    bool oauthGetAccessToken(CeHttpQuery *query, std::vector<std::string> params);
    // Sends the caller's query with the access token; only in state 2.
    bool oauthMakeAuthorizedQuery(CeHttpQuery *query);
    // Adds `params` to the query's address and the access token to its headers without
    // sending; state 2 only.
    bool oauthFillAuthorizedQuery(CeHttpQuery *query, std::vector<std::string> params);
    // The client id and secret go into the form body instead of a Basic header.
    void setClientSecretInBody(bool inBody);

    bool storeToDB();
    bool loadFromDB();
    bool storeAccessToDB();
    void clearUserServiceData();
    void clearServiceData();
    void clearUserData();
    void releaseResources();

    void httpQueryError(CeHttpQuery *query, std::string text, int errorCode) override;
    void httpQueryResponse(CeHttpQuery *query, std::string body) override;

private:
    friend struct oauth::Access;
    CeOauth2();
    // getInstance's storage of the pair in the open file: false when a statement fails or a
    // table holds a key twice.
    static bool handleDBStorage(CeOauth2 *instance);
    // Rewrites the query for a call of `kind`: `urlParams` join its address, `bodyParams` its
    // form body, and its credentials its headers (or body).
    void prepare(unsigned kind, CeHttpQuery *query, const std::vector<std::string> &bodyParams,
                 const std::vector<std::string> &urlParams);
    bool tokenCall(unsigned kind, CeHttpQuery *query, const std::vector<std::string> &params);
    void send(unsigned kind, CeHttpQuery *query);
    oauth::Account account();
    void adopt(const oauth::Account &account);

    std::string requestTokenUri_;
    std::string authorizeTokenUri_;
    std::string accessTokenUri_;
    std::string consumerKey_;
    std::string consumerSecret_;
    std::string clientId_;
    std::string token_;
    std::string tokenSecret_; // only ever loaded from the file
    std::string userId_;
    std::string serviceId_;
    bool storeInDb_ = false;
    bool secretInBody_ = false;
    CeMutex lock_{"CeOauth2::lock_", CE_LOCK_OAUTH2};
    CeHttpClient httpClient_;
    std::atomic<CeOauthListener *> listener_{nullptr};
    std::atomic<int> state_{1};
};
