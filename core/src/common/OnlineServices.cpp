#include "OnlineServices.h"

// The engine is built without its online services so far: there are no loaders to close and
// no update checker to make.

void closeResourceLoaders() {}

Updater *createUpdater(const std::string &) {
    return nullptr;
}

void deleteUpdater(Updater *) {}
