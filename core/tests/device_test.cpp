// Receiver devices: the bytes of every request, the listener call of every answer event
// (counts and texts held to what fits the event record), and the rules of opening controls.
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

#include <gtest/gtest.h>

#include "engine_test/fakes.h"
#include "morvane/Device.h"
#include "vemo/mibu_manager.h"
#include "vemo_test/clock.h"
#include "vemo_test/lines.h"

using engine_test::FakeDevice;
using vemo_test::eventually;

namespace {

// Writes every call as one line of text.
class Recorder : public WifiReceiverControlListener,
                 public ReceiverControlListener,
                 public FirmwareControlListener,
                 public vemo_test::Lines {
public:
    void notifyServiceDiscoveryInfo(WifiServiceDiscoveryMethod method, std::string info) override {
        add("discovery:" + std::to_string(method) + ":" + (info.size() > 20 ? std::to_string(info.size()) : info));
    }
    void notifyAddressSet(bool ok) override { add("addressSet:" + std::to_string(ok)); }
    void notifyNetworksList(std::vector<WifiApInfo> networks) override {
        add("networks:" + std::to_string(networks.size()) + (networks.empty() ? "" : ":" + networks[0].name));
    }
    void notifyConfiguration(WifiMode mode, std::string ssid, WifiEncryptionMethod method,
                             std::vector<WifiApInfo> networks) override {
        add("configuration:" + std::to_string(mode) + ":" + ssid + ":" + std::to_string(method) + ":" +
            std::to_string(networks.size()));
    }
    void notifyAccessPointAdded(bool ok) override { add("added:" + std::to_string(ok)); }
    void notifyAccessPointDeleted(bool ok) override { add("deleted:" + std::to_string(ok)); }
    void notifyIdleTimeoutSet(bool ok) override { add("idle:" + std::to_string(ok)); }
    void notifyUsbNetworkModeEnabled(bool ok) override { add("usb:" + std::to_string(ok)); }
    void notifyReceiversList(std::vector<ReceiverInfo> receivers) override {
        std::string line = "receivers:" + std::to_string(receivers.size());
        for (const ReceiverInfo &info : receivers)
            line += ":" + info.name + "=" + std::to_string(info.selected);
        add(line);
    }
    void notifyReceiverSelected(bool ok) override { add("selected:" + std::to_string(ok)); }
    void notifyReceiverDefaultsSet(bool ok) override { add("defaults:" + std::to_string(ok)); }
    void notifyFirmwareVersion(std::string version, int number, std::string details) override {
        add("firmware:" + version + ":" + std::to_string(number) + ":" + details);
    }
    void notifyFirmwareUploaded(bool ok) override { add("uploaded:" + std::to_string(ok)); }
};

struct Controls {
    WifiReceiverControl *wifi;
    FirmwareControl *firmware;
    ReceiverControl *receiver;
};

class DeviceFixture {
protected:
    void startDevice(uint32_t supported = engine_test::allRequests) {
        ASSERT_EQ(mibu_manager_init(), 0);
        fake = std::make_unique<FakeDevice>("Living room", supported);
        ASSERT_EQ(vemo_device_get(&records, &count), 0);
        ASSERT_EQ(count, 1u);
        device = std::make_unique<Device>(&records[0]);
    }
    void stopDevice() {
        device.reset();
        vemo_device_free(records, count);
        fake.reset();
        mibu_manager_deinit();
    }
    Controls open() {
        return {device->openWifiReceiverControl(&recorder), device->openFirmwareControl(&recorder),
                device->openReceiverControl(&recorder)};
    }

