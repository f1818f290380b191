#include "OauthSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "DbStatement.h"
#include "morvane/ContentEngine.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_string.h"
#include "vemo/mibu_os.h"

namespace oauth {

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

const char *const schema[] = {
    "CREATE TABLE user (id UNSIGNED INTEGER AUTOINCREMENT,user_id TEXT);",
    "CREATE TABLE service (id UNSIGNED INTEGER AUTOINCREMENT,service_id TEXT,request_token_uri TEXT,"
    "authorize_token_uri TEXT,access_token_uri TEXT,consumer_key TEXT,consumer_secret TEXT);",
    "CREATE TABLE user_service_ref (user_service_id TEXT,user_id TEXT,service_id TEXT,token_key TEXT,"
    "token_secret TEXT,state INTEGER);",
};

const char *const selectService = "SELECT * FROM service WHERE service.service_id = ?;";
const char *const selectPair = "SELECT * FROM user_service_ref WHERE user_service_ref.user_service_id = ?;";
const char *const selectUser = "SELECT * FROM user WHERE user.user_id = ?;";
const char *const insertService =
    "INSERT INTO service ( service_id, access_token_uri, request_token_uri, authorize_token_uri, consumer_key, "
    "consumer_secret) VALUES (?, ?, ?, ?, ?, ?);";
const char *const updateService =
    "UPDATE service SET request_token_uri = ?, authorize_token_uri = ?, access_token_uri = ?, consumer_key = ?, "
    "consumer_secret = ? WHERE service.service_id = ?;";
const char *const insertPair = "INSERT INTO user_service_ref ( user_service_id, user_id, service_id, token_key, "
                               "token_secret, state) VALUES (?, ?, ?, ?, ?, ?);";
const char *const updatePair = "UPDATE user_service_ref SET user_id = ?, service_id = ?, token_key = ?, "
                               "token_secret = ?, state = ? WHERE user_service_ref.user_service_id = ?;";
const char *const updateAccess = "UPDATE user_service_ref SET token_key = ?, token_secret = ?, state = ? WHERE "
                                 "user_service_ref.user_service_id = ?;";
const char *const insertUser = "INSERT INTO user (user_id) VALUES (?);";
const char *const deletePair = "DELETE FROM user_service_ref WHERE user_service_ref.user_service_id=?;";
const char *const deleteServicePairs = "DELETE FROM user_service_ref WHERE user_service_ref.service_id=?;";
const char *const deleteService = "DELETE FROM service WHERE service.service_id=?;";
const char *const deleteUserPairs = "DELETE FROM user_service_ref WHERE user_service_ref.user_id=?;";
const char *const deleteUser = "DELETE FROM user WHERE user.user_id=?;";

std::string pairKey(const Account &account) { return account.userId + account.serviceId; }

std::string column(mibu_db_result *result, const char *name) {
    const char *text = nullptr;
    return mibu_db_result_get_text(result, name, &text) == MIBU_OK && text ? text : "";
}

bool serviceChanged(mibu_db_result *row, const Account &account) {
    return column(row, "request_token_uri") != account.requestTokenUri ||
           column(row, "authorize_token_uri") != account.authorizeTokenUri ||
           column(row, "consumer_key") != account.consumerKey ||
           column(row, "consumer_secret") != account.consumerSecret ||
           column(row, "access_token_uri") != account.accessTokenUri;
}

void loadAccess(mibu_db_result *row, Account &account) {
    account.token = column(row, "token_key");
    account.tokenSecret = column(row, "token_secret");
    int64_t state = 0;
    account.state = mibu_db_result_get_int(row, "state", &state) == MIBU_OK ? static_cast<int>(state) : 0;
}

// Runs a select of one key; the row count, or -1 when it failed. The first row is current.
int selectOne(mibu_database *db, const char *sql, const std::string &key, DbResult &result) {
    if (dbRun(db, sql, {dbText(key)}, &result) != MIBU_OK)
        return -1;
    const int rows = static_cast<int>(mibu_db_result_get_row_count(result.get()));
    if (rows > 0)
        mibu_db_result_next_row(result.get());
    return rows;
}

} // namespace

std::string percentEncode(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string base64(std::string_view bytes) {
    std::string out(MIBU_BASE64_ENCODED_SIZE(bytes.size()), '\0');
    size_t length = 0;
    if (mibu_base64_encode(bytes.data(), bytes.size(), out.data(), out.size(), &length) != MIBU_OK)
        return {};
    out.resize(length);
    return out;
}

std::string hmacSha1(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char *>(message.data()),
              message.size(), digest, &length))
        return {};
    return std::string(reinterpret_cast<const char *>(digest), length);
}

