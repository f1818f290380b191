// The update notifier over the engine's updater. The updater reports on its HTTP thread while
// holding its own lock: the reports are handed to the GUI thread, where the state, the package
// and the settings are kept. A check or download that the updater leaves unanswered ends by a
// watchdog on the interface's clock.
//
// A package counts only while it is a regular file (not a link) inside "<data>/updates/",
// newer than the running version and unchanged since it was downloaded (its SHA-256, taken
// when the updater reported it verified, is kept beside it in the settings).
#pragma once

#include <memory>
#include <string>

#include <QByteArray>
#include <QDate>
#include <QString>

#include "bridge/NtfUpdate.h"
#include "morvane/Updater.h"

class UiTimer;

class NtfUpdateImpl : public NtfUpdate, public UpdateListener {
    Q_OBJECT
public:
    static const char *const REGISTRY_ID_UPDATEPACKAGE;
    static const char *const REGISTRY_ID_UPDATEVERSION;
    static const char *const REGISTRY_ID_UPDATELASTCHECK;
    static const char *const REGISTRY_ID_UPDATESHA256;
    static const char *const REGISTRY_ID_UUID;
    // How long a check, or a download without progress, may stay unanswered.
    static constexpr int watchdogMs = 60000;

    // What the notifier asks of the updater; tests put a fake in its place.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void registerUpdateListener(UpdateListener *listener) = 0;
        virtual void checkUpdate(std::string identifier) = 0;
        virtual void downloadUpdate() = 0;
        virtual void cancelDownload() = 0;
        virtual int getCurrentVersion() = 0;
    };

    // The updater stays the engine's; packages are looked for in "<dataFolder>/updates/".
    NtfUpdateImpl(Updater *updater, QString dataFolder, QObject *parent = nullptr);
    NtfUpdateImpl(std::unique_ptr<Backend> backend, QString dataFolder, QObject *parent = nullptr);
    ~NtfUpdateImpl() override;

    void provideSettings(QSettings *settings) override;
    UpdateState currentState() override { return state_; }
    void setState(UpdateState state) override;
    void checkForUpdatePeriodic() override;
    void checkForUpdate() override;
    void downloadAvailableUpdate() override;
    void cancelDownload() override;
    void launchInstaller() override;
    QUrl getVerifiedPackage() override { return verifiedPackage_; }

    // The updater's reports, on its HTTP thread.
    void updateCheckFinished(bool ok, bool newer, int version) override;
    void downloadFinished(bool ok, std::string path, int version) override;
    void downloadProgress(double downloaded, double total) override;

private:
    void checkFinished(bool ok, bool newer);
    void packageDownloaded(bool ok, QString path, int version, QByteArray sha256);
    // True when the remembered package counts; otherwise forgets it, deleting its file only
    // when that lies inside the updates folder.
    bool haveUpdateAvailable();
    bool insideUpdatesFolder(const QString &path) const;
    void forgetKeys();

    std::unique_ptr<Backend> backend_;
    QString updatesFolder_;
    UpdateState state_ = IDLE;
    QString packagePath_;
    int packageVersion_ = 0;
    QByteArray packageSha256_;
    QSettings *settings_ = nullptr;
    QString identifier_;
    QDate lastCheck_;
    QUrl verifiedPackage_;
    UiTimer *watchdog_;
};
