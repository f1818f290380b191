#define VEMO_LOG_SOURCE "src/NtfUpdateImpl"
#include "bridge/NtfUpdateImpl.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

#include "Utils/ErrorLog.h"
#include "Utils/UiClock.h"
#include "widgets/Action.h"

const char *const NtfUpdateImpl::REGISTRY_ID_UPDATEPACKAGE = "update/package";
const char *const NtfUpdateImpl::REGISTRY_ID_UPDATEVERSION = "update/version";
const char *const NtfUpdateImpl::REGISTRY_ID_UPDATELASTCHECK = "update/lastcheck";
const char *const NtfUpdateImpl::REGISTRY_ID_UPDATESHA256 = "update/sha256";
const char *const NtfUpdateImpl::REGISTRY_ID_UUID = "application/general/uuid";

namespace {

class EngineBackend : public NtfUpdateImpl::Backend {
public:
    explicit EngineBackend(Updater *updater) : updater_(updater) {}
    void registerUpdateListener(UpdateListener *listener) override {
        if (updater_)
            updater_->registerUpdateListener(listener);
    }
    void checkUpdate(std::string identifier) override {
        if (updater_)
            updater_->checkUpdate(std::move(identifier));
    }
    void downloadUpdate() override {
        if (updater_)
            updater_->downloadUpdate();
    }
    void cancelDownload() override {
        if (updater_)
            updater_->cancelDownload();
    }
    int getCurrentVersion() override { return updater_ ? updater_->getCurrentVersion() : 0; }

private:
    Updater *updater_;
};

// Lower-case hexadecimal; empty when the file cannot be read.
QByteArray fileSha256(const QString &path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

} // namespace

NtfUpdateImpl::NtfUpdateImpl(Updater *updater, QString dataFolder, QObject *parent)
    : NtfUpdateImpl(std::make_unique<EngineBackend>(updater), std::move(dataFolder), parent) {}

NtfUpdateImpl::NtfUpdateImpl(std::unique_ptr<Backend> backend, QString dataFolder, QObject *parent)
    : NtfUpdate(parent),
      backend_(std::move(backend)),
      // A run that keeps nothing has none: an empty folder would name one below the working folder.
      updatesFolder_(dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QStringLiteral("updates"))),
      watchdog_(new UiTimer(this)) {
    watchdog_->setSingleShot(true);
    watchdog_->setInterval(watchdogMs);
    connect(watchdog_, &UiTimer::timeout, this, [this] {
        if (state_ == CHECKING) {
            VEMO_ERR("update check unanswered");
            setState(CHECK_FAILED);
        } else if (state_ == DOWNLOADING || state_ == CANCELLING) {
            VEMO_ERR("update download stalled");
            backend_->cancelDownload();
            setState(state_ == CANCELLING ? DOWNLOAD_CANCELLED : DOWNLOAD_FAILED);
        }
    });
    backend_->registerUpdateListener(this);
}

NtfUpdateImpl::~NtfUpdateImpl() { backend_->registerUpdateListener(nullptr); }

void NtfUpdateImpl::provideSettings(QSettings *settings) {
    settings_ = settings;
    if (!settings_)
        return;
    packagePath_ = settings_->value(REGISTRY_ID_UPDATEPACKAGE, QString()).toString();
    packageVersion_ = settings_->value(REGISTRY_ID_UPDATEVERSION, QString()).toInt();
    packageSha256_ = settings_->value(REGISTRY_ID_UPDATESHA256, QString()).toString().toLatin1();
    identifier_ = settings_->value(REGISTRY_ID_UUID, QString()).toString();
    identifier_.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    lastCheck_ = QDate::fromString(settings_->value(REGISTRY_ID_UPDATELASTCHECK, QString()).toString(), Qt::TextDate);
    if (haveUpdateAvailable())
        setState(READY_TO_INSTALL);
}

void NtfUpdateImpl::setState(UpdateState state) {
    if (state == state_)
        return;
    state_ = state;
    if (state_ != CHECKING && state_ != DOWNLOADING && state_ != CANCELLING)
        watchdog_->stop();
    emit signal_stateChanged();
}

void NtfUpdateImpl::checkForUpdatePeriodic() {
    if (state_ != IDLE)
        return;
    const QDate today = UiClock::now().date();
    if (!lastCheck_.isValid() || lastCheck_.addDays(7) < today)
        checkForUpdate();
}

void NtfUpdateImpl::checkForUpdate() {
    setState(CHECKING);
    watchdog_->start();
    backend_->checkUpdate(identifier_.toStdString());
}

