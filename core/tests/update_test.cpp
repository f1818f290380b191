#include "morvane/ContentEngine.h"
#include "morvane/Updater.h"
#include "vemo_test/clock.h"
#include "vemo_test/http_server.h"
#include "vemo_test/temp_dir.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vemo_test::eventually;
using vemo_test::HttpReply;
using vemo_test::LoopbackHttpServer;
using vemo_test::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string descriptionPath = "/macx/Zorbi_TV_for_DVBT_-_pid_K3TQPW/update.xml";
constexpr int newerCode = 1400000000;

HttpReply answer(std::string body, int status = 200) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

std::string sha256Hex(const std::string &data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    std::string text;
    char pair[3];
    for (unsigned i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        text += pair;
    }
    return text;
}

std::string packageElement(int code, const std::string &link, const std::string &hash) {
    return "<package id=\"vemomtv\" versionName=\"2.0\" versionCode=\"" + std::to_string(code) +
           "\" date=\"2014-05-13\" link=\"" + link + "\" sha256=\"" + hash + "\"/>";
}

// Every listener call as one line, in arrival order.
class Journal : public UpdateListener {
public:
    void updateCheckFinished(bool ok, bool newer, int code) override {
        add("check " + flag(ok) + " " + flag(newer) + " " + std::to_string(code));
    }
    void downloadFinished(bool ok, std::string path, int code) override {
        add("download " + flag(ok) + " [" + path + "] " + std::to_string(code));
    }
    void downloadProgress(double, double) override {
        std::lock_guard lock(mutex_);
        ++progress_;
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    int progress() const {
        std::lock_guard lock(mutex_);
        return progress_;
    }
    bool waitFor(size_t count) const {
        return eventually([&] { return lines().size() >= count; });
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    static std::string flag(bool value) { return value ? "yes" : "no"; }
    void add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int progress_ = 0;
};

class UpdateTest : public ::testing::Test {
protected:
    UpdateTest() : server(true), key(EVP_EC_gen("P-256"), &EVP_PKEY_free) {}

    void SetUp() override {
        CeHttpClient::setCertificateAuthorityFile(server.certificateFile());
        updater = std::make_unique<Updater>(dataDir());
        ASSERT_TRUE(updater->setServerAddress(server.url("/")));
        updater->setPublicKey(publicKeyPem());
        updater->registerUpdateListener(&journal);
        server.route(packagePath, answer(package));
    }
    void TearDown() override {
        updater.reset();
        ContentEngine::freeInstance();
        CeHttpClient::setCertificateAuthorityFile("");
    }

    std::string dataDir() const { return dir.file("data"); }
    std::string updatesDir() const { return dataDir() + "/updates"; }

    std::string publicKeyPem() const {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
        PEM_write_bio_PUBKEY(bio.get(), key.get());
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio.get(), &data);
        return std::string(data, static_cast<size_t>(size));
    }

    std::string sign(const std::string &data) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        size_t size = 0;
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get());
        EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char *>(data.data()),
                       data.size());
        std::string signature(size, '\0');
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size,
                       reinterpret_cast<const unsigned char *>(data.data()), data.size());
        signature.resize(size);
        return signature;
    }

    std::string description(int code, const std::string &link) const {
        return "<updates>" + packageElement(code, link, sha256Hex(package)) + "</updates>";
    }

    // Serves the description with its signature (or a wrong one, or none).
    enum class Signature { good, wrong, missing };
    void publish(const std::string &xml, Signature signature = Signature::good, int status = 200) {
        server.route(descriptionPath + "?uuid=install-1", answer(xml, status));
        if (signature == Signature::good)
            server.route(descriptionPath + ".sig", answer(sign(xml)));
        else if (signature == Signature::wrong)
            server.route(descriptionPath + ".sig", answer(sign(xml + " ")));
    }

    void checkNewer(const std::string &link) {
        publish(description(newerCode, link));
        updater->checkUpdate("install-1");
        ASSERT_TRUE(journal.waitFor(1));
        ASSERT_EQ(journal.lines()[0], "check yes yes " + std::to_string(newerCode));
    }

    std::vector<std::string> updatesFiles() const {
        std::vector<std::string> names;
        if (fs::exists(updatesDir()))
            for (const auto &entry : fs::directory_iterator(updatesDir()))
                names.push_back(entry.path().filename().string());
        return names;
    }

    static std::string contents(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const std::string packagePath = "/pkg/VemoMTV-2.0.deb";
    const std::string package = std::string(70000, 'p') + "end";
    TempDir dir;
    LoopbackHttpServer server;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key;
    Journal journal;
    std::unique_ptr<Updater> updater;
};

