// The choice among a device's receivers: entry texts, the receiver in use, and the selection
// request an entry text makes.
#include <QSignalSpy>

#include "bridge/NtfReceiverImpl.h"
#include "bridge/ReceiverHandler.h"
#include "bridge/device_bench.h"

namespace receiver_test {
namespace {

ReceiverInfo receiver(ReceiverType type, std::string name, bool selected = false) {
    ReceiverInfo info;
    info.type = type;
    info.name = std::move(name);
    info.selected = selected;
    return info;
}

class ReceiverChoice : public DeviceBench {
protected:
    void SetUp() override {
        DeviceBench::SetUp();
        control = device->openReceiverControl(&handler);
        ASSERT_NE(control, nullptr);
        handler.setReceiverControl(control);
        notifier = std::make_unique<NtfReceiverImpl>(&handler);
    }
    void TearDown() override {
        notifier.reset();
        device->closeReceiverControl(control);
        DeviceBench::TearDown();
    }

    ReceiverHandler handler;
    ReceiverControl *control = nullptr;
    std::unique_ptr<NtfReceiverImpl> notifier;
};

TEST_F(ReceiverChoice, ListsEntriesAndTakesTheFirstFlaggedReceiverAsInUse) {
    EXPECT_EQ(requests(11).size(), 1u) << "the notifier asks for a first list when made";
    QSignalSpy found(notifier.get(), &NtfReceiver::signal_receiversFound);

    fromEngineThread([&] {
        handler.notifyReceiversList({receiver(RECEIVER_TYPE_DVBT, "Tuner"), receiver(RECEIVER_TYPE_ISDBT, "Box", true),
                                     receiver(static_cast<ReceiverType>(7), "Other", true),
                                     receiver(RECEIVER_TYPE_NONE, "None")});
    });
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0][0].toStringList(), QStringList({"Tuner, type = DVB-T", "Box, type = ISDB-T/SBTVD",
                                                       "Other, type = Unknown", "None, type = Unknown"}));
    EXPECT_EQ(notifier->getReceiverName(), "Box, type = ISDB-T/SBTVD");

    // A list without a flagged receiver keeps the one in use, and is still reported.
    fromEngineThread([&] { handler.notifyReceiversList({receiver(RECEIVER_TYPE_DVBC, "Cable")}); });
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(notifier->getReceiverName(), "Box, type = ISDB-T/SBTVD");
    fromEngineThread([&] { handler.notifyReceiversList({}); });
    ASSERT_EQ(found.size(), 3);
    EXPECT_TRUE(found[2][0].toStringList().isEmpty());
}

TEST_F(ReceiverChoice, ParsesTheStandardAfterTheLastSeparator) {
    const std::string longName(256, 'n');
    struct Case {
        QString entry;
        bool sent;
        int32_t type;
        std::string name;
    } cases[] = {
        {"Tuner, type = DVB-C", true, 2, "Tuner"},
        {"A, type = B, type = DVB-S", true, 3, "A, type = B"},
        {"Käse, type = ATSC", true, 4, "Käse"},
        {", type = DVB-T", true, 1, ""},
        {QString::fromStdString(std::string(255, 'm')) + ", type = DVB-T", true, 1, std::string(255, 'm')},
        {"Box, type = Unknown", false, 0, ""},
        {"Box, type = dvb-t", false, 0, ""},
        {"Box type = DVB-T", false, 0, ""},
        {"", false, 0, ""},
        {QString::fromStdString(longName) + ", type = DVB-T", false, 0, ""},
    };
    for (const Case &c : cases) {
        const size_t before = requests(12).size();
        EXPECT_EQ(notifier->selectReceiver(c.entry), c.sent) << c.entry.toStdString();
        const auto sent = requests(12);
        ASSERT_EQ(sent.size(), before + (c.sent ? 1 : 0)) << c.entry.toStdString();
        if (c.sent) {
            EXPECT_EQ(number(sent.back(), 0), c.type) << c.entry.toStdString();
            EXPECT_EQ(text(sent.back(), 4, 256), c.name) << c.entry.toStdString();
        }
    }
}

TEST_F(ReceiverChoice, TheSelectedEntryIsInUseOnlyOnceTheDeviceAgreed) {
    fromEngineThread([&] { handler.notifyReceiversList({receiver(RECEIVER_TYPE_DVBT, "Tuner", true)}); });
    QSignalSpy selected(notifier.get(), &NtfReceiver::signal_receiverSelected);

    notifier->selectReceiver("Dish, type = DVB-S");
    fromEngineThread([&] { handler.notifyReceiverSelected(false); });
    ASSERT_EQ(selected.size(), 1);
    EXPECT_FALSE(selected[0][0].toBool());
    EXPECT_EQ(notifier->getReceiverName(), "Tuner, type = DVB-T");

    notifier->selectReceiver("Dish, type = DVB-S");
    fromEngineThread([&] { handler.notifyReceiverSelected(true); });
    ASSERT_EQ(selected.size(), 2);
    EXPECT_TRUE(selected[1][0].toBool());
    EXPECT_EQ(notifier->getReceiverName(), "Dish, type = DVB-S");

    QSignalSpy defaults(notifier.get(), &NtfReceiver::signal_receiverDefaultsSet);
    EXPECT_TRUE(notifier->resetReceivers());
    EXPECT_EQ(requests(13).size(), 1u);
    fromEngineThread([&] { handler.notifyReceiverDefaultsSet(true); });
    ASSERT_EQ(defaults.size(), 1);
    EXPECT_TRUE(defaults[0][0].toBool());
}

TEST_F(ReceiverChoice, SetAddressSendsOnlyTheAddressAndPort) {
    notifier->setAddress("ignored", "10.0.0.12", 8000);
    const auto sent = requests(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(text(sent[0], 0, 48), "10.0.0.12");
    uint16_t port = 0;
    std::memcpy(&port, sent[0].data() + 48, sizeof port);
    EXPECT_EQ(port, 8000);
}

TEST(ReceiverWithoutDevice, RefusesEveryRequestAndNeverAnswers) {
    ReceiverHandler handler;
    EXPECT_FALSE(handler.listReceivers());
    EXPECT_FALSE(handler.resetReceivers());
    EXPECT_FALSE(handler.selectReceiver("Tuner, type = DVB-T"));
    handler.setWifiReceiverAddress("10.0.0.1", 1);

    NtfReceiverImpl orphan(nullptr);
    EXPECT_FALSE(orphan.selectReceiver("Tuner, type = DVB-T"));
    EXPECT_FALSE(orphan.resetReceivers());
    orphan.getReceiversList();
    EXPECT_EQ(orphan.getType(), AbstractNotifier::RECEIVER);
    EXPECT_EQ(orphan.getName(), "NtfReceiver");
}

} // namespace
} // namespace receiver_test
