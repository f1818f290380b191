// The software-update, receiver and network-receiver pages over fake notifiers that record what
// they are asked and answer through the real signals.
#include <filesystem>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

#include "Utils/SettingsStore.h"
#include "log_capture.h"
#include "settings/ReceiverWidget.h"
#include "settings/UpdatePageWidget.h"
#include "settings/WifiReceiverWidget.h"
#include "settings_fixture.h"
#include "vemo_test/notifier_fakes.h"

namespace settings_pages_test {
namespace {

using ::testing::ElementsAre;

using UpdatePageTest = SettingsTest;

// Walks the page through the update states by table. A row gives the state number, the two texts,
// whether the button can be used and the one notifier call a click has to lead to. A state that is
// missing here is not covered by another test in this group.
TEST_F(UpdatePageTest, EachStateShowsItsTextsAndItsButtonCallsItsOperation) {
    struct Case {
        int state;
        const char *info, *button;
        bool enabled;
        const char *call; // null: none
    } cases[] = {
        {0, "update.info.title", "update.action.check", true, "check"},
        {1, "update.info.checking", "update.action.check", false, nullptr},
        {2, "update.info.available", "update.action.download", true, "download"},
        {3, "update.info.notavailable", "update.action.check", true, "check"},
        {4, "update.info.failure", "update.action.check", true, "check"},
        {5, "update.info.downloadcancelled", "update.action.download", true, "download"},
        {6, "update.info.downloading", "update.action.cancel", true, "cancel"},
        {7, "update.info.cancelling", "update.info.cancelling", false, nullptr},
        {8, "update.info.downloadfailure", "update.action.check", true, "check"},
        {9, "update.info.updateok", "update.action.install", true, "install"},
        {12, "Unknown state...", "...", true, nullptr},
    };
    // A row gets a fresh notifier and a fresh page, so the recorded calls can only come from that
    // row's own click.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        vemo_test::RecordingNtfUpdate update;
        // The state is set before the page exists, so the text has to come from the constructor
        // reading it and not from a change signal. The cast lets the table use plain numbers, such
        // as 12, for which the page falls back to "Unknown state...".
        update.state = static_cast<NtfUpdate::UpdateState>(c.state);
        UpdatePageWidget page(&update); // shows the state it finds
        EXPECT_EQ(page.infoLabel()->text(), c.info);
        EXPECT_EQ(page.updateButton()->text(), c.button);
        EXPECT_EQ(page.updateButton()->isEnabled(), c.enabled);
        // The slot is called directly because a disabled button would swallow a click. In states 1
        // and 7 this proves that the slot itself makes no call, and in state 12 that an enabled
        // button can still do nothing.
        page.slot_updateButtonClicked(false);
        // The whole list is compared, so a second call or a call to another operation fails as
        // well.
        EXPECT_EQ(update.calls, c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList());
    }
}

// The percentage is downloaded over total without decimals, and the size is the total in units of
// 1048576 bytes. So 5242880 of 20971520 gives 25% and 20.0MB, and 1048576 of 3145728 gives 33% and
// 3.0MB.
TEST_F(UpdatePageTest, ProgressShowsPercentAndSizeUntilTheNextState) {
    vemo_test::RecordingNtfUpdate update;
    UpdatePageWidget page(&update);
    // The page already exists here, so it has to follow the notifier's change of state on its own.
    update.setState(NtfUpdate::DOWNLOADING);
    struct Case {
        double downloaded, total;
        const char *text;
    } cases[] = {{5242880, 20971520, "update.info.downloading (25% / 20.0MB)"},
                 {1048576, 3145728, "update.info.downloading (33% / 3.0MB)"},
                 {100, 0, "update.info.downloading"}};
    // The rows run on one page in this order. The last one has a total of 0, for which no
    // percentage can be worked out: the text drops the figures and must not keep the 33% of the
    // row before.
    for (const Case &c : cases) {
        emit update.signal_downloadProgress(c.downloaded, c.total);
        EXPECT_EQ(page.infoLabel()->text(), c.text);
    }
    // The next state replaces the whole text, so no progress figures stay behind.
    update.setState(NtfUpdate::READY_TO_INSTALL);
    EXPECT_EQ(page.infoLabel()->text(), "update.info.updateok");
}

// Counts or notes the requests and sends no answer by itself. The tests emit the answering
// signals, so they decide when an answer comes and can look at the page between request and
// answer.
class RecordingReceiver : public vemo_test::FakeNtfReceiver {
public:
    void getReceiversList() override { ++listRequests; }
    // The outcome does not come from here: the test emits signal_receiverDefaultsSet when it wants
    // the page to learn of it.
    bool resetReceivers() override {
        ++resets;
        return false;
    }
    // The three values are joined by single blanks. An empty name, an empty address and port 0
    // therefore give two blanks and a zero, which the last test of the file expects.
    void setAddress(QString name, QString address, int port) override {
        addresses << QStringLiteral("%1 %2 %3").arg(name, address).arg(port);
    }
    QString getReceiverName() override { return current; }
    // Off unless a test sets it. WifiPageTest switches it on before it makes its page.
    bool isWifiManagedModeSupported() override { return network; }
    bool findNetworks() override {
        ++networkRequests;
        return true;
    }
    bool getConfiguration() override {
        ++configurationRequests;
        return true;
    }
    // The key is noted in plain text here, so that a test can prove it reached the notifier in
    // full while the page kept nothing of it.
    void addAccessPoint(QString ssid, int method, QString key) override {
        accessPoints << QStringLiteral("%1 %2 %3").arg(ssid).arg(method).arg(key);
    }
    void delAccessPoint(QString ssid) override { deleted << ssid; }

