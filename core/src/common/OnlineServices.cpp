#include "OnlineServices.h"

#include "morvane/CeResourceLoader.h"
#include "morvane/ContentEngine.h"
#include "morvane/Updater.h"

void closeResourceLoaders() {
    CeResourceLoader::closeResourceLoaders();
    CeResourceLoader::close();
}

Updater *createUpdater(const std::string &dataFolder) {
    auto *updater = new Updater(dataFolder);
    ContentEngine *engine = ContentEngine::getInstance();
    const std::string server = engine->getSystemProperty("system.update_server");
    if (!server.empty())
        updater->setServerAddress(server);
    updater->setPublicKey(engine->getSystemProperty("system.update_public_key"));
    return updater;
}

void deleteUpdater(Updater *updater) {
    delete updater;
}

Resource *loadResource(const std::string &uri, int kind) {
    if (uri.empty())
        return nullptr;
    return CeResourceLoader::getResource(uri, kind);
}

bool resourceLoaded(Resource *resource) {
    return resource != nullptr && resource->isLoaded();
}

void resourceFileSizeChanged(const std::string &path) {
    CeResourceLoader::resourceFileSizeChanged(path);
}
