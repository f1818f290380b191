// The process-wide list of broadcast plug-in listeners: the plug-in enters its own listener
// face when it is made and takes it out when it closes. A listener added twice is listed twice.
#pragma once

#include <vector>

#include "morvane/CeMutex.h"

class PluginListener;

namespace tessar {

class BroadcastListener {
public:
    // Made on the first call and kept to the end of the process.
    static BroadcastListener *getInstance();

    void addListener(PluginListener *listener);
    // Takes out every entry of the listener.
    void removeListener(PluginListener *listener);
    std::vector<PluginListener *> getListeners();

private:
    BroadcastListener() = default;

    CeMutex lock_{"BroadcastListener::lock_", CE_LOCK_BROADCAST_REGISTRY};
    std::vector<PluginListener *> listeners_;
};

} // namespace tessar
