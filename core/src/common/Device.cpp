#include "morvane/Device.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "morvane/CeMutex.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"

namespace {

// One lock for every device: it guards the control and listener pairs and is held while a
// listener runs.
CeMutex &listenerMutex() {
    static CeMutex lock("Device::listenerMutex", CE_LOCK_DEVICE_LISTENERS);
    return lock;
}

// A text field of the event, up to its zero or the end of the field.
std::string fieldText(const char *field, size_t size) { return std::string(field, strnlen(field, size)); }

template <size_t N> void copyText(char (&field)[N], const std::string &text) {
    std::memcpy(field, text.data(), std::min(text.size(), N));
}

WifiApInfo network(const vemo_network_record &record) {
    WifiApInfo info;
    info.name = fieldText(record.name, sizeof record.name);
    std::copy(std::begin(record.values), std::end(record.values), info.values);
    return info;
}

std::vector<WifiApInfo> networks(const vemo_network_record *records, uint32_t count, uint32_t fits) {
    std::vector<WifiApInfo> list;
    // The count comes from the device: never more records than the event can hold.
    for (uint32_t i = 0; i < std::min(count, fits); ++i)
        list.push_back(network(records[i]));
    return list;
}

// Sends one request; the payload (when there is one) is the core's from here on.
template <typename Payload> bool send(vemo_device *record, int32_t type, Payload *payload) {
    return vemo_device_execute_request(record, type, payload) == MIBU_OK;
}

bool sendEmpty(vemo_device *record, int32_t type) {
    if (!record)
        return false;
    return send<void>(record, type, nullptr);
}

template <typename Payload> Payload *newPayload() { return static_cast<Payload *>(mibu_mem_calloc(sizeof(Payload))); }

bool setAddress(vemo_device *record, const std::string &address, int port) {
    if (!record || address.empty())
        return false;
    auto *payload = newPayload<vemo_device_address_request>();
    if (!payload)
        return false;
    copyText(payload->address, address);
    payload->port = static_cast<uint16_t>(port & 0xFFFF);
    return send(record, VEMO_DEVICE_SET_ADDRESS, payload);
}

bool supports(vemo_device *record, int32_t type) {
    return record && vemo_device_supports_request_type(record, type) == 1;
}

bool flag(const vemo_event_data *event) { return event->device_flag.flag == 1; }

} // namespace

WifiReceiverControlListener::~WifiReceiverControlListener() = default;
void WifiReceiverControlListener::notifyServiceDiscoveryInfo(WifiServiceDiscoveryMethod, std::string) {}
void WifiReceiverControlListener::notifyAddressSet(bool) {}
void WifiReceiverControlListener::notifyNetworksList(std::vector<WifiApInfo>) {}
void WifiReceiverControlListener::notifyConfiguration(WifiMode, std::string, WifiEncryptionMethod,
                                                      std::vector<WifiApInfo>) {}
void WifiReceiverControlListener::notifyAccessPointAdded(bool) {}
void WifiReceiverControlListener::notifyAccessPointDeleted(bool) {}
void WifiReceiverControlListener::notifyIdleTimeoutSet(bool) {}
void WifiReceiverControlListener::notifyUsbNetworkModeEnabled(bool) {}

ReceiverControlListener::~ReceiverControlListener() = default;
void ReceiverControlListener::notifyReceiversList(std::vector<ReceiverInfo>) {}
void ReceiverControlListener::notifyReceiverSelected(bool) {}
void ReceiverControlListener::notifyReceiverDefaultsSet(bool) {}

FirmwareControlListener::~FirmwareControlListener() = default;
void FirmwareControlListener::notifyFirmwareVersion(std::string, int, std::string) {}
void FirmwareControlListener::notifyFirmwareUploaded(bool) {}

bool WifiReceiverControl::setAddress(std::string address, int port) { return ::setAddress(record_, address, port); }
bool WifiReceiverControl::getServiceDiscoveryInfo() { return sendEmpty(record_, VEMO_DEVICE_GET_DISCOVERY_INFO); }
bool WifiReceiverControl::listNetworks() { return sendEmpty(record_, VEMO_DEVICE_LIST_NETWORKS); }
bool WifiReceiverControl::getConfiguration() { return sendEmpty(record_, VEMO_DEVICE_GET_CONFIGURATION); }

bool WifiReceiverControl::addAccessPoint(std::string ssid, WifiEncryptionMethod method, std::string key) {
    if (!record_ || ssid.empty())
        return false;
    auto *payload = newPayload<vemo_device_access_point_request>();
    if (!payload)
        return false;
    copyText(payload->ssid, ssid);
    payload->method = method;
    copyText(payload->key, key);
    return send(record_, VEMO_DEVICE_ADD_ACCESS_POINT, payload);
}

