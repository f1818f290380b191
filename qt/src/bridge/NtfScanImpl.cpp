#define VEMO_LOG_SOURCE "src/NtfScanImpl"
#include "bridge/NtfScanImpl.h"

#include "Utils/ErrorLog.h"
#include "bridge/BroadCastPluginHandler.h"

QMap<QString, QString> NtfScanImpl::getCountriesAndFlags() { return handler_->getCountriesAndFlags(); }

void NtfScanImpl::setSelectedCountry(std::string country) { VEMO_DEBUG("selected country %s", country.c_str()); }
