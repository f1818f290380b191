// A receiver device the middleware core knows (a network receiver, for one), with the controls
// the user interface opens on it. Every control operation sends one request to the core and
// returns at once; the answer comes back as a client event (request type + 41) on a core thread
// and reaches the listener of the open control of that kind. All devices share one lock, held
// while a listener runs: a listener must not open or close a control from inside a call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vemo/vemo_device.h"
#include "vemo/vemo_export.h"

enum WifiMode : int32_t {
};
enum WifiEncryptionMethod : int32_t {
};
enum WifiServiceDiscoveryMethod : int32_t {
};
enum ReceiverType : int32_t {
    RECEIVER_TYPE_NONE = 0,
    RECEIVER_TYPE_DVBT = 1,
    RECEIVER_TYPE_DVBC = 2,
    RECEIVER_TYPE_DVBS = 3,
    RECEIVER_TYPE_ATSC = 4,
    RECEIVER_TYPE_ISDBT = 5,
};
enum WifiReceiverOptionalFeatures : int32_t {
    WIFI_FEATURE_USB_NETWORK_MODE = 0,
    WIFI_FEATURE_MANAGED_MODE = 1,
};

struct VEMO_EXPORT WifiApInfo {
    std::string name;
    int32_t values[4] = {0, 0, 0, 0}; // values[1] is the encryption method
};

struct VEMO_EXPORT ReceiverInfo {
    ReceiverType type = RECEIVER_TYPE_NONE;
    std::string name;
    uint32_t value = 0;
    bool selected = false;
};

class VEMO_EXPORT WifiReceiverControlListener {
public:
    virtual ~WifiReceiverControlListener();
    virtual void notifyServiceDiscoveryInfo(WifiServiceDiscoveryMethod method, std::string info);
    virtual void notifyAddressSet(bool success);
    virtual void notifyNetworksList(std::vector<WifiApInfo> networks);
    virtual void notifyConfiguration(WifiMode mode, std::string ssid, WifiEncryptionMethod method,
                                     std::vector<WifiApInfo> networks);
    virtual void notifyAccessPointAdded(bool success);
    virtual void notifyAccessPointDeleted(bool success);
    virtual void notifyIdleTimeoutSet(bool success);
    virtual void notifyUsbNetworkModeEnabled(bool success);
};

class VEMO_EXPORT ReceiverControlListener {
public:
    virtual ~ReceiverControlListener();
    virtual void notifyReceiversList(std::vector<ReceiverInfo> receivers);
    virtual void notifyReceiverSelected(bool success);
    virtual void notifyReceiverDefaultsSet(bool success);
};

class VEMO_EXPORT FirmwareControlListener {
public:
    virtual ~FirmwareControlListener();
    virtual void notifyFirmwareVersion(std::string version, int number, std::string details);
    virtual void notifyFirmwareUploaded(bool success);
};

// Each operation returns false without a device record, for the arguments noted, or when the
// core refuses the request; true means the request was sent.
class VEMO_EXPORT WifiReceiverControl {
public:
    explicit WifiReceiverControl(vemo_device *record) : record_(record) {}
    // At most 48 bytes of the address; the low 16 bits of the port. False for an empty address.
    bool setAddress(std::string address, int port);
    bool getServiceDiscoveryInfo();
    bool listNetworks();
    bool getConfiguration();
    // False for an empty ssid.
    bool addAccessPoint(std::string ssid, WifiEncryptionMethod method, std::string key);
    bool deleteAccessPoint(std::string ssid);
    bool setIdleTimeout(int timeout);
    bool setUsbNetworkModeEnabled(bool enabled);
    bool isFeatureSupported(WifiReceiverOptionalFeatures feature);

private:
    vemo_device *record_;
};

class VEMO_EXPORT FirmwareControl {
public:
    explicit FirmwareControl(vemo_device *record) : record_(record) {}
    bool getVersion();
    // False for an empty path.
    bool upload(std::string path);

private:
    vemo_device *record_;
};

class VEMO_EXPORT ReceiverControl {
public:
    explicit ReceiverControl(vemo_device *record) : record_(record) {}
    bool setAddress(std::string address, int port);
    bool listReceivers();
    // False for type 0.
    bool selectReceiver(ReceiverType type, std::string name, unsigned int value);
    bool resetReceiversToDefaults();

private:
    vemo_device *record_;
};

class VEMO_EXPORT Device {
public:
    // Registers for the answer events 42 to 54; the record stays the core's.
    explicit Device(vemo_device *record);
    // Removes the registrations (waiting for a running call) and deletes the controls.
    ~Device();
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    std::string getName();
    // Null when a control of that kind is open, without a record, or when the device does
    // not support the kind's first request.
    WifiReceiverControl *openWifiReceiverControl(WifiReceiverControlListener *listener);
    FirmwareControl *openFirmwareControl(FirmwareControlListener *listener);
    ReceiverControl *openReceiverControl(ReceiverControlListener *listener);
    // Only the device's open control of that kind is closed.
    void closeWifiReceiverControl(WifiReceiverControl *control);
    void closeFirmwareControl(FirmwareControl *control);
    void closeReceiverControl(ReceiverControl *control);

    static void _mw_event(vemo_event_data *event, void *userData);

private:
    void dispatch(const vemo_event_data *event);

    vemo_device *record_;
    WifiReceiverControl *wifiControl_ = nullptr;
    WifiReceiverControlListener *wifiListener_ = nullptr;
    FirmwareControl *firmwareControl_ = nullptr;
    FirmwareControlListener *firmwareListener_ = nullptr;
    ReceiverControl *receiverControl_ = nullptr;
    ReceiverControlListener *receiverListener_ = nullptr;
};