    QString current;
    bool network = false;
    int listRequests = 0, resets = 0, networkRequests = 0, configurationRequests = 0;
    QStringList addresses, accessPoints, deleted;
};

const QString kTuner = QStringLiteral("Tuner, type = DVB-T");
// The capital VAVIDARO is the mark that makes the page open its address panel. The same name in
// small letters does not.
const QString kNetwork = QStringLiteral("VAVIDARO box, type = DVB-T");

using ReceiverPageTest = SettingsTest;

// The constructor alone asks for the list and reads the current name. The list then arrives by
// signal, possibly more than once, and the address panel reacts to what it holds.
TEST_F(ReceiverPageTest, TheListShowsTheCurrentReceiverAndANetworkReceiverOpensTheAddressPanel) {
    RecordingReceiver receiver;
    receiver.current = kTuner;
    ReceiverWidget page(&receiver, false);
    EXPECT_EQ(receiver.listRequests, 1);
    EXPECT_EQ(page.receiverNameLabel()->text(), kTuner);
    // The current receiver is second in this list, so a page that simply marked the first row
    // would fail below.
    emit receiver.signal_receiversFound({QStringLiteral("vavidaro box, type = DVB-T"), kTuner});
    ASSERT_NE(page.receiverList()->currentItem(), nullptr);
    EXPECT_EQ(page.receiverList()->currentItem()->text(), kTuner);
    // The marked receiver is the one already in use, so there is nothing to select yet.
    EXPECT_FALSE(page.selectButton()->isEnabled());
    // isHidden is asked instead of isVisible because the page is never shown: isVisible would be
    // false for its children whatever the page did.
    EXPECT_TRUE(page.addressPanel()->isHidden()); // the mark is case-sensitive
    emit receiver.signal_receiversFound({kNetwork});
    EXPECT_FALSE(page.addressPanel()->isHidden());
    emit receiver.signal_receiversFound({kTuner});
    EXPECT_FALSE(page.addressPanel()->isHidden()); // once shown it stays
}

// Follows one selection from no choice through failure to success and then a reset. The steps
// build on one another, as the counts and texts carry over.
TEST_F(ReceiverPageTest, SelectingAndResettingGoThroughTheNotifier) {
    RecordingReceiver receiver;
    ReceiverWidget page(&receiver, false);
    emit receiver.signal_receiversFound({kTuner, kNetwork});
    // No current name is set, so the list comes up without a chosen row. Calling the slot directly
    // tests its own check for a missing choice.
    page.slot_selectButtonClicked(false);
    EXPECT_TRUE(receiver.selected.isEmpty()); // nothing chosen yet
    page.slot_receiverItemClicked(page.receiverList()->item(1));
    EXPECT_TRUE(page.selectButton()->isEnabled());
    page.slot_selectButtonClicked(false);
    EXPECT_THAT(receiver.selected, ElementsAre(kNetwork));
    EXPECT_EQ(page.infoLabel()->text(), "settings.receiver.selecting");
    // After a failure the button stays usable, so the user can try the same receiver again.
    emit receiver.signal_receiverSelected(false);
    EXPECT_EQ(page.infoLabel()->text(), "settings.receiver.select.failure");
    EXPECT_TRUE(page.selectButton()->isEnabled());
    // The signal carries only success or failure and no name, so the fake must report the new name
    // before the signal goes out.
    receiver.current = kNetwork;
    emit receiver.signal_receiverSelected(true);
    EXPECT_EQ(page.infoLabel()->text(), "settings.receiver.select.success.please.restart.zorbi");
    EXPECT_EQ(page.receiverNameLabel()->text(), kNetwork);
    EXPECT_FALSE(page.selectButton()->isEnabled());

    page.resetButton()->click();
    EXPECT_EQ(receiver.resets, 1);
    emit receiver.signal_receiverDefaultsSet(true);
    EXPECT_EQ(page.infoLabel()->text(), "settings.receiver.reset.success.please.restart.zorbi");
    // The fake still reports kNetwork at this point, so the empty label shows that the page clears
    // the name itself after a reset.
    EXPECT_TRUE(page.receiverNameLabel()->text().isEmpty());
    EXPECT_EQ(page.receiverList()->count(), 0); // asked again, not yet answered
    // One request came from the constructor and one from the reset. Neither selection result
    // caused another.
    EXPECT_EQ(receiver.listRequests, 2);
}

// A typed address is kept and sent only as an IP address with a port of 1 to 65535.
TEST_F(ReceiverPageTest, OnlyAValidAddressIsStoredAndSent) {
    // The rows sit on the limits: ports 1 and 65535 pass, 0 and 65536 do not. "80a" shows that the
    // whole text must be a number, 300 is too large for a part of an IPv4 address, and a host name
    // is refused because nothing is looked up.
    struct Case {
        const char *ip, *port;
        const char *sent; // null: refused
    } cases[] = {
        {"192.168.1.20", "8000", "VAVIDARO 192.168.1.20 8000"},
        {" 10.0.0.7 ", "1", "VAVIDARO 10.0.0.7 1"},
        {"fe80::1", "65535", "VAVIDARO fe80::1 65535"},
        {"10.0.0.7", "0", nullptr},
        {"10.0.0.7", "65536", nullptr},
        {"10.0.0.7", "80a", nullptr},
        {"10.0.0.7", "", nullptr},
        {"receiver.local", "80", nullptr},
        {"10.0.0.300", "80", nullptr},
        {"", "80", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.ip) + ":" + c.port);
        QSettings().clear();
        RecordingReceiver receiver;
        ReceiverWidget page(&receiver, false);
        EXPECT_EQ(page.ipEdit()->text(), "127.0.0.1");
        EXPECT_EQ(page.portEdit()->text(), "1234");
        page.ipEdit()->setText(QString::fromLatin1(c.ip));
        page.portEdit()->setText(QString::fromLatin1(c.port));
        page.applyButton()->click();
        if (!c.sent) {
            EXPECT_TRUE(receiver.addresses.isEmpty());
            // Asks for the key and not for its value, so that storing even an empty entry for a
            // refused address fails.
            EXPECT_FALSE(QSettings().contains(ReceiverWidget::VAVIDARO_IP));
            EXPECT_EQ(page.infoLabel()->text(), "settings.receiver.select.failure");
            continue;
        }
        EXPECT_THAT(receiver.addresses, ElementsAre(QString::fromLatin1(c.sent)));
        // setAddress of the fake only records, so the second page can have the address from the
        // settings store alone.
        ReceiverWidget again(&receiver, false); // a new page shows what was kept
        EXPECT_EQ(again.ipEdit()->text(), QString::fromLatin1(c.ip).trimmed());
        EXPECT_EQ(again.portEdit()->text(), QString::fromLatin1(c.port));
    }
}

