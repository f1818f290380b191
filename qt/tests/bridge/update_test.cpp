// The update notifier: its states over a fake updater that reports from a thread of its own,
// the weekly check on the interface's clock, the watchdog, and the package it hands on only
// while it is the one downloaded; and once over the engine's real updater and a signed
// description from a loopback server.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>

#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "Utils/UiClock.h"
#include "bridge/NtfUpdateImpl.h"
#include "log_capture.h"
#include "morvane/CeHttpClient.h"
#include "vemo_test/clock.h"
#include "vemo_test/http_server.h"
#include "vemo_test/temp_dir.h"
#include "widgets/Action.h"

namespace update_test {
namespace {

// Versions in these tests are given relative to this one, so running + 1 is newer and running
// itself is not, whatever number the current version has.
constexpr int running = Update::currentVersion;

// Stands in for the updater by writing each request down as text and answering nothing by itself.
// A test plays the answer with report(), so it decides when a check or download ends, and whether
// it ends at all.
class FakeUpdater : public NtfUpdateImpl::Backend {
public:
    void registerUpdateListener(UpdateListener *l) override { listener = l; }
    void checkUpdate(std::string identifier) override { calls.push_back("check:" + identifier); }
    void downloadUpdate() override { calls.push_back("download"); }
    void cancelDownload() override { calls.push_back("cancel"); }
    int getCurrentVersion() override { return running; }

    // Reports as the updater does: on its HTTP thread.
    template <typename Report> void report(Report call) {
        // The join has to come first: it lets the lambda capture by reference, and it means that
        // whatever the listener queued for the calling thread is already waiting when
        // processEvents() runs. Without that second step a test would look at the state before a
        // queued report had arrived.
        std::thread([&] { call(*listener); }).join();
        QCoreApplication::processEvents();
    }

    // Not owned, and report() uses it without a null check, so a notifier must have registered
    // before a test reports anything.
    UpdateListener *listener = nullptr;
    std::vector<std::string> calls;
};

class UpdateNotifier : public ::testing::Test {
protected:
    void SetUp() override {
        // QSignalSpy stores signal arguments as QVariants and needs the pointer type registered to
        // record the action and give it back through value<Action *>().
        qRegisterMetaType<Action *>();
        // The settings belong to the fixture, not to the notifier, so they outlast a second make()
        // just as a settings file outlasts a restart.
        settings = std::make_unique<QSettings>(QString::fromStdString(dir.file("settings.ini")), QSettings::IniFormat);
        // mkpath() creates the data folder on the way, which lets tests also put files beside the
        // updates folder.
        QDir().mkpath(updates());
    }
    // Calling this again plays a restart: the notifier and its updater are new, while the settings
    // and the files on disk stay. The raw updater pointer is taken before ownership moves to the
    // notifier, and it changes with each call.
    void make() {
        auto backend = std::make_unique<FakeUpdater>();
        updater = backend.get();
        notifier = std::make_unique<NtfUpdateImpl>(std::move(backend), dataFolder());
        states = std::make_unique<QSignalSpy>(notifier.get(), &NtfUpdate::signal_stateChanged);
        // The constructor is given no settings, so a remembered package can count only from here
        // on. The spy is already listening by then and also sees a state change made while the
        // settings are read.
        notifier->provideSettings(settings.get());
    }
    QString dataFolder() const { return QString::fromStdString(dir.file("data")); }
    QString updates() const { return dataFolder() + "/updates"; }
    // WriteOnly truncates, so writing to an existing path replaces its content, which one test
    // uses to alter a downloaded package. The open is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    QString writePackage(const QString &path, const QByteArray &bytes = "package bytes") {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The updater reports a verified package.
    void downloaded(const QString &path, int version) {
        // The download is requested before its end is reported, so the notifier meets the report
        // in the state a real download would have left it in.
        notifier->downloadAvailableUpdate();
        updater->report([&](UpdateListener &l) { l.downloadFinished(true, path.toStdString(), version); });
    }
    // Taken from the interface's clock and not from the system, so the day counts in the cases are
    // exact and cannot shift at midnight.
    static QDate today() { return UiClock::now().date(); }

