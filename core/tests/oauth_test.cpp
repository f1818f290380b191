#include "morvane/CeOauth.h"
#include "morvane/CeOauth2.h"
#include "morvane/ContentEngine.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"
#include "vemo_test/clock.h"
#include "vemo_test/http_server.h"
#include "vemo_test/temp_dir.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using ::testing::Not;
using vemo_test::eventually;
using vemo_test::HttpReply;
using vemo_test::HttpRequest;
using vemo_test::LoopbackHttpServer;

namespace {

std::string hex(const std::string &bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

std::string repeat(int byte, size_t count) { return std::string(count, static_cast<char>(byte)); }

std::string decode(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string header(const HttpRequest &request, const std::string &name) {
    for (const std::string &line : request.headers)
        if (strncasecmp(line.c_str(), (name + ":").c_str(), name.size() + 1) == 0)
            return line.substr(name.size() + 2);
    return {};
}

// The entries of an "OAuth" authorisation header, decoded, in their order.
std::vector<std::pair<std::string, std::string>> oauthEntries(const std::string &value) {
    std::vector<std::pair<std::string, std::string>> entries;
    if (value.rfind("OAuth ", 0) != 0)
        return entries;
    std::string rest = value.substr(6);
    while (!rest.empty()) {
        const size_t equals = rest.find("=\"");
        const size_t close = rest.find('"', equals + 2);
        if (equals == std::string::npos || close == std::string::npos)
            break;
        entries.emplace_back(decode(rest.substr(0, equals)), decode(rest.substr(equals + 2, close - equals - 2)));
        rest = rest.substr(std::min(rest.size(), close + 3)); // past the quote, the comma and the blank
    }
    return entries;
}

// Every call as one line; the queries handed over are deleted here.
class Journal : public CeOauthListener {
public:
    void requestTokenReceived(CeHttpQuery *query, bool ok, std::string url) override {
        add("request " + std::string(ok ? "ok " : "refused ") + url, query);
    }
    void accessTokenReceived(CeHttpQuery *query, bool ok) override {
        add("access " + std::string(ok ? "ok" : "refused"), query);
    }
    void authorizedQueryResponse(CeHttpQuery *query, std::string body) override {
        add("answer " + std::to_string(query->responseCode) + " " + body, query);
    }
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // The next line, waited for.
    std::string next() {
        if (!eventually([&] { return lines().size() > taken_; }))
            return "(nothing)";
        return lines()[taken_++];
    }

private:
    void add(std::string line, CeHttpQuery *query) {
        if (query->failed)
            line += " (failed)";
        delete query;
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    std::mutex mutex_;
    std::vector<std::string> lines_;
    size_t taken_ = 0;
};

HttpReply answer(std::string body, int status = 200) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

int fileMode(const std::filesystem::path &path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

// ---- The keyed digest and the signature base string against published vectors.

TEST(OauthSignature, HmacSha1MatchesTheVectorsOfRfc2202) {
    struct Row {
        std::string key;
        std::string data;
        const char *digest;
    };
    std::string key4;
    for (int byte = 1; byte <= 25; ++byte)
        key4 += static_cast<char>(byte);
    const Row rows[] = {
        {repeat(0x0b, 20), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {repeat(0xaa, 20), repeat(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {key4, repeat(0xcd, 50), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {repeat(0x0c, 20), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {repeat(0xaa, 80), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {repeat(0xaa, 80), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    int number = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE("test case " + std::to_string(++number));
        EXPECT_EQ(hex(CeOauth::hmacSha1(row.key, row.data)), row.digest);
    }
}

TEST(OauthSignature, BaseStringAndSignatureMatchTheExamplesOfRfc5849) {
    // Section 1.2: the signed request for the photo.
    const std::string photo = CeOauth::signatureBaseString(
        "GET", "http://photos.example.net/photos?file=vacation.jpg&size=original",
        {"oauth_consumer_key=dpf43f3p2l4k3l03", "oauth_token=nnch734d00sl2jdk", "oauth_signature_method=HMAC-SHA1",
         "oauth_timestamp=137131202", "oauth_nonce=chapoH"});
    EXPECT_EQ(photo, "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%3D"
                     "dpf43f3p2l4k3l03%26oauth_nonce%3DchapoH%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D"
                     "137131202%26oauth_token%3Dnnch734d00sl2jdk%26size%3Doriginal");
    EXPECT_EQ(CeOauth::signature(photo, "kd94hf93k423kf44", "pfkkdhi9sl3r4s00"), "MdpQcU8iPSUjWoN/UDMsK2sui9I=");

    // Section 3.4.1.1: encoded query parameters, a repeated name and form body parameters.
    EXPECT_EQ(CeOauth::signatureBaseString("POST", "http://example.com/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b",
                                           {"c2=", "a3=2 q", "oauth_consumer_key=9djdj82h48djs9d2",
                                            "oauth_token=kkk9d7dh3k39sjv7", "oauth_signature_method=HMAC-SHA1",
                                            "oauth_timestamp=137131201", "oauth_nonce=7d8f3e4a"}),
              "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D%26"
              "c%2540%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%3D7d8f3e4a%26"
              "oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkk9d7dh3k39sjv7");
}

TEST(OauthSignature, TheBaseAddressIsNormalisedAsRfc5849Shows) {
    struct Row {
        const char *url;
        const char *base;
    };
    const Row rows[] = {
        {"HTTP://EXAMPLE.COM:80/r%20v/X?id=123", "http%3A%2F%2Fexample.com%2Fr%2520v%2FX"},
        {"https://www.example.net:8080/?q=1", "https%3A%2F%2Fwww.example.net%3A8080%2F"},
        {"https://Example.org:443", "https%3A%2F%2Fexample.org%2F"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.url);
        const std::string base = CeOauth::signatureBaseString("GET", row.url, {});
        EXPECT_EQ(base.substr(4, base.rfind('&') - 4), row.base);
    }
}

TEST(OauthSignature, ParametersSortByTheBytesOfNameAndValue) {
    EXPECT_EQ(CeOauth::signatureBaseString("GET", "http://h/?b=1&a=2", {"a=10", "z=\xC3\xA9 ~"}),
              "GET&http%3A%2F%2Fh%2F&a%3D10%26a%3D2%26b%3D1%26z%3D%25C3%25A9%2520~");
}

// ---- The clients against the loopback server.

CeOauthServiceParameters serviceOn(const LoopbackHttpServer &server) {
    return {server.url("/request"), "https://auth.example/authorize", server.url("/access"), "consumer key",
            "CONSUMER-SECRET-7"};
}

class OauthTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        CeOauth::setDataDir(dir.path().string());
        CeOauth2::setDataDir(dir.path().string());
    }
    void TearDown() override {
        for (CeOauth *client : clients)
            CeOauth::deleteInstance(client);
        for (CeOauth2 *client : clients2)
            CeOauth2::deleteInstance(client);
        CeOauth::setDataDir("");
        CeOauth2::setDataDir("");
        ContentEngine::freeInstance();
    }

    CeOauth *oauth(bool storeInDb, CeOauthServiceParameters params) {
        CeOauth *client = CeOauth::getInstance("user", "service", params, storeInDb, true);
        if (client) {
            client->setListener(&journal);
            if (std::find(clients.begin(), clients.end(), client) == clients.end())
                clients.push_back(client);
        }
        return client;
    }
    CeOauth *oauth(bool storeInDb = true) { return oauth(storeInDb, serviceOn(server)); }

    ::testing::AssertionResult signedWith(const HttpRequest &request, const std::string &tokenSecret) {
        return signedWith(request.method, server.url(request.path), header(request, "Authorization"), tokenSecret);
    }
    // A request's signature, recomputed from its method, address and header with the secrets given.
    ::testing::AssertionResult signedWith(const std::string &method, const std::string &url,
                                          const std::string &authorization, const std::string &tokenSecret) {
        auto entries = oauthEntries(authorization);
        std::string signature;
        std::vector<std::string> params;
        for (const auto &[name, value] : entries) {
            if (name == "oauth_signature")
                signature = value;
            else
                params.push_back(name + "=" + value);
        }
        if (signature.empty())
            return ::testing::AssertionFailure() << "no signature in " << authorization;
        const std::string base = CeOauth::signatureBaseString(method, url, params);
        const std::string expected = CeOauth::signature(base, "CONSUMER-SECRET-7", tokenSecret);
        if (expected != signature)
            return ::testing::AssertionFailure() << "signature " << signature << ", expected " << expected;
        return ::testing::AssertionSuccess();
    }

    LoopbackHttpServer server;
    Journal journal;
    std::vector<CeOauth *> clients;
    std::vector<CeOauth2 *> clients2;
};

TEST_F(OauthTest, GetsTokensSignsCallsAndKeepsTheTokensOwnerOnly) {
    server.route("/request", answer("oauth_token=rt%2B1&oauth_token_secret=RTS-SECRET&oauth_callback_confirmed=true"));
    server.route("/access", answer("oauth_token=at&oauth_token_secret=ATS-SECRET"));
    server.route("/api?q=a%20b", answer("photos"));
    mibu_debug_set_level(-1);
    ::testing::internal::CaptureStderr();

    CeOauth *client = oauth();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->getState(), 0);
    ASSERT_TRUE(client->oauthGetRequestToken(nullptr, {"oauth_callback=oob"}));
    EXPECT_EQ(journal.next(), "request ok https://auth.example/authorize?oauth_token=rt%2B1");
    EXPECT_EQ(client->getState(), 1);

    ASSERT_TRUE(client->oauthGetAccessToken(nullptr, {"oauth_verifier=v 1"}));
    EXPECT_EQ(journal.next(), "access ok");
    EXPECT_EQ(client->getState(), 2);

    auto *call = new CeHttpQuery;
    call->url = server.url("/api?q=a%20b");
    ASSERT_TRUE(client->oauthMakeAuthorizedQuery(call));
    EXPECT_EQ(journal.next(), "answer 200 photos");

    CeHttpQuery filled;
    filled.url = server.url("/api?q=1");
    ASSERT_TRUE(client->oauthFillAuthorizedQuery(&filled, {"page=2 of 3"}));
    EXPECT_EQ(filled.url, server.url("/api?q=1&page=2%20of%203"));
    ASSERT_EQ(filled.headers.size(), 1u);
    EXPECT_TRUE(signedWith("GET", filled.url, filled.headers[0].substr(15), "ATS-SECRET"));

    const std::string logged = ::testing::internal::GetCapturedStderr();
    mibu_debug_set_level(0);
    for (const char *secret : {"CONSUMER-SECRET-7", "RTS-SECRET", "ATS-SECRET"})
        EXPECT_THAT(logged, Not(HasSubstr(secret)));

    const std::vector<HttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(signedWith(requests[0], ""));
    EXPECT_TRUE(signedWith(requests[1], "RTS-SECRET"));
    EXPECT_TRUE(signedWith(requests[2], "ATS-SECRET"));
    const auto entries = oauthEntries(header(requests[1], "Authorization"));
    std::map<std::string, std::string> fields(entries.begin(), entries.end());
    EXPECT_EQ(fields["oauth_token"], "rt+1");
    EXPECT_EQ(fields["oauth_verifier"], "v 1");
    EXPECT_EQ(fields["oauth_consumer_key"], "consumer key");
    EXPECT_EQ(fields["oauth_version"], "1.0");
    EXPECT_THAT(fields["oauth_nonce"], ::testing::MatchesRegex("[0-9a-f]{8,}"));
    const auto firstEntries = oauthEntries(header(requests[0], "Authorization"));
    EXPECT_NE(fields["oauth_nonce"], (std::map<std::string, std::string>(firstEntries.begin(), firstEntries.end())["oauth_nonce"]));

    const auto file = dir.path() / "ce_oauthdb.dat";
    EXPECT_EQ(fileMode(file), 0600);

    // A new instance of the pair starts with the stored access token.
    CeOauth::deleteInstance(client);
    clients.clear();
    CeOauth *again = oauth();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getState(), 2);
}

TEST_F(OauthTest, BadAnswersEndInARefusal) {
    struct Row {
        const char *name;
        HttpReply reply;
        const char *line;
    };
    HttpReply stalled = answer("oauth_token=t&oauth_token_secret=s");
    stalled.stallAfter = 12;
    HttpReply endless = answer("oauth_token=t&oauth_token_secret=s&padding=" + std::string(4000, 'p'));
    endless.endless = true;
    const Row rows[] = {
        {"endless", endless, "request refused  (failed)"},
        {"token without secret", answer("oauth_token=t"), "request refused "},
        {"garbage", answer("\x01=\xff&&==&%zz"), "request refused "},
        {"empty", answer(""), "request refused "},
        {"error status", answer("oauth_token=t&oauth_token_secret=s", 401), "request refused "},
        {"truncated", stalled, "request refused  (failed)"},
    };
    CeOauth *client = oauth(false);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.route("/request", {answer("oauth_token=old&oauth_token_secret=old"), row.reply});
        ASSERT_TRUE(client->oauthGetRequestToken(nullptr, {}));
        ASSERT_EQ(journal.next(), "request ok https://auth.example/authorize?oauth_token=old");
        auto *query = new CeHttpQuery;
        query->timeout = 1;
        ASSERT_TRUE(client->oauthGetRequestToken(query, {}));
        EXPECT_EQ(journal.next(), row.line);
        // A transfer that failed leaves the state alone; an answer that was no token empties it.
        EXPECT_EQ(client->getState(), row.line == std::string("request refused  (failed)") ? 1 : 0);
    }
}

TEST_F(OauthTest, CallsNeedTheirState) {
    CeOauth *client = oauth(false);
    CeHttpQuery query;
    EXPECT_FALSE(client->oauthGetAccessToken(&query, {}));
    EXPECT_FALSE(client->oauthMakeAuthorizedQuery(&query));
    EXPECT_FALSE(client->oauthFillAuthorizedQuery(&query, {}));
    EXPECT_FALSE(client->oauthMakeAuthorizedQuery(nullptr));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(OauthTest, OnePairIsOneInstanceAndChangedServiceValuesReplaceStoredTokens) {
    server.route("/request", answer("oauth_token=rt&oauth_token_secret=rts"));
    CeOauth *client = oauth();
    ASSERT_TRUE(client->oauthGetRequestToken(nullptr, {}));
    ASSERT_EQ(journal.next(), "request ok https://auth.example/authorize?oauth_token=rt");
    EXPECT_EQ(oauth(), client);
    EXPECT_EQ(client->getState(), 1) << "the stored state";

    // Without storage the stored pair goes.
    ASSERT_EQ(oauth(false), client);
    ASSERT_EQ(oauth(), client);
    EXPECT_EQ(client->getState(), 0);

    CeOauthServiceParameters changed = serviceOn(server);
    changed.consumerKey = "another key";
    CeOauth::deleteInstance(client);
    clients.clear();
    CeOauth *fresh = oauth(true, changed);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getState(), 0);
    ASSERT_TRUE(fresh->loadFromDB());
    EXPECT_EQ(fresh->getState(), 0) << "the stored pair took the new instance's values";
}

TEST_F(OauthTest, WithoutStorageNoFileIsMadeAndNoFolderMeansNoStorage) {
    ASSERT_NE(oauth(false), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ce_oauthdb.dat"));

    // Without a data folder the tokens are not kept anywhere, the working folder included.
    CeOauth::setDataDir("");
    const auto before = std::filesystem::exists("ce_oauthdb.dat");
    EXPECT_EQ(CeOauth::getInstance("user", "other", serviceOn(server), true, true), nullptr);
    EXPECT_EQ(std::filesystem::exists("ce_oauthdb.dat"), before);
}

TEST_F(OauthTest, ClearingRemovesTheStoredPair) {
    server.route("/request", answer("oauth_token=rt&oauth_token_secret=rts"));
    CeOauth *client = oauth();
    ASSERT_TRUE(client->oauthGetRequestToken(nullptr, {}));
    ASSERT_EQ(journal.next(), "request ok https://auth.example/authorize?oauth_token=rt");
    ASSERT_TRUE(client->loadFromDB());
    CeOauth::clearAllStoredData();
    EXPECT_FALSE(client->loadFromDB());
}

// ---- OAuth 2.

CeOauth2ServiceParameters service2On(const LoopbackHttpServer &server) {
    return {server.url("/authorize-code"), "https://auth.example/authorize", server.url("/token?kind=a b"), "key",
            "SECRET/+=2", "client one"};
}

class Oauth2Test : public OauthTest {
protected:
    CeOauth2 *oauth2(bool storeInDb = true) {
        CeOauth2 *client = CeOauth2::getInstance("user", "service", service2On(server), storeInDb, true);
        if (client) {
            client->setListener(&journal);
            clients2.push_back(client);
        }
        return client;
    }
};

TEST_F(Oauth2Test, AuthenticatesWithBasicAndSendsTheTokenAsBearer) {
    server.route("/token?kind=a%20b", answer("access_token=AT-SECRET%2F1&token_type=bearer"));
    server.route("/api", answer("me"));
    mibu_debug_set_level(-1);
    ::testing::internal::CaptureStderr();
    CeOauth2 *client = oauth2();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->getState(), 1);
    ASSERT_TRUE(client->oauthGetAccessToken(nullptr, {"code=x y", "grant_type=authorization_code"}));
    EXPECT_EQ(journal.next(), "access ok");
    EXPECT_EQ(client->getState(), 2);

    auto *call = new CeHttpQuery;
    call->url = server.url("/api");
    ASSERT_TRUE(client->oauthMakeAuthorizedQuery(call));
    EXPECT_EQ(journal.next(), "answer 200 me");
    const std::string logged = ::testing::internal::GetCapturedStderr();
    mibu_debug_set_level(0);
    EXPECT_THAT(logged, Not(HasSubstr("SECRET")));

    const std::vector<HttpRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const HttpRequest &token = requests[0];
    EXPECT_EQ(token.method, "POST");
    EXPECT_EQ(token.path, "/token?kind=a%20b");
    EXPECT_EQ(token.body, "code=x%20y&grant_type=authorization_code");
    std::string basic = header(token, "Authorization");
    ASSERT_EQ(basic.rfind("Basic ", 0), 0u) << basic;
    basic = basic.substr(6);
    std::string credentials(basic.size(), '\0');
    size_t length = 0;
    ASSERT_EQ(mibu_base64_decode(basic.data(), basic.size(), credentials.data(), credentials.size(), &length), 0);
    credentials.resize(length);
    EXPECT_EQ(credentials, "client%20one:SECRET%2F%2B%3D2");

    EXPECT_EQ(requests[1].path, "/api");
    EXPECT_EQ(header(requests[1], "Authorization"), "Bearer AT-SECRET/1");
    EXPECT_EQ(fileMode(dir.path() / "ce_oauth2db.dat"), 0600);
}

TEST_F(Oauth2Test, CanSendTheClientSecretInTheBody) {
    server.route("/token?kind=a%20b", answer("access_token=at"));
    CeOauth2 *client = oauth2(false);
    client->setClientSecretInBody(true);
    ASSERT_TRUE(client->oauthGetAccessToken(nullptr, {"grant_type=client_credentials"}));
    EXPECT_EQ(journal.next(), "access ok");
    const HttpRequest request = server.requests().at(0);
    EXPECT_EQ(request.body, "grant_type=client_credentials&client_id=client%20one&client_secret=SECRET%2F%2B%3D2");
    EXPECT_EQ(header(request, "Authorization"), "");
}

TEST_F(Oauth2Test, AnswersWithoutAnAccessTokenAreRefusals) {
    server.route("/token?kind=a%20b", {answer("access_token=first"), answer("error=invalid_grant")});
    server.route("/authorize-code", answer("token_type=bearer"));
    server.route("/api", answer("me"));
    CeOauth2 *client = oauth2(false);
    ASSERT_TRUE(client->oauthGetAccessToken(nullptr, {}));
    ASSERT_EQ(journal.next(), "access ok");
    EXPECT_FALSE(client->oauthGetAccessToken(nullptr, {})) << "only without an access token";

    ASSERT_TRUE(client->oauthGetRequestToken(nullptr, {}));
    EXPECT_EQ(journal.next(), "request refused ");
    EXPECT_EQ(client->getState(), 1);
    ASSERT_TRUE(client->oauthGetAccessToken(nullptr, {}));
    EXPECT_EQ(journal.next(), "access refused");
    EXPECT_EQ(client->getState(), 1);
    CeHttpQuery call;
    EXPECT_FALSE(client->oauthMakeAuthorizedQuery(&call));

    HttpReply truncated = answer("access_token=never-complete");
    truncated.stallAfter = 5;
    server.route("/token?kind=a%20b", truncated);
    auto *query = new CeHttpQuery;
    query->timeout = 1;
    ASSERT_TRUE(client->oauthGetAccessToken(query, {}));
    EXPECT_EQ(journal.next(), "access refused (failed)");
    EXPECT_EQ(client->getState(), 1);
}

// RFC 6749 answers with JSON; older services answer with form text. Either gives the token.
TEST_F(Oauth2Test, TokenAnswersComeAsJsonOrAsForm) {
    struct Row {
        const char *name;
        std::string body;
        const char *line; // the listener's line; the bearer sent afterwards when "access ok"
        const char *bearer;
    };
    const Row rows[] = {
        {"json",
         R"({"access_token":"2YotnFZFEjr1zCsicMWpAA","token_type":"Bearer","expires_in":3600,)"
         R"("refresh_token":"tGzv3JOkF0XG5Qx2TlKWIA"})",
         "access ok", "Bearer 2YotnFZFEjr1zCsicMWpAA"},
        {"json spread over lines", "\n  {\n \"token_type\" : \"bearer\",\n \"access_token\" : \"a\\/b\"\n}\n",
         "access ok", "Bearer a/b"},
        {"form", "access_token=form%2Dtoken&token_type=bearer", "access ok", "Bearer form-token"},
        {"json error", R"({"error":"invalid_grant","error_description":"expired"})", "access refused", ""},
        {"json token not a text", R"({"access_token":12345})", "access refused", ""},
        {"json cut short", R"({"access_token":"abc)", "access refused", ""},
        {"json array", R"([{"access_token":"abc"}])", "access refused", ""},
    };
    server.route("/api", answer("me"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.route("/token?kind=a%20b", answer(row.body));
        CeOauth2 *client = oauth2(false);
        ASSERT_TRUE(client->oauthGetAccessToken(nullptr, {}));
        ASSERT_EQ(journal.next(), row.line);
        if (std::string(row.line) == "access ok") {
            auto *call = new CeHttpQuery;
            call->url = server.url("/api");
            ASSERT_TRUE(client->oauthMakeAuthorizedQuery(call));
            ASSERT_EQ(journal.next(), "answer 200 me");
            EXPECT_EQ(header(server.requests().back(), "Authorization"), row.bearer);
        }
        CeOauth2::deleteInstance(client);
        clients2.clear();
    }
}

// A token goes into a request header: one with a line end, a quote, a blank or any other
// character outside RFC 6750's token syntax could add headers of the server's choosing.
TEST_F(Oauth2Test, TokensThatCouldChangeARequestAreRefused) {
    const char *const bad[] = {"abc%0D%0AX-Injected%3A%20yes",
                               "abc%0AX-Injected%3A%20yes",
                               "a%22b",
                               "a%20b",
                               "a%2Cb",
                               "%E2%82%AC",
                               "a%3Db",
                               "%3D%3D",
                               ""};
    server.route("/api", answer("me"));
    for (const char *token : bad) {
        SCOPED_TRACE(token);
        server.route("/token?kind=a%20b", answer(std::string("access_token=") + token));
        server.route("/request", answer(std::string("oauth_token=") + token + "&oauth_token_secret=s"));
        CeOauth2 *bearer = oauth2(false);
        ASSERT_TRUE(bearer->oauthGetAccessToken(nullptr, {}));
        EXPECT_EQ(journal.next(), "access refused");
        EXPECT_EQ(bearer->getState(), 1);
        CeHttpQuery call;
        EXPECT_FALSE(bearer->oauthMakeAuthorizedQuery(&call));
        CeOauth2::deleteInstance(bearer);
        clients2.clear();

        // OAuth 1.0 sends the token unencoded when told to.
        CeOauth *signing = CeOauth::getInstance("user", "plain", serviceOn(server), false, false);
        ASSERT_NE(signing, nullptr);
        signing->setListener(&journal);
        ASSERT_TRUE(signing->oauthGetRequestToken(nullptr, {}));
        EXPECT_EQ(journal.next(), "request refused ");
        EXPECT_EQ(signing->getState(), 0);
        EXPECT_FALSE(signing->oauthGetAccessToken(nullptr, {}));
        CeOauth::deleteInstance(signing);
    }
    for (const HttpRequest &request : server.requests())
        EXPECT_EQ(header(request, "X-Injected"), "");
    // Tokens of the syntax pass, "=" only at the end.
    server.route("/token?kind=a%20b", answer("access_token=aZ09-._~%2B%2F%3D%3D"));
    CeOauth2 *fine = oauth2(false);
    ASSERT_TRUE(fine->oauthGetAccessToken(nullptr, {}));
    EXPECT_EQ(journal.next(), "access ok");
}

} // namespace