// The pages open the settings store through the one check: with a link at the settings path, the
// file it names is neither read nor written, and what they store lasts the run (the shell keeps
// a store open all along).
TEST_F(ReceiverPageTest, ALinkAtTheSettingsPathIsNeitherReadNorWrittenThrough) {
    namespace fs = std::filesystem;
    // The application name gives the settings file its name, so it has to change before a store is
    // opened, or the link below would not lie in the path used. The last line puts the name back
    // for the tests that follow.
    QCoreApplication::setApplicationName(QStringLiteral("SettingsLink"));
    const fs::path data = dataFolder().toStdString();
    const fs::path link = data / "config" / "Vemo Tests" / "SettingsLink.conf";
    const fs::path mine = data / "mine.conf";
    // Holds values that would show in the page if the file were read. In this format a backslash
    // in a key stands for the slash that separates groups.
    const std::string theirs = "[General]\nVAVIDARO_IP=10.9.9.9\nreceiver\\name=Mine\n";
    fs::create_directories(link.parent_path());
    vemo_test::write_file(mine, theirs);
    fs::create_symlink(mine, link);
    {
        // This store stays open through the inner block, and the pages come and go beside it. The
        // block ends before the file is compared, so that whatever a store writes when it closes
        // has been written by then.
        const std::unique_ptr<QSettings> shell = settings_store::open();
        RecordingReceiver receiver;
        ReceiverWidget page(&receiver, false);
        EXPECT_EQ(page.ipEdit()->text(), "127.0.0.1");
        page.ipEdit()->setText(QStringLiteral("192.168.1.20"));
        page.applyButton()->click();
        EXPECT_EQ(ReceiverWidget(&receiver, false).ipEdit()->text(), "192.168.1.20");
        WifiReceiverWidget wifi(&receiver, false);
        // click does nothing on a disabled button, so the test enables it and does not depend on
        // the receiver's state.
        wifi.clearButton()->setEnabled(true);
        wifi.clearButton()->click();
        // The fallback "unset" tells a key that was emptied from a key that was never written:
        // without the clearing the result would not be empty.
        EXPECT_TRUE(shell->value(WifiReceiverWidget::RECEIVER_NAME, QStringLiteral("unset")).toString().isEmpty());
    }
    // A save that put a new file in place of the link would leave the other file as it was, so the
    // link itself is checked too.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(vemo_test::read_file(mine), theirs);
    fs::remove(link);
    QCoreApplication::setApplicationName(QStringLiteral("SettingsTest"));
}

