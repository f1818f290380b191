#include "morvane/Updater.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

#include "UpdateDescription.h"
#include "vemo/mibu_file.h"

namespace {

const char *const productPath = "macx/Zorbi_TV_for_DVBT_-_pid_K3TQPW/";
const char *const descriptionName = "update.xml";
// The detached signature of the description, over its exact bytes.
const char *const signatureName = "update.xml.sig";

enum : uint32_t { queryCheck = 1, queryDownload = 2, querySignature = 3 };

constexpr int64_t maxDescription = 1 << 20;
constexpr int64_t maxSignature = 16 << 10;
constexpr int64_t maxPackage = int64_t{1} << 30;

// The package being written: until it has been checked it lies under a temporary name, and
// a query deleted unfinished (cancelled, or dropped when the update ends) takes it along.
class PackageQuery final : public CeHttpQuery {
public:
    ~PackageQuery() override { discard(); }
    void discard() {
        if (file != nullptr)
            std::fclose(file);
        file = nullptr;
        if (!partPath.empty())
            std::remove(partPath.c_str());
        partPath.clear();
    }
    std::string partPath;
};

bool verifySignature(const std::string &pem, const std::string &data, const std::string &signature) {
    if (pem.empty() || signature.empty())
        return false;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                  &BIO_free);
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char *>(data.data()), data.size()) == 1;
}