std::string nonce() {
    uint32_t values[2];
    if (RAND_bytes(reinterpret_cast<unsigned char *>(values), sizeof values) != 1)
        return {};
    char text[24];
    std::snprintf(text, sizeof text, "%04x%04x", values[0], values[1]);
    return text;
}

Parameter parameter(const std::string &entry) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos)
        return {entry, ""};
    return {entry.substr(0, equals), entry.substr(equals + 1)};
}

std::string formText(const std::vector<Parameter> &parameters) {
    std::string text;
    for (const auto &[name, value] : parameters) {
        if (!text.empty())
            text += '&';
        text += percentEncode(name) + "=" + percentEncode(value);
    }
    return text;
}

std::pair<std::string, std::string> splitUrl(const std::string &url) {
    const size_t mark = url.find('?');
    if (mark == std::string::npos)
        return {url, ""};
    return {url.substr(0, mark), url.substr(mark + 1)};
}

std::string withQuery(const std::string &url, const std::string &name, const std::string &value) {
    const char separator = url.find('?') == std::string::npos ? '?' : '&';
    const bool open = !url.empty() && (url.back() == '?' || url.back() == '&');
    return url + (open ? "" : std::string(1, separator)) + name + "=" + value;
}

void reportToken(CeOauthListener *listener, CeHttpQuery *query, bool ok, const std::string &authorizeUrl) {
    if (!listener)
        delete query;
    else if (query->id == CeOauth::OAUTH_QUERY_ACCESS_TOKEN)
        listener->accessTokenReceived(query, ok);
    else
        listener->requestTokenReceived(query, ok, authorizeUrl);
}

void reportAnswer(CeOauthListener *listener, CeHttpQuery *query, std::string body) {
    if (listener)
        listener->authorizedQueryResponse(query, std::move(body));
    else
        delete query;
}

void reportFailure(CeOauthListener *listener, CeHttpQuery *query) {
    switch (query->id) {
    case CeOauth::OAUTH_QUERY_REQUEST_TOKEN:
    case CeOauth::OAUTH_QUERY_ACCESS_TOKEN:
        reportToken(listener, query, false, "");
        break;
    case CeOauth::OAUTH_QUERY_AUTHORIZED_QUERY:
        reportAnswer(listener, query, "");
        break;
    default:
        delete query;
    }
}

TokenStore::TokenStore(const char *fileName) : fileName_(fileName) {}

void TokenStore::setDataDir(std::string folder) {
    std::lock_guard guard(lock_);
    if (folder == dataDir_)
        return;
    // The next use opens the file in the new folder.
    mibu_db_close(db_);
    db_ = nullptr;
    dataDir_ = std::move(folder);
}

std::string TokenStore::path() const {
    std::string folder = dataDir_;
    if (folder.empty())
        folder = ContentEngine::getInstance()->getSystemProperty("system.data_directory");
    if (folder.empty())
        return {};
    std::string name = fileName_;
    name.push_back('\0');
    mibu_file_legalize_filename(name.data(), name.size(), MIBU_FILE_LEGALIZE_NAME);
    name.resize(name.find('\0'));
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

bool TokenStore::open(bool mustExist) {
    std::lock_guard guard(lock_);
    if (db_)
        return true;
    // Without a data folder the tokens are not kept: never in the working folder.
    const std::string file = path();
    if (file.empty())
        return false;
    if (mibu_file_exists(file.c_str()) == MIBU_OK) {
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
            ::chmod(file.c_str(), 0600);
        return mibu_db_open(file.c_str(), &db_, 0) == MIBU_OK;
    }
    if (mustExist)
        return false;
    mibu_file_path_create(file.c_str());
    // The file holds secrets: it is made owner-only before the database fills it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    if (mibu_db_open(file.c_str(), &db_, 0) != MIBU_OK) {
        mibu_file_remove(file.c_str());
        return false;
    }
    createTables(db_);
    mibu_db_save(db_);
    return true;
}

void TokenStore::createTables(mibu_database *db) {
    for (const char *statement : schema)
        mibu_db_execute(db, statement, nullptr);
}

bool TokenStore::run(const char *sql, std::initializer_list<std::string> values) {
    std::vector<mibu_db_value> bound;
    for (const std::string &value : values)
        bound.push_back(dbText(value));
    return mibu_db_executep(db_, sql, nullptr, bound.size(), bound.data()) == MIBU_OK;
}

