// The scan notifier of a broadcast plug-in handler, which it asks for the countries.
#pragma once

#include "bridge/NtfScan.h"

class BroadCastPluginHandler;

class NtfScanImpl : public NtfScan {
    Q_OBJECT
public:
    explicit NtfScanImpl(BroadCastPluginHandler *handler) : handler_(handler) {}

    QMap<QString, QString> getCountriesAndFlags() override;
    // The scan takes the location from its request: nothing to do here.
    void setSelectedCountry(std::string country) override;

private:
    BroadCastPluginHandler *handler_;
};