std::string fileSha256(const std::string &path) {
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "";
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    unsigned char chunk[65536];
    size_t got;
    while (ok && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        ok = EVP_DigestUpdate(context.get(), chunk, got) == 1;
    ok = ok && !std::ferror(file);
    std::fclose(file);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (!ok || EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return "";
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

bool startsWith(const std::string &text, const std::string &prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The header lines of the last answer: a download that followed redirects collected those of
// every answer, each beginning with its status line.
std::vector<std::string> lastAnswer(const std::vector<std::string> &lines) {
    auto from = lines.begin();
    for (auto line = lines.begin(); line != lines.end(); ++line)
        if (startsWith(*line, "HTTP/"))
            from = line;
    return {from, lines.end()};
}

// The announced length; 0 when the text does not start with one.
int64_t lengthOf(const std::string &text) {
    int64_t length = 0;
    const char *begin = text.data(), *end = text.data() + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    return std::from_chars(begin, end, length).ec == std::errc() ? length : 0;
}

} // namespace

Update::Update(std::string downloadFolder) : client_(new CeHttpClient), downloadFolder_(std::move(downloadFolder)) {
    client_->setName("Update::_myHttpClient ref");
    client_->setListener(this);
}

Update::~Update() {
    {
        std::lock_guard guard(lock_);
        listener_ = nullptr;
    }
    client_->cancel(static_cast<void *>(this));
    delete client_;
}

void Update::registerUpdateListener(UpdateListener *listener) {
    std::lock_guard guard(lock_);
    listener_ = listener;
}

bool Update::setServerAddress(std::string address) {
    if (!startsWith(address, "https://") || address.back() != '/')
        return false;
    std::lock_guard guard(lock_);
    serverAddress_ = std::move(address);
    return true;
}

void Update::setPublicKey(std::string pem) {
    std::lock_guard guard(lock_);
    publicKey_ = std::move(pem);
}

int Update::getCurrentVersion() {
    return currentVersion;
}

void Update::checkUpdate(std::string uuid) {
    client_->urlEncode(uuid);
    auto *query = new CeHttpQuery;
    {
        std::lock_guard guard(lock_);
        latestVersionCode_ = 0;
        downloadLink_.clear();
        downloadPath_.clear();
        packageHash_.clear();
        description_.clear();
        query->url = serverAddress_ + productPath + descriptionName + "?uuid=" + uuid;
    }
    query->id = queryCheck;
    query->wantHeaders = true;
    query->maxBody = maxDescription;
    query->userData = this;
    client_->httpQuery(query);
}

void Update::downloadUpdate() {
    std::lock_guard guard(lock_);
    const std::string name = update::packageName(downloadLink_);
    const std::string folder = updatesFolder();
    FILE *file = nullptr;
    std::string part;
    if (!name.empty() && !folder.empty() && mibu_file_path_create((folder + "/").c_str()) == 0) {
        downloadPath_ = folder + "/" + name;
        // Each download writes a file of its own until it is checked, so that one given up
        // while another starts takes nothing of the other's with it.
        static std::atomic<unsigned> downloads{0};
        part = downloadPath_ + "." + std::to_string(++downloads) + ".part";
        file = std::fopen(part.c_str(), "wb");
    }
    if (file == nullptr) {
        downloadPath_.clear();
        if (listener_ != nullptr)
            listener_->downloadFinished(false, "", 0);
        return;
    }
    auto *query = new PackageQuery;
    query->url = downloadLink_;
    query->id = queryDownload;
    query->wantHeaders = true;
    query->file = file;
    query->partPath = part;
    query->timeout = 0; // the client's longest transfer
    query->maxBody = maxPackage;
    // A package may take long on a slow line and wait out a stall of a minute or two.
    query->minimumSpeed = 32;
    query->minimumSpeedWindow = 120;
    query->reportProgress = true;
    query->followRedirects = true;
    query->userData = this;
    client_->httpQuery(query);
}

void Update::cancelDownload() {
    client_->cancel(static_cast<unsigned>(queryDownload));
}

std::string Update::updatesFolder() const {
    if (downloadFolder_.empty())
        return "";
    return downloadFolder_ + (downloadFolder_.back() == '/' ? "" : "/") + "updates";
}

std::vector<VersionInfo> Update::parseInfo(std::string xml) { return update::parseDescription(xml); }

VersionInfo Update::getUpdateServerVersion(std::string xml, std::string id) { return update::firstPackage(xml, id); }

std::string Update::getHeaderString(std::vector<std::string> headers, std::string name) {
    for (const std::string &line : headers) {
        if (line.size() <= name.size() + 2 || strncasecmp(line.c_str(), name.c_str(), name.size()) != 0)
            continue;
        std::string value = line.substr(name.size() + 2);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n'))
            value.pop_back();
        std::erase(value, '\n');
        return value;
    }
    return "";
}

void Update::logHeaders(std::vector<std::string>) {}

void Update::finishCheck(bool ok) {
    const int code = ok ? latestVersionCode_ : 0;
    if (listener_ != nullptr)
        listener_->updateCheckFinished(ok, ok && code > currentVersion, code);
}

void Update::checkSignature(const std::string &signature) {
    if (!verifySignature(publicKey_, description_, signature)) {
        finishCheck(false);
        return;
    }
    const VersionInfo info = update::offeredPackage(description_);
    if (info.versionCode <= 0) {
        finishCheck(false);
        return;
    }
    downloadLink_ = info.link;
    latestVersionCode_ = info.versionCode;
    packageHash_ = info.sha256;
    finishCheck(true);
}

void Update::finishDownload(CeHttpQuery *query, bool answered) {
    auto *package = static_cast<PackageQuery *>(query);
    if (package->file != nullptr)
        std::fclose(package->file);
    package->file = nullptr;
    bool ok = false;
    if (answered && query->responseCode == 200) {
        const int64_t expected = lengthOf(getHeaderString(lastAnswer(query->responseHeaders), "Content-Length"));
        std::error_code error;
        const auto length = std::filesystem::file_size(package->partPath, error);
        ok = !error && static_cast<int64_t>(length) == expected && fileSha256(package->partPath) == packageHash_ &&
             !downloadPath_.empty() && std::rename(package->partPath.c_str(), downloadPath_.c_str()) == 0;
    }
    if (ok)
        package->partPath.clear();
    else
        downloadPath_.clear();
    package->discard();
    if (listener_ != nullptr)
        listener_->downloadFinished(ok, downloadPath_, latestVersionCode_);
}

void Update::httpQueryResponse(CeHttpQuery *query, std::string body) {
    {
        std::lock_guard guard(lock_);
        switch (query->id) {
        case queryCheck:
            if (query->responseCode != 200) {
                finishCheck(false);
                break;
            }
            {
                // The signature comes from beside the description, so it is fetched once the
                // description is in.
                description_ = std::move(body);
                auto *signature = new CeHttpQuery;
                signature->url = serverAddress_ + productPath + signatureName;
                signature->id = querySignature;
                signature->maxBody = maxSignature;
                signature->userData = this;
                client_->httpQuery(signature);
            }
            break;
        case querySignature:
            if (query->responseCode != 200)
                finishCheck(false);
            else
                checkSignature(body);
            description_.clear();
            break;
        case queryDownload:
            finishDownload(query, true);
            break;
        default:
            break;
        }
    }
    delete query;
}

void Update::httpQueryError(CeHttpQuery *query, std::string, int) {
    {
        std::lock_guard guard(lock_);
        if (query->id == queryDownload) {
            finishDownload(query, false);
        } else {
            description_.clear();
            finishCheck(false);
        }
    }
    delete query;
}

void Update::httpProgressMessage(CeHttpQuery *query, double received, double total) {
    std::lock_guard guard(lock_);
    if (query->id == queryDownload && listener_ != nullptr)
        listener_->downloadProgress(received, total);
}

Updater::Updater(std::string dataFolder) : update_(new Update(std::move(dataFolder))) {}

Updater::~Updater() {
    delete update_;
}

void Updater::registerUpdateListener(UpdateListener *listener) {
    update_->registerUpdateListener(listener);
}

void Updater::checkUpdate(std::string uuid) {
    update_->checkUpdate(std::move(uuid));
}

void Updater::downloadUpdate() {
    update_->downloadUpdate();
}

void Updater::cancelDownload() {
    update_->cancelDownload();
}

int Updater::getCurrentVersion() {
    return update_->getCurrentVersion();
}

bool Updater::setServerAddress(std::string address) {
    return update_->setServerAddress(std::move(address));
}

void Updater::setPublicKey(std::string pem) {
    update_->setPublicKey(std::move(pem));
}