bool WifiReceiverControl::deleteAccessPoint(std::string ssid) {
    if (!record_ || ssid.empty())
        return false;
    auto *payload = newPayload<vemo_device_ssid_request>();
    if (!payload)
        return false;
    copyText(payload->ssid, ssid);
    return send(record_, VEMO_DEVICE_DELETE_ACCESS_POINT, payload);
}

bool WifiReceiverControl::setIdleTimeout(int timeout) {
    if (!record_)
        return false;
    auto *payload = newPayload<vemo_device_value_request>();
    if (!payload)
        return false;
    payload->value = timeout;
    return send(record_, VEMO_DEVICE_SET_IDLE_TIMEOUT, payload);
}

bool WifiReceiverControl::setUsbNetworkModeEnabled(bool enabled) {
    if (!record_)
        return false;
    auto *payload = newPayload<vemo_device_value_request>();
    if (!payload)
        return false;
    payload->value = enabled ? 1 : 0;
    return send(record_, VEMO_DEVICE_SET_USB_NETWORK_MODE, payload);
}

bool WifiReceiverControl::isFeatureSupported(WifiReceiverOptionalFeatures feature) {
    if (feature == WIFI_FEATURE_USB_NETWORK_MODE)
        return supports(record_, VEMO_DEVICE_SET_USB_NETWORK_MODE);
    if (feature == WIFI_FEATURE_MANAGED_MODE)
        return supports(record_, VEMO_DEVICE_LIST_NETWORKS);
    return false;
}

bool FirmwareControl::getVersion() { return sendEmpty(record_, VEMO_DEVICE_GET_FIRMWARE_VERSION); }

bool FirmwareControl::upload(std::string path) {
    if (!record_ || path.empty())
        return false;
    auto *payload = newPayload<vemo_device_path_request>();
    if (!payload)
        return false;
    copyText(payload->path, path);
    return send(record_, VEMO_DEVICE_UPLOAD_FIRMWARE, payload);
}

bool ReceiverControl::setAddress(std::string address, int port) { return ::setAddress(record_, address, port); }

bool ReceiverControl::listReceivers() { return sendEmpty(record_, VEMO_DEVICE_LIST_RECEIVERS); }

bool ReceiverControl::selectReceiver(ReceiverType type, std::string name, unsigned int value) {
    if (!record_ || type == RECEIVER_TYPE_NONE)
        return false;
    auto *payload = newPayload<vemo_device_receiver_request>();
    if (!payload)
        return false;
    payload->type = type;
    copyText(payload->name, name);
    payload->value = value;
    return send(record_, VEMO_DEVICE_SELECT_RECEIVER, payload);
}

bool ReceiverControl::resetReceiversToDefaults() { return sendEmpty(record_, VEMO_DEVICE_RESET_RECEIVERS); }

Device::Device(vemo_device *record) : record_(record) {
    // Registered under this device's own handle, so that its removal leaves other devices'.
    for (int32_t type = VEMO_EVENT_DEVICE_FIRST; type <= VEMO_EVENT_DEVICE_LAST; ++type)
        vemo_callback_add(this, type, _mw_event, this);
}

Device::~Device() {
    for (int32_t type = VEMO_EVENT_DEVICE_FIRST; type <= VEMO_EVENT_DEVICE_LAST; ++type)
        vemo_callback_remove(this, type, _mw_event);
    std::lock_guard guard(listenerMutex());
    delete wifiControl_;
    delete firmwareControl_;
    delete receiverControl_;
}

std::string Device::getName() { return record_ && record_->name ? record_->name : ""; }

WifiReceiverControl *Device::openWifiReceiverControl(WifiReceiverControlListener *listener) {
    std::lock_guard guard(listenerMutex());
    if (wifiControl_ || !supports(record_, VEMO_DEVICE_SET_ADDRESS))
        return nullptr;
    wifiControl_ = new WifiReceiverControl(record_);
    wifiListener_ = listener;
    return wifiControl_;
}

FirmwareControl *Device::openFirmwareControl(FirmwareControlListener *listener) {
    std::lock_guard guard(listenerMutex());
    if (firmwareControl_ || !supports(record_, VEMO_DEVICE_GET_FIRMWARE_VERSION))
        return nullptr;
    firmwareControl_ = new FirmwareControl(record_);
    firmwareListener_ = listener;
    return firmwareControl_;
}