    std::unique_ptr<FakeDevice> fake;
    vemo_device *records = nullptr;
    uint32_t count = 0;
    std::unique_ptr<Device> device;
    Recorder recorder;
};

std::vector<uint8_t> text(const std::string &value, size_t field) {
    std::vector<uint8_t> bytes(field, 0);
    std::memcpy(bytes.data(), value.data(), std::min(value.size(), field));
    return bytes;
}

std::vector<uint8_t> word(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct RequestCase {
    const char *name;
    std::function<bool(Controls &)> send;
    int32_t type;
    std::vector<uint8_t> payload;
};

void PrintTo(const RequestCase &row, std::ostream *out) { *out << row.name; }

} // namespace

class DeviceRequestTest : public DeviceFixture, public testing::TestWithParam<RequestCase> {
protected:
    void SetUp() override { startDevice(); }
    void TearDown() override { stopDevice(); }
};

TEST_P(DeviceRequestTest, SendsOneRequestWithItsExactPayload) {
    Controls controls = open();
    ASSERT_TRUE(controls.wifi && controls.firmware && controls.receiver);
    ASSERT_TRUE(GetParam().send(controls));
    const std::vector<FakeDevice::Request> requests = fake->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, GetParam().type);
    EXPECT_EQ(requests[0].payload, GetParam().payload);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, DeviceRequestTest,
    testing::Values(
        RequestCase{"AddressCutAt48AndPortToSixteenBits",
                    [](Controls &c) { return c.wifi->setAddress(std::string(60, 'a'), 70000); }, 1,
                    join({text(std::string(48, 'a'), 48), {0x70, 0x11}})},
        RequestCase{"ReceiverAddress", [](Controls &c) { return c.receiver->setAddress("10.0.0.7", 8080); }, 1,
                    join({text("10.0.0.7", 48), {0x90, 0x1F}})},
        RequestCase{"DiscoveryInfo", [](Controls &c) { return c.wifi->getServiceDiscoveryInfo(); }, 2, {}},
        RequestCase{"ListNetworks", [](Controls &c) { return c.wifi->listNetworks(); }, 3, {}},
        RequestCase{"Configuration", [](Controls &c) { return c.wifi->getConfiguration(); }, 4, {}},
        RequestCase{
            "AccessPointWithoutKey",
            [](Controls &c) { return c.wifi->addAccessPoint("home", static_cast<WifiEncryptionMethod>(3), ""); }, 5,
            join({text("home", 32), word(3), text("", 64)})},
        RequestCase{"AccessPointWithKey",
                    [](Controls &c) {
                        return c.wifi->addAccessPoint(std::string(40, 's'), static_cast<WifiEncryptionMethod>(2),
                                                      "secret");
                    },
                    5, join({text(std::string(32, 's'), 32), word(2), text("secret", 64)})},
        RequestCase{"DeleteAccessPoint", [](Controls &c) { return c.wifi->deleteAccessPoint("home"); }, 6,
                    text("home", 32)},
        RequestCase{"IdleTimeout", [](Controls &c) { return c.wifi->setIdleTimeout(-5); }, 7, word(0xFFFFFFFB)},
        RequestCase{"UsbNetworkMode", [](Controls &c) { return c.wifi->setUsbNetworkModeEnabled(true); }, 8, word(1)},
        RequestCase{"FirmwareVersion", [](Controls &c) { return c.firmware->getVersion(); }, 9, {}},
        RequestCase{"FirmwareUpload", [](Controls &c) { return c.firmware->upload("/tmp/fw.bin"); }, 10,
                    text("/tmp/fw.bin", 256)},
        RequestCase{"ListReceivers", [](Controls &c) { return c.receiver->listReceivers(); }, 11, {}},
        RequestCase{"SelectReceiver",
                    [](Controls &c) { return c.receiver->selectReceiver(RECEIVER_TYPE_DVBT, "Tuner A", 7); }, 12,
                    join({word(1), text("Tuner A", 256), word(7)})},
        RequestCase{"ResetReceivers", [](Controls &c) { return c.receiver->resetReceiversToDefaults(); }, 13, {}}),
    [](const testing::TestParamInfo<RequestCase> &info) { return std::string(info.param.name); });

using DeviceControlTest = DeviceRequestTest;

TEST_F(DeviceControlTest, EmptyArgumentsAndRefusalsSendNothingAndReportFalse) {
    Controls controls = open();
    EXPECT_FALSE(controls.wifi->setAddress("", 1));
    EXPECT_FALSE(controls.wifi->addAccessPoint("", static_cast<WifiEncryptionMethod>(0), "key"));
    EXPECT_FALSE(controls.wifi->deleteAccessPoint(""));
    EXPECT_FALSE(controls.firmware->upload(""));
    EXPECT_FALSE(controls.receiver->selectReceiver(RECEIVER_TYPE_NONE, "x", 1));
    EXPECT_TRUE(fake->requests().empty());
    fake->refuse(true);
    EXPECT_FALSE(controls.wifi->listNetworks());
    EXPECT_EQ(device->getName(), "Living room");
}

TEST_F(DeviceControlTest, OneControlOfAKindAndOnlyItsOwnClose) {
    Controls controls = open();
    EXPECT_EQ(device->openWifiReceiverControl(&recorder), nullptr);
    WifiReceiverControl stray(records);
    device->closeWifiReceiverControl(&stray);
    EXPECT_EQ(device->openWifiReceiverControl(&recorder), nullptr);
    device->closeWifiReceiverControl(controls.wifi);
    EXPECT_NE(device->openWifiReceiverControl(&recorder), nullptr);
}

TEST(DeviceSupportTest, UnsupportedKindsOpenNoControl) {
    struct Fixture : DeviceFixture {
        using DeviceFixture::device;
        using DeviceFixture::recorder;
        using DeviceFixture::startDevice;
        using DeviceFixture::stopDevice;
    } fixture;
    // Only the receiver requests and the USB network mode.
    fixture.startDevice((1u << 8) | (1u << 11) | (1u << 12) | (1u << 13));
    EXPECT_EQ(fixture.device->openWifiReceiverControl(&fixture.recorder), nullptr);
    EXPECT_EQ(fixture.device->openFirmwareControl(&fixture.recorder), nullptr);
    EXPECT_NE(fixture.device->openReceiverControl(&fixture.recorder), nullptr);
    fixture.stopDevice();
}

namespace {

struct EventCase {
    const char *name;
    std::function<void(vemo_event_data &)> fill;
    std::string expected;
};

void PrintTo(const EventCase &row, std::ostream *out) { *out << row.name; }

void networkRecords(vemo_network_record *records, size_t count) {
    for (size_t i = 0; i < count; ++i)
        std::snprintf(records[i].name, sizeof records[i].name, "net%zu", i);
}

} // namespace