// NONE means that the page used the key up. While an edit has the focus, back, left and right
// belong to the text, but closing the program must still get through.
TEST_F(ReceiverPageTest, AddressAndEditKeysStayInTheFocusedEdit) {
    RecordingReceiver receiver;
    QWidget window;
    auto *page = new ReceiverWidget(&receiver, false, &window);
    showActive(window);
    // The network receiver opens the address panel, and a hidden edit could not take the focus.
    emit receiver.signal_receiversFound({kNetwork});
    page->portEdit()->setFocus();
    ASSERT_TRUE(page->portEdit()->hasFocus());
    for (Action::Actions code : {Action::BACK, Action::LEFT, Action::RIGHT})
        EXPECT_EQ(leftOf(*page, code), Action::NONE);
    EXPECT_EQ(leftOf(*page, Action::CLOSE_ZORBI), Action::CLOSE_ZORBI);
}

// A page made with a null notifier stops before it builds anything, so it has no layout, no
// children and no name.
TEST_F(ReceiverPageTest, WithoutANotifierThePageStaysEmpty) {
    ReceiverWidget page(nullptr, false);
    EXPECT_EQ(page.layout(), nullptr);
    EXPECT_TRUE(page.children().isEmpty());
    EXPECT_TRUE(page.getName().isEmpty());
}

// Shows the page in an active window, so its requests have already gone out when a test body
// starts and focus works as in use.
class WifiPageTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Both values are set before the page is made, so it finds a network receiver with a name
        // from the start.
        receiver.network = true;
        receiver.current = QStringLiteral("Box");
        page = new WifiReceiverWidget(&receiver, false, &window);
        showActive(window);
    }
    // Declared before the window, which owns the page: members go in reverse order, so the page is
    // gone before the notifier it points to.
    RecordingReceiver receiver;
    QWidget window;
    WifiReceiverWidget *page = nullptr;
};