ReceiverControl *Device::openReceiverControl(ReceiverControlListener *listener) {
    std::lock_guard guard(listenerMutex());
    if (receiverControl_ || !supports(record_, VEMO_DEVICE_LIST_RECEIVERS))
        return nullptr;
    receiverControl_ = new ReceiverControl(record_);
    receiverListener_ = listener;
    return receiverControl_;
}

void Device::closeWifiReceiverControl(WifiReceiverControl *control) {
    std::lock_guard guard(listenerMutex());
    if (!control || control != wifiControl_)
        return;
    delete wifiControl_;
    wifiControl_ = nullptr;
    wifiListener_ = nullptr;
}

void Device::closeFirmwareControl(FirmwareControl *control) {
    std::lock_guard guard(listenerMutex());
    if (!control || control != firmwareControl_)
        return;
    delete firmwareControl_;
    firmwareControl_ = nullptr;
    firmwareListener_ = nullptr;
}

void Device::closeReceiverControl(ReceiverControl *control) {
    std::lock_guard guard(listenerMutex());
    if (!control || control != receiverControl_)
        return;
    delete receiverControl_;
    receiverControl_ = nullptr;
    receiverListener_ = nullptr;
}

void Device::_mw_event(vemo_event_data *event, void *userData) {
    std::lock_guard guard(listenerMutex());
    if (!event || !userData || event->type < VEMO_EVENT_DEVICE_FIRST || event->type > VEMO_EVENT_DEVICE_LAST)
        return;
    static_cast<Device *>(userData)->dispatch(event);
}

void Device::dispatch(const vemo_event_data *event) {
    WifiReceiverControlListener *wifi = wifiControl_ ? wifiListener_ : nullptr;
    FirmwareControlListener *firmware = firmwareControl_ ? firmwareListener_ : nullptr;
    ReceiverControlListener *receiver = receiverControl_ ? receiverListener_ : nullptr;
    switch (event->type) {
    case 42:
        if (wifi)
            wifi->notifyAddressSet(flag(event));
        break;
    case 43:
        if (wifi)
            wifi->notifyServiceDiscoveryInfo(
                static_cast<WifiServiceDiscoveryMethod>(event->device_discovery.method),
                fieldText(event->device_discovery.text, sizeof event->device_discovery.text));
        break;
    case 44:
        if (wifi)
            wifi->notifyNetworksList(
                networks(event->device_networks.networks, event->device_networks.count, VEMO_EVENT_NETWORKS_MAX));
        break;
    case 45:
        if (wifi) {
            const vemo_event_device_configuration &configuration = event->device_configuration;
            wifi->notifyConfiguration(
                static_cast<WifiMode>(configuration.mode), fieldText(configuration.ssid, sizeof configuration.ssid),
                static_cast<WifiEncryptionMethod>(configuration.method),
                networks(configuration.networks, configuration.count, VEMO_EVENT_CONFIG_NETWORKS_MAX));
        }
        break;
    case 46:
        if (wifi)
            wifi->notifyAccessPointAdded(flag(event));
        break;
    case 47:
        if (wifi)
            wifi->notifyAccessPointDeleted(flag(event));
        break;
    case 48:
        if (wifi)
            wifi->notifyIdleTimeoutSet(flag(event));
        break;
    case 49:
        if (wifi)
            wifi->notifyUsbNetworkModeEnabled(flag(event));
        break;
    case 50:
        if (firmware)
            firmware->notifyFirmwareVersion(
                fieldText(event->device_firmware.text1, sizeof event->device_firmware.text1),
                event->device_firmware.number,
                fieldText(event->device_firmware.text2, sizeof event->device_firmware.text2));
        break;
    case 51:
        if (firmware)
            firmware->notifyFirmwareUploaded(flag(event));
        break;
    case 52:
        if (receiver) {
            const vemo_event_device_receivers &list = event->device_receivers;
            std::vector<ReceiverInfo> receivers;
            for (uint32_t i = 0; i < std::min<uint32_t>(list.count, VEMO_EVENT_RECEIVERS_MAX); ++i) {
                const vemo_receiver_record &record = list.receivers[i];
                receivers.push_back({static_cast<ReceiverType>(record.type), fieldText(record.name, sizeof record.name),
                                     record.value, record.selected == 1});
            }
            receiver->notifyReceiversList(receivers);
        }
        break;
    case 53:
        if (receiver)
            receiver->notifyReceiverSelected(flag(event));
        break;
    case 54:
        if (receiver)
            receiver->notifyReceiverDefaultsSet(flag(event));
        break;
    }
}
