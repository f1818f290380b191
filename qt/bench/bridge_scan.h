// What the benchmarks that bring the engine up through its bridge share: their main, running the
// event loop until a condition holds, and the scan that gives the broadcast plug-in its services.
// Header only.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/CeHandler.h"
#include "bridge/CrossThreadTypes.h"
#include "bridge/NtfBroadcastStatistics.h"
#include "model/ZRServices.h"

namespace bench {

// Runs the benchmarks with an application object (offscreen) and the engine's cross-thread types.
inline int runWithApplication(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerCrossThreadTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs the event loop until `done`, or for at most `limit`. Between events the thread sleeps, as
// the program's event loop does: one that spun here would take a processor from the engine's
// threads it waits for. A timer wakes it now and then for what changes without an event of
// this thread, and for the limit.
inline bool pumpUntil(const std::function<bool()> &done, std::chrono::seconds limit = std::chrono::seconds(90)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Loads the plug-ins of an initialised bridge and scans `location` until the broadcast plug-in
// is ready with at least `services` services; false when it does not get there.
inline bool scanThroughBridge(CeHandler &bridge, const std::string &location, int services) {
    if (!bridge.loadPlugins())
        return false;
    NtfBroadcastStatistics *statistics = nullptr;
    for (AbstractPluginCfgObject *configuration : *bridge.getPluginConfigurations())
        if (configuration->getPluginType() == AbstractPluginCfgObject::BROADCAST)
            statistics = qobject_cast<NtfBroadcastStatistics *>(
                configuration->getNotifier(AbstractNotifier::BROADCAST_STATISTICS));
    return statistics &&
           pumpUntil([&] { return statistics->getPluginStatus() == Plugin::PLUGIN_STATE_NO_SERVICES; }) &&
           bridge.discover(location) &&
           pumpUntil([&] { return statistics->getPluginStatus() == Plugin::PLUGIN_STATE_READY; }) &&
           pumpUntil([&] { return bridge.getServicesPtr()->getSize() >= services; });
}

} // namespace bench