    // Declared first, so it is constructed before the other members and destroyed after them; the
    // notifier's timers never outlive the clock.
    vemo_test::ManualClock clock; // 1 January 2026
    vemo_test::TempDir dir;
    std::unique_ptr<QSettings> settings;
    // Owned by the notifier. It dangles once that notifier is replaced, until make() has set it
    // anew.
    FakeUpdater *updater = nullptr;
    std::unique_ptr<NtfUpdateImpl> notifier;
    std::unique_ptr<QSignalSpy> states;
};

TEST_F(UpdateNotifier, TheWeeklyCheckIsDueFromTheEighthDay) {
    // With the clock at 1 January 2026, a last check on 25 December is seven days old and not yet
    // due, and one on 24 December is eight days old and due. A date that is empty or cannot be
    // parsed counts as no check at all, so the check is due.
    struct Case {
        QString lastCheck;
        bool due;
    } cases[] = {
        {today().addDays(-7).toString(Qt::TextDate), false},
        {today().addDays(-8).toString(Qt::TextDate), true},
        {today().toString(Qt::TextDate), false},
        {"", true},
        {"yesterday-ish", true},
    };
    for (const Case &c : cases) {
        settings->setValue(NtfUpdateImpl::REGISTRY_ID_UPDATELASTCHECK, c.lastCheck);
        // The stored identifier has braces, and the updater must get it without them:
        // "{1234-abcd}" arrives as "1234-abcd".
        settings->setValue(NtfUpdateImpl::REGISTRY_ID_UUID, "{1234-abcd}");
        make();
        notifier->checkForUpdatePeriodic();
        // The whole call list is compared, so a second check or an unexpected download would fail
        // the test too.
        EXPECT_EQ(updater->calls, c.due ? std::vector<std::string>{"check:1234-abcd"} : std::vector<std::string>{})
            << c.lastCheck.toStdString();
        // Outside the idle state nothing is checked, however old the last check.
        notifier->setState(NtfUpdate::NO_UPDATE);
        // Removing the date makes a check due, as the empty date in the cases shows. That no call
        // follows can then come only from the state.
        settings->remove(NtfUpdateImpl::REGISTRY_ID_UPDATELASTCHECK);
        updater->calls.clear();
        notifier->checkForUpdatePeriodic();
        EXPECT_TRUE(updater->calls.empty());
    }
}

TEST_F(UpdateNotifier, CheckResultsDecideTheState) {
    struct Case {
        bool ok, newer;
        NtfUpdate::UpdateState state;
        // Whether the check leaves a date behind. A failed one must not, so that the weekly check
        // is still due at the next start.
        bool dated;
    } cases[] = {
        {true, true, NtfUpdate::UPDATE_AVAILABLE, true},
        {true, false, NtfUpdate::NO_UPDATE, true},
        {false, false, NtfUpdate::CHECK_FAILED, false},
    };
    for (const Case &c : cases) {
        // Clears the date stored by the row before; otherwise the failed check in the last row
        // would seem to have left one.
        settings->clear();
        make();
        notifier->checkForUpdate();
        EXPECT_EQ(notifier->currentState(), NtfUpdate::CHECKING);
        updater->report([&](UpdateListener &l) { l.updateCheckFinished(c.ok, c.newer, running + 1); });
        EXPECT_EQ(notifier->currentState(), c.state);
        EXPECT_EQ(settings->contains(NtfUpdateImpl::REGISTRY_ID_UPDATELASTCHECK), c.dated);
    }
    // A package already downloaded still waits to be installed.
    make();
    downloaded(writePackage(updates() + "/VemoMTV-2.deb"), running + 5);
    notifier->checkForUpdate();
    // The same answer led to NO_UPDATE in the second row above. Here the package being held
    // decides, so an answer without news does not take the installation away.
    updater->report([&](UpdateListener &l) { l.updateCheckFinished(true, false, 0); });
    EXPECT_EQ(notifier->currentState(), NtfUpdate::READY_TO_INSTALL);

    // Setting the state it has emits nothing.
    const int emitted = states->size();
    notifier->setState(NtfUpdate::READY_TO_INSTALL);
    EXPECT_EQ(states->size(), emitted);
}

TEST_F(UpdateNotifier, AWatchdogEndsWhatTheUpdaterLeavesUnanswered) {
    make();
    notifier->checkForUpdate();
    // Stops one millisecond short of the limit, and the next advance reaches it exactly, so the
    // two expectations pin the limit from both sides.
    UiClock::advance(NtfUpdateImpl::watchdogMs - 1);
    EXPECT_EQ(notifier->currentState(), NtfUpdate::CHECKING);
    UiClock::advance(1);
    EXPECT_EQ(notifier->currentState(), NtfUpdate::CHECK_FAILED);

    notifier->downloadAvailableUpdate();
    UiClock::advance(NtfUpdateImpl::watchdogMs / 2);
    QSignalSpy progress(notifier.get(), &NtfUpdate::signal_downloadProgress);
    // Progress arrives at half the limit. The next advance then brings the time since the download
    // began to one and a half limits less a millisecond, which only a watchdog counted anew from
    // the progress report survives.
    updater->report([&](UpdateListener &l) { l.downloadProgress(10, 100); });
    ASSERT_EQ(progress.size(), 1);
    UiClock::advance(NtfUpdateImpl::watchdogMs - 1);
    EXPECT_EQ(notifier->currentState(), NtfUpdate::DOWNLOADING) << "progress restarted the watchdog";
    UiClock::advance(1);
    EXPECT_EQ(notifier->currentState(), NtfUpdate::DOWNLOAD_FAILED);
    // Running out of time also tells the updater to stop; a changed state alone would leave the
    // download going on behind it.
    EXPECT_EQ(updater->calls.back(), "cancel");

    // A failed download while cancelling ends as cancelled.
    notifier->downloadAvailableUpdate();
    // The state is set directly, so this covers only how the report is read: the same failure
    // outside CANCELLING means a failed download.
    notifier->setState(NtfUpdate::CANCELLING);
    updater->report([&](UpdateListener &l) { l.downloadFinished(false, "", 0); });
    EXPECT_EQ(notifier->currentState(), NtfUpdate::DOWNLOAD_CANCELLED);
}

TEST_F(UpdateNotifier, HandsOnOnlyTheUnchangedPackageItDownloaded) {
    make();
    const QString package = writePackage(updates() + "/VemoMTV-2.deb");
    downloaded(package, running + 1);
    ASSERT_EQ(notifier->currentState(), NtfUpdate::READY_TO_INSTALL);
    // Path and version are stored as soon as the package is ready, not when the program ends,
    // because the next start has nothing else to find the package by.
    EXPECT_EQ(settings->value(NtfUpdateImpl::REGISTRY_ID_UPDATEPACKAGE).toString(), package);
    EXPECT_EQ(settings->value(NtfUpdateImpl::REGISTRY_ID_UPDATEVERSION).toInt(), running + 1);

    // Remembered across a restart.
    make();
    EXPECT_EQ(notifier->currentState(), NtfUpdate::READY_TO_INSTALL);
    // The spy must be made after the second make(), since it is bound to one notifier and the
    // earlier one no longer exists.
    QSignalSpy actions(notifier.get(), &NtfUpdate::signal_handleAction);
    notifier->launchInstaller();
    ASSERT_EQ(actions.size(), 1);
    // The action is the notifier's child until the controller takes it.
    Action *action = actions[0][0].value<Action *>();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->getSender(), notifier.get());
    EXPECT_EQ(action->getAction(), Action::CLOSE_ZORBI);
    EXPECT_EQ(action->getParam().toUrl(), QUrl::fromLocalFile(package));
    EXPECT_EQ(notifier->getVerifiedPackage(), QUrl::fromLocalFile(package));
    // Launching drops the version but leaves the file for whoever handles the action. The missing
    // version is the mark by which the next start knows that the package has been handed on.
    EXPECT_FALSE(settings->contains(NtfUpdateImpl::REGISTRY_ID_UPDATEVERSION));