bool TokenStore::store(Account &account, bool load) {
    std::lock_guard guard(lock_);
    if (!db_)
        return false;
    const std::string key = pairKey(account);
    const std::string state = std::to_string(account.state);
    const auto finish = [this](bool ok) {
        mibu_db_save(db_);
        return ok;
    };

    bool fresh = true;
    {
        DbResult result;
        const int rows = selectOne(db_, selectService, account.serviceId, result);
        if (rows < 0 || rows > 1)
            return finish(false);
        if (rows == 0) {
            if (!run(insertService, {account.serviceId, account.accessTokenUri, account.requestTokenUri,
                                     account.authorizeTokenUri, account.consumerKey, account.consumerSecret}))
                return finish(false);
        } else if (!load || serviceChanged(result.get(), account)) {
            fresh = false;
            if (!run(updateService, {account.requestTokenUri, account.authorizeTokenUri, account.accessTokenUri,
                                     account.consumerKey, account.consumerSecret, account.serviceId}))
                return finish(false);
        }
    }
    {
        DbResult result;
        const int rows = selectOne(db_, selectPair, key, result);
        if (rows < 0 || rows > 1)
            return finish(false);
        if (rows == 0) {
            if (!run(insertPair, {key, account.userId, account.serviceId, account.token, account.tokenSecret, state}))
                return finish(false);
        } else if (load && fresh) {
            loadAccess(result.get(), account);
        } else if (!run(updatePair,
                        {account.userId, account.serviceId, account.token, account.tokenSecret, state, key})) {
            return finish(false);
        }
    }
    DbResult result;
    const int rows = selectOne(db_, selectUser, account.userId, result);
    if (rows < 0 || rows > 1)
        return finish(false);
    return finish(rows == 1 || run(insertUser, {account.userId}));
}

bool TokenStore::load(Account &account) {
    std::lock_guard guard(lock_);
    if (!open(true))
        return false;
    DbResult service;
    if (selectOne(db_, selectService, account.serviceId, service) != 1)
        return false;
    const std::string key = pairKey(account);
    if (serviceChanged(service.get(), account)) {
        run(updateService, {account.requestTokenUri, account.authorizeTokenUri, account.accessTokenUri,
                            account.consumerKey, account.consumerSecret, account.serviceId});
        run(updatePair, {account.userId, account.serviceId, account.token, account.tokenSecret,
                         std::to_string(account.state), key});
        mibu_db_save(db_);
        return false;
    }
    DbResult pair;
    if (selectOne(db_, selectPair, key, pair) != 1)
        return false;
    loadAccess(pair.get(), account);
    return true;
}

bool TokenStore::storeAccess(const Account &account) {
    std::lock_guard guard(lock_);
    if (!db_)
        return false;
    const bool ok = run(updateAccess, {account.token, account.tokenSecret, std::to_string(account.state), pairKey(account)});
    mibu_db_save(db_);
    return ok;
}

void TokenStore::clearPair(const Account &account) {
    std::lock_guard guard(lock_);
    if (!open(true))
        return;
    run(deletePair, {pairKey(account)});
    mibu_db_save(db_);
}

void TokenStore::clearService(const std::string &serviceId) {
    std::lock_guard guard(lock_);
    if (!open(true))
        return;
    run(deleteServicePairs, {serviceId});
    run(deleteService, {serviceId});
    mibu_db_save(db_);
}

void TokenStore::clearUser(const std::string &userId) {
    std::lock_guard guard(lock_);
    if (!open(true))
        return;
    run(deleteUserPairs, {userId});
    run(deleteUser, {userId});
    mibu_db_save(db_);
}

void TokenStore::clearAll() {
    std::lock_guard guard(lock_);
    if (!open(true))
        return;
    run("DELETE FROM user_service_ref;", {});
    run("DELETE FROM service;", {});
    run("DELETE FROM user;", {});
    mibu_db_save(db_);
}

void TokenStore::clearAllServices() {
    std::lock_guard guard(lock_);
    if (!open(true))
        return;
    run("DELETE FROM user_service_ref;", {});
    run("DELETE FROM service;", {});
    mibu_db_save(db_);
}

void TokenStore::clearAllUsers() {
    std::lock_guard guard(lock_);
    if (!open(true))
        return;
    run("DELETE FROM user_service_ref;", {});
    run("DELETE FROM user;", {});
    mibu_db_save(db_);
}

} // namespace oauth