class DeviceEventTest : public DeviceFixture, public testing::TestWithParam<EventCase> {
protected:
    void SetUp() override { startDevice(); }
    void TearDown() override { stopDevice(); }
};

TEST_P(DeviceEventTest, CallsTheListenerOfItsControl) {
    open();
    vemo_event_data event{};
    GetParam().fill(event);
    ASSERT_TRUE(FakeDevice::answer(event));
    ASSERT_TRUE(eventually([&] { return !recorder.lines().empty(); }));
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(
    Events, DeviceEventTest,
    testing::Values(
        EventCase{"AddressSet", [](vemo_event_data &e) { e.type = 42, e.device_flag.flag = 1; }, "addressSet:1"},
        EventCase{"FlagTwoIsFalse", [](vemo_event_data &e) { e.type = 53, e.device_flag.flag = 2; }, "selected:0"},
        EventCase{"Discovery",
                  [](vemo_event_data &e) {
                      e.type = 43, e.device_discovery.method = 2;
                      std::strcpy(e.device_discovery.text, "_vemo._tcp");
                  },
                  "discovery:2:_vemo._tcp"},
        EventCase{"DiscoveryTextFillingTheRecord",
                  [](vemo_event_data &e) {
                      e.type = 43, e.device_discovery.method = 1;
                      std::memset(e.device_discovery.text, 'x', sizeof e.device_discovery.text);
                  },
                  "discovery:1:1300"},
        EventCase{"NoNetworks", [](vemo_event_data &e) { e.type = 44, e.device_networks.count = 0; }, "networks:0"},
        EventCase{"NetworksCountClamped",
                  [](vemo_event_data &e) {
                      e.type = 44, e.device_networks.count = 100000;
                      networkRecords(e.device_networks.networks, VEMO_EVENT_NETWORKS_MAX);
                  },
                  "networks:27:net0"},
        EventCase{"ConfigurationClamped",
                  [](vemo_event_data &e) {
                      e.type = 45, e.device_configuration.mode = 1, e.device_configuration.method = 4;
                      std::memset(e.device_configuration.ssid, 's', sizeof e.device_configuration.ssid);
                      e.device_configuration.count = 0xFFFFFFFF;
                  },
                  "configuration:1:" + std::string(32, 's') + ":4:26"},
        EventCase{"AccessPointAdded", [](vemo_event_data &e) { e.type = 46, e.device_flag.flag = 1; }, "added:1"},
        EventCase{"AccessPointDeleted", [](vemo_event_data &e) { e.type = 47, e.device_flag.flag = 0; }, "deleted:0"},
        EventCase{"IdleTimeoutSet", [](vemo_event_data &e) { e.type = 48, e.device_flag.flag = 1; }, "idle:1"},
        EventCase{"UsbModeEnabled", [](vemo_event_data &e) { e.type = 49, e.device_flag.flag = 1; }, "usb:1"},
        EventCase{"FirmwareVersion",
                  [](vemo_event_data &e) {
                      e.type = 50, e.device_firmware.number = 7;
                      std::strcpy(e.device_firmware.text1, "1.2");
                      std::strcpy(e.device_firmware.text2, "build 9");
                  },
                  "firmware:1.2:7:build 9"},
        EventCase{"FirmwareUploaded", [](vemo_event_data &e) { e.type = 51, e.device_flag.flag = 1; }, "uploaded:1"},
        EventCase{"ReceiversSecondSelected",
                  [](vemo_event_data &e) {
                      e.type = 52, e.device_receivers.count = 2;
                      std::strcpy(e.device_receivers.receivers[0].name, "T");
                      std::strcpy(e.device_receivers.receivers[1].name, "C");
                      e.device_receivers.receivers[1].selected = 1;
                  },
                  "receivers:2:T=0:C=1"},
        EventCase{"ReceiversCountClamped",
                  [](vemo_event_data &e) {
                      e.type = 52, e.device_receivers.count = 9;
                      for (auto &record : e.device_receivers.receivers)
                          std::strcpy(record.name, "R");
                  },
                  "receivers:4:R=0:R=0:R=0:R=0"},
        EventCase{"DefaultsSet", [](vemo_event_data &e) { e.type = 54, e.device_flag.flag = 1; }, "defaults:1"}),
    [](const testing::TestParamInfo<EventCase> &info) { return std::string(info.param.name); });

using DeviceClosedTest = DeviceEventTest;

TEST_F(DeviceClosedTest, AnEventWithoutItsControlIsDropped) {
    Controls controls = open();
    device->closeReceiverControl(controls.receiver);
    vemo_event_data event{};
    event.type = 54;
    event.device_flag.flag = 1;
    ASSERT_TRUE(FakeDevice::answer(event));
    event.type = 42;
    ASSERT_TRUE(FakeDevice::answer(event));
    ASSERT_TRUE(eventually([&] { return !recorder.lines().empty(); }));
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"addressSet:1"});
}