    // The next start finds no version: the package is deleted and forgotten.
    make();
    EXPECT_EQ(notifier->currentState(), NtfUpdate::IDLE);
    EXPECT_FALSE(QFile::exists(package));
    EXPECT_FALSE(settings->contains(NtfUpdateImpl::REGISTRY_ID_UPDATEPACKAGE));

    // A package changed after its download is refused and deleted.
    make();
    // The file was deleted by the start above, so it is written again at the same path before the
    // new download is reported.
    downloaded(writePackage(package), running + 1);
    ASSERT_EQ(notifier->currentState(), NtfUpdate::READY_TO_INSTALL);
    // Path and stored version stay as they were and only the content differs, so the refusal has
    // to come from looking at the file again at launch rather than trusting the ready state.
    writePackage(package, "something else");
    QSignalSpy refused(notifier.get(), &NtfUpdate::signal_handleAction);
    notifier->launchInstaller();
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(notifier->currentState(), NtfUpdate::IDLE);
    EXPECT_FALSE(QFile::exists(package));
    EXPECT_TRUE(notifier->getVerifiedPackage().isEmpty());
}

TEST_F(UpdateNotifier, RefusesRememberedPackagesOutsideTheUpdatesFolder) {
    LogCapture log;
    const QString outside = writePackage(dataFolder() + "/important.txt");
    // The link lies in the updates folder by name, but its target is outside, so a comparison of
    // path text alone would accept it.
    const QString link = updates() + "/link.deb";
    ASSERT_TRUE(QFile::link(outside, link));
    const QString stale = writePackage(updates() + "/old.deb");
    struct Case {
        QString path;
        int version;
        // The first three rows name something outside the updates folder, directly, through ".."
        // or through a link, and must not be deleted, since the settings could point at anything.
        // The last is a real file in the folder whose version is no newer than the running one, so
        // it is cleared away.
        bool deleted;
    } cases[] = {
        {outside, running + 1, false},
        {updates() + "/../important.txt", running + 1, false},
        {link, running + 1, false},
        {stale, running, true},
    };
    for (const Case &c : cases) {
        settings->setValue(NtfUpdateImpl::REGISTRY_ID_UPDATEPACKAGE, c.path);
        settings->setValue(NtfUpdateImpl::REGISTRY_ID_UPDATEVERSION, c.version);
        settings->setValue(NtfUpdateImpl::REGISTRY_ID_UPDATESHA256, "whatever");
        make();
        EXPECT_EQ(notifier->currentState(), NtfUpdate::IDLE) << c.path.toStdString();
        EXPECT_FALSE(settings->contains(NtfUpdateImpl::REGISTRY_ID_UPDATEPACKAGE));
        // QFileInfo::exists() follows links: for the link row it is true only while both the link
        // and its target are there. The two checks after the loop look at each on its own.
        EXPECT_EQ(QFileInfo::exists(c.path), !c.deleted) << c.path.toStdString();
    }
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A run that keeps nothing has no updates folder: a package the settings remember in a folder
// named so below wherever the program was started is no package of this run's.
TEST_F(UpdateNotifier, WithoutADataFolderNoRememberedPackageIsReady) {
    const QString started = QDir::currentPath();
    // Makes the relative path stored below name the real file, so the refusal cannot come from the
    // file not being found.
    ASSERT_TRUE(QDir::setCurrent(dataFolder()));
    const QByteArray bytes = "package bytes";
    const QString package = writePackage(updates() + "/VemoMTV-2.0.deb", bytes);
    settings->setValue(NtfUpdateImpl::REGISTRY_ID_UPDATEPACKAGE, QStringLiteral("updates/VemoMTV-2.0.deb"));
    settings->setValue(NtfUpdateImpl::REGISTRY_ID_UPDATEVERSION, running + 1);
    // Version and digest are both right for this file, which leaves its place as the only ground
    // for refusing it.
    settings->setValue(NtfUpdateImpl::REGISTRY_ID_UPDATESHA256,
                       QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // Built by hand because make() passes a data folder. The fixture's updater pointer stays null
    // here, so report() must not be used.
    notifier = std::make_unique<NtfUpdateImpl>(std::make_unique<FakeUpdater>(), QString());
    notifier->provideSettings(settings.get());
    // Read while the relative path still resolves. The working directory belongs to the whole
    // process, so it is put back before the result is judged.
    const NtfUpdate::UpdateState state = notifier->currentState();
    ASSERT_TRUE(QDir::setCurrent(started));
    EXPECT_EQ(state, NtfUpdate::IDLE);
    EXPECT_TRUE(QFile::exists(package));
}

// The engine's updater over https: a description signed with the test's key.
TEST(UpdateOverTheEngine, ASignedPackageBecomesReadyAndIsHandedOn) {
    vemo_test::TempDir dir;
    vemo_test::LoopbackHttpServer server(true);
    // The key pair is generated for each run, so no private key has to be kept with the tests.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    auto pem = [&] {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
        PEM_write_bio_PUBKEY(bio.get(), key.get());
        char *data = nullptr;
        // The pointer leads into the BIO's own buffer, so the text is copied into a string before
        // the BIO is freed on return.
        const long size = BIO_get_mem_data(bio.get(), &data);
        return std::string(data, static_cast<size_t>(size));
    };
    auto sign = [&](const std::string &data) {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        size_t size = 0;
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get());
        // The first call, without a buffer, only yields the largest possible size; the second
        // signs and sets the real one. An ECDSA signature in DER form varies in length, for P-256
        // up to 72 bytes, so the string is cut to what was written. Left-over zero bytes would
        // otherwise be served as part of the signature.
        EVP_DigestSign(context.get(), nullptr, &size, reinterpret_cast<const unsigned char *>(data.data()),
                       data.size());
        std::string signature(size, '\0');
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size,
                       reinterpret_cast<const unsigned char *>(data.data()), data.size());
        signature.resize(size);
        return signature;
    };
    const std::string package(50000, 'p');
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(package), QCryptographicHash::Sha256).toHex();
    // The signature covers exactly these bytes, and the package's digest is among them, so the one
    // signature vouches for the package as well. The text must be complete before it is signed.
    const std::string xml = "<updates><package id=\"vemomtv\" versionName=\"2.0\" versionCode=\"" +
                            std::to_string(running + 100) + "\" date=\"2026-01-01\" link=\"" +
                            server.url("/pkg/VemoMTV-2.0.deb") + "\" sha256=\"" + hash.toStdString() + "\"/></updates>";
    const std::string description = "/macx/Zorbi_TV_for_DVBT_-_pid_K3TQPW/update.xml";
    auto reply = [](std::string body) {
        vemo_test::HttpReply r;
        r.body = std::move(body);
        return r;
    };
    // The route includes the query, so the description is found only if the identifier
    // "{install-7}" from the settings is sent without its braces. The signature's route has no
    // query.
    server.route(description + "?uuid=install-7", reply(xml));
    server.route(description + ".sig", reply(sign(xml)));
    server.route("/pkg/VemoMTV-2.0.deb", reply(package));

    qRegisterMetaType<Action *>();
    // Must be set before the first request, because the loopback server's certificate is not one
    // the system knows.
    CeHttpClient::setCertificateAuthorityFile(server.certificateFile());
    const std::string data = dir.file("data");
    {
        // Declared before the notifier, which gets only a pointer to it here, so the notifier is
        // destroyed first. The same holds for the settings.
        Updater updater(data);
        ASSERT_TRUE(updater.setServerAddress(server.url("/")));
        updater.setPublicKey(pem());
        QSettings settings(QString::fromStdString(dir.file("settings.ini")), QSettings::IniFormat);
        settings.setValue(NtfUpdateImpl::REGISTRY_ID_UUID, "{install-7}");
        NtfUpdateImpl notifier(&updater, QString::fromStdString(data));
        notifier.provideSettings(&settings);

        notifier.checkForUpdate();
        // The engine reports from another thread, so the waiting loop has to process events
        // itself; without that the state would not change however long it waited.
        auto reaches = [&](NtfUpdate::UpdateState state) {
            return vemo_test::eventually([&] {
                QCoreApplication::processEvents();
                return notifier.currentState() == state;
            });
        };
        ASSERT_TRUE(reaches(NtfUpdate::UPDATE_AVAILABLE));
        notifier.downloadAvailableUpdate();
        ASSERT_TRUE(reaches(NtfUpdate::READY_TO_INSTALL));

        QSignalSpy actions(&notifier, &NtfUpdate::signal_handleAction);
        notifier.launchInstaller();
        ASSERT_EQ(actions.size(), 1);
        Action *action = actions[0][0].value<Action *>();
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->getAction(), Action::CLOSE_ZORBI);
        const QString path = action->getParam().toUrl().toLocalFile();
        EXPECT_TRUE(path.startsWith(QString::fromStdString(data) + "/updates/")) << path.toStdString();
        // Reads the file at the path the action carries, which shows that the bytes handed on are
        // those the server sent and that launching did not remove them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), package);
    }
    // The authority file is a static setting shared by the process, so it must not stay on this
    // server for later tests. The block above has ended by now, and the updater is gone.
    CeHttpClient::setCertificateAuthorityFile("");
}

} // namespace
} // namespace update_test
