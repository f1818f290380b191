// Which stick the library drives: the simulated one when a folder selects it, otherwise the
// Linux DVB devices.
#include <mutex>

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

} // namespace

std::unique_ptr<Backend> make_backend() {
    const std::string folder = sim_folder();
    linuxdvb::DvbApiFactory factory;
    {
        std::lock_guard lock(override_().mutex);
        factory = override_().factory;
    }
    if (factory) {
        mibu_debug_log(MIBU_LOG_INFO, "stick: scripted DVB devices");
        return linuxdvb::make_dvb_backend(factory(folder));
    }
    if (!folder.empty()) {
        mibu_debug_log(MIBU_LOG_INFO, "stick: the simulated stick in %s", folder.c_str());
        return make_sim_backend(folder);
    }
    mibu_debug_log(MIBU_LOG_INFO, "stick: a DVB-T stick of the Linux DVB API (/dev/dvb)");
    return linuxdvb::make_dvb_backend(linuxdvb::make_dvbv5_api());
}

namespace linuxdvb {

void set_dvb_api_factory(DvbApiFactory factory) {
    std::lock_guard lock(override_().mutex);
    override_().factory = std::move(factory);
}

} // namespace linuxdvb
} // namespace smsctrl
