// Which stick the library drives: the simulated one when a folder selects it, otherwise the
// Linux DVB devices.
#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "backend.h"
#include "linuxdvb/dvb_api.h"
#include "linuxdvb/dvb_backend.h"
#include "vemo/mibu_os.h"

namespace smsctrl {
namespace {

struct Override {
    std::mutex mutex;
    linuxdvb::DvbApiFactory factory;
};

Override &override_() {
    static Override *instance = new Override;
    return *instance;
}

// An adapter that has a frontend, a demux and a DVR.
bool adapter_present(const std::vector<linuxdvb::Node> &nodes) {
    std::map<unsigned, std::set<linuxdvb::NodeKind>> kinds;
    for (const linuxdvb::Node &node : nodes)
        kinds[node.adapter].insert(node.kind);
    return std::any_of(kinds.begin(), kinds.end(), [](const auto &adapter) {
        return adapter.second.count(linuxdvb::NodeKind::Frontend) && adapter.second.count(linuxdvb::NodeKind::Demux) &&
               adapter.second.count(linuxdvb::NodeKind::Dvr);
    });
}

} // namespace

std::unique_ptr<Backend> make_backend() {
    const SimChoice sim = sim_choice();
    linuxdvb::DvbApiFactory factory;
    {
        std::lock_guard lock(override_().mutex);
        factory = override_().factory;
    }
    if (factory && !sim.fallback) {
        mibu_debug_log(MIBU_LOG_INFO, MIBU_HERE, "stick: scripted DVB devices");
        return linuxdvb::make_dvb_backend(factory(sim.folder));
    }
    if (!sim.fallback && !sim.folder.empty()) {
        mibu_debug_log(MIBU_LOG_INFO, MIBU_HERE, "stick: the simulated stick in %s", sim.folder.c_str());
        return make_sim_backend(sim.folder);
    }
    std::unique_ptr<linuxdvb::DvbApi> api = factory ? factory("") : linuxdvb::make_dvbv5_api();
    if (!sim.folder.empty()) {
        // The program's demo stands in for a stick only where the machine has none.
        if (!adapter_present(api->list())) {
            mibu_debug_log(MIBU_LOG_INFO, MIBU_HERE, "stick: no DVB adapter found; the demo stick plays %s",
                           sim.folder.c_str());
            return make_sim_backend(sim.folder);
        }
        mibu_debug_log(MIBU_LOG_INFO, MIBU_HERE, "stick: a DVB adapter is present; the demo in %s is not used",
                       sim.folder.c_str());
    }
    mibu_debug_log(MIBU_LOG_INFO, MIBU_HERE, "stick: a DVB-T stick of the Linux DVB API (/dev/dvb)");
    return linuxdvb::make_dvb_backend(std::move(api));
}

namespace linuxdvb {

void set_dvb_api_factory(DvbApiFactory factory) {
    std::lock_guard lock(override_().mutex);
    override_().factory = std::move(factory);
}

} // namespace linuxdvb
} // namespace smsctrl
