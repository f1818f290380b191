#include "BroadcastListener.h"

#include <mutex>

namespace tessar {

BroadcastListener *BroadcastListener::getInstance() {
    static auto *instance = new BroadcastListener;
    return instance;
}

void BroadcastListener::addListener(PluginListener *listener) {
    std::lock_guard guard(lock_);
    listeners_.push_back(listener);
}

void BroadcastListener::removeListener(PluginListener *listener) {
    std::lock_guard guard(lock_);
    std::erase(listeners_, listener);
}

std::vector<PluginListener *> BroadcastListener::getListeners() {
    std::lock_guard guard(lock_);
    return listeners_;
}

} // namespace tessar