void NtfUpdateImpl::downloadAvailableUpdate() {
    setState(DOWNLOADING);
    watchdog_->start();
    backend_->downloadUpdate();
}

void NtfUpdateImpl::cancelDownload() {
    setState(IDLE);
    backend_->cancelDownload();
}

void NtfUpdateImpl::launchInstaller() {
    if (!haveUpdateAvailable()) {
        verifiedPackage_.clear();
        setState(IDLE);
        return;
    }
    verifiedPackage_ = QUrl::fromLocalFile(packagePath_);
    if (settings_)
        settings_->remove(REGISTRY_ID_UPDATEVERSION);
    emit signal_handleAction(new Action(this, Action::CLOSE_ZORBI, verifiedPackage_));
}

void NtfUpdateImpl::updateCheckFinished(bool ok, bool newer, int) {
    QMetaObject::invokeMethod(
        this, [this, ok, newer] { checkFinished(ok, newer); }, Qt::QueuedConnection);
}

void NtfUpdateImpl::downloadFinished(bool ok, std::string path, int version) {
    // The updater has just checked the file against the signed description: its hash now is
    // the one the package must keep.
    const QString file = QString::fromStdString(path);
    const QByteArray sha256 = ok ? fileSha256(file) : QByteArray();
    QMetaObject::invokeMethod(
        this, [this, ok, file, version, sha256] { packageDownloaded(ok, file, version, sha256); },
        Qt::QueuedConnection);
}

void NtfUpdateImpl::downloadProgress(double downloaded, double total) {
    QMetaObject::invokeMethod(
        this,
        [this, downloaded, total] {
            if (state_ == DOWNLOADING)
                watchdog_->start();
            emit signal_downloadProgress(downloaded, total);
        },
        Qt::QueuedConnection);
}

void NtfUpdateImpl::checkFinished(bool ok, bool newer) {
    if (!ok) {
        setState(CHECK_FAILED);
        return;
    }
    lastCheck_ = UiClock::now().date();
    if (settings_)
        settings_->setValue(REGISTRY_ID_UPDATELASTCHECK, lastCheck_.toString(Qt::TextDate));
    if (packageVersion_ > backend_->getCurrentVersion() && haveUpdateAvailable())
        setState(READY_TO_INSTALL);
    else
        setState(newer ? UPDATE_AVAILABLE : NO_UPDATE);
}

void NtfUpdateImpl::packageDownloaded(bool ok, QString path, int version, QByteArray sha256) {
    if (!ok || sha256.isEmpty()) {
        setState(state_ == CANCELLING ? DOWNLOAD_CANCELLED : DOWNLOAD_FAILED);
        return;
    }
    packagePath_ = path;
    packageVersion_ = version;
    packageSha256_ = sha256;
    if (!haveUpdateAvailable()) {
        VEMO_ERR("downloaded package refused");
        setState(DOWNLOAD_FAILED);
        return;
    }
    setState(READY_TO_INSTALL);
    if (settings_) {
        settings_->setValue(REGISTRY_ID_UPDATEVERSION, packageVersion_);
        settings_->setValue(REGISTRY_ID_UPDATEPACKAGE, packagePath_);
        settings_->setValue(REGISTRY_ID_UPDATESHA256, QString::fromLatin1(packageSha256_));
    }
}

bool NtfUpdateImpl::insideUpdatesFolder(const QString &path) const {
    const QFileInfo file(path);
    if (path.isEmpty() || file.isSymLink() || !file.isFile())
        return false;
    const QString folder = QFileInfo(updatesFolder_).canonicalFilePath();
    return !folder.isEmpty() && file.canonicalFilePath().startsWith(folder + QLatin1Char('/'));
}

bool NtfUpdateImpl::haveUpdateAvailable() {
    if (insideUpdatesFolder(packagePath_) && packageVersion_ > backend_->getCurrentVersion() &&
        !packageSha256_.isEmpty() && fileSha256(packagePath_) == packageSha256_)
        return true;
    if (!packagePath_.isEmpty()) {
        if (insideUpdatesFolder(packagePath_))
            QFile::remove(packagePath_);
        else
            VEMO_ERR("remembered update package outside the updates folder forgotten");
    }
    forgetKeys();
    return false;
}

void NtfUpdateImpl::forgetKeys() {
    if (settings_) {
        settings_->remove(REGISTRY_ID_UPDATEPACKAGE);
        settings_->remove(REGISTRY_ID_UPDATEVERSION);
        settings_->remove(REGISTRY_ID_UPDATESHA256);
    }
    packagePath_.clear();
    packageVersion_ = 0;
    packageSha256_.clear();
}