struct CheckCase {
    const char *name;
    // The description, made from the package's link and hash.
    std::string (*xml)(const std::string &link, const std::string &hash);
    int signature; // 0 good, 1 wrong, 2 missing
    int status;
    std::string expected;
};

class UpdateCheckTest : public UpdateTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(UpdateCheckTest, DescriptionDecidesTheAnswer) {
    const CheckCase &row = GetParam();
    publish(row.xml(server.url(packagePath), sha256Hex(package)), static_cast<Signature>(row.signature), row.status);
    updater->checkUpdate("install-1");
    ASSERT_TRUE(journal.waitFor(1));
    EXPECT_THAT(journal.lines(), ElementsAre(row.expected));
    EXPECT_EQ(server.requests().front().path, descriptionPath + "?uuid=install-1");
}

std::string wrapped(const std::string &packages) {
    return "<updates>" + packages + "</updates>";
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, UpdateCheckTest,
    ::testing::Values(
        CheckCase{"Newer",
                  [](const std::string &link, const std::string &hash) {
                      return wrapped(packageElement(newerCode, link, hash));
                  },
                  0, 200, "check yes yes 1400000000"},
        CheckCase{"Same",
                  [](const std::string &link, const std::string &hash) {
                      return wrapped(packageElement(1337081233, link, hash));
                  },
                  0, 200, "check yes no 1337081233"},
        CheckCase{"FirstWithoutVersionIsPassedOver",
                  [](const std::string &link, const std::string &hash) {
                      return wrapped("<note/>" + packageElement(0, link, hash) +
                                     packageElement(newerCode + 1, link, hash));
                  },
                  0, 200, "check yes yes 1400000001"},
        CheckCase{"Malformed",
                  [](const std::string &link, const std::string &) {
                      return "<updates><package link=\"" + link + "\" versionCode=\"1400000000\"";
                  },
                  0, 200, "check no no 0"},
        CheckCase{"Garbage", [](const std::string &, const std::string &) { return std::string("\x01\xff<<>>&&", 8); },
                  0, 200, "check no no 0"},
        CheckCase{"NoPackage", [](const std::string &, const std::string &) { return wrapped("<note/>"); }, 0, 200,
                  "check no no 0"},
        CheckCase{"VersionCodeNotANumber",
                  [](const std::string &link, const std::string &hash) {
                      std::string xml = wrapped(packageElement(newerCode, link, hash));
                      return xml.replace(xml.find("1400000000"), 10, "14000000000000000000");
                  },
                  0, 200, "check no no 0"},
        CheckCase{"WrongSignature",
                  [](const std::string &link, const std::string &hash) {
                      return wrapped(packageElement(newerCode, link, hash));
                  },
                  1, 200, "check no no 0"},
        CheckCase{"MissingSignature",
                  [](const std::string &link, const std::string &hash) {
                      return wrapped(packageElement(newerCode, link, hash));
                  },
                  2, 200, "check no no 0"},
        CheckCase{"NotFound",
                  [](const std::string &link, const std::string &hash) {
                      return wrapped(packageElement(newerCode, link, hash));
                  },
                  0, 404, "check no no 0"},
        CheckCase{"PlainHttpLink",
                  [](const std::string &link, const std::string &hash) {
                      return wrapped(packageElement(newerCode, "http" + link.substr(5), hash));
                  },
                  0, 200, "check no no 0"},
        CheckCase{"NoHash",
                  [](const std::string &link, const std::string &) {
                      return wrapped(packageElement(newerCode, link, ""));
                  },
                  0, 200, "check no no 0"},
        CheckCase{"LinkWithoutFileName",
                  [](const std::string &link, const std::string &hash) {
                      return wrapped(packageElement(newerCode, link + "/..", hash));
                  },
                  0, 200, "check no no 0"},
        CheckCase{"Oversized",
                  [](const std::string &link, const std::string &hash) {
                      return wrapped(packageElement(newerCode, link, hash) + "<!--" +
                                     std::string(2 << 20, 'x') + "-->");
                  },
                  0, 200, "check no no 0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UpdateTest, CheckThatFindsNoServerIsReported) {
    EXPECT_FALSE(updater->setServerAddress("http://127.0.0.1:1/"));
    EXPECT_FALSE(updater->setServerAddress("https://127.0.0.1:1"));
    ASSERT_TRUE(updater->setServerAddress("https://127.0.0.1:1/"));
    updater->checkUpdate("install-1");
    ASSERT_TRUE(journal.waitFor(1));
    EXPECT_THAT(journal.lines(), ElementsAre("check no no 0"));
}

TEST_F(UpdateTest, CheckedPackageLandsInTheUpdatesFolderAndIsNotExecutable) {
    checkNewer(server.url(packagePath));
    updater->downloadUpdate();
    ASSERT_TRUE(journal.waitFor(2));
    const std::string path = updatesDir() + "/VemoMTV-2.0.deb";
    EXPECT_EQ(journal.lines()[1], "download yes [" + path + "] " + std::to_string(newerCode));
    EXPECT_EQ(contents(path), package);
    EXPECT_THAT(updatesFiles(), ElementsAre("VemoMTV-2.0.deb"));
    EXPECT_GT(journal.progress(), 0);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0111, 0u);
}

// A package that moved is checked against the length its last answer announces, not that of
// the answer which sent the download on.
TEST_F(UpdateTest, MovedPackageIsCheckedAgainstItsOwnLength) {
    HttpReply moved = answer("moved", 302);
    moved.headers = {"Location: " + packagePath};
    server.route("/pkg/current.deb", moved);
    checkNewer(server.url("/pkg/current.deb"));
    updater->downloadUpdate();
    ASSERT_TRUE(journal.waitFor(2));
    const std::string path = updatesDir() + "/current.deb";
    EXPECT_EQ(journal.lines()[1], "download yes [" + path + "] " + std::to_string(newerCode));
    EXPECT_TRUE(contents(path) == package);
}

TEST_F(UpdateTest, DownloadWithoutACheckFailsAtOnce) {
    updater->downloadUpdate();
    EXPECT_THAT(journal.lines(), ElementsAre("download no [] 0"));
    EXPECT_THAT(server.requests(), IsEmpty());
}

struct PackageFailure {
    const char *name;
    HttpReply reply;
    bool unreachable;
};

class PackageFailureTest : public UpdateTest, public ::testing::WithParamInterface<PackageFailure> {};

TEST_P(PackageFailureTest, RefusedPackageIsReportedAndRemoved) {
    server.route(packagePath, GetParam().reply);
    checkNewer(GetParam().unreachable ? "https://127.0.0.1:1/VemoMTV-2.0.deb" : server.url(packagePath));
    updater->downloadUpdate();
    ASSERT_TRUE(journal.waitFor(2));
    EXPECT_EQ(journal.lines()[1], "download no [] " + std::to_string(newerCode));
    EXPECT_THAT(updatesFiles(), IsEmpty());
}

HttpReply cutShort() {
    HttpReply reply = answer(std::string(70000, 'p') + "end");
    reply.closeAfter = 40000;
    return reply;
}

INSTANTIATE_TEST_SUITE_P(Packages, PackageFailureTest,
                         ::testing::Values(PackageFailure{"HashMismatch", answer(std::string(70003, 'q')), false},
                                           PackageFailure{"Truncated", cutShort(), false},
                                           PackageFailure{"NotFound", answer("missing", 404), false},
                                           PackageFailure{"NoAnswer", answer(""), true}),
                         [](const auto &info) { return std::string(info.param.name); });

struct HostileName {
    const char *name;
    std::string linkPath;   // as the description gives it
    std::string servedPath; // what the server is asked for
    std::string fileName;   // under the updates folder
};

class HostileNameTest : public UpdateTest, public ::testing::WithParamInterface<HostileName> {};

TEST_P(HostileNameTest, PackageStaysInsideTheUpdatesFolder) {
    const std::string engineDb = dataDir() + "/ce_db.dat";
    fs::create_directories(dataDir());
    vemo_test::write_file(engineDb, "engine database");
    server.route(GetParam().servedPath, answer(package));
    checkNewer(server.url(GetParam().linkPath));
    updater->downloadUpdate();
    ASSERT_TRUE(journal.waitFor(2));
    const std::string path = updatesDir() + "/" + GetParam().fileName;
    EXPECT_EQ(journal.lines()[1], "download yes [" + path + "] " + std::to_string(newerCode));
    EXPECT_EQ(contents(path), package);
    EXPECT_EQ(contents(engineDb), "engine database");
}

INSTANTIATE_TEST_SUITE_P(
    Links, HostileNameTest,
    ::testing::Values(HostileName{"DotSegments", "/pkg/../ce_db.dat", "/ce_db.dat", "ce_db.dat"},
                      HostileName{"EncodedSlash", "/pkg/..%2Fce_db.dat", "/pkg/..%2Fce_db.dat", "._%2Fce_db.dat"},
                      HostileName{"QueryAndFragment", "/pkg/setup.deb?to=/../x#y", "/pkg/setup.deb?to=/../x",
                                  "setup.deb"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(UpdateTest, CancelledDownloadIsSilentAndLeavesNoFile) {
    HttpReply stalled = answer(package);
    stalled.stallAfter = 10000;
    server.route(packagePath, stalled);
    checkNewer(server.url(packagePath));
    updater->downloadUpdate();
    ASSERT_TRUE(eventually([&] { return server.stalled() == 1; }));
    EXPECT_FALSE(updatesFiles().empty());

    updater->cancelDownload();
    EXPECT_TRUE(eventually([&] { return server.stalled() == 0 && updatesFiles().empty(); }));
    EXPECT_EQ(journal.lines().size(), 1u);

    // Downloading again right after a cancel is not disturbed by the one given up.
    server.route(packagePath, answer(package));
    updater->cancelDownload();
    updater->downloadUpdate();
    ASSERT_TRUE(journal.waitFor(2));
    EXPECT_EQ(journal.lines()[1],
              "download yes [" + updatesDir() + "/VemoMTV-2.0.deb] " + std::to_string(newerCode));
    EXPECT_THAT(updatesFiles(), ElementsAre("VemoMTV-2.0.deb"));
}

TEST_F(UpdateTest, EndingTheUpdaterDuringAStalledCheckCallsNobody) {
    HttpReply stalled = answer(std::string(5000, 'x'));
    stalled.stallAfter = 100;
    server.route(descriptionPath + "?uuid=install-1", stalled);
    updater->checkUpdate("install-1");
    ASSERT_TRUE(eventually([&] { return server.stalled() == 1; }));
    updater.reset();
    EXPECT_THAT(journal.lines(), IsEmpty());
}

// A description or signature that never ends is refused at its limit; a package that never
// quite arrives is given up at the longest transfer time.
TEST_F(UpdateTest, EndlessAnswersAndTricklingPackagesAreGivenUp) {
    HttpReply endless = answer(std::string(4096, 'x'));
    endless.endless = true;
    server.route(descriptionPath + "?uuid=install-1", endless);
    updater->checkUpdate("install-1");
    ASSERT_TRUE(journal.waitFor(1));
    EXPECT_EQ(journal.lines()[0], "check no no 0");

    const std::string xml = description(newerCode, server.url(packagePath));
    server.route(descriptionPath + "?uuid=install-1", answer(xml));
    server.route(descriptionPath + ".sig", endless);
    updater->checkUpdate("install-1");
    ASSERT_TRUE(journal.waitFor(2));
    EXPECT_EQ(journal.lines()[1], "check no no 0");

    journal.clear();
    checkNewer(server.url(packagePath));
    HttpReply trickling = answer(package);
    trickling.trickle = std::chrono::milliseconds(200);
    server.route(packagePath, trickling);
    CeHttpClient::setLongestTransfer(1);
    updater->downloadUpdate();
    EXPECT_TRUE(journal.waitFor(2));
    CeHttpClient::setLongestTransfer(0);
    EXPECT_EQ(journal.lines()[1], "download no [] " + std::to_string(newerCode));
    EXPECT_THAT(updatesFiles(), IsEmpty());
}

// The description comes from the network. The parser steps over a character by the length its
// first byte announces: one cut off by the end of the text took it past the end, on into
// whatever memory followed; here that is a package of its own behind the text's terminating
// zero. Text that is not UTF-8 is refused whole, with one log line.
TEST(UpdateDescriptionTest, TextThatIsNotUtf8IsRefusedWithOneLogLine) {
    TempDir dir;
    Update update(dir.file("data"));
    const std::string head = "<?xml version=\"1.0\"?><updates><package versionCode=\"1400000000\" id=\"";
    const std::string beyond = std::string(1, '\0') + "\"/><package versionCode=\"1400000001\"/></updates>";
    struct Case {
        const char *name;
        std::string xml;
    };
    for (const Case &c :
         {Case{"a cut character before the end", head + "\xCC" + beyond},
          Case{"a cut character at the end", head + "\xF0\x9F"},
          Case{"a byte that begins no character", head + "\xFF\"/></updates>"}, Case{"a zero byte", head + beyond}}) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        EXPECT_THAT(update.parseInfo(c.xml), IsEmpty());
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
    EXPECT_EQ(update.parseInfo(head + "\xC3\xA4\"/></updates>").size(), 1u);
}

TEST_F(UpdateTest, WithoutAKeyNoDescriptionIsBelieved) {
    updater->setPublicKey("");
    publish(description(newerCode, server.url(packagePath)));
    updater->checkUpdate("install-1");
    ASSERT_TRUE(journal.waitFor(1));
    EXPECT_THAT(journal.lines(), ElementsAre("check no no 0"));
}

TEST_F(UpdateTest, TheEnginesUpdaterTakesItsServerAndKeyFromTheSystemProperties) {
    fs::create_directories(dataDir());
    ContentEngine *engine = ContentEngine::getInstance("", dataDir().c_str());
    ASSERT_TRUE(engine->setSystemProperty("system.update_server", server.url("/")));
    ASSERT_TRUE(engine->setSystemProperty("system.update_public_key", publicKeyPem()));
    Updater *engineUpdater = engine->getUpdater();
    ASSERT_NE(engineUpdater, nullptr);
    engineUpdater->registerUpdateListener(&journal);
    publish(description(newerCode, server.url(packagePath)));
    engineUpdater->checkUpdate("install-1");
    EXPECT_TRUE(journal.waitFor(1));
    engine->close();
    EXPECT_THAT(journal.lines(), ElementsAre("check yes yes " + std::to_string(newerCode)));
}

// The announced length is read from the first header line that has the name and a value; a
// package announced by no such line counts as announced with length 0.
TEST(UpdateHeaders, FirstLineWithTheNameAndAValue) {
    struct Row {
        const char *name;
        std::vector<std::string> headers;
        std::string value;
    };
    const Row rows[] = {
        {"exact", {"HTTP/1.1 200 OK\r\n", "Content-Type: text/plain\r\n", "Content-Length: 1000\r\n"}, "1000"},
        {"first of two", {"Content-Length: 5\r\n", "Content-Length: 6\r\n"}, "5"},
        {"too short for a value", {"Content-Length", "Content-Length: ", "Content-Length: 7\r\n"}, "7"},
        {"any letter case", {"content-length: 1000\r\n"}, "1000"},
        {"line ends", {"Content-Length: 1000\r\r\n\n"}, "1000"},
        {"line feed inside", {"Content-Length: 10\n00\r\n"}, "1000"},
        {"none", {"HTTP/1.1 200 OK\r\n", "Content-Type: text/plain\r\n"}, ""},
        {"no headers", {}, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Update::getHeaderString(row.headers, "Content-Length"), row.value);
    }
}

} // namespace