TEST_F(WifiPageTest, ShowingAsksForTheNetworksAndTheConfiguredListLeavesOutTheReceiversOwn) {
    EXPECT_EQ(receiver.networkRequests, 1);
    EXPECT_EQ(receiver.configurationRequests, 1);
    EXPECT_EQ(page->receiverNameLabel()->text(), "Box");
    EXPECT_TRUE(page->clearButton()->isEnabled());
    // Names and methods are matched by position. Leaving out "Box" must take its 0 with it, so
    // that "Office" keeps 3 and does not slip to the 0 of the entry before.
    emit receiver.signal_configuredNetworksFound(QStringLiteral("Box"), {"Home", "Box", "Office"}, {2, 0, 3});
    ASSERT_EQ(page->knownNetworkList()->count(), 2);
    EXPECT_EQ(page->knownNetworkList()->item(1)->text(), "Office");
    EXPECT_EQ(page->knownNetworkList()->item(1)->data(WifiReceiverWidget::EncryptionRole).toInt(), 3);
    // The first argument is false for a failed search, and then the names that come along are not
    // shown.
    emit receiver.signal_networksFound(false, {"Ignored"}, {1});
    EXPECT_EQ(page->networkList()->count(), 0);

    page->removeButton()->click();
    EXPECT_TRUE(receiver.deleted.isEmpty()); // nothing chosen
    page->knownNetworkList()->setCurrentRow(0);
    page->removeButton()->click();
    EXPECT_THAT(receiver.deleted, ElementsAre("Home"));
    // The row goes at once, without waiting for a signal from the notifier.
    EXPECT_EQ(page->knownNetworkList()->count(), 1);
}

// Follows a key from typing to the notifier and then searches the places where it could have been
// left: the edit, the settings store and the log.
TEST_F(WifiPageTest, ReturnInTheKeyFieldSubmitsAndTheKeyIsNeitherKeptNorLogged) {
    LogCapture log;
    // Home is the second name and has method 4, so both must turn up together in the access point
    // recorded below.
    emit receiver.signal_networksFound(true, {"Cafe", "Home"}, {1, 4});
    page->slot_networkItemClicked(page->networkList()->item(1));
    EXPECT_TRUE(page->submitButton()->isEnabled());
    EXPECT_EQ(page->passwordEdit()->echoMode(), QLineEdit::Password);
    page->passwordEdit()->setFocus();
    EXPECT_TRUE(page->editing());
    QTest::keyClicks(page->passwordEdit(), QStringLiteral("s3cr3tkey"));
    QTest::keyClick(page->passwordEdit(), Qt::Key_Return);
    EXPECT_THAT(receiver.accessPoints, ElementsAre("Home 4 s3cr3tkey"));
    // The edit is emptied on submitting, before the answer comes.
    EXPECT_TRUE(page->passwordEdit()->text().isEmpty());
    // Even a failed answer clears the list and switches the controls off, so a new attempt starts
    // from a fresh list.
    emit receiver.signal_accessPointAdded(false);
    EXPECT_EQ(page->networkList()->count(), 0);
    EXPECT_FALSE(page->submitButton()->isEnabled());
    EXPECT_FALSE(page->passwordEdit()->isEnabled());
    QSettings store;
    // The search is for the shorter "s3cr3t", so a key that was cut short would be found as well.
    for (const QString &key : store.allKeys())
        EXPECT_FALSE(store.value(key).toString().contains(QStringLiteral("s3cr3t"))) << key.toStdString();
    for (const QString &line : LogCapture::lines())
        EXPECT_FALSE(line.contains(QStringLiteral("s3cr3t")));
}

TEST_F(WifiPageTest, ClearEmptiesTheThreeStoredKeysAlsoWithoutANotifier) {
    // Both entries are cast to the same pointer type because the list in a range loop needs one
    // type. The null round shows that clearing the stored keys does not depend on a notifier.
    for (NtfReceiver *notifier : {static_cast<NtfReceiver *>(&receiver), static_cast<NtfReceiver *>(nullptr)}) {
        QSettings store;
        store.setValue(WifiReceiverWidget::RECEIVER_NAME, QStringLiteral("Box"));
        store.setValue(WifiReceiverWidget::RECEIVER_ADDRESS, QStringLiteral("10.0.0.2"));
        store.setValue(WifiReceiverWidget::RECEIVER_PORT, 8000);
        store.sync();
        WifiReceiverWidget cleared(notifier, false);
        cleared.clearButton()->setEnabled(true);
        cleared.clearButton()->click();
        QSettings after;
        for (const QString &key :
             {WifiReceiverWidget::RECEIVER_NAME, WifiReceiverWidget::RECEIVER_ADDRESS, WifiReceiverWidget::RECEIVER_PORT})
            EXPECT_TRUE(after.value(key).toString().isEmpty()) << key.toStdString();
        // The label gets a single blank, not an empty text.
        EXPECT_EQ(cleared.receiverNameLabel()->text(), " ");
    }
    // Checked after both rounds: the list has one entry because only the first round had a
    // notifier to tell.
    EXPECT_THAT(receiver.addresses, ElementsAre("  0")); // no name, no address, port 0
}

} // namespace
} // namespace settings_pages_test
