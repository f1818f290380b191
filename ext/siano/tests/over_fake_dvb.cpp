// Linked into a receiver test binary, this puts the Linux DVB backend over scripted adapters in
// place of the simulated stick: the folder a test gives the simulated stick becomes adapter 0,
// with a stream per "<Hz>.ts" file.
#include "fake_dvb.h"

namespace {

const bool installed = [] {
    smsctrl::linuxdvb::set_dvb_api_factory(
        [](const std::string &folder) { return smsctrl_test::FakeDvb::from_folder(folder); });
    return true;
}();

} // namespace
