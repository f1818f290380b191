// The update page over the real notifier and the engine's updater, against a loopback https
// server that serves a description signed with the test's key: the button leads from the check
// to the installation request, and a package changed after signing is never offered.
#include <memory>

#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QUrl>

#include <gmock/gmock.h>

#include "bridge/NtfUpdateImpl.h"
#include "morvane/CeHttpClient.h"
#include "morvane/Updater.h"
#include "settings/UpdatePageWidget.h"
#include "settings_fixture.h"
#include "vemo_test/clock.h"
#include "vemo_test/http_server.h"
#include "vemo_test/temp_dir.h"
#include "vemo_test/update_signing.h"

namespace settings_update_test {
namespace {

// The server answers this path in two forms: with the installation's identifier as a query for the
// description, and with ".sig" appended for its signature. publish() builds both routes from it.
const std::string kDescription = "/macx/Zorbi_TV_for_DVBT_-_pid_K3TQPW/update.xml";
const std::string kPackagePath = "/pkg/VemoMTV-2.0.deb";

// A test calls publish() first, so that the routes stand before the first click, and then
// openPage().
class UpdateServerTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // QSignalSpy keeps signal arguments as QVariant, so the pointer type has to be registered
        // before a spy is attached.
        qRegisterMetaType<Action *>();
        // The authority is a static setting that outlives the test, which is why TearDown sets it
        // once more.
        CeHttpClient::setCertificateAuthorityFile(server.certificateFile());
    }
    void TearDown() override {
        // The page was handed a raw pointer to the notifier, and the notifier raw ones to the
        // settings and the updater, so the users go before what they use.
        page.reset();
        notifier.reset();
        settings.reset();
        updater.reset();
        CeHttpClient::setCertificateAuthorityFile("");
        SettingsTest::TearDown();
    }
    // The description names `signedPackage`; the server hands out `servedPackage`.
    void publish(const std::string &signedPackage, const std::string &servedPackage) {
        // The version code lies above the running program's whatever that is, so the package
        // counts as newer. The hash is that of the signed package, so a different served package
        // no longer matches it.
        const std::string xml = "<updates><package id=\"vemomtv\" versionName=\"2.0\" versionCode=\"" +
                                std::to_string(Update::currentVersion + 100) + "\" date=\"2026-01-01\" link=\"" +
                                server.url(kPackagePath) + "\" sha256=\"" + vemo_test::sha256Hex(signedPackage) +
                                "\"/></updates>";
        server.route(kDescription + "?uuid=install-7", reply(xml));
        // The signature covers exactly the bytes served above; both must come from the same
        // string.
        server.route(kDescription + ".sig", reply(key.sign(xml)));
        server.route(kPackagePath, reply(servedPackage));
    }
    static vemo_test::HttpReply reply(std::string body) {
        vemo_test::HttpReply r;
        r.body = std::move(body);
        return r;
    }
    // Polls while running the waiting Qt events, so it sees only states that last: one entered and
    // left between two polls goes unnoticed.
    bool reaches(NtfUpdate &notifier, NtfUpdate::UpdateState state) {
        return vemo_test::eventually([&] {
            QCoreApplication::processEvents();
            return notifier.currentState() == state;
        });
    }

    // The page over the real notifier and an updater that asks the test's server and trusts its
    // key, for installation 7, with its data under "data".
    void openPage() {
        updater = std::make_unique<Updater>(dir.file("data"));
        // A fatal assertion leaves only this helper, so the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(updater->setServerAddress(server.url("/")));
        updater->setPublicKey(key.publicKeyPem());
        settings = std::make_unique<QSettings>(QString::fromStdString(dir.file("settings.ini")), QSettings::IniFormat);
        // Stored with braces, while the route expects "uuid=install-7": the check succeeds only if
        // they are taken off on the way.
        settings->setValue(NtfUpdateImpl::REGISTRY_ID_UUID, "{install-7}");
        notifier = std::make_unique<NtfUpdateImpl>(updater.get(), QString::fromStdString(dir.file("data")));
        notifier->provideSettings(settings.get());
        page = std::make_unique<UpdatePageWidget>(notifier.get());
    }

