#define VEMO_LOG_SOURCE "src/CeHandler.cpp"
#include "bridge/CeHandler.h"

#include "Utils/ErrorLog.h"
#include "bridge/UIOptionGroup.h"

CeHandler::CeHandler() = default;

CeHandler::~CeHandler() { qDeleteAll(optionGroups_); }

void CeHandler::initialize(QList<UIOptionGroup *> groups) { optionGroups_ = groups; }

bool CeHandler::loadPlugins() {
    VEMO_ERR("No content Engine loaded. Run CeHandler::initialize first!");
    return false;
}

QList<MediaListGroup *> *CeHandler::getContent() { return &content_; }

QList<AbstractPluginCfgObject *> *CeHandler::getPluginConfigurations() { return &configurations_; }

NtfUpdate *CeHandler::getUpdateNotifier() { return nullptr; }

RecorderHandler *CeHandler::getRecorderHandler() { return nullptr; }

QString CeHandler::getVersionString() { return QString(); }

int CeHandler::getPluginState(Plugin::PluginType type) {
    return type == Plugin::PLUGIN_TYPE_BROADCAST ? Plugin::PLUGIN_STATE_NEW : Plugin::PLUGIN_STATE_FAILED;
}

AbstractPlayerControl *CeHandler::getPlayerControl(MediaObject *) { return nullptr; }

AvContent *CeHandler::getLastShownService() { return nullptr; }

void CeHandler::setLastShownService(MediaObject *) {}

void CeHandler::setIsDiscovering(bool discovering) { discovering_ = discovering; }

void CeHandler::discover(std::string) {}

void CeHandler::discoverCancel() {}

bool CeHandler::isClosing() const { return closing_; }

void CeHandler::prepareQuit() {}

void CeHandler::quit() { closing_ = true; }
