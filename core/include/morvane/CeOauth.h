// The engine's OAuth 1.0 client (RFC 5849) for the social-media plug-ins. One instance stands
// for one user with one online service: it gets a request token, hands back the address at
// which the user authorises it, trades it for an access token and signs further requests with
// HMAC-SHA1. Requests travel through the instance's own HTTP client; answers reach its one
// listener on that client's worker thread. A token outside RFC 6750's token syntax is refused,
// since it may travel unencoded in a header.
//
// Tokens may be kept in "ce_oauthdb.dat" in the data folder, a file only its owner may read.
// No secret is ever written to a log.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "morvane/CeHttpClient.h"
#include "morvane/CeMutex.h"
#include "vemo/mibu_db.h"
#include "vemo/vemo_export.h"

namespace oauth {
struct Access;
struct Account;
}

struct CeOauthServiceParameters {
    std::string requestTokenUri;
    std::string authorizeTokenUri;
    std::string accessTokenUri;
    std::string consumerKey;
    std::string consumerSecret;
};

// Each call hands the query over to the listener, which deletes it. A call whose transfer
// failed reports `ok` false (or, for a signed call, an empty body) with the query's `failed`
// and `errorCode` set.
class VEMO_EXPORT CeOauthListener {
public:
    virtual ~CeOauthListener();
    virtual void requestTokenReceived(CeHttpQuery *query, bool ok, std::string authorizeUrl) = 0;
    virtual void accessTokenReceived(CeHttpQuery *query, bool ok) = 0;
    virtual void authorizedQueryResponse(CeHttpQuery *query, std::string body) = 0;
};

class VEMO_EXPORT CeOauth : public CeHttpListener {
public:
    // The kind of a call, carried in its query's id.
    static const unsigned OAUTH_QUERY_REQUEST_TOKEN = 0;
    static const unsigned OAUTH_QUERY_ACCESS_TOKEN = 1;
    static const unsigned OAUTH_QUERY_AUTHORIZED_QUERY = 2;

    // The instance of the pair, made on first use; state 0 unless the file gives the stored
    // one. Without `storeInDb` the pair's stored row is removed. Null when the storage fails:
    // the instance is then destroyed.
    static CeOauth *getInstance(std::string userId, std::string serviceId, CeOauthServiceParameters params,
                                bool storeInDb, bool escapeToken);
    static void deleteInstance(CeOauth *instance);
    // The folder of the token file; empty (the default) means the engine's data folder. A new
    // folder takes effect at once: the file open so far is closed.
    static void setDataDir(std::string folder);
    static bool openCeOauthDb(bool mustExist);
    static void createTables(mibu_database *db);
    static void clearAllStoredData();
    static void clearAllServiceData();
    static void clearAllUserData();

    // RFC 5849 section 3.4: the base string of a request to `url` (its query included) with
    // further parameters given as "name=value" entries with plain (not encoded) values; and
    // the HMAC-SHA1 signature of a base string, Base64-encoded.
    static std::string signatureBaseString(const std::string &method, const std::string &url,
                                           const std::vector<std::string> &parameters);
    static std::string signature(const std::string &baseString, const std::string &consumerSecret,
                                 const std::string &tokenSecret);
    // HMAC-SHA1 (RFC 2104): the 20 digest bytes.
    static std::string hmacSha1(const std::string &key, const std::string &message);

    ~CeOauth() override;

    void setListener(CeOauthListener *listener);
    int getState();
    // Not offered by this client: false.
    bool verifyAccessToken(std::string token);
    // A null query is replaced by a new one. The query's URL, method and id are set here.
    bool oauthGetRequestToken(CeHttpQuery *query, std::vector<std::string> params);
    // Only with a request token (state 1).
    bool oauthGetAccessToken(CeHttpQuery *query, std::vector<std::string> params);
    // Signs and sends the caller's query; only with an access token (state 2).
    bool oauthMakeAuthorizedQuery(CeHttpQuery *query);
    // Adds `params` to the query's address and signs it without sending; state 2 only.
    bool oauthFillAuthorizedQuery(CeHttpQuery *query, std::vector<std::string> params);

    bool storeToDB();
    bool loadFromDB();
    bool storeAccessToDB();
    void clearUserServiceData();
    void clearServiceData();
    void clearUserData();
    // Stops the HTTP worker without waiting; the next call starts it again.
    void releaseResources();

    void httpQueryError(CeHttpQuery *query, std::string text, int errorCode) override;
    void httpQueryResponse(CeHttpQuery *query, std::string body) override;

private:
    friend struct oauth::Access;
    CeOauth();
    // getInstance's storage of the pair in the open file: false when a statement fails or a
    // table holds a key twice.
    static bool handleDBStorage(CeOauth *instance);
    // Signs the query for a call of `kind`: the request parameters `urlParams` join its
    // address, the protocol parameters `protocolParams` its header.
    bool sign(unsigned kind, CeHttpQuery *query, const std::vector<std::string> &protocolParams,
              const std::vector<std::string> &urlParams);
    bool send(unsigned kind, CeHttpQuery *query, const std::vector<std::string> &protocolParams);
    // The stored form of the instance, and back.
    oauth::Account account();
    void adopt(const oauth::Account &account);

    std::string requestTokenUri_;
    std::string authorizeTokenUri_;
    std::string accessTokenUri_;
    std::string consumerKey_;
    std::string consumerSecret_;
    std::string token_;
    std::string tokenSecret_;
    std::string userId_;
    std::string serviceId_;
    bool storeInDb_ = false;
    bool escapeToken_ = true;
    CeMutex lock_{"CeOauth::lock_", CE_LOCK_OAUTH}; // the strings and flags above, the state
    CeHttpClient httpClient_;
    std::atomic<CeOauthListener *> listener_{nullptr};
    std::atomic<int> state_{0};
};