    vemo_test::TempDir dir;
    vemo_test::LoopbackHttpServer server{true};
    vemo_test::UpdateSigningKey key;
    std::unique_ptr<Updater> updater;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<NtfUpdateImpl> notifier;
    std::unique_ptr<UpdatePageWidget> page;
};

TEST_F(UpdateServerTest, TheButtonChecksDownloadsAndHandsOnTheSignedPackage) {
    // 300000 bytes round to 0.3 MB whether a megabyte is 1000000 bytes (0.30) or 1048576 (0.29),
    // which the progress text below relies on.
    const std::string package(300000, 'p');
    publish(package, package);
    ASSERT_NO_FATAL_FAILURE(openPage());
    QStringList progressTexts;
    // Slots run in the order they were connected, so this one, added after the page was built,
    // reads the label once the page's earlier connections have run.
    QObject::connect(notifier.get(), &NtfUpdate::signal_downloadProgress, page.get(),
                     [&] { progressTexts << page->infoLabel()->text(); });
    QSignalSpy actions(notifier.get(), &NtfUpdate::signal_handleAction);

    EXPECT_EQ(page->updateButton()->text(), "update.action.check");
    page->updateButton()->click();
    ASSERT_TRUE(reaches(*notifier, NtfUpdate::UPDATE_AVAILABLE));
    EXPECT_EQ(page->infoLabel()->text(), "update.info.available");
    EXPECT_EQ(page->updateButton()->text(), "update.action.download");

    page->updateButton()->click();
    ASSERT_TRUE(reaches(*notifier, NtfUpdate::READY_TO_INSTALL));
    ASSERT_FALSE(progressTexts.isEmpty());
    EXPECT_TRUE(progressTexts.last().startsWith("update.info.downloading (")) << progressTexts.last().toStdString();
    EXPECT_TRUE(progressTexts.last().endsWith("/ 0.3MB)")) << progressTexts.last().toStdString();
    EXPECT_EQ(page->infoLabel()->text(), "update.info.updateok");
    EXPECT_EQ(page->updateButton()->text(), "update.action.install");
    // The finished download alone requests nothing; it takes the third click.
    EXPECT_TRUE(actions.isEmpty());

    page->updateButton()->click();
    ASSERT_EQ(actions.size(), 1);
    // The spy holds only the pointer, so the test takes the action over and deletes it.
    std::unique_ptr<Action> action(actions[0][0].value<Action *>());
    EXPECT_EQ(action->getAction(), Action::CLOSE_ZORBI);
    const QUrl url = action->getParam().toUrl();
    EXPECT_EQ(url, notifier->getVerifiedPackage());
    EXPECT_TRUE(url.toLocalFile().startsWith(QString::fromStdString(dir.file("data")) + "/updates/"))
        << url.toString().toStdString();
}

TEST_F(UpdateServerTest, APackageChangedAfterSigningFailsAndIsNeverOffered) {
    // Both packages have the same length, so only their content tells them apart.
    publish(std::string(300000, 'p'), std::string(300000, 'q'));
    ASSERT_NO_FATAL_FAILURE(openPage());
    QSignalSpy actions(notifier.get(), &NtfUpdate::signal_handleAction);
    // Collects the states passed through, so that even a brief READY_TO_INSTALL would be found
    // afterwards.
    std::vector<int> states;
    QObject::connect(notifier.get(), &NtfUpdate::signal_stateChanged, page.get(),
                     [&] { states.push_back(notifier->currentState()); });

    page->updateButton()->click();
    ASSERT_TRUE(reaches(*notifier, NtfUpdate::UPDATE_AVAILABLE));
    page->updateButton()->click();
    ASSERT_TRUE(reaches(*notifier, NtfUpdate::DOWNLOAD_FAILED));
    EXPECT_EQ(page->infoLabel()->text(), "update.info.downloadfailure");
    EXPECT_EQ(page->updateButton()->text(), "update.action.check"); // no install offered
    EXPECT_THAT(states, ::testing::Not(::testing::Contains(NtfUpdate::READY_TO_INSTALL)));
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_TRUE(notifier->getVerifiedPackage().isEmpty());
}

} // namespace
} // namespace settings_update_test
