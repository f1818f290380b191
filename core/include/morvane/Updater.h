// The software update: asks the update server whether a newer build exists and downloads its
// package into "<data>/updates/". The description must carry a valid signature by the key set
// with setPublicKey and names the package's SHA-256; a package is only reported ready once
// its length and hash match. Nothing downloaded is ever run here: the user interface hands the
// package to the desktop.
//
// Listener calls come on the update's HTTP worker thread; once registerUpdateListener has
// replaced a listener, that listener hears nothing more.
#pragma once

#include <string>
#include <vector>

#include "morvane/CeHttpClient.h"
#include "morvane/CeMutex.h"
#include "vemo/vemo_export.h"

class VEMO_EXPORT UpdateListener {
public:
    virtual void updateCheckFinished(bool ok, bool newer, int versionCode) = 0;
    // `path` is the package file, empty unless `ok`.
    virtual void downloadFinished(bool ok, std::string path, int versionCode) = 0;
    virtual void downloadProgress(double received, double total) = 0;

protected:
    ~UpdateListener() = default;
};

// One package of an update description.
struct VEMO_EXPORT VersionInfo {
    std::string id;
    std::string versionName;
    int versionCode = 0;
    std::string date;
    std::string link;
    std::string sha256; // lower-case hexadecimal
};

class VEMO_EXPORT Update final : public CeHttpListener {
public:
    // Version codes are build times in seconds since 1970.
    static constexpr int currentVersion = 1337081233;
    static constexpr const char *defaultServer = "https://updates.vemomtv.example/";

    explicit Update(std::string downloadFolder);
    ~Update() override;

    void registerUpdateListener(UpdateListener *listener);
    void checkUpdate(std::string uuid);
    void downloadUpdate();
    // The download ends without a listener call and leaves no file.
    void cancelDownload();
    int getCurrentVersion();
    // The server's base address, an https address ending in "/"; false (and unchanged) for
    // anything else.
    bool setServerAddress(std::string address);
    // The PEM public key that signs descriptions; without one every check fails.
    void setPublicKey(std::string pem);

    // The packages of a description, in document order; none for a malformed one.
    std::vector<VersionInfo> parseInfo(std::string xml);
    // The first package with this id (any id when empty) and a positive version code.
    VersionInfo getUpdateServerVersion(std::string xml, std::string id);
    // The value of the first header line that begins with `name` and is longer than the name,
    // its colon and a blank: the text after those three, without line ends. Names are compared
    // regardless of letter case, as HTTP does (HTTP/2 answers carry them in lower case). Empty
    // when no line has it.
    static std::string getHeaderString(std::vector<std::string> headers, std::string name);
    // Answers' header lines are not logged: does nothing.
    static void logHeaders(std::vector<std::string> headers);

    void httpQueryResponse(CeHttpQuery *query, std::string body) override;
    void httpQueryError(CeHttpQuery *query, std::string text, int errorCode) override;
    void httpProgressMessage(CeHttpQuery *query, double received, double total) override;

private:
    void finishCheck(bool ok);
    void checkSignature(const std::string &signature);
    void finishDownload(CeHttpQuery *query, bool answered);
    std::string updatesFolder() const;

    CeMutex lock_{"Update::lock_", CE_LOCK_UPDATER}; // every field below; held while the listener is called
    UpdateListener *listener_ = nullptr;
    CeHttpClient *client_;
    std::string downloadFolder_;
    std::string downloadLink_;
    int latestVersionCode_ = 0;
    std::string downloadPath_;
    std::string packageHash_;
    std::string serverAddress_ = defaultServer;
    std::string publicKey_;
    std::string description_; // of the running check, until its signature is in
    bool checkReported_ = false;
};

// What the user interface holds: forwards to its Update.
class VEMO_EXPORT Updater {
public:
    explicit Updater(std::string dataFolder);
    virtual ~Updater();

    void registerUpdateListener(UpdateListener *listener);
    void checkUpdate(std::string uuid);
    void downloadUpdate();
    void cancelDownload();
    int getCurrentVersion();
    bool setServerAddress(std::string address);
    void setPublicKey(std::string pem);

private:
    Update *update_;
};
