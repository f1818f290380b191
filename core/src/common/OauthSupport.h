// What the OAuth 1.0 and OAuth 2 clients share: percent-encoding, the keyed digest, nonces,
// the request parameter lists and the token database kept per client kind.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OauthAnswer.h"
#include "morvane/CeMutex.h"
#include "morvane/CeOauth.h"
#include "vemo/mibu_db.h"

namespace oauth {

// RFC 3986 unreserved characters stay; every other byte becomes "%XX" (upper case).
std::string percentEncode(std::string_view text);
std::string base64(std::string_view bytes);
// HMAC-SHA1 (RFC 2104) of `message` under `key`: the 20 digest bytes.
std::string hmacSha1(std::string_view key, std::string_view message);
// Eight or more lower-case hexadecimal digits from the system's secure random source; empty
// when it fails.
std::string nonce();
// "name=value" entries as callers pass them: the name as it stands, the value decoded by the
// client later (it is percent-encoded on the way out).
Parameter parameter(const std::string &entry);
// name=value pairs percent-encoded and joined with "&".
std::string formText(const std::vector<Parameter> &parameters);
// Splits a URL at its first "?": the base and the query text.
std::pair<std::string, std::string> splitUrl(const std::string &url);
// `url` with "name=value" added to its query ("?" or "&" as it needs); both are given encoded.
std::string withQuery(const std::string &url, const std::string &name, const std::string &value);

// One user's tokens with one service, as stored.
struct Account {
    std::string userId;
    std::string serviceId;
    std::string requestTokenUri;
    std::string authorizeTokenUri;
    std::string accessTokenUri;
    std::string consumerKey;
    std::string consumerSecret;
    std::string token;
    std::string tokenSecret;
    int state = 0;
};

// The token file of one client kind in the data folder, owner-only. Every operation takes
// the store's recursive lock.
class TokenStore {
public:
    explicit TokenStore(const char *fileName);

    CeMutex &mutex() { return lock_; }
    // An empty folder means the engine's data folder.
    void setDataDir(std::string folder);
    // Opens the file; without `mustExist` a missing one is created with its tables.
    bool open(bool mustExist);
    mibu_database *handle() { return db_; }

    // On a client's creation: adds the rows that are missing; a stored pair row whose service
    // row still matches gives its tokens and state to `account` (when `load`), otherwise it
    // takes the account's values. False when a table holds the key twice or a statement fails.
    bool store(Account &account, bool load);
    // The pair's tokens and state when the service row still matches.
    bool load(Account &account);
    bool storeAccess(const Account &account);
    // Every clear opens only an existing file.
    void clearPair(const Account &account);
    void clearService(const std::string &serviceId);
    void clearUser(const std::string &userId);
    void clearAll();
    void clearAllServices();
    void clearAllUsers();

    static void createTables(mibu_database *db);

private:
    std::string path() const;
    bool run(const char *sql, std::initializer_list<std::string> values);

    const char *fileName_;
    std::string dataDir_;
    mibu_database *db_ = nullptr; // open until the process ends
    CeMutex lock_{"TokenStore::lock_", CE_LOCK_TOKEN_STORE};
};

// Reaches the clients' private parts for what both do alike.
struct Access {
    // The registry step of getInstance: the pair's instance, made when missing and set up by
    // `configure`; with `storeInDb` its rows are stored (or its tokens loaded). Null when the
    // storage fails: the instance is then destroyed.
    template <class Client, class Configure>
    static Client *obtain(TokenStore &store, std::vector<Client *> &instances, const std::string &userId,
                          const std::string &serviceId, bool storeInDb, Configure configure) {
        std::unique_lock guard(store.mutex());
        Client *instance = nullptr;
        for (Client *candidate : instances)
            if (candidate->account().userId == userId && candidate->account().serviceId == serviceId)
                instance = candidate;
        if (!instance)
            instance = instances.emplace_back(new Client);
        configure(*instance);
        if (!storeInDb) {
            instance->clearUserServiceData();
            return instance;
        }
        if (store.open(false) && Client::handleDBStorage(instance))
            return instance;
        instances.erase(std::find(instances.begin(), instances.end(), instance));
        // Its worker may be delivering an answer that waits for the store.
        guard.unlock();
        delete instance;
        return nullptr;
    }

    // handleDBStorage, on the open file: the rows of the client's service, pair and user that
    // are missing are added; a stored pair whose service row still matches gives the client its
    // tokens and state, otherwise it takes the client's.
    template <class Client> static bool storage(TokenStore &store, Client &client) {
        Account account = client.account();
        if (!store.store(account, true))
            return false;
        client.adopt(account);
        return true;
    }

    // storeToDB: the client's rows as it holds them, opening (or creating) the file.
    template <class Client> static bool storeAll(TokenStore &store, Client &client) {
        Account account = client.account();
        return store.open(false) && store.store(account, false);
    }

    // loadFromDB: the stored tokens and state, when the service row still matches.
    template <class Client> static bool load(TokenStore &store, Client &client) {
        std::lock_guard guard(store.mutex());
        Account account = client.account();
        if (!store.load(account))
            return false;
        client.adopt(account);
        return true;
    }

    template <class Client> static void remove(TokenStore &store, std::vector<Client *> &instances, Client *instance) {
        if (!instance)
            return;
        {
            std::lock_guard guard(store.mutex());
            const auto found = std::find(instances.begin(), instances.end(), instance);
            if (found != instances.end())
                instances.erase(found);
        }
        delete instance;
    }
};

// Hand the query over to the listener with the outcome of its call (the query's id), or
// delete it when there is no listener.
void reportToken(CeOauthListener *listener, CeHttpQuery *query, bool ok, const std::string &authorizeUrl);
void reportAnswer(CeOauthListener *listener, CeHttpQuery *query, std::string body);
// A call whose transfer failed.
void reportFailure(CeOauthListener *listener, CeHttpQuery *query);

} // namespace oauth
