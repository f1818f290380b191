#include "OnlineServices.h"

// The engine is built without its online services so far: there are no loaders to close, no
// update checker to make and no cached resources.

void closeResourceLoaders() {}

Updater *createUpdater(const std::string &) {
    return nullptr;
}

void deleteUpdater(Updater *) {}

Resource *loadResource(const std::string &, int) { return nullptr; }

bool resourceLoaded(Resource *) { return false; }

void resourceFileSizeChanged(const std::string &) {}
