#define VEMO_LOG_SOURCE "src/CeHandler.cpp"
#include "bridge/CeHandler.h"

#include "Utils/ErrorLog.h"
#include "bridge/BasePluginCfgObject.h"
#include "bridge/UIOptionGroup.h"
#include "input/InputPluginHandler.h"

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

void CeHandler::quit() {
    closing_ = true;
    if (inputHost_)
        inputHost_->quit();
}

InputPluginHandler *CeHandler::createInputPluginHandler(int pluginIndex, Plugin *plugin, QByteArray dataFolder,
                                                        QByteArray libraryFolder, int) {
    if (!inputHost_)
        inputHost_ = std::make_unique<InputPluginHandler>(std::move(dataFolder), std::move(libraryFolder));
    const int index = inputHost_->init(plugin);
    if (index < 0 || !inputHost_->start(unsigned(index))) {
        // The configuration objects of the input plug-ins started before carry the host's
        // notifier: the host stays while it serves one.
        if (!inputHost_->isStarted()) {
            inputHost_->quit();
            inputHost_.reset();
        }
        return nullptr;
    }
    inputHost_->setPluginId(pluginIndex);
    inputHost_->setPluginPtr(plugin);
    auto *configuration = new BasePluginCfgObject(this);
    configuration->setName(QString::fromStdString(plugin->getName()));
    configuration->setPluginType(AbstractPluginCfgObject::INPUT);
    configuration->setPluginId(QString::fromStdString(plugin->getId()));
    for (AbstractNotifier *notifier : *inputHost_->getNotifiers())
        configuration->addNotifier(notifier);
    getPluginConfigurations()->append(configuration);
    return inputHost_.get();
}
